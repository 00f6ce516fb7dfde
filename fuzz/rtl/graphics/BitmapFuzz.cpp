// Loads a ".bmp" file and converts and draws what loaded.
#include <cstdint>

#include "rtl/graphics/Graphics.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmap bitmap;
  TByteViewStream stream(data, size);
  try {
    bitmap.LoadFromStream(stream);
  } catch (const EGraphicError&) {
    return 0;
  }
  if (uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) > (1u << 20)) return 0;
  TBitmap canvas(5, 5, pf24bit);
  bitmap.Draw(canvas, {0, 0, 5, 5});
  bitmap.SetPixelFormat(bitmap.PixelFormat() == pf24bit ? pf8bit : pf24bit);
  return 0;
}
