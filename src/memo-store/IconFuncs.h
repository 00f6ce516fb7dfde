// The icon-file reader: the images of a ".ico" file, each composed on a background colour into a
// 24-bit bitmap. The windows put them into image lists (ImageListFiles.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/graphics/Graphics.h"

namespace qx {

// What reading an icon file found.
enum TIconStatus : int {
  icoAllRead = 0,      // every entry read (also a file without entries)
  icoSomeSkipped = 1,  // some read; a later entry stopped the reading
  icoNotIcoFile = 2,   // the name does not end in ".ico"
  icoTooLarge = 5,     // nothing read: the first entry is wider or higher than 128 pixels
  icoBadBitCount = 6,  // nothing read: the first entry has a bit count other than 1, 4, 8, 24, 32
  icoNotIconFile = 7,  // nothing read: no icon file header, or the first entry is damaged
};

// One image of an icon file as stored: colour bits and AND mask with rows bottom-up, each row
// padded to 4 bytes; 32-bit images are kept as 24-bit colour plus an alpha plane.
class TIconObj {
 public:
  TIconObj(int width, int height, int bitCount);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }  // 1, 4, 8 or 24
  bool HasAlpha() const { return !Alpha.empty(); }

  // The background the image is composed on: an RGB value (system colours are resolved by the
  // caller).
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color) { backColor_ = color & 0xFFFFFF; }

  // The image as a 24-bit bitmap of its size: with an alpha plane every channel becomes
  // bg + (c - bg) * a / 255 (truncated), the mask unused; without, pixels whose mask bit is set
  // take the background colour.
  TBitmap GetBitmap() const;

  std::array<TRGBQuad, 256> Palette{};  // for 1, 4 and 8 bits
  std::vector<uint8_t> XorBits;
  std::vector<uint8_t> AndMask;
  std::vector<uint8_t> Alpha;  // one byte a pixel, rows padded to 4 bytes

 private:
  int width_;
  int height_;
  int bitCount_;
  TColor backColor_ = clBlack;
};

// Reads the images of an icon file. Every offset and size is checked against the file: a file
// without the icon header (or whose entry table does not fit) gives icoNotIconFile; an entry
// whose image lies outside the file stops the reading and keeps the images before it.
class TIconLoader {
 public:
  // icoNotIcoFile unless the name ends in ".ico" (any case); EFileError when the file cannot be
  // read; otherwise the status of LoadFromBytes.
  int LoadFromFile(const std::string& fileName);
  // Replaces the images with those of the icon file in data.
  int LoadFromBytes(const uint8_t* data, size_t size);

  int Count() const { return static_cast<int>(Icons.size()); }
  TIconObj& GetIcon(int index) { return Icons.at(static_cast<size_t>(index)); }

  std::vector<TIconObj> Icons;
};

}  // namespace qx
