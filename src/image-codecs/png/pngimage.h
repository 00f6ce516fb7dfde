// PNG images as a graphic class: the file is kept as a list of chunks; the header chunk holds
// the decoded image as a device-independent bitmap (TBitmap) plus an alpha plane.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/graphics/Graphics.h"

namespace qx {

// Every failure of the codec. The classes are told apart by callers that report them.
class EPngError : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};
#define QX_PNG_ERROR(name)        \
  class name : public EPngError { \
   public:                        \
    using EPngError::EPngError;   \
  }
QX_PNG_ERROR(EPngInvalidCRC);
QX_PNG_ERROR(EPngInvalidIHDR);
QX_PNG_ERROR(EPNGMissingMultipleIDAT);
QX_PNG_ERROR(EPNGZLIBError);
QX_PNG_ERROR(EPNGInvalidPalette);
QX_PNG_ERROR(EPNGInvalidFileHeader);
QX_PNG_ERROR(EPNGIHDRNotFirst);
QX_PNG_ERROR(EPNGSizeExceeds);
QX_PNG_ERROR(EPNGUnknownCriticalChunk);
QX_PNG_ERROR(EPNGUnknownCompression);
QX_PNG_ERROR(EPNGUnknownInterlace);
QX_PNG_ERROR(EPngUnexpectedEnd);
QX_PNG_ERROR(EPNGNoImageData);
QX_PNG_ERROR(EPNGOutMemory);
QX_PNG_ERROR(EPNGHeaderNotPresent);
#undef QX_PNG_ERROR

namespace png {
// The messages, English as the codec has always shown them.
extern const char* const kInvalidCrcText;
extern const char* const kInvalidIhdrText;
extern const char* const kMissingMultipleIdatText;
extern const char* const kZlibErrorText;
extern const char* const kInvalidPaletteText;
extern const char* const kInvalidFileHeaderText;
extern const char* const kIhdrNotFirstText;
extern const char* const kSizeExceedsText;
extern const char* const kUnknownPaletteEntryText;
extern const char* const kUnknownCriticalChunkText;
extern const char* const kUnknownCompressionText;
extern const char* const kUnknownInterlaceText;
extern const char* const kCannotAssignChunkText;
extern const char* const kUnexpectedEndText;
extern const char* const kNoImageDataText;
extern const char* const kCannotChangeSizeText;
extern const char* const kOutMemoryText;
extern const char* const kHeaderNotPresentText;

// The message of EPNGZLIBError for a zlib result code.
std::string ZlibErrorMessage(int code);

uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);  // crc starts at 0xFFFFFFFF
}  // namespace png

template <class E>
[[noreturn]] void RaisePNGError(const char* message) {
  throw E(message);
}

class TPNGObject;

enum TFilter : uint8_t { pfNone = 0, pfSub = 1, pfUp = 2, pfAverage = 3, pfPaeth = 4 };
using TFilters = uint8_t;  // bit n set: filter n may be used

// One chunk of the file. Chunks without a class of their own keep their data and are written
// back as they were read.
class TChunk {
 public:
  explicit TChunk(TPNGObject* owner) : owner_(owner) {}
  virtual ~TChunk() = default;
  TChunk(const TChunk&) = delete;
  TChunk& operator=(const TChunk&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TPNGObject* Owner() const { return owner_; }
  std::vector<uint8_t>& Data() { return data_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  uint32_t DataSize() const { return static_cast<uint32_t>(data_.size()); }

  // A new chunk of the same class for another image, empty.
  virtual std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const;
  virtual void Assign(const TChunk& source);
  // Reads size data bytes and the CRC after them, the name already read; false ends loading.
  virtual bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size);
  virtual bool SaveToStream(TStream& stream);

 protected:
  // Length, name, data and CRC as one chunk.
  static void WriteChunk(TStream& stream, const std::string& name, const uint8_t* data,
                         size_t size);

  std::vector<uint8_t> data_;
  TPNGObject* owner_;
  std::string name_;
};

class TChunkIHDR : public TChunk {
 public:
  explicit TChunkIHDR(TPNGObject* owner) : TChunk(owner) { name_ = "IHDR"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;

  // Checks the depth and colour type and reserves the zeroed storage for them: raises
  // EPngInvalidIHDR for pairs PNG does not define and for a zero size, EPNGOutMemory for
  // storage beyond what a bitmap may hold.
  void PrepareImageData();

  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t BitDepth = 0;
  uint8_t ColorType = 0;
  uint8_t CompressionMethod = 0;
  uint8_t FilterMethod = 0;
  uint8_t InterlaceMethod = 0;

  // The decoded image: 1, 4, 8 or 24 bits per pixel with a 256-slot palette, plus the alpha
  // plane for colour types 4 and 6.
  TBitmap ImageData;
  std::array<TRGBQuad, 256> Palette{};
  bool Paletted = false;
  // Bits per pixel of the storage (2-bit samples are kept in 4-bit fields).
  int StorageBits() const { return ImageData.BitsPerPixel(); }
};

class TChunkPLTE : public TChunk {
 public:
  explicit TChunkPLTE(TPNGObject* owner) : TChunk(owner) { name_ = "PLTE"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;
  int Count = 0;
};

class TChunktRNS : public TChunk {
 public:
  explicit TChunktRNS(TPNGObject* owner) : TChunk(owner) { name_ = "tRNS"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;

  // The transparent colour as the stored image shows it (see KeyColor of TPNGObject).
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);

  std::array<uint8_t, 256> PaletteValues{};
  bool BitTransparency = false;
};

class TChunkgAMA : public TChunk {
 public:
  explicit TChunkgAMA(TPNGObject* owner) : TChunk(owner) { name_ = "gAMA"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;
  uint32_t Gamma = 1;

 private:
  // A damaged chunk is written back as it came: its value would show differently once written.
  bool damaged_ = false;
};

class TChunkIDAT : public TChunk {
 public:
  explicit TChunkIDAT(TPNGObject* owner) : TChunk(owner) { name_ = "IDAT"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  // Decodes the whole run of IDAT chunks that starts here into the header's storage.
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  // Encodes the header's storage as one or more IDAT chunks.
  bool SaveToStream(TStream& stream) override;
};

class TChunkIEND : public TChunk {
 public:
  explicit TChunkIEND(TPNGObject* owner) : TChunk(owner) { name_ = "IEND"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
};

class TChunktIME : public TChunk {
 public:
  explicit TChunktIME(TPNGObject* owner) : TChunk(owner) { name_ = "tIME"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;
  uint16_t Year = 0;
  uint8_t Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

class TChunktEXt : public TChunk {
 public:
  explicit TChunktEXt(TPNGObject* owner) : TChunk(owner) { name_ = "tEXt"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  void Assign(const TChunk& source) override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;
  std::string Keyword;
  std::string Text;
};

class TChunkzTXt : public TChunktEXt {
 public:
  explicit TChunkzTXt(TPNGObject* owner) : TChunktEXt(owner) { name_ = "zTXt"; }
  std::unique_ptr<TChunk> NewInstance(TPNGObject* owner) const override;
  bool LoadFromStream(TStream& stream, const std::string& name, uint32_t size) override;
  bool SaveToStream(TStream& stream) override;
  // Inflated text beyond this counts as a failed inflate: a small chunk must not expand into
  // an unbounded allocation.
  static constexpr size_t kMaxTextSize = 1u << 20;
};

// The chunks of an image in file order; the list owns them. Index access outside the list
// answers nullptr.
class TPNGList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TChunk* Item(int index) const;
  TChunk* Add(std::unique_ptr<TChunk> chunk);
  // Takes out the last position holding chunk and hands it back; nullptr when absent.
  std::unique_ptr<TChunk> Remove(TChunk* chunk);
  void Clear() { items_.clear(); }
  void Truncate(int count) {
    if (count < Count()) items_.resize(static_cast<size_t>(count));
  }
  // The first chunk of class T or a class derived from it.
  template <class T>
  T* ItemFromClass() const {
    for (const auto& c : items_)
      if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<TChunk>> items_;
};

// Makes the chunk of the class registered for name, a plain TChunk when none is.
std::unique_ptr<TChunk> CreateChunk(TPNGObject* owner, const std::string& name);

class TPNGObject : public TGraphic {
 public:
  TPNGObject();
  ~TPNGObject() override;
  // Chunks point back at their image: an image stays where it was made.
  TPNGObject(const TPNGObject&) = delete;
  TPNGObject& operator=(const TPNGObject&) = delete;

  int Width() const override;
  int Height() const override;
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  bool Empty() const override { return ChunkList.Count() == 0; }
  bool Transparent() const override { return TransparencyKind() != 0; }

  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  void Draw(TBitmap& canvas, const TRect& rect) const override;
  void Assign(const TGraphic* source) override;
  void AssignTo(TGraphic& dest) const override;

  void LoadFromClipboardFormat(const TBitmap& bitmap) override { AssignBitmap(bitmap, false, 0); }

  void AssignPNG(const TPNGObject& source);
  void AssignBitmap(const TBitmap& bitmap, bool transparent, TColor transparentColor);

  TChunkIHDR& HeaderChunk() const;
  // 0 opaque, 1 one transparent colour (KeyColor), 2 partial transparency.
  int TransparencyKind() const;
  TColor KeyColor() const;
  // The 256 palette slots of the storage, for building a platform palette.
  const std::array<TRGBQuad, 256>& Palette() const { return HeaderChunk().Palette; }

  TColor PixelColor(int x, int y) const;
  void SetPixelColor(int x, int y, TColor color);
  // Row y (top-based) of the storage.
  uint8_t* RowPointer(int y) const;

  TFilters RowFilters() const { return rowFilters_; }
  void SetRowFilters(TFilters filters) { rowFilters_ = filters & 0x1F; }
  uint8_t DeflateLevel() const { return deflateLevel_; }
  void SetDeflateLevel(int level) {
    deflateLevel_ = static_cast<uint8_t>(level < 0 ? 0 : level > 9 ? 9 : level);
  }
  int32_t IdatLimit() const { return idatLimit_; }
  void SetIdatLimit(int32_t limit) { idatLimit_ = limit < 65535 ? 65535 : limit; }
  uint8_t InterlaceKind = 0;

  // Gamma tables: file sample to display value and back; identity without a gAMA chunk.
  std::array<uint8_t, 256> GammaLut{};
  std::array<uint8_t, 256> InverseGammaLut{};
  void ResetGamma();
  void BuildGamma(uint32_t value);

  TPNGList ChunkList;

  void Clear();

 private:
  TFilters rowFilters_ = 1u << pfSub;
  uint8_t deflateLevel_ = 7;
  int32_t idatLimit_ = 65535;
};

// Makes TPicture open ".png" files as TPNGObject. The program calls it at start-up: a static
// library's own initialisation runs only when something else pulls its object file in.
void RegisterPNGObject();

}  // namespace qx
