// Loads a PNG, converts it to a bitmap, scales and reduces it, draws it, reads pixels and saves it
// again: every path a hostile file can reach from the link pop-up, and the writer on whatever the
// reader accepted.
#include <cstdint>

#include "image-codecs/imagefuncs/ImageFuncs.h"
#include "image-codecs/png/pngimage.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Huge headers only cost time zeroing storage; their refusal is tested elsewhere.
  if (size >= 24 && (((data[16] << 8) | data[17]) > 0 || ((data[20] << 8) | data[21]) > 0) &&
      uint64_t((data[18] << 8) | data[19]) * uint64_t((data[22] << 8) | data[23]) > (1u << 20))
    return 0;
  TPNGObject png;
  TByteViewStream stream(data, size);
  try {
    png.LoadFromStream(stream);
  } catch (const EPngError&) {
    return 0;
  }
  TBitmap bitmap;
  bitmap.Assign(&png);
  // The link pop-up's road: the decoded bitmap scaled, and small ones reduced through JPEG.
  ResampleBitmap(bitmap, 5, 3);
  if (png.Width() * png.Height() <= 4096) ReduceColorsByJpeg(bitmap);
  TBitmap canvas(7, 5, pf32bit);
  png.Draw(canvas, {-2, -1, 9, 6});
  try {
    for (int y = -1; y <= png.Height(); y += png.Height() / 3 + 1)
      for (int x = -1; x <= png.Width(); x += png.Width() / 3 + 1) (void)png.PixelColor(x, y);
  } catch (const EPngError&) {
    // A palette index beyond the palette is reported, not read.
  }
  // A written pixel must be one the file can hold and the reader can show again.
  png.SetPixelColor(png.Width() - 1, png.Height() - 1,
                    RGBToColor(data[size - 1], data[size / 2], 0x40));
  try {
    (void)png.PixelColor(png.Width() - 1, png.Height() - 1);
  } catch (const EPngError&) {
    if (png.HeaderChunk().ColorType != 3) __builtin_trap();
  }
  png.SetRowFilters(0x1F);
  png.InterlaceKind = static_cast<uint8_t>(size & 1);
  TMemoryStream out;
  png.SaveToStream(out);
  TPNGObject again;
  out.SetPosition(0);
  again.LoadFromStream(out);  // what the writer writes must load
  if (again.Width() != png.Width() || again.Height() != png.Height()) __builtin_trap();
  return 0;
}
