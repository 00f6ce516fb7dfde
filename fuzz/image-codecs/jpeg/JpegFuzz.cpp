// Decodes a JPEG file as the link pop-up does (loaded, assigned to a bitmap, drawn): whatever the
// bytes, the decoder fails with EJPEG or gives a bitmap of the size the file says.
#include <cstdint>

#include "image-codecs/jpeg/JPEGImage.h"

using namespace qx;

namespace {

// The largest frame a frame header of the file claims; 0 without one.
uint64_t LargestFrame(const uint8_t* data, size_t size) {
  uint64_t largest = 0;
  for (size_t i = 0; i + 8 < size; ++i) {
    const uint8_t m = data[i + 1];
    if (data[i] == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      const uint64_t h = (data[i + 5] << 8) | data[i + 6], w = (data[i + 7] << 8) | data[i + 8];
      if (w * h > largest) largest = w * h;
    }
  }
  return largest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Huge frames only cost time filling large buffers; their refusal is tested elsewhere.
  if (LargestFrame(data, size) > (1u << 18)) return 0;
  TJPEGImage image;
  TByteViewStream stream(data, size);
  try {
    image.LoadFromStream(stream);
  } catch (const EJPEG&) {
    if (!image.Empty()) __builtin_trap();
    return 0;
  }
  if (image.Empty() || uint64_t(image.Width()) * uint64_t(image.Height()) > (1u << 18))
    __builtin_trap();
  TBitmap bitmap;
  bitmap.Assign(&image);
  TBitmap canvas(7, 5, pf24bit);
  image.Draw(canvas, {-1, -2, 8, 6});
  return 0;
}
