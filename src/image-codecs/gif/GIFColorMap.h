#pragma once
#include <cstdint>
#include <vector>

#include "image-codecs/gif/GIFStream.h"
#include "rtl/graphics/Color.h"

namespace qx::gif {

class TGIFImage;
class TGIFSubImage;

struct TGIFColor {
  uint8_t Red, Green, Blue;
  bool operator==(const TGIFColor&) const = default;
};

inline TColor ColorOf(const TGIFColor& c) {
  return TColor(c.Red) | TColor(c.Green) << 8 | TColor(c.Blue) << 16;
}
inline TGIFColor GIFColorOf(TColor c) {
  return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)};
}

// A colour table of at most 256 RGB triples.
class TGIFColorMap {
 public:
  virtual ~TGIFColorMap() = default;

  void Clear();
  void SetCapacity(int size);
  void LoadFromStream(TStream& stream, int count);
  void SaveToStream(TStream& stream) const;
  int BitsPerPixel() const;
  int Add(TColor color);
  int AddIfMissing(TColor color);
  int IndexOf(TColor color) const;
  void Delete(int index);
  // Reading outside the table warns and reads entry 0.
  TColor Colors(int index) const;
  void SetColor(int index, TColor color);
  void Assign(const TGIFColorMap& source);

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  bool SortedByUse() const { return sortedByUse_; }
  void SetSortedByUse(bool v) { sortedByUse_ = v; }
  const TGIFColor* Data() const { return data_.data(); }
  TGIFColor* Data() { return data_.data(); }

  // Keeps only the first count entries (count never grows the table).
  void SetCount(int count);

  virtual void Warning(int severity, const char* message) const = 0;
  virtual void Changed() {}
  // Sorts the table by use, most used first, drops colours nothing uses and renumbers the
  // pixels of the frames that use the table. False when nothing could be done.
  virtual bool Optimize() = 0;

 protected:
  bool OptimizeFor(const std::vector<TGIFSubImage*>& frames, uint8_t* backgroundIndex);

 public:
 protected:
  std::vector<TGIFColor> data_;
  int count_ = 0;
  int capacity_ = 0;
  bool sortedByUse_ = false;
};

class TGIFGlobalColorMap : public TGIFColorMap {
 public:
  explicit TGIFGlobalColorMap(TGIFImage* image) : image_(image) {}
  void Warning(int severity, const char* message) const override;
  void Changed() override;
  bool Optimize() override;
  TGIFImage* Image() const { return image_; }
  void SetImage(TGIFImage* image) { image_ = image; }

 private:
  TGIFImage* image_;
};

class TGIFLocalColorMap : public TGIFColorMap {
 public:
  explicit TGIFLocalColorMap(TGIFSubImage* frame) : frame_(frame) {}
  void Warning(int severity, const char* message) const override;
  void Changed() override;
  bool Optimize() override;

 private:
  TGIFSubImage* frame_;
};

}  // namespace qx::gif
