/*
 * Keeps a GIF file as a tree of objects: a header with the global colour map, a list of frames
 * (each holding extensions, a local colour map and index pixels) and a trailer. Loading runs
 * header, frame list and trailer in that order. The frame list reads frames until the trailer
 * byte; each frame reads its extensions and then, if a separator follows, its descriptor, its
 * local map and its compressed data. Saving writes the same order, with the version derived from
 * the header and frames. Each frame charges its pixel count to the image's PixelLimit budget, and
 * warnings and progress pass through the image's callbacks.
 */
#include "image-codecs/gif/GIFImage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "image-codecs/gif/GIFLzw.h"
#include "image-codecs/gif/GIFPainter.h"

namespace qx::gif {

// --- TGIFItem -----------------------------------------------------------------------------

void TGIFItem::Warning(int severity, const std::string& message) const {
  // An item with no owning image drops its warnings.
  if (image_) image_->Warning(this, severity, message);
}

// The whole item is first written to memory, so the file is written only after SaveToStream has
// returned.
void TGIFItem::SaveToFile(const std::string& fileName) const {
  TMemoryStream s;
  SaveToStream(s);
  WriteWholeFile(fileName, s.Bytes());
}

void TGIFItem::LoadFromFile(const std::string& fileName) {
  TMemoryStream s(ReadWholeFile(fileName));
  LoadFromStream(s);
}

// --- TGIFHeader ---------------------------------------------------------------------------

TGIFHeader::TGIFHeader(TGIFImage* image)
    : TGIFItem(image), colorMap_(std::make_unique<TGIFGlobalColorMap>(image)) {}

void TGIFHeader::Clear() {
  colorMap_->Clear();
  Width = Height = 0;
  PackedFields = BackgroundColorIndex = AspectRatio = 0;
}

// GIF89a is needed when the global table is sorted by use or an aspect ratio is set; otherwise
// GIF87a.
int TGIFHeader::RequiredVersion() const {
  return colorMap_->SortedByUse() || AspectRatio != 0 ? gv89a : gv87a;
}

void TGIFHeader::Assign(const TGIFHeader& source) {
  if (&source == this) return;
  colorMap_->Assign(source.ColorMap());
  Width = source.Width;
  Height = source.Height;
  PackedFields = source.PackedFields;
  BackgroundColorIndex = source.BackgroundColorIndex;
  AspectRatio = source.AspectRatio;
}

void TGIFHeader::LoadFromStream(TStream& stream) {
  const int64_t start = stream.Position();
  char sig[6];
  // Only the first three bytes are checked, ignoring case; the version characters are not checked.
  auto isGif = [&] {
    return std::toupper(uint8_t(sig[0])) == 'G' && std::toupper(uint8_t(sig[1])) == 'I' &&
           std::toupper(uint8_t(sig[2])) == 'F';
  };
  ReadExact(stream, sig, 6);
  if (!isGif()) {
    // Some writers put a 4-byte length in front of the file.
    SeekTo(stream, start + 4);
    ReadExact(stream, sig, 6);
    if (!isGif()) throw GIFException(msg::BadSignature);
  }
  uint8_t d[7];
  ReadExact(stream, d, 7);
  Width = uint16_t(d[0] | d[1] << 8);
  Height = uint16_t(d[2] | d[3] << 8);
  PackedFields = d[4];
  BackgroundColorIndex = d[5];
  AspectRatio = d[6];
  // The table size is 2 << n, where n is the low 3 bits of the packed field: n = 3 gives 16
  // entries.
  if (PackedFields & 0x80)
    colorMap_->LoadFromStream(stream, 2 << (PackedFields & 7));
  else
    colorMap_->Clear();
}

void TGIFHeader::SaveToStream(TStream& stream) const {
  // The image's version covers every frame; a header with no image uses only its own needs.
  const int version = image_ ? image_->Version() : RequiredVersion();
  if (version == gvNone) throw GIFException(msg::UnsupportedVersion);
  WriteBytes(stream, version == gv87a ? "GIF87a" : "GIF89a", 6);
  uint8_t packed = 0;
  if (colorMap_->Count() > 0) {
    const int resolution = image_ ? image_->ColorResolution() : ColorResolution();
    // Bit 7 marks the table, bit 3 marks it sorted, bits 4-6 hold the resolution and bits 0-2 hold
    // bits-per-pixel minus one (8 bits gives 7). With no table, packed stays 0 and the loaded
    // PackedFields are not used.
    packed = uint8_t((colorMap_->SortedByUse() ? 0x88 : 0x80) | ((resolution << 4) & 0x70) |
                     ((colorMap_->BitsPerPixel() - 1) & 7));
  }
  WriteWord(stream, Width);
  WriteWord(stream, Height);
  const uint8_t rest[3] = {packed, BackgroundColorIndex, AspectRatio};
  WriteBytes(stream, rest, 3);
  if (packed & 0x80) colorMap_->SaveToStream(stream);
}

// --- TGIFExtensionList --------------------------------------------------------------------

void TGIFExtensionList::LoadFromStream(TStream& stream) {
  // Reads extensions until an image separator (0x2C) or trailer (0x3B), then steps back so the
  // caller sees that byte.
  int b = ReadByte(stream);
  if (b < 0) return;
  while (b != 0x2C && b != 0x3B) {
    // Any other byte warns and ends the list; the seek after the loop leaves the stream on that
    // byte.
    if (b != 0x21) {
      if (frame_) frame_->Warning(1, msg::BadIntroducer);
      break;
    }
    // FindExtensionClass returns the stream to the label; the step back reaches the 0x21 that the
    // extension's LoadFromStream expects.
    const TGIFExtensionClass* cls = FindExtensionClass(stream);
    if (!cls) throw GIFException(msg::UnknownExtension);
    SeekBy(stream, -1);
    std::unique_ptr<TGIFExtension> ext = cls->Create(frame_);
    ext->LoadFromStream(stream);
    Add(std::move(ext));
    b = ReadByte(stream);
    // At the end of the stream the list returns without stepping back.
    if (b < 0) return;
  }
  SeekBy(stream, -1);
}

// --- TGIFSubImage -------------------------------------------------------------------------

TGIFSubImage::TGIFSubImage(TGIFImage* image)
    : TGIFItem(image),
      colorMap_(std::make_unique<TGIFLocalColorMap>(this)),
      extensions_(std::make_unique<TGIFExtensionList>(this)) {}

TGIFSubImage::~TGIFSubImage() {
  // Extensions report their going to the frame, which must still be whole then.
  extensions_->Clear();
}

void TGIFSubImage::Clear() {
  extensions_->Clear();
  colorMap_->Clear();
  data_.clear();
  data_.shrink_to_fit();
  FreeBitmap();
  descriptor_.Width = descriptor_.Height = 0;
  transparent_ = false;
  graphicControlExtension_ = nullptr;
}

// Re-points each extension, so its image_ follows the frame to its new owner.
void TGIFSubImage::SetImage(TGIFImage* image) {
  image_ = image;
  for (int i = 0; i < extensions_->Count(); ++i) (*extensions_)[i]->SetSubImage(this);
}

int TGIFSubImage::RequiredVersion() const {
  // Any extension at all needs GIF89a.
  if (extensions_->Count() > 0 || colorMap_->SortedByUse()) return gv89a;
  return gv87a;
}

// Uses the local map when it has entries, else the image's global map when that has entries, else
// the empty local map.
TGIFColorMap& TGIFSubImage::ColorMapInUse() const {
  if (colorMap_->Count() > 0) return *colorMap_;
  if (image_ && image_->GlobalColorMap().Count() > 0) return image_->GlobalColorMap();
  return *colorMap_;
}

void TGIFSubImage::SetInterlaced(bool value) {
  descriptor_.PackedFields =
      uint8_t(value ? descriptor_.PackedFields | 0x40 : descriptor_.PackedFields & ~0x40);
}

// Coordinates are checked before emptiness. Pixels are row-major: index y * Width + x.
uint8_t TGIFSubImage::Pixels(int x, int y) const {
  if (x < 0 || x >= Width() || y < 0 || y >= Height()) throw GIFException(msg::BadPixel);
  if (data_.empty()) throw GIFException(msg::ImageEmpty);
  return data_[size_t(y) * size_t(Width()) + size_t(x)];
}

// Scanline checks y and, on the first write, allocates a zero-filled buffer.
void TGIFSubImage::SetPixel(int x, int y, uint8_t value) {
  Scanline(y);
  if (x < 0 || x >= Width()) throw GIFException(msg::BadPixel);
  data_[size_t(y) * size_t(Width()) + size_t(x)] = value;
}

uint8_t* TGIFSubImage::Scanline(int y) {
  if (y < 0 || y >= Height()) throw GIFException(msg::BadPixel);
  if (data_.empty()) AllocateData(uint64_t(Width()) * uint64_t(Height()));
  if (data_.empty()) throw GIFException(msg::ImageEmpty);
  return data_.data() + size_t(y) * size_t(Width());
}

void TGIFSubImage::AllocateData(uint64_t pixels) {
  if (pixels > MaxFramePixels) throw GIFException(msg::BadDimensions);
  data_.assign(size_t(pixels), 0);
}

// Each value is clamped to 0..65535, so a width of 70000 becomes 65535. Only a size change drops
// the bitmap and reallocates, zero-filled, losing the old pixels; a move alone keeps them.
void TGIFSubImage::SetBounds(int left, int top, int width, int height) {
  auto clamp16 = [](int v) { return uint16_t(std::clamp(v, 0, 65535)); };
  const uint16_t w = clamp16(width), h = clamp16(height);
  const bool resized = w != descriptor_.Width || h != descriptor_.Height;
  // The limit is checked before any field changes, so a throw leaves the frame as it was.
  if (resized && uint64_t(w) * h > MaxFramePixels) throw GIFException(msg::BadDimensions);
  descriptor_.Left = clamp16(left);
  descriptor_.Top = clamp16(top);
  descriptor_.Width = w;
  descriptor_.Height = h;
  if (resized) {
    ColorsChanged();
    AllocateData(uint64_t(w) * h);
  }
  GrowScreen();
}

// A frame that reaches beyond the logical screen widens it, up to the largest size a file holds.
void TGIFSubImage::GrowScreen() {
  // Warns only when the screen already had a size, or when the edge passes 65535. Example: a
  // screen width of 0 with a frame at left 10, width 20 silently becomes 30; a screen width of 100
  // with a right edge of 120 warns and becomes 120.
  if (!image_) return;
  bool warned = false;
  const int right = Left() + Width(), bottom = Top() + Height();
  if (image_->Width() < right) {
    if (image_->Width() > 0 || right > 65535) {
      Warning(1, msg::WidthTooSmall);
      warned = true;
    }
    image_->Header().Width = uint16_t(std::min(right, 65535));
  }
  if (image_->Height() < bottom) {
    if (image_->Height() > 0 || bottom > 65535) {
      Warning(1, msg::HeightTooSmall);
      warned = true;
    }
    image_->Header().Height = uint16_t(std::min(bottom, 65535));
  }
  if (warned) Warning(1, msg::ExceedsScreen);
}

void TGIFSubImage::ColorsChanged() {
  FreeBitmap();
}

void TGIFSubImage::LoadFromStream(TStream& stream) {
  // Clearing first drops the old extensions, and with them the frame's links to the old control
  // block.
  Clear();
  extensions_->LoadFromStream(stream);
  // Only a separator starts an image; anything else is left to the frame loop.
  const int next = ReadByte(stream);
  if (next < 0) return;
  SeekBy(stream, -1);
  // With no separator, as when extensions stand just before the trailer, the frame keeps only its
  // extensions and stays empty.
  if (next != 0x2C) return;
  uint8_t d[10];
  ReadExact(stream, d, 10);
  descriptor_.Separator = d[0];
  descriptor_.Left = uint16_t(d[1] | d[2] << 8);
  descriptor_.Top = uint16_t(d[3] | d[4] << 8);
  descriptor_.Width = uint16_t(d[5] | d[6] << 8);
  descriptor_.Height = uint16_t(d[7] | d[8] << 8);
  descriptor_.PackedFields = d[9];
  // A zero dimension takes the screen's size and warns, instead of failing.
  if (descriptor_.Width == 0 || descriptor_.Height == 0) {
    if (image_) {
      descriptor_.Width = uint16_t(image_->Width());
      descriptor_.Height = uint16_t(image_->Height());
    }
    Warning(1, msg::ExceedsScreen);
  }
  const uint64_t pixels = uint64_t(descriptor_.Width) * descriptor_.Height;
  if (pixels > MaxFramePixels) throw GIFException(msg::BadDimensions);
  // The pixels are charged to the image's budget before decoding, so oversized files fail before
  // any data is read.
  if (image_) image_->ReservePixels(pixels);
  GrowScreen();
  if (descriptor_.PackedFields & 0x80)
    colorMap_->LoadFromStream(stream, 2 << (descriptor_.PackedFields & 7));
  DecodeImageData(stream);
  if (GIFSettings().RenderOnLoad) RenderBitmap();
}

void TGIFSubImage::DecodeImageData(TStream& stream) {
  // The buffer is pre-filled with the transparent index when the control block marks the frame
  // transparent, and with 0 otherwise, so any pixel the decoder does not write keeps that value.
  const uint8_t fill = transparent_ && graphicControlExtension_
                           ? graphicControlExtension_->TransparentColorIndex()
                           : 0;
  const uint64_t pixels = uint64_t(Width()) * uint64_t(Height());
  if (pixels > MaxFramePixels) throw GIFException(msg::BadDimensions);
  data_.assign(size_t(pixels), fill);
  // Decoder warnings are passed on with severity 1.
  qx::gif::DecodeImageData(stream, data_.data(), uint32_t(Width()), uint32_t(Height()),
                           Interlaced(), [this](const std::string& m) { Warning(1, m); });
}

// With a local map, its bit depth and entry count are used. Without one, the image-wide bit depth
// is used (or 8 with no image), with 1 << bits colours: 8 bits gives 256.
void TGIFSubImage::EncodeImageData(TStream& stream) const {
  int bits, maxColor;
  if (colorMap_->Count() > 0) {
    bits = colorMap_->BitsPerPixel();
    maxColor = colorMap_->Count();
  } else {
    bits = image_ ? image_->BitsPerPixel() : 8;
    maxColor = 1 << bits;
  }
  std::unique_ptr<TGIFEncoder> encoder;
  // DataEncoding 1 selects run-length encoding; any other value selects LZW.
  if (image_ && image_->DataEncoding == 1)
    encoder = std::make_unique<TRLEEncoder>();
  else
    encoder = std::make_unique<TLZWEncoder>();
  encoder->Encode(stream, bits, maxColor, data_.data(), Interlaced(), Height(), Width());
}

void TGIFSubImage::SaveToStream(TStream& stream) const {
  extensions_->SaveToStream(stream);
  // Extensions are always written, so an extension-only frame saves as just its blocks.
  if (Empty()) return;
  uint8_t packed;
  if (colorMap_->Count() > 0) {
    // The interlace bit stays: the rows are stored in pass order whatever the table.
    packed = uint8_t((colorMap_->SortedByUse() ? 0xA0 : 0x80) | (descriptor_.PackedFields & 0x40) |
                     ((colorMap_->BitsPerPixel() - 1) & 7));
  } else {
    // Without a local table, only bits 3, 4 and 6 (interlace) of the loaded descriptor are kept;
    // the table flag, sort flag and size are cleared.
    packed = uint8_t(descriptor_.PackedFields & 0x58);
  }
  WriteByte(stream, descriptor_.Separator);
  WriteWord(stream, descriptor_.Left);
  WriteWord(stream, descriptor_.Top);
  WriteWord(stream, descriptor_.Width);
  WriteWord(stream, descriptor_.Height);
  WriteByte(stream, packed);
  colorMap_->SaveToStream(stream);
  EncodeImageData(stream);
}

void TGIFSubImage::Assign(const TGIFSubImage& source) {
  if (&source == this) return;
  Clear();
  // From an empty source, only the extensions are copied.
  if (!source.Empty()) {
    descriptor_ = source.descriptor_;
    transparent_ = source.transparent_;
    data_ = source.data_;
    colorMap_->Assign(source.ColorMap());
  }
  // Extensions go through a stream so that each copy is a fresh block of this frame; the
  // blocks of an extension-only frame are kept as well.
  if (source.extensions_->Count() > 0) {
    TMemoryStream s;
    source.extensions_->SaveToStream(s);
    SeekTo(s, 0);
    extensions_->LoadFromStream(s);
    // Reloading a transparent control block sets the frame's flag; a frame with no pixels must not
    // keep it.
    if (source.Empty()) transparent_ = false;
  }
}

// --- TGIFImageList ------------------------------------------------------------------------

namespace {
// Skips the zero bytes between blocks; returns the first nonzero byte, or a negative value at the
// end of the stream.
int SkipFill(TStream& stream) {
  int b;
  do b = ReadByte(stream);
  while (b == 0);
  return b;
}
}  // namespace

void TGIFImageList::LoadFromStream(TStream& stream) {
  int b = SkipFill(stream);
  if (b < 0) return;
  while (b != 0x3B) {
    SeekBy(stream, -1);
    // Any other byte warns and stops, with the stream on that byte, so the trailer check then
    // warns too.
    if (b != 0x21 && b != 0x2C) {
      if (image_) image_->Warning(this, 1, msg::UnknownBlock);
      return;
    }
    auto frame = std::make_unique<TGIFSubImage>(image_);
    frame->LoadFromStream(stream);
    Add(std::move(frame));
    if (image_) {
      const int64_t size = stream.Size();
      // The percentage rounds to nearest: position 335 of 1000 gives (33500 + 500) / 1000 = 34.
      const int percent = size > 0 ? int((stream.Position() * 100 + size / 2) / size) : 100;
      image_->Progress(this, psRunning, percent, GIFSettings().RenderOnLoad, "Loading...");
    }
    b = SkipFill(stream);
    if (b < 0) return;
  }
  // Leaves the trailer byte for TGIFTrailer to read.
  SeekBy(stream, -1);
}

void TGIFImageList::SaveToStream(TStream& stream) const {
  for (int i = 0; i < Count(); ++i) {
    items_[size_t(i)]->SaveToStream(stream);
    // Progress counts whole frames: with 4 frames, 25, 50, 75, 100.
    if (image_) image_->Progress(this, psRunning, (i + 1) * 100 / Count(), false, "Saving...");
  }
}

void TGIFTrailer::LoadFromStream(TStream& stream) {
  const int b = ReadByte(stream);
  // The end of the stream is accepted silently; any other byte but 0x3B warns.
  if (b >= 0 && b != 0x3B) Warning(1, msg::BadTrailer);
}

// --- TGIFImage ----------------------------------------------------------------------------

TGIFSettings& GIFSettings() {
  // One settings object for the process. Images copy most of it when built, so later changes reach
  // only new images; RenderOnLoad is read at each load.
  static TGIFSettings settings;
  return settings;
}

TGIFImage::TGIFImage()
    : header_(std::make_unique<TGIFHeader>(this)), frames_(std::make_unique<TGIFImageList>(this)) {
  const TGIFSettings& d = GIFSettings();
  PaintOptions = d.PaintOptions;
  ReductionMethod = d.ReductionMethod;
  ReductionColorBits = d.ReductionBits;
  DitherKind = d.DitherMode;
  DataEncoding = d.Compression;
  AnimationSpeed = d.AnimationSpeed;
  ThreadPriority = d.ThreadPriority;
}

TGIFImage::~TGIFImage() {
  *alive_ = false;
  StopPainters();
  frames_->Clear();
}

// Painters stop before the frames go. The pixel budget resets, so the next load starts from zero.
void TGIFImage::Clear() {
  StopPainters();
  bitmap_.reset();
  frames_->Clear();
  header_->Clear();
  reservedPixels_ = 0;
}

void TGIFImage::Warning(const void* sender, int severity, const std::string& message) const {
  if (OnCodecWarning) OnCodecWarning(sender, severity, message);
}

void TGIFImage::Progress(const void* sender, TProgressStage stage, int percent, bool redraw,
                         const std::string& message) const {
  if (OnProgress) OnProgress(sender, stage, percent, redraw, message);
}

void TGIFImage::ReservePixels(uint64_t pixels) {
  // The budget adds up over all frames loaded since the last Clear.
  if (reservedPixels_ + pixels > PixelLimit) throw GIFException(msg::BadDimensions);
  reservedPixels_ += pixels;
}

void TGIFImage::LoadFromStream(TStream& stream) {
  Progress(this, psStarting, 0, false, "Loading...");
  Clear();
  const int64_t start = stream.Position();
  try {
    header_->LoadFromStream(stream);
    frames_->LoadFromStream(stream);
    // The trailer is only checked, not kept; saving writes 0x3B directly.
    TGIFTrailer trailer(this);
    trailer.LoadFromStream(stream);
  } catch (...) {
    // On failure, the stream goes back to where the load began, the end stage is reported with 0
    // percent, and the fault is rethrown.
    SeekTo(stream, start);
    Progress(this, psEnding, 0, true, "Loading...");
    throw;
  }
  Progress(this, psEnding, 100, true, "Loading...");
}

void TGIFImage::SaveToStream(TStream& stream) const {
  Progress(this, psStarting, 0, false, "Saving...");
  try {
    header_->SaveToStream(stream);
    frames_->SaveToStream(stream);
    WriteByte(stream, 0x3B);
  } catch (...) {
    Progress(this, psEnding, 0, false, "Saving...");
    throw;
  }
  Progress(this, psEnding, 100, false, "Saving...");
}

void TGIFImage::Assign(const TGIFImage& source) {
  if (&source == this) return;
  // Clear also resets the pixel budget, so frames copied here are not charged twice.
  Clear();
  // The source's warnings and progress reach whoever listens to it while it is copied.
  const TWarningEvent ownWarning = OnCodecWarning;
  const TProgressEvent ownProgress = OnProgress;
  OnCodecWarning = source.OnCodecWarning;
  OnProgress = source.OnProgress;
  Progress(this, psStarting, 0, false, "Copying...");
  try {
    header_->Assign(source.Header());
    BackgroundColor = source.BackgroundColor;
    ThreadPriority = source.ThreadPriority;
    PaintOptions = source.PaintOptions;
    ReductionMethod = source.ReductionMethod;
    DitherKind = source.DitherKind;
    DataEncoding = source.DataEncoding;
    OnAnimationStart = source.OnAnimationStart;
    OnBeforeFrame = source.OnBeforeFrame;
    OnAfterFrame = source.OnAfterFrame;
    OnLoopRestart = source.OnLoopRestart;
    OnAnimationEnd = source.OnAnimationEnd;
    const int count = source.Images().Count();
    for (int i = 0; i < count; ++i) {
      auto frame = std::make_unique<TGIFSubImage>(this);
      // Each frame is built for this image and then filled by TGIFSubImage::Assign, so its
      // extensions belong to the new frame.
      frame->Assign(*source.Images()[i]);
      frames_->Add(std::move(frame));
      Progress(this, psRunning, (i + 1) * 100 / count, false, "Copying...");
    }
  } catch (...) {
    Progress(this, psEnding, 0, false, "Copying...");
    OnCodecWarning = ownWarning;
    OnProgress = ownProgress;
    throw;
  }
  Progress(this, psEnding, 100, false, "Copying...");
  OnCodecWarning = ownWarning;
  OnProgress = ownProgress;
  // The image's own handlers are back in place before Changed runs.
  Changed();
}

// SetImage runs before the frame joins the list, so its extensions already point to this image.
int TGIFImage::Add(std::unique_ptr<TGIFSubImage> frame) {
  if (!frame) throw GIFException(msg::NotSupported);
  frame->SetImage(this);
  const int index = frames_->Add(std::move(frame));
  Changed();
  return index;
}

// A frame already in this list returns its index. Any other frame is taken out of its owner's
// list; a frame with no image, or one its owner does not hold, cannot be taken over and throws.
int TGIFImage::Add(TGIFSubImage* frame) {
  if (!frame) throw GIFException(msg::NotSupported);
  if (frame->Image() == this) {
    const int index = frames_->IndexOf(frame);
    if (index >= 0) return index;
  }
  // The frame changes owner: it leaves the other image's list before it joins this one.
  std::unique_ptr<TGIFSubImage> owned;
  if (frame->Image()) owned = frame->Image()->Images().Remove(frame);
  if (!owned) throw GIFException(msg::NotSupported);
  return Add(std::move(owned));
}

// Throws when any frame's right edge passes the new width. The value is stored cut to 16 bits, and
// Changed runs only on a real change.
void TGIFImage::SetWidth(int value) {
  for (int i = 0; i < frames_->Count(); ++i)
    if ((*frames_)[i]->Left() + (*frames_)[i]->Width() > value)
      throw GIFException(msg::WidthTooSmall);
  if (value != header_->Width) {
    header_->Width = uint16_t(value);
    Changed();
  }
}

void TGIFImage::SetHeight(int value) {
  for (int i = 0; i < frames_->Count(); ++i)
    if ((*frames_)[i]->Top() + (*frames_)[i]->Height() > value)
      throw GIFException(msg::HeightTooSmall);
  if (value != header_->Height) {
    header_->Height = uint16_t(value);
    Changed();
  }
}

int TGIFImage::Version() const {
  // With no frames, the header's SaveToStream fails with UnsupportedVersion.
  if (frames_->Count() == 0) return gvNone;
  // The header's own needs (aspect ratio, sorted table) count as much as any frame's.
  int v = header_->RequiredVersion();
  // The loop stops as soon as GIF89a is reached, since nothing can raise the version further.
  for (int i = 0; i < frames_->Count() && v < gv89a; ++i)
    v = std::max(v, (*frames_)[i]->RequiredVersion());
  return v;
}

int TGIFImage::BitsPerPixel() const {
  int bits = header_->BitsPerPixel();
  // The widest bit depth among the header and all frames is used, which is what a frame without a
  // local map encodes with.
  for (int i = 0; i < frames_->Count(); ++i) bits = std::max(bits, (*frames_)[i]->BitsPerPixel());
  return bits;
}

int TGIFImage::ColorResolution() const {
  int r = header_->ColorResolution();
  for (int i = 0; i < frames_->Count(); ++i) r = std::max(r, (*frames_)[i]->ColorResolution());
  return r;
}

}  // namespace qx::gif
