/*
 * Implements the PNG graphic. Loading checks the signature, then reads chunk heads and lets the
 * class from CreateChunk read each chunk's data into ChunkList, which must start with IHDR. The
 * IHDR chunk's ImageData is the storage behind pixel access, drawing and conversion. Saving writes
 * the signature and then each chunk in list order. The gamma tables stay identity until BuildGamma
 * runs, and Clear resets them.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "image-codecs/png/pngimage.h"

namespace qx {

namespace {
const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Reads a big-endian 32-bit value.
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Registers the class with the picture before main, whenever the class is linked in.
struct Registrar {
  Registrar() { RegisterPNGObject(); }
} registrar;
}  // namespace

void RegisterPNGObject() {
  // The flag makes the registrar and an explicit start-up call register the format only once.
  static bool done = false;
  if (done) return;
  done = true;
  TPicture::RegisterFileFormat("PNG", "Portable Network Graphics",
                               [] { return std::make_unique<TPNGObject>(); });
}

TPNGObject::TPNGObject() {
  ResetGamma();
}
TPNGObject::~TPNGObject() = default;

void TPNGObject::ResetGamma() {
  for (int i = 0; i < 256; ++i) GammaLut[i] = InverseGammaLut[i] = static_cast<uint8_t>(i);
}

// Example: value 45455 gives e of about 0.99999, so both tables stay near identity. Value 0 makes
// e infinite; every entry then becomes 0 except i = 255, whose NaN the isfinite test turns into
// 255.
void TPNGObject::BuildGamma(uint32_t value) {
  // value is gamma x 100000; the display exponent assumes a 2.2 screen.
  double e = 1.0 / (static_cast<double>(value) / 100000.0 * 2.2);
  // Display values no sample reaches keep mapping to themselves rather than to black.
  for (int i = 0; i < 256; ++i) InverseGammaLut[i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 256; ++i) {
    double x = i / 255.0;
    double p = i == 0 ? (e == 0 ? 1.0 : 0.0) : std::exp(e * std::log(x));
    double g = std::nearbyint(255.0 * p);
    int v = std::isfinite(g) ? static_cast<int>(std::min(255.0, std::max(0.0, g))) : 255;
    GammaLut[i] = static_cast<uint8_t>(v);
    // When several samples round to the same display value, the last, largest sample is kept.
    InverseGammaLut[v] = static_cast<uint8_t>(i);
  }
}

// InterlaceKind, filters, deflate level and IDAT limit survive.
void TPNGObject::Clear() {
  ResetGamma();
  ChunkList.Clear();
}

TChunkIHDR& TPNGObject::HeaderChunk() const {
  // The header must be item 0; an empty list gives nullptr and raises EPNGHeaderNotPresent.
  auto h = dynamic_cast<TChunkIHDR*>(ChunkList.Item(0));
  if (!h) RaisePNGError<EPNGHeaderNotPresent>(png::kHeaderNotPresentText);
  return *h;
}

int TPNGObject::Width() const {
  auto h = dynamic_cast<TChunkIHDR*>(ChunkList.Item(0));
  // Without a header the width is 0 rather than an error.
  return h ? static_cast<int>(h->Width) : 0;
}

int TPNGObject::Height() const {
  auto h = dynamic_cast<TChunkIHDR*>(ChunkList.Item(0));
  return h ? static_cast<int>(h->Height) : 0;
}

void TPNGObject::SetWidth(int) {
  RaisePNGError<EPngError>(png::kCannotChangeSizeText);
}
void TPNGObject::SetHeight(int) {
  RaisePNGError<EPngError>(png::kCannotChangeSizeText);
}

void TPNGObject::LoadFromStream(TStream& stream) {
  Clear();
  uint8_t signature[8];
  if (stream.Read(signature, 8) != 8 || std::memcmp(signature, kSignature, 8) != 0)
    RaisePNGError<EPNGInvalidFileHeader>(png::kInvalidFileHeaderText);
  bool hasIdat = false;
  for (;;) {
    uint8_t head[8];
    int64_t got = stream.Read(head, 8);
    if (got != 8) RaisePNGError<EPngUnexpectedEnd>(png::kUnexpectedEndText);
    uint32_t length = Be32(head);
    std::string name(reinterpret_cast<char*>(head + 4), 4);
    // The first chunk read must be IHDR.
    if (ChunkList.Count() == 0 && name != "IHDR") {
      ChunkList.Clear();
      RaisePNGError<EPNGIHDRNotFirst>(png::kIhdrNotFirstText);
    }
    // Lengths are untrusted: refuse any that the data cannot hold before allocating for it.
    if (length > 0x7FFFFFFFu || length + int64_t{4} > stream.Size() - stream.Position())
      RaisePNGError<EPngUnexpectedEnd>(png::kUnexpectedEndText);
    // Skips the data and the 4-byte CRC. cHRM chunks are not kept. Later IDATs are skipped because
    // TChunkIDAT decodes the whole run from the first one.
    if (name == "cHRM" || (name == "IDAT" && hasIdat)) {
      stream.Seek(length + int64_t{4}, TSeekOrigin::Current);
      continue;
    }
    if (name == "IDAT") hasIdat = true;
    TChunk* chunk = ChunkList.Add(CreateChunk(this, name));
    // Bit 0x20 of the first name byte marks an ancillary chunk. A name with no class of its own
    // and that bit clear is an unknown critical chunk.
    if (typeid(*chunk) == typeid(TChunk) && !(head[4] & 0x20))
      RaisePNGError<EPNGUnknownCriticalChunk>(png::kUnknownCriticalChunkText);
    // Stops after IEND, or when a chunk's loader answers false.
    if (!chunk->LoadFromStream(stream, name, length) || name == "IEND") break;
  }
  if (!hasIdat) RaisePNGError<EPNGNoImageData>(png::kNoImageDataText);
}

void TPNGObject::SaveToStream(TStream& stream) const {
  stream.WriteBuffer(kSignature, 8);
  for (int i = 0; i < ChunkList.Count(); ++i) ChunkList.Item(i)->SaveToStream(stream);
}

int TPNGObject::TransparencyKind() const {
  if (Empty()) return 0;
  const TChunkIHDR& h = HeaderChunk();
  auto trns = ChunkList.ItemFromClass<TChunktRNS>();
  // Grey and RGB have only a key colour; a palette with tRNS is 1 when BitTransparency is set and
  // 2 otherwise. Alpha types are always 2.
  switch (h.ColorType) {
    case 0:
    case 2:
      return trns ? 1 : 0;
    case 3:
      return trns ? (trns->BitTransparency ? 1 : 2) : 0;
    case 4:
    case 6:
      return 2;
  }
  return 0;
}

TColor TPNGObject::KeyColor() const {
  auto trns = ChunkList.ItemFromClass<TChunktRNS>();
  return trns ? trns->TransparentColor() : 0;
}

uint8_t* TPNGObject::RowPointer(int y) const {
  return HeaderChunk().ImageData.ScanLine(y);
}

TColor TPNGObject::PixelColor(int x, int y) const {
  const TChunkIHDR& h = HeaderChunk();
  if (x < 0 || y < 0 || x >= static_cast<int>(h.Width) || y >= static_cast<int>(h.Height)) return 0;
  // The storage as it is: 4-bit fields for 2-bit images, 8-bit grey for grey with alpha, and
  // palette entries that already went through the gamma table.
  if (h.ColorType == 0 || h.ColorType == 3 || h.ColorType == 4) {
    // Grey, palette and grey-with-alpha are looked up in the 256 palette slots by their storage
    // value.
    int index = h.ImageData.PixelIndex(x, y);
    if (h.ColorType == 3) {
      auto plte = ChunkList.ItemFromClass<TChunkPLTE>();
      if (!plte || index >= plte->Count) RaisePNGError<EPngError>(png::kUnknownPaletteEntryText);
    }
    return h.Palette[static_cast<size_t>(index)].ToColor();
  }
  return h.ImageData.Pixel(x, y);
}

void TPNGObject::SetPixelColor(int x, int y, TColor color) {
  TChunkIHDR& h = HeaderChunk();
  if (x < 0 || y < 0 || x >= static_cast<int>(h.Width) || y >= static_cast<int>(h.Height)) return;
  if (h.ImageData.BitsPerPixel() > 8) {
    h.ImageData.SetPixel(x, y, color);
    return;
  }
  // Only values the file can hold are candidates: palette entries the depth can index and the
  // palette holds, and for 2-bit grey the four levels it keeps in its 4-bit fields.
  size_t count = size_t{1} << (h.BitDepth < 8 ? h.BitDepth : 8);
  size_t step = h.ColorType == 0 && h.BitDepth == 2 ? 5 : 1;
  if (h.ColorType == 3) {
    auto plte = ChunkList.ItemFromClass<TChunkPLTE>();
    count = std::min(count, plte ? static_cast<size_t>(plte->Count) : size_t{0});
  }
  std::vector<TRGBQuad> candidates;
  for (size_t i = 0; i < count; ++i) candidates.push_back(h.Palette[i * step]);
  int nearest = NearestPaletteIndex(candidates, color);
  // A negative answer leaves the pixel unchanged.
  if (nearest < 0) return;
  unsigned value = static_cast<unsigned>(nearest) * static_cast<unsigned>(step);
  int bits = h.ImageData.BitsPerPixel();
  // Replaces the MSB-first field at x. With 4 bits and x = 3, that is the low nibble of byte 1.
  size_t at = static_cast<size_t>(x) * static_cast<size_t>(bits);
  unsigned shift = 8 - static_cast<unsigned>(bits) - (at & 7);
  uint8_t& b = RowPointer(y)[at >> 3];
  b = static_cast<uint8_t>((b & ~(((1u << bits) - 1) << shift)) | (value << shift));
}

void TPNGObject::Draw(TBitmap& canvas, const TRect& rect) const {
  if (Empty()) return;
  const TChunkIHDR& h = HeaderChunk();
  switch (TransparencyKind()) {
    case 0:
      draw::Copy(canvas, rect, h.ImageData);
      break;
    case 1:
      draw::CopyTransparent(canvas, rect, h.ImageData, KeyColor());
      break;
    default:
      if (h.ImageData.HasAlpha()) {
        draw::Blend(canvas, rect, h.ImageData,
                    [&h](int x, int y) { return h.ImageData.AlphaLine(y)[x]; });
      } else {
        auto trns = ChunkList.ItemFromClass<TChunktRNS>();
        // Kind 2 without an alpha plane is a palette with tRNS, so alpha comes from the tRNS value
        // for each pixel's index.
        draw::Blend(canvas, rect, h.ImageData, [&h, trns](int x, int y) {
          return trns->PaletteValues[static_cast<size_t>(h.ImageData.PixelIndex(x, y))];
        });
      }
      break;
  }
}

void TPNGObject::AssignPNG(const TPNGObject& source) {
  if (&source == this) return;
  InterlaceKind = source.InterlaceKind;
  // Settings go through the setters, so they are clamped as usual.
  SetIdatLimit(source.IdatLimit());
  SetDeflateLevel(source.DeflateLevel());
  SetRowFilters(source.RowFilters());
  // Clear must come first because it resets the tables copied next.
  Clear();
  // The tables go with the chunks: the stored palette and pixels were mapped through them.
  GammaLut = source.GammaLut;
  InverseGammaLut = source.InverseGammaLut;
  for (int i = 0; i < source.ChunkList.Count(); ++i) {
    const TChunk* s = source.ChunkList.Item(i);
    // Each chunk is recreated bound to this image, then filled from the source.
    std::unique_ptr<TChunk> c = s->NewInstance(this);
    c->Assign(*s);
    ChunkList.Add(std::move(c));
  }
}

void TPNGObject::AssignBitmap(const TBitmap& bitmap, bool transparent, TColor transparentColor) {
  Clear();
  int bits = bitmap.BitsPerPixel();
  bool paletted = bits < 16;
  // The chunk order is IHDR, PLTE (paletted only), tRNS (transparent only), IDAT, IEND, which
  // keeps the header at item 0.
  auto header = std::make_unique<TChunkIHDR>(this);
  TChunkIHDR& h = *header;
  ChunkList.Add(std::move(header));
  TChunkPLTE* plte =
      paletted ? static_cast<TChunkPLTE*>(ChunkList.Add(std::make_unique<TChunkPLTE>(this)))
               : nullptr;
  TChunktRNS* trns =
      transparent ? static_cast<TChunktRNS*>(ChunkList.Add(std::make_unique<TChunktRNS>(this)))
                  : nullptr;
  ChunkList.Add(std::make_unique<TChunkIDAT>(this));
  ChunkList.Add(std::make_unique<TChunkIEND>(this));
  h.Width = static_cast<uint32_t>(bitmap.Width());
  h.Height = static_cast<uint32_t>(bitmap.Height());
  // Bitmaps below 16 bits become palette images at their own depth; the rest become 8-bit RGB.
  h.BitDepth = static_cast<uint8_t>(paletted ? bits : 8);
  h.ColorType = paletted ? 3 : 2;
  h.PrepareImageData();
  if (paletted) {
    // Rows are copied Stride bytes at a time, since both use the same row layout.
    for (int y = 0; y < bitmap.Height(); ++y)
      std::memcpy(h.ImageData.ScanLine(y), bitmap.ScanLine(y), h.ImageData.Stride());
    const auto& p = bitmap.Palette();
    // Makes 2^bits entries, 16 for 4 bits; slots past the bitmap's palette keep their default
    // value.
    std::vector<TRGBQuad> visible(size_t{1} << bits);
    for (size_t i = 0; i < visible.size() && i < p.size(); ++i) h.Palette[i] = visible[i] = p[i];
    h.ImageData.SetPalette(std::move(visible));
    plte->Count = 1 << bits;
  } else {
    TBitmap rgb = bitmap;
    rgb.SetPixelFormat(pf24bit);
    for (int y = 0; y < bitmap.Height(); ++y)
      std::memcpy(h.ImageData.ScanLine(y), rgb.ScanLine(y), h.ImageData.Stride());
  }
  if (trns) trns->SetTransparentColor(transparentColor);
}

void TPNGObject::Assign(const TGraphic* source) {
  if (source == nullptr) {
    Clear();
  } else if (auto png = dynamic_cast<const TPNGObject*>(source)) {
    AssignPNG(*png);
  } else if (auto bitmap = dynamic_cast<const TBitmap*>(source)) {
    // The colour is masked to its low 24 bits.
    AssignBitmap(*bitmap, bitmap->Transparent(), bitmap->TransparentColor() & 0xFFFFFF);
  } else {
    TGraphic::Assign(source);
  }
}

void TPNGObject::AssignTo(TGraphic& dest) const {
  if (auto png = dynamic_cast<TPNGObject*>(&dest)) {
    png->AssignPNG(*this);
  } else if (auto bitmap = dynamic_cast<TBitmap*>(&dest); bitmap && !Empty()) {
    // The colour storage only: a bitmap has no alpha to take.
    TBitmap copy = HeaderChunk().ImageData;
    copy.SetHasAlpha(false);
    copy.SetTransparent(false);
    copy.SetTransparentColor(clDefault);
    // Only a single key colour carries over into the bitmap.
    if (TransparencyKind() == 1) {
      copy.SetTransparentColor(KeyColor());
      copy.SetTransparent(true);
    }
    *bitmap = std::move(copy);
  } else {
    TGraphic::AssignTo(dest);
  }
}

}  // namespace qx
