/*
 * Builds the pictures that the pop-up tests write to disk and the helpers that check them.
 * HalvesPicture fills a 24-bit bitmap with two colours. WriteImageFile chooses a writer by kind:
 * the bitmap's own save, EncodeJpeg through libjpeg, the PNG object, or a one-frame GIF. NearColor
 * lets a lossy round trip still count as the same colour.
 */
#include "PopupTestImages.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "image-codecs/gif/GIFImage.h"
#include "image-codecs/png/pngimage.h"
#include "rtl/Files.h"

namespace popuptest {

using namespace qx;

// Column x goes to the left colour when x < width / 2. For width 5 that is 2, so columns 0 and 1
// are left and columns 2 to 4 are right.
TBitmap HalvesPicture(int32_t width, int32_t height, TColor left, TColor right) {
  TBitmap b(width, height, pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, x < width / 2 ? left : right);
  return b;
}

std::string EncodeJpeg(const TBitmap& picture, int quality) {
  // jpeg_mem_dest allocates and grows the output buffer itself. It fills out and size only once
  // jpeg_finish_compress has run.
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(picture.Width());
  c.image_height = static_cast<JDIMENSION>(picture.Height());
  // Three RGB components per pixel, matching the three bytes per pixel that the scanline loop
  // writes.
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space has to be set before this call.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  // One scanline buffer is reused for every row. Each row is handed to libjpeg as a single-row
  // array.
  std::vector<unsigned char> line(static_cast<size_t>(picture.Width()) * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor p = picture.Pixel(x, y);
      line[x * 3] = static_cast<unsigned char>(ColorRed(p));
      line[x * 3 + 1] = static_cast<unsigned char>(ColorGreen(p));
      line[x * 3 + 2] = static_cast<unsigned char>(ColorBlue(p));
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // The bytes are copied into the string before the buffer libjpeg allocated is released with
  // free.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

bool WriteImageFile(const std::string& fileName, TPopupImageKind kind, const TBitmap& picture) {
  switch (kind) {
    case TPopupImageKind::Bitmap:
      picture.SaveToFile(fileName);
      return true;
    case TPopupImageKind::Jpeg:
      WriteFileBytes(fileName, EncodeJpeg(picture));
      return true;
    case TPopupImageKind::Png: {
      TPNGObject png;
      png.AssignBitmap(picture, false, 0);
      png.SaveToFile(fileName);
      return true;
    }
    case TPopupImageKind::Gif: {
      gif::TGIFImage gif;
      gif.Add(picture);
      gif.SaveToFile(fileName);
      return true;
    }
    // Any kind without a writer here returns false and writes no file.
    default:
      return false;
  }
}

bool NearColor(TColor a, TColor b, int tolerance) {
  // Every channel must be within the tolerance. With the default of 24, red 220 against 200
  // differs by 20 and passes, while 220 against 190 fails.
  return std::abs(ColorRed(a) - ColorRed(b)) <= tolerance &&
         std::abs(ColorGreen(a) - ColorGreen(b)) <= tolerance &&
         std::abs(ColorBlue(a) - ColorBlue(b)) <= tolerance;
}

}  // namespace popuptest
