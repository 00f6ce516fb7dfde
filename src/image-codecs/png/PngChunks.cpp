/*
 * Reads and writes PNG chunks. Each chunk class parses its data after the base class has read the
 * bytes and checked the CRC, and fills fields of itself or of the owner's header chunk. PLTE and
 * tRNS read that header chunk, so they rely on IHDR having been loaded; PLTE also applies the
 * owner's gamma table, which gAMA builds. On save each class rebuilds its bytes from its fields
 * and writes length, name, data and CRC. CreateChunk picks the class by the four-letter name, and
 * TPNGList owns the chunks in order.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include <zlib.h>

#include "image-codecs/png/pngimage.h"

namespace qx {

namespace png {
const char* const kInvalidCrcText =
    "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of "
    "data (crc error)";
const char* const kInvalidIhdrText =
    "The \"Portable Network Graphics\" image could not be loaded because one of its main piece of "
    "data (ihdr) might be corrupted";
const char* const kMissingMultipleIdatText =
    "This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
const char* const kZlibErrorText =
    "Could not decompress the image because it contains invalid compressed data.";
const char* const kInvalidPaletteText =
    "The \"Portable Network Graphics\" image contains an invalid palette.";
const char* const kInvalidFileHeaderText =
    "The file being readed is not a valid \"Portable Network Graphics\" image because it contains "
    "an invalid header. "
    "This file may be corruped, try obtaining it again.";
const char* const kIhdrNotFirstText =
    "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n(IHDR "
    "chunk is not the first)";
const char* const kSizeExceedsText =
    "This \"Portable Network Graphics\" image is not supported because either it's width or height "
    "exceeds the maximum "
    "size, which is 65535 pixels length.";
const char* const kUnknownPaletteEntryText = "There is no such palette entry.";
const char* const kUnknownCriticalChunkText =
    "This \"Portable Network Graphics\" image contains an unknown critical part which could not be "
    "decoded.";
const char* const kUnknownCompressionText =
    "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which "
    "could not be decoded.";
const char* const kUnknownInterlaceText =
    "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be "
    "decoded.";
const char* const kCannotAssignChunkText = "The chunks must be compatible to be assigned.";
const char* const kUnexpectedEndText =
    "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected "
    "end of the file.";
const char* const kNoImageDataText = "This \"Portable Network Graphics\" image contains no data.";
const char* const kCannotChangeSizeText =
    "The \"Portable Network Graphics\" image can not be resize by changing width and height "
    "properties. Try assigning "
    "the image from a bitmap.";
const char* const kOutMemoryText =
    "Some operation could not be performed because the system is out of resources. Close some "
    "windows and try again.";
const char* const kHeaderNotPresentText =
    "This operation is not valid because the current image contains no valid header.";

std::string ZlibErrorMessage(int code) {
  static const char* const texts[] = {"incompatible version (-6)",
                                      "buffer error (-5)",
                                      "insufficient memory (-4)",
                                      "data error (-3)",
                                      "stream error (-2)",
                                      "file error (-1)",
                                      "(0)",
                                      "stream end (1)",
                                      "need dictionary (2)"};
  // Codes -6 to 2 index the table from its start, so -3 gives texts[3], "data error (-3)"; any
  // other code, such as -7, shows as "(-7)".
  std::string text = code >= -6 && code <= 2 ? texts[code + 6] : "(" + std::to_string(code) + ")";
  return std::string(kZlibErrorText) + "\r\n Description: " + text;
}

namespace {
// Lookup tables for the reflected CRC-32 that PNG chunks carry; t[0] is the byte-at-a-time table.
struct CrcTable {
  uint32_t t[16][256];
  CrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // One step per bit: a set low bit is shifted out and the polynomial folded in.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    // Slices for sixteen bytes a step: the CRC runs over every byte of a large image.
    for (uint32_t n = 0; n < 256; ++n)
      for (int k = 1; k < 16; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  }
};

// Little-endian load, so p[0] sits in the low bits, which the reflected CRC consumes first.
inline uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

uint32_t Crc32(uint32_t crc, const uint8_t* p, size_t size) {
  static const CrcTable table;
  const auto& t = table.t;
  while (size >= 16) {
    // Only the first four bytes are XORed with the running CRC; the other twelve enter the tables
    // as they are.
    uint32_t a = crc ^ Le32(p), b = Le32(p + 4), c = Le32(p + 8), d = Le32(p + 12);
    // The earliest byte, with fifteen bytes after it, uses t[15]; the last byte uses t[0].
    crc = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
          t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
          t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
          t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
    p += 16;
    size -= 16;
  }
  while (size--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  // No final inversion here: callers start from the name's CRC and XOR with 0xFFFFFFFF at the end.
  return crc;
}
}  // namespace png

namespace {

// Chunk lengths, CRCs and IHDR fields are big-endian.
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

uint32_t NameCrc(const std::string& name) {
  // The chunk CRC covers the four name bytes before the data, so this starts from the all-ones
  // preset and runs over the name.
  return png::Crc32(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(name.data()), 4);
}

template <class T>
const T& SameClass(const TChunk& source) {
  auto t = dynamic_cast<const T*>(&source);
  // Assigning across chunk classes raises before the target is changed.
  if (!t) RaisePNGError<EPngError>(png::kCannotAssignChunkText);
  return *t;
}

}  // namespace

std::unique_ptr<TChunk> TChunk::NewInstance(TPNGObject* owner) const {
  // The base copy gets only the name, not the data.
  auto c = std::make_unique<TChunk>(owner);
  c->name_ = name_;
  return c;
}

void TChunk::Assign(const TChunk& source) {
  name_ = source.name_;
  data_ = source.data_;
}

bool TChunk::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  name_ = name;
  // The buffer takes the declared size before reading; a stream that ends first raises the
  // unexpected-end error.
  data_.resize(size);
  uint8_t crc[4];
  if (stream.Read(data_.data(), size) != size || stream.Read(crc, 4) != 4)
    RaisePNGError<EPngUnexpectedEnd>(png::kUnexpectedEndText);
  // The CRC of name and data, inverted at the end, must equal the stored big-endian CRC.
  uint32_t computed = png::Crc32(NameCrc(name), data_.data(), data_.size()) ^ 0xFFFFFFFFu;
  if (computed != Be32(crc)) RaisePNGError<EPngInvalidCRC>(png::kInvalidCrcText);
  return true;
}

void TChunk::WriteChunk(TStream& stream, const std::string& name, const uint8_t* data,
                        size_t size) {
  uint8_t head[8];
  // Layout: a 4-byte big-endian length, the 4 name bytes, the data, then the CRC of name and data.
  PutBe32(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, name.data(), 4);
  uint8_t crc[4];
  PutBe32(crc, png::Crc32(NameCrc(name), data, size) ^ 0xFFFFFFFFu);
  stream.WriteBuffer(head, 8);
  stream.WriteBuffer(data, static_cast<int64_t>(size));
  stream.WriteBuffer(crc, 4);
}

bool TChunk::SaveToStream(TStream& stream) {
  WriteChunk(stream, name_, data_.data(), data_.size());
  return true;
}

// IHDR ---------------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunkIHDR::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkIHDR>(owner);
}

void TChunkIHDR::Assign(const TChunk& source) {
  // SameClass raises first, so a mismatched source leaves this chunk unchanged.
  const auto& s = SameClass<TChunkIHDR>(source);
  TChunk::Assign(source);
  Width = s.Width;
  Height = s.Height;
  BitDepth = s.BitDepth;
  ColorType = s.ColorType;
  CompressionMethod = s.CompressionMethod;
  FilterMethod = s.FilterMethod;
  InterlaceMethod = s.InterlaceMethod;
  ImageData = s.ImageData;
  Palette = s.Palette;
  Paletted = s.Paletted;
}

bool TChunkIHDR::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  // The base read has already checked the CRC before any header field is taken.
  TChunk::LoadFromStream(stream, name, size);
  // Fewer than 13 bytes cannot hold the fixed fields read below.
  if (size < 13) RaisePNGError<EPngInvalidIHDR>(png::kInvalidIhdrText);
  Width = Be32(data_.data());
  Height = Be32(data_.data() + 4);
  BitDepth = data_[8];
  ColorType = data_[9];
  CompressionMethod = data_[10];
  FilterMethod = data_[11];
  InterlaceMethod = data_[12];
  // A width or height above 65535 is refused before anything is allocated.
  if (Width > 65535 || Height > 65535) RaisePNGError<EPNGSizeExceeds>(png::kSizeExceedsText);
  if (CompressionMethod != 0) RaisePNGError<EPNGUnknownCompression>(png::kUnknownCompressionText);
  if (InterlaceMethod > 1) RaisePNGError<EPNGUnknownInterlace>(png::kUnknownInterlaceText);
  // The owner keeps the interlace kind; SaveToStream takes it back from there.
  owner_->InterlaceKind = InterlaceMethod;
  // Sets up the bitmap and palette that PLTE and tRNS fill later.
  PrepareImageData();
  return true;
}

void TChunkIHDR::PrepareImageData() {
  bool valid = false;
  // Allowed bit depths per colour type: grey 1 to 16, palette up to 8, RGB, grey with alpha and
  // RGBA only 8 or 16; any other colour type stays invalid.
  switch (ColorType) {
    case 0:
      valid = BitDepth == 1 || BitDepth == 2 || BitDepth == 4 || BitDepth == 8 || BitDepth == 16;
      break;
    case 3:
      valid = BitDepth == 1 || BitDepth == 2 || BitDepth == 4 || BitDepth == 8;
      break;
    case 2:
    case 4:
    case 6:
      valid = BitDepth == 8 || BitDepth == 16;
      break;
  }
  if (!valid || Width == 0 || Height == 0) RaisePNGError<EPngInvalidIHDR>(png::kInvalidIhdrText);
  int bits = 24;
  // Stored bits per pixel: 2-bit samples widen to 4-bit pixels and 16-bit ones narrow to 8; grey
  // with alpha is 8-bit grey plus an alpha plane; RGB and RGBA become 24-bit. A grey image of
  // depth 16 thus gets 8 bits, and one of depth 2 gets 4.
  if (ColorType == 0 || ColorType == 3)
    bits = BitDepth == 2 ? 4 : BitDepth == 16 ? 8 : BitDepth;
  else if (ColorType == 4)
    bits = 8;
  bool alpha = ColorType == 4 || ColorType == 6;
  // Bitmap bytes plus one alpha byte a pixel, summed in 64 bits so that 65535 by 65535 cannot
  // overflow before the limit check.
  uint64_t bytes = DibStride(Width, bits) * Height + (alpha ? uint64_t{Width} * Height : 0);
  if (bytes > kMaxBitmapBytes) RaisePNGError<EPNGOutMemory>(png::kOutMemoryText);
  ImageData = TBitmap();
  try {
    ImageData.Allocate(static_cast<int>(Width), static_cast<int>(Height), PixelFormatForBits(bits));
    if (alpha) ImageData.SetHasAlpha(true);
  } catch (const std::bad_alloc&) {
    ImageData = TBitmap();
    RaisePNGError<EPNGOutMemory>(png::kOutMemoryText);
  }
  // Alpha starts at zero for every pixel.
  if (alpha) std::memset(ImageData.AlphaLine(0), 0, size_t{Width} * Height);
  Palette.fill({});
  // Pixels of 8 bits or fewer get a palette of 1 << bits entries, for example 16 for 4 bits, all
  // black until they are set.
  Paletted = bits <= 8;
  ImageData.SetPalette(Paletted ? std::vector<TRGBQuad>(size_t{1} << bits)
                                : std::vector<TRGBQuad>());
}

bool TChunkIHDR::SaveToStream(TStream& stream) {
  // 2-bit samples live in 4-bit fields and are written as such; a grey key colour follows.
  if (BitDepth == 2) {
    // The saved header says 4 bits, and the field keeps that value afterwards.
    BitDepth = 4;
    if (ColorType == 0) {
      if (auto trns = owner_->ChunkList.ItemFromClass<TChunktRNS>();
          trns && trns->DataSize() >= 2) {
        // A 2-bit key v becomes v times 5 on the 4-bit scale: 3 becomes 15 and 2 becomes 10,
        // matching the widened samples. The tRNS bytes change in place, so that chunk's own save
        // writes them adjusted.
        uint32_t v = ((trns->Data()[0] << 8) | trns->Data()[1]) * 5u;
        trns->Data()[0] = static_cast<uint8_t>(v >> 8);
        trns->Data()[1] = static_cast<uint8_t>(v);
      }
    }
  }
  // 16-bit samples are written as their high byte twice; a key colour must match them so.
  if (BitDepth == 16 && (ColorType == 0 || ColorType == 2)) {
    if (auto trns = owner_->ChunkList.ItemFromClass<TChunktRNS>())
      for (size_t i = 0; i + 1 < trns->Data().size(); i += 2) trns->Data()[i + 1] = trns->Data()[i];
  }
  InterlaceMethod = owner_->InterlaceKind;
  // Thirteen bytes: width and height, then the five one-byte fields.
  data_.resize(13);
  PutBe32(data_.data(), Width);
  PutBe32(data_.data() + 4, Height);
  data_[8] = BitDepth;
  data_[9] = ColorType;
  data_[10] = CompressionMethod;
  data_[11] = FilterMethod;
  data_[12] = InterlaceMethod;
  return TChunk::SaveToStream(stream);
}

// PLTE ---------------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunkPLTE::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkPLTE>(owner);
}

void TChunkPLTE::Assign(const TChunk& source) {
  // SameClass raises before the count or the data changes.
  Count = SameClass<TChunkPLTE>(source).Count;
  TChunk::Assign(source);
}

bool TChunkPLTE::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // The size must be whole triples, at most 256 entries; a size of 0 passes and gives an empty
  // palette.
  if (size % 3 != 0 || size / 3 > 256) RaisePNGError<EPNGInvalidPalette>(png::kInvalidPaletteText);
  Count = static_cast<int>(size / 3);
  TChunkIHDR& header = owner_->HeaderChunk();
  const auto& g = owner_->GammaLut;
  for (int i = 0; i < Count; ++i)
    header.Palette[i] = {g[data_[i * 3 + 2]], g[data_[i * 3 + 1]], g[data_[i * 3]], 0};
  // The bitmap shows only as many entries as its palette has (1 << bits from the header), so a
  // 4-bit image shows the first 16; the rest stay in the header's table.
  std::vector<TRGBQuad> visible(header.ImageData.Palette().size());
  for (size_t i = 0; i < visible.size(); ++i) visible[i] = header.Palette[i];
  header.ImageData.SetPalette(std::move(visible));
  return true;
}

bool TChunkPLTE::SaveToStream(TStream& stream) {
  const TChunkIHDR& header = owner_->HeaderChunk();
  // The inverse gamma table undoes what loading applied, giving back the file's values.
  const auto& inv = owner_->InverseGammaLut;
  data_.resize(static_cast<size_t>(Count) * 3);
  for (int i = 0; i < Count; ++i) {
    data_[i * 3] = inv[header.Palette[i].Red];
    data_[i * 3 + 1] = inv[header.Palette[i].Green];
    data_[i * 3 + 2] = inv[header.Palette[i].Blue];
  }
  return TChunk::SaveToStream(stream);
}

// tRNS ---------------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunktRNS::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunktRNS>(owner);
}

void TChunktRNS::Assign(const TChunk& source) {
  // From a chunk of another class only the base name and data are copied; the transparency values
  // stay.
  if (auto s = dynamic_cast<const TChunktRNS*>(&source)) {
    PaletteValues = s->PaletteValues;
    BitTransparency = s->BitTransparency;
  }
  TChunk::Assign(source);
}

bool TChunktRNS::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // More than 256 values cannot match a palette.
  if (size > 256) RaisePNGError<EPNGInvalidPalette>(png::kInvalidPaletteText);
  // Entries the chunk does not list stay opaque at 255.
  PaletteValues.fill(255);
  std::memcpy(PaletteValues.data(), data_.data(), size);
  switch (owner_->HeaderChunk().ColorType) {
    case 0:
    case 2:
      BitTransparency = true;
      break;
    case 3: {
      // One fully transparent entry among opaque ones draws as a key colour; anything else
      // needs blending.
      int zeros = 0, others = 0;
      for (uint32_t i = 0; i < size; ++i) {
        if (data_[i] == 0)
          ++zeros;
        else if (data_[i] != 255)
          ++others;
      }
      // For example, values 255, 0, 255 give one zero and no partial value, so a key colour; 0,
      // 128 needs blending.
      BitTransparency = zeros == 1 && others == 0;
      break;
    }
    default:
      // Colour types with their own alpha channel take no key from tRNS.
      BitTransparency = false;
      break;
  }
  return true;
}

bool TChunktRNS::SaveToStream(TStream& stream) {
  return TChunk::SaveToStream(stream);
}

TColor TChunktRNS::TransparentColor() const {
  const TChunkIHDR& header = owner_->HeaderChunk();
  auto sample = [this](size_t i) -> unsigned {
    // A chunk too short for sample i gives 0.
    if (data_.size() < i * 2 + 2) return 0;
    return (data_[i * 2] << 8) | data_[i * 2 + 1];
  };
  switch (header.ColorType) {
    case 0: {
      // The key as the stored image shows it: the ramp entry of the stored value.
      unsigned v = sample(0);
      // For example, a 16-bit key 0x8040 uses entry 0x80, a 2-bit key 2 uses entry 10, and a 4-bit
      // key keeps its low 4 bits.
      if (header.BitDepth == 16)
        v >>= 8;
      else if (header.BitDepth == 2)
        v = (v & 3) * 5;
      else
        v &= (1u << header.BitDepth) - 1;
      return header.Palette[v & 0xFF].ToColor();
    }
    case 2: {
      const auto& g = owner_->GammaLut;
      auto channel = [&](size_t i) {
        // A 16-bit channel keeps its high byte and an 8-bit one its low byte, then passes through
        // the gamma table.
        return g[header.BitDepth == 16 ? sample(i) >> 8 : sample(i) & 0xFF];
      };
      return RGBToColor(channel(0), channel(1), channel(2));
    }
    case 3:
      // The first listed entry with alpha 0 is the key; when there is none the result is colour 0.
      for (size_t i = 0; i < data_.size(); ++i)
        if (PaletteValues[i] == 0) return header.Palette[i].ToColor();
      return 0;
  }
  return 0;
}

void TChunktRNS::SetTransparentColor(TColor color) {
  const TChunkIHDR& header = owner_->HeaderChunk();
  PaletteValues.fill(0);
  BitTransparency = true;
  switch (header.ColorType) {
    // Grey and RGB keys are written as 16-bit samples with a zero high byte; grey takes the
    // colour's red part.
    case 0:
      data_ = {0, ColorRed(color)};
      break;
    case 2:
      data_ = {0, ColorRed(color), 0, ColorGreen(color), 0, ColorBlue(color)};
      break;
    case 3: {
      size_t n = header.ImageData.Palette().size();
      size_t index = 0;
      // The first palette entry equal to the colour's RGB part wins; when none matches, entry 0
      // becomes the key.
      for (size_t i = 0; i < n; ++i)
        if (header.Palette[i].ToColor() == (color & 0xFFFFFF)) {
          index = i;
          break;
        }
      PaletteValues.fill(255);
      PaletteValues[index] = 0;
      // Only the values up to the key are written: a key at entry 2 gives 255, 255, 0, and later
      // entries load as opaque.
      data_.assign(PaletteValues.begin(),
                   PaletteValues.begin() + static_cast<std::ptrdiff_t>(index) + 1);
      break;
    }
  }
}

// gAMA ---------------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunkgAMA::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkgAMA>(owner);
}

void TChunkgAMA::Assign(const TChunk& source) {
  Gamma = SameClass<TChunkgAMA>(source).Gamma;
  damaged_ = SameClass<TChunkgAMA>(source).damaged_;
  TChunk::Assign(source);
}

bool TChunkgAMA::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // A damaged chunk leaves the picture as it is rather than turning it black.
  Gamma = size == 4 ? Be32(data_.data()) : 1;
  damaged_ = size != 4;
  // A gamma of zero builds no table, just as a damaged chunk does not.
  if (size == 4 && Gamma != 0) owner_->BuildGamma(Gamma);
  return true;
}

bool TChunkgAMA::SaveToStream(TStream& stream) {
  // A damaged chunk is saved with its original bytes.
  if (!damaged_) {
    data_.resize(4);
    PutBe32(data_.data(), Gamma);
  }
  return TChunk::SaveToStream(stream);
}

// IEND, tIME ---------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunkIDAT::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkIDAT>(owner);
}

std::unique_ptr<TChunk> TChunkIEND::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkIEND>(owner);
}

std::unique_ptr<TChunk> TChunktIME::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunktIME>(owner);
}

void TChunktIME::Assign(const TChunk& source) {
  TChunk::Assign(source);
  if (auto s = dynamic_cast<const TChunktIME*>(&source)) {
    Year = s->Year;
    Month = s->Month;
    Day = s->Day;
    Hour = s->Hour;
    Minute = s->Minute;
    Second = s->Second;
  }
}

bool TChunktIME::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // Other sizes leave the time fields as they were.
  if (size == 7) {
    Year = static_cast<uint16_t>((data_[0] << 8) | data_[1]);
    Month = data_[2];
    Day = data_[3];
    Hour = data_[4];
    Minute = data_[5];
    Second = data_[6];
  }
  return true;
}

bool TChunktIME::SaveToStream(TStream& stream) {
  // The year is written big-endian: 1234 (0x04D2) becomes 0x04, 0xD2.
  data_ = {static_cast<uint8_t>(Year >> 8),
           static_cast<uint8_t>(Year),
           Month,
           Day,
           Hour,
           Minute,
           Second};
  return TChunk::SaveToStream(stream);
}

// tEXt, zTXt ---------------------------------------------------------------------------------

std::unique_ptr<TChunk> TChunktEXt::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunktEXt>(owner);
}

void TChunktEXt::Assign(const TChunk& source) {
  TChunk::Assign(source);
  if (auto s = dynamic_cast<const TChunktEXt*>(&source)) {
    Keyword = s->Keyword;
    Text = s->Text;
  }
}

bool TChunktEXt::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // Without a NUL the whole data is the keyword.
  const char* p = reinterpret_cast<const char*>(data_.data());
  size_t nul = std::find(data_.begin(), data_.end(), 0) - data_.begin();
  Keyword.assign(p, nul);
  // For example, the 8 bytes "Title", NUL, "Hi" give nul = 5 and the text "Hi".
  Text = nul < size ? std::string(p + nul + 1, size - nul - 1) : std::string();
  return true;
}

bool TChunktEXt::SaveToStream(TStream& stream) {
  data_.assign(Keyword.begin(), Keyword.end());
  data_.push_back(0);
  data_.insert(data_.end(), Text.begin(), Text.end());
  return TChunk::SaveToStream(stream);
}

std::unique_ptr<TChunk> TChunkzTXt::NewInstance(TPNGObject* owner) const {
  return std::make_unique<TChunkzTXt>(owner);
}

namespace {

// Inflates data into out, failing past limit bytes or on any zlib error.
bool InflateBounded(const uint8_t* data, size_t size, size_t limit, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  uint8_t buffer[16384];
  int result = Z_OK;
  out.clear();
  while (result == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    size_t produced = sizeof buffer - z.avail_out;
    // Output beyond the limit ends inflation as a memory error, so a small chunk cannot expand
    // without bound.
    if (out.size() + produced > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    out.append(reinterpret_cast<char*>(buffer), produced);
    // Input used up with no output and no stream end means the data is cut short; Z_BUF_ERROR ends
    // the loop.
    if (result == Z_OK && produced == 0 && z.avail_in == 0) result = Z_BUF_ERROR;
  }
  inflateEnd(&z);
  // Any ending other than Z_STREAM_END leaves out empty.
  if (result != Z_STREAM_END) out.clear();
  return result == Z_STREAM_END;
}

}  // namespace

bool TChunkzTXt::LoadFromStream(TStream& stream, const std::string& name, uint32_t size) {
  TChunktEXt::LoadFromStream(stream, name, size);
  // Offset of the compression-method byte, just past the keyword's NUL.
  size_t method = Keyword.size() + 1;
  Text.clear();
  // Only method 0 is inflated; otherwise, or when inflation fails, Text stays empty while the raw
  // bytes remain in data_.
  if (size >= 4 && method < size && data_[method] == 0)
    InflateBounded(data_.data() + method + 1, size - method - 1, kMaxTextSize, Text);
  return true;
}

bool TChunkzTXt::SaveToStream(TStream& stream) {
  // Empty text is saved as one space.
  std::string text = Text.empty() ? std::string(" ") : Text;
  // compressBound gives the worst-case size; compress2 sets bound to the bytes it actually used.
  uLongf bound = compressBound(static_cast<uLong>(text.size()));
  std::vector<uint8_t> packed(bound);
  int result = compress2(packed.data(), &bound, reinterpret_cast<const Bytef*>(text.data()),
                         static_cast<uLong>(text.size()), owner_->DeflateLevel());
  // Negative zlib codes are errors; the message names the code.
  if (result < 0) throw EPNGZLIBError(png::ZlibErrorMessage(result));
  data_.assign(Keyword.begin(), Keyword.end());
  data_.push_back(0);
  // The NUL that ends the keyword, then compression method 0.
  data_.push_back(0);
  data_.insert(data_.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(bound));
  return TChunk::SaveToStream(stream);
}

// Registry and list --------------------------------------------------------------------------

namespace {
using ChunkFactory = std::function<std::unique_ptr<TChunk>(TPNGObject*)>;

const std::vector<std::pair<std::string, ChunkFactory>>& Registry() {
  // Names are matched exactly, so case matters: "iend" is not IEND.
  static const std::vector<std::pair<std::string, ChunkFactory>> registry = {
      {"IEND", [](TPNGObject* o) { return std::make_unique<TChunkIEND>(o); }},
      {"IHDR", [](TPNGObject* o) { return std::make_unique<TChunkIHDR>(o); }},
      {"IDAT", [](TPNGObject* o) { return std::make_unique<TChunkIDAT>(o); }},
      {"PLTE", [](TPNGObject* o) { return std::make_unique<TChunkPLTE>(o); }},
      {"gAMA", [](TPNGObject* o) { return std::make_unique<TChunkgAMA>(o); }},
      {"tRNS", [](TPNGObject* o) { return std::make_unique<TChunktRNS>(o); }},
      {"tIME", [](TPNGObject* o) { return std::make_unique<TChunktIME>(o); }},
      {"tEXt", [](TPNGObject* o) { return std::make_unique<TChunktEXt>(o); }},
      {"zTXt", [](TPNGObject* o) { return std::make_unique<TChunkzTXt>(o); }},
  };
  return registry;
}
}  // namespace

std::unique_ptr<TChunk> CreateChunk(TPNGObject* owner, const std::string& name) {
  for (const auto& [n, factory] : Registry())
    if (n == name) return factory(owner);
  // An unknown name becomes a plain chunk that keeps its bytes and saves them unchanged.
  auto chunk = std::make_unique<TChunk>(owner);
  chunk->SetName(name);
  return chunk;
}

TChunk* TPNGList::Item(int index) const {
  // An index out of range, negative ones included, gives null.
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TChunk* TPNGList::Add(std::unique_ptr<TChunk> chunk) {
  items_.push_back(std::move(chunk));
  return items_.back().get();
}

std::unique_ptr<TChunk> TPNGList::Remove(TChunk* chunk) {
  // Searched from the end; ownership passes to the caller, and a chunk not in the list gives null.
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].get() == chunk) {
      std::unique_ptr<TChunk> taken = std::move(items_[i]);
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      return taken;
    }
  return nullptr;
}

}  // namespace qx
