/*
 * Reads and writes the GIF extension blocks (graphic control, plain text, comment and application)
 * and picks the class that reads each one. A process-wide registry maps a label byte, and an
 * 11-byte application identifier, to a class descriptor. FindExtensionClass looks up the label,
 * then lets each descriptor's FindSubClass narrow the choice, and rewinds the stream to the label.
 * Each extension's LoadFromStream first checks the introducer and label through the base class,
 * then reads its body; SaveToStream writes the same two bytes and then the body. The graphic
 * control block ties itself to its frame, claiming the frame's control slot and keeping the
 * frame's transparent flag in step.
 */
#include "image-codecs/gif/GIFExtensions.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "image-codecs/gif/GIFImage.h"

namespace qx::gif {

// --- registries ---------------------------------------------------------------------------

namespace {

// The move constructor leaves the mutex out, since a std::mutex cannot move. It exists because the
// initialising lambda returns a named local, which needs it; the new object gets a fresh, unlocked
// mutex.
struct TRegistries {
  std::vector<std::pair<uint8_t, const TGIFExtensionClass*>> extensions;
  std::vector<std::pair<std::string, const TGIFExtensionClass*>> applications;
  std::mutex lock;
  TRegistries() = default;
  TRegistries(TRegistries&& o)
      : extensions(std::move(o.extensions)), applications(std::move(o.applications)) {}
};

// As a function-local static, the registry is built once, on first use, with C++ guaranteeing
// thread-safe initialisation. The built-in entries go first, so any later registration, found by a
// search from the back, takes precedence over them.
TRegistries& Registries() {
  static TRegistries r = [] {
    TRegistries reg;
    reg.extensions = {{0x01, &TGIFTextExtension::ClassInfo},
                      {0xF9, &TGIFGraphicControlExtension::ClassInfo},
                      {0xFE, &TGIFCommentExtension::ClassInfo},
                      {0xFF, &TGIFApplicationExtension::ClassInfo}};
    // Both identifiers map to the same loop class, so an ANIMEXTS1.0 block is read as a loop
    // block.
    reg.applications = {{"NETSCAPE2.0", &TGIFAppExtNSLoop::ClassInfo},
                        {"ANIMEXTS1.0", &TGIFAppExtNSLoop::ClassInfo}};
    return reg;
  }();
  return r;
}

// Searches from the newest entry, which gives the "later wins" rule. A nullptr result makes the
// caller fall back to the unknown-application class.
const TGIFExtensionClass* FindApp(const std::string& ident) {
  TRegistries& r = Registries();
  std::lock_guard<std::mutex> guard(r.lock);
  for (auto it = r.applications.rbegin(); it != r.applications.rend(); ++it)
    if (it->first == ident) return it->second;
  return nullptr;
}

// FindSubClass for classes that have no more specific kind: answering with itself ends the
// narrowing loop in FindExtensionClass.
const TGIFExtensionClass* SameClass(const TGIFExtensionClass* self, TStream&) {
  return self;
}

// The creation function stored in each ClassInfo, so the registry can build an object from a
// descriptor alone.
template <class T>
std::unique_ptr<TGIFExtension> Make(TGIFSubImage* frame) {
  return std::make_unique<T>(frame);
}

}  // namespace

void RegisterExtension(uint8_t label, const TGIFExtensionClass* cls) {
  TRegistries& r = Registries();
  std::lock_guard<std::mutex> guard(r.lock);
  r.extensions.emplace_back(label, cls);
}

// Exactly 11 bytes are copied, so ident needs no terminator and may hold zero bytes; it is matched
// against the 11 bytes read from the block.
void RegisterAppExtension(const char ident[11], const TGIFExtensionClass* cls) {
  TRegistries& r = Registries();
  std::lock_guard<std::mutex> guard(r.lock);
  r.applications.emplace_back(std::string(ident, 11), cls);
}

// Returns nullptr when the stream is at its end or when no class is registered for the label.
const TGIFExtensionClass* FindExtensionClass(TStream& stream) {
  const int64_t start = stream.Position();
  const int label = ReadByte(stream);
  if (label < 0) return nullptr;
  const TGIFExtensionClass* cls = nullptr;
  {
    TRegistries& r = Registries();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto it = r.extensions.rbegin(); it != r.extensions.rend(); ++it)
      if (it->first == label) {
        cls = it->second;
        break;
      }
  }
  // Every finder looks at the block from the same place, so that a finder's answer never
  // depends on how far the previous one read.
  const int64_t body = stream.Position();
  // Each step asks the current class about the block. The loop stops when a class names itself,
  // when an answer is nullptr, or after 16 steps, which bounds descriptors that point at each
  // other. Example: for label 0xFF with identifier "NETSCAPE2.0", the application class answers
  // TGIFAppExtNSLoop; asked again, the loop class answers itself, so the loop breaks.
  for (int depth = 0; cls && depth < 16; ++depth) {
    SeekTo(stream, body);
    const TGIFExtensionClass* next = cls->FindSubClass(cls, stream);
    if (next == cls) break;
    cls = next;
  }
  SeekTo(stream, start);
  return cls;
}

// --- TGIFExtension ------------------------------------------------------------------------

TGIFExtension::TGIFExtension(TGIFSubImage* frame)
    : TGIFItem(frame ? frame->Image() : nullptr), subImage_(frame) {}

// Keeps image_ tied to whatever image owns the new frame, so warnings reach the right listener.
void TGIFExtension::SetSubImage(TGIFSubImage* frame) {
  subImage_ = frame;
  image_ = frame ? frame->Image() : nullptr;
}

// Writes the 0x21 introducer and the label; each subclass then appends its body.
void TGIFExtension::SaveToStream(TStream& stream) const {
  WriteByte(stream, 0x21);
  WriteByte(stream, ExtensionLabel());
}

// Reading starts at the introducer, not the label, so a caller that has just read 0x21 must step
// back one byte first.
void TGIFExtension::LoadFromStream(TStream& stream) {
  uint8_t head[2];
  ReadExact(stream, head, 2);
  if (head[0] != 0x21) throw GIFException(msg::BadIntroducer);
  if (head[1] != ExtensionLabel()) throw GIFException(msg::ExtensionMismatch);
}

// Reads length-prefixed sub-blocks until a zero length or the end of the stream. Each sub-block
// becomes one entry, so a line saved longer than 255 bytes comes back as several lines.
void ReadTextBlocks(TStream& stream, std::vector<std::string>& lines) {
  lines.clear();
  for (;;) {
    const int n = ReadByte(stream);
    if (n <= 0) return;
    std::string line(size_t(n), '\0');
    ReadExact(stream, line.data(), size_t(n));
    lines.push_back(std::move(line));
  }
}

// A line is cut into 255-byte pieces, each with its own length byte. An empty line writes no
// sub-block, because a zero length would end the sequence.
void WriteTextBlocks(TStream& stream, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (size_t at = 0; at < line.size(); at += 255) {
      const size_t n = std::min<size_t>(255, line.size() - at);
      WriteByte(stream, uint8_t(n));
      WriteBytes(stream, line.data() + at, n);
    }
  WriteByte(stream, 0);
}

// --- graphic control ----------------------------------------------------------------------

const TGIFExtensionClass TGIFGraphicControlExtension::ClassInfo = {
    "TGIFGraphicControlExtension", 0xF9, &Make<TGIFGraphicControlExtension>, &SameClass};

// Claims the frame's control slot only when it is free, so a second control block in the same
// frame does not replace the first.
TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage* frame)
    : TGIFExtension(frame) {
  if (frame && !frame->GraphicControlExtension()) frame->SetGraphicControlExtension(this);
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
  Detach();
}

void TGIFGraphicControlExtension::Detach() {
  TGIFSubImage* frame = SubImage();
  if (!frame) return;
  // Clears the frame's transparent flag only when this block had set it.
  if (Transparent()) frame->SetTransparentFlag(false);
  if (frame->GraphicControlExtension() == this) frame->SetGraphicControlExtension(nullptr);
}

void TGIFGraphicControlExtension::SetTransparent(bool value) {
  // Transparency is bit 0 of the packed field; the frame's flag is updated along with it.
  packedFields_ = uint8_t(value ? packedFields_ | 1 : packedFields_ & ~1);
  if (SubImage()) SubImage()->SetTransparentFlag(value);
}

// The index is checked against the colour map the frame actually uses. Out of range, it warns and
// becomes 0. With no frame or an empty map, any value is accepted and cut to 8 bits (300 becomes
// 44).
void TGIFGraphicControlExtension::SetTransparentColorIndex(int index) {
  if (SubImage()) {
    const TGIFColorMap& map = SubImage()->ColorMapInUse();
    if (map.Count() > 0 && index >= map.Count()) {
      Warning(1, msg::BadColorIndex);
      index = 0;
    }
  }
  transparentColorIndex_ = uint8_t(index);
}

void TGIFGraphicControlExtension::SaveToStream(TStream& stream) const {
  TGIFExtension::SaveToStream(stream);
  // Six bytes follow the label: block size, packed field, delay low and high bytes, transparent
  // index, terminator.
  const uint8_t b[6] = {blockSize_,           packedFields_,          uint8_t(delay_),
                        uint8_t(delay_ >> 8), transparentColorIndex_, terminator_};
  WriteBytes(stream, b, 6);
}

void TGIFGraphicControlExtension::LoadFromStream(TStream& stream) {
  TGIFExtension::LoadFromStream(stream);
  // The buffer starts with the current values, so on a short read the bytes that did not arrive
  // keep their old values.
  uint8_t b[6] = {blockSize_,           packedFields_,          uint8_t(delay_),
                  uint8_t(delay_ >> 8), transparentColorIndex_, terminator_};
  const size_t got = ReadSome(stream, b, 6);
  blockSize_ = b[0];
  packedFields_ = b[1];
  delay_ = uint16_t(b[2] | b[3] << 8);
  transparentColorIndex_ = b[4];
  terminator_ = b[5];
  // A short block only warns. Only a complete block marks the frame transparent.
  if (got < 6)
    Warning(1, msg::PrematureEnd);
  else if (Transparent() && SubImage())
    SubImage()->SetTransparentFlag(true);
}

// --- text and comment ---------------------------------------------------------------------

const TGIFExtensionClass TGIFTextExtension::ClassInfo = {"TGIFTextExtension", 0x01,
                                                         &Make<TGIFTextExtension>, &SameClass};

// Block is written as it stands, size byte included, whatever the size byte says.
void TGIFTextExtension::SaveToStream(TStream& stream) const {
  TGIFExtension::SaveToStream(stream);
  WriteBytes(stream, Block.data(), Block.size());
  WriteTextBlocks(stream, Text);
}

void TGIFTextExtension::LoadFromStream(TStream& stream) {
  TGIFExtension::LoadFromStream(stream);
  // The 13 bytes are read verbatim whatever their size byte holds; the text sub-blocks follow.
  ReadExact(stream, Block.data(), Block.size());
  ReadTextBlocks(stream, Text);
}

const TGIFExtensionClass TGIFCommentExtension::ClassInfo = {
    "TGIFCommentExtension", 0xFE, &Make<TGIFCommentExtension>, &SameClass};

void TGIFCommentExtension::SaveToStream(TStream& stream) const {
  TGIFExtension::SaveToStream(stream);
  WriteTextBlocks(stream, Text);
}

void TGIFCommentExtension::LoadFromStream(TStream& stream) {
  TGIFExtension::LoadFromStream(stream);
  ReadTextBlocks(stream, Text);
}

// --- application --------------------------------------------------------------------------

// Blocks of a size the registry cannot place are kept whole, as unknown application data.
const TGIFExtensionClass TGIFApplicationExtension::ClassInfo = {
    "TGIFApplicationExtension", 0xFF, &Make<TGIFUnknownAppExtension>,
    &TGIFApplicationExtension::FindAppExtensionClass};

// All three application classes share one finder, so narrowing gives the same answer from
// whichever of them it starts.
const TGIFExtensionClass TGIFUnknownAppExtension::ClassInfo = {
    "TGIFUnknownAppExtension", 0xFF, &Make<TGIFUnknownAppExtension>,
    &TGIFApplicationExtension::FindAppExtensionClass};

const TGIFExtensionClass TGIFAppExtNSLoop::ClassInfo = {
    "TGIFAppExtNSLoop", 0xFF, &Make<TGIFAppExtNSLoop>,
    &TGIFApplicationExtension::FindAppExtensionClass};

// Reads the size byte. Size 10 gives the unknown class once 10 bytes are present. Size 11 looks up
// the identifier, falling back to the unknown class. For any other size, such as 12, or a short
// 11-byte read, the stream is rewound and self is returned; for the base ClassInfo, self then
// creates a TGIFUnknownAppExtension.
const TGIFExtensionClass* TGIFApplicationExtension::FindAppExtensionClass(
    const TGIFExtensionClass* self, TStream& stream) {
  const int64_t start = stream.Position();
  const int size = ReadByte(stream);
  if (size < 0) return nullptr;
  char ident[11];
  if (size == 10) {
    if (ReadSome(stream, ident, 10) != 10) return nullptr;
    return &TGIFUnknownAppExtension::ClassInfo;
  }
  if (size == 11 && ReadSome(stream, ident, 11) == 11) {
    const TGIFExtensionClass* cls = FindApp(std::string(ident, 11));
    return cls ? cls : &TGIFUnknownAppExtension::ClassInfo;
  }
  SeekTo(stream, start);
  return self;
}

// Always writes a size of 11, so a block loaded from a 10-byte or longer header is saved with the
// standard size.
void TGIFApplicationExtension::SaveToStream(TStream& stream) const {
  TGIFExtension::SaveToStream(stream);
  WriteByte(stream, 11);
  WriteBytes(stream, Ident.data(), 11);
  WriteBody(stream);
}

void TGIFApplicationExtension::LoadFromStream(TStream& stream) {
  TGIFExtension::LoadFromStream(stream);
  const int size = ReadByte(stream);
  if (size < 0) throw GIFException(msg::PrematureEnd);
  // Only sizes of 10 or more are accepted; the bytes beyond 11 are skipped, so they are lost on
  // save.
  if (size < 10) throw GIFException(msg::BadAppBlockSize);
  Ident.fill(0);
  // A 10-byte block has no room for the last authentication byte: it stays 0.
  ReadExact(stream, Ident.data(), size_t(std::min(size, 11)));
  if (size > 11) SeekBy(stream, size - 11);
  ReadBody(stream);
}

// Each stored block is written as a size byte and its bytes, and a zero byte closes the list.
void TGIFUnknownAppExtension::WriteBody(TStream& stream) const {
  for (const TGIFBlock& b : Blocks) {
    WriteByte(stream, uint8_t(b.Data.size()));
    WriteBytes(stream, b.Data.data(), b.Data.size());
  }
  WriteByte(stream, 0);
}

// Reads sub-blocks until a zero length or the end of the stream; each one is kept as a separate
// block.
void TGIFUnknownAppExtension::ReadBody(TStream& stream) {
  Blocks.clear();
  for (;;) {
    const int n = ReadByte(stream);
    if (n <= 0) return;
    TGIFBlock block;
    block.Data.resize(size_t(n));
    ReadExact(stream, block.Data.data(), size_t(n));
    Blocks.push_back(std::move(block));
  }
}

// Presets the identifier, so a loop block built in code saves as NETSCAPE2.0.
TGIFAppExtNSLoop::TGIFAppExtNSLoop(TGIFSubImage* frame) : TGIFApplicationExtension(frame) {
  std::memcpy(Ident.data(), "NETSCAPE2.0", 11);
}

// Sub-block 1, of size 3, carries the loop count. Sub-block 2, of size 5, carries the buffer size
// and is written only when that size is nonzero.
void TGIFAppExtNSLoop::WriteBody(TStream& stream) const {
  WriteByte(stream, 3);
  WriteByte(stream, 1);
  WriteWord(stream, LoopCount);
  if (BufferSize != 0) {
    WriteByte(stream, 5);
    WriteByte(stream, 2);
    WriteDWord(stream, BufferSize);
  }
  WriteByte(stream, 0);
}

void TGIFAppExtNSLoop::ReadBody(TStream& stream) {
  // A negative ReadByte result (end of stream) becomes 0 and ends the loop.
  int n = std::max(ReadByte(stream), 0);
  while (n != 0) {
    const int id = ReadByte(stream);
    if (id < 0) return;
    int rest = n - 1;
    // The sub-block kind is the low 3 bits of its id byte; rest counts the bytes left after what
    // was read, which are skipped. Example: size 5 with id 1 reads the loop count and skips 2
    // bytes.
    if ((id & 7) == 1) {
      // A sub-block too short for its kind's value is a fault, not a warning.
      if (rest < 2) throw GIFException(msg::BadData);
      uint8_t b[2];
      ReadExact(stream, b, 2);
      LoopCount = uint16_t(b[0] | b[1] << 8);
      rest = n - 3;
    } else if ((id & 7) == 2) {
      if (rest < 4) throw GIFException(msg::BadData);
      uint8_t b[4];
      ReadExact(stream, b, 4);
      BufferSize =
          uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
      rest = n - 5;
    }
    if (rest > 0) SeekBy(stream, rest);
    n = std::max(ReadByte(stream), 0);
  }
}

}  // namespace qx::gif
