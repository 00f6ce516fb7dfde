#include <cmath>
#include <vector>

#include "image-codecs/imagefuncs/ImageFuncs.h"

namespace qx {

namespace {

struct Tap {
  int index;
  long double weight;
};

// The source pixels that target pixel t covers along one axis, with their covered fractions.
// The end lies just short of the next pixel, so a pixel on the boundary counts to one side.
std::vector<Tap> Taps(int t, long double scale, int sourceSize) {
  long double p0 = t * scale, p1 = (t + 1) * scale - 0.000001L;
  std::vector<Tap> taps;
  for (long long i = static_cast<long long>(p0); i <= static_cast<long long>(p1); ++i) {
    long double w;
    if (i > p0 && i + 1 < p1)
      w = 1;  // inside
    else if (i <= p0 && i + 1 < p1)
      w = 1 - (p0 - i);  // left edge
    else if (i > p0 && i + 1 >= p1)
      w = p1 - i;  // right edge
    else
      w = p1 - p0;  // both edges in one pixel
    // Beyond a factor of a million the end falls before the start; the pixel still counts.
    if (w <= 0) w = scale;
    taps.push_back({static_cast<int>(std::min<long long>(i, sourceSize - 1)), w});
  }
  return taps;
}

}  // namespace

std::unique_ptr<TBitmap> ResampleBitmap(const TGraphic& graphic, int width, int height) {
  TBitmap source;
  source.Assign(&graphic);
  source.SetPixelFormat(pf24bit);
  int sw = source.Width(), sh = source.Height();
  if (sw <= 0 || sh <= 0) throw EAssertionFailed("Assertion failed (ResampleBitmap)");
  auto result = std::make_unique<TBitmap>();
  if (width <= 0 || height <= 0) {
    result->Allocate(0, 0, pf24bit);
    return result;
  }
  result->Allocate(width, height, pf24bit);
  long double sx = static_cast<long double>(sw) / width, sy = static_cast<long double>(sh) / height;
  long double area = static_cast<long double>(sw) * sh / (static_cast<long double>(width) * height);
  std::vector<std::vector<Tap>> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) columns[static_cast<size_t>(x)] = Taps(x, sx, sw);
  for (int y = 0; y < height; ++y) {
    std::vector<Tap> rows = Taps(y, sy, sh);
    uint8_t* out = result->ScanLine(y);
    for (int x = 0; x < width; ++x) {
      long double sum[3] = {0, 0, 0};
      for (const Tap& r : rows) {
        const uint8_t* line = source.ScanLine(r.index);
        for (const Tap& c : columns[static_cast<size_t>(x)]) {
          const uint8_t* p = line + static_cast<size_t>(c.index) * 3;
          long double w = r.weight * c.weight;
          for (int k = 0; k < 3; ++k) sum[k] += w * p[k];
        }
      }
      // Rounded to nearest, halves to even (the default rounding mode).
      for (int k = 0; k < 3; ++k) {
        long double v = std::nearbyint(sum[k] / area);
        out[x * 3 + k] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  }
  return result;
}

}  // namespace qx
