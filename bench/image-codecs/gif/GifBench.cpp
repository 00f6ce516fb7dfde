// Decoding large GIF files, ours against giflib on the same bytes side by side in each
// iteration (../../SideBySide.h: ref/ours above 1, ours is faster).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "../../SideBySide.h"
#include "GiflibMemoryIo.h"
#include "image-codecs/gif/GIFImage.h"

namespace {

using qx::gif::test::GiflibMemoryReader;
using qx::gif::test::GiflibReadFromMemory;
using qx::gif::test::GiflibWriteToMemory;

// A reduced photo: smooth shapes in a 256-colour palette with ordered-dither noise, the usual
// content of a large GIF.
uint8_t PhotoIndex(int x, int y, int w, int h, int phase) {
  // u and v are the pixel's position as a fraction of the width and height, from 0 up to just
  // under 1; phase shifts the first wave by 0.2 per frame, so each frame of the animation differs
  // from the one before.
  const double u = x / double(w), v = y / double(h);
  const double s =
      128 + 60 * std::sin(u * 7.1 + v * 2.9 + phase * 0.2) + 50 * std::cos(u * 3.3 - v * 6.1);
  // The 4 x 4 ordered-dither threshold for the pixel's position, less 8, adds an offset of -8 to
  // +7; the result is clamped to a palette index 0..255, e.g. s = 130.4 at (x=1, y=0) gives 130 +
  // 8 - 8 = 130.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return uint8_t(std::clamp(int(s) + bayer[y & 3][x & 3] - 8, 0, 255));
}

// Builds the file with giflib in memory: one global 256-colour palette, then `frames` full-screen
// images, each followed by a graphics control extension.
std::vector<uint8_t> Encode(int w, int h, int frames, bool interlace) {
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, GiflibWriteToMemory, &err);
  gif->SWidth = w;
  gif->SHeight = h;
  gif->SColorResolution = 8;
  // Entry i is (i, 255 - i, i / 2): index 0 is (0, 255, 0), index 255 is (255, 0, 127).
  std::vector<GifColorType> colours(256);
  for (int i = 0; i < 256; ++i)
    colours[size_t(i)] = {GifByteType(i), GifByteType(255 - i), GifByteType(i / 2)};
  gif->SColorMap = GifMakeMapObject(256, colours.data());
  for (int f = 0; f < frames; ++f) {
    SavedImage* s = GifMakeSavedImage(gif, nullptr);
    s->ImageDesc = {0, 0, w, h, interlace, nullptr};
    // One index byte per pixel, row-major, the pixel at (x, y) at y * w + x.
    s->RasterBits = static_cast<GifByteType*>(malloc(size_t(w) * size_t(h)));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        s->RasterBits[size_t(y) * size_t(w) + size_t(x)] = PhotoIndex(x, y, w, h, f);
    const GifByteType gce[4] = {0x04, 5, 0, 0};
    GifAddExtensionBlock(&s->ExtensionBlockCount, &s->ExtensionBlocks, GRAPHICS_EXT_FUNC_CODE, 4,
                         const_cast<GifByteType*>(gce));
  }
  // EGifSpew writes the whole file through GiflibWriteToMemory into `out` and closes the giflib
  // handle.
  EGifSpew(gif);
  return out;
}

// Encodes each named file on its first request and keeps it in the static map, so later benchmarks
// reuse the bytes; any name other than the two stills gets the 100-frame 320 x 240 animation.
const std::vector<uint8_t>& File(const std::string& name) {
  static std::map<std::string, std::vector<uint8_t>> files;
  auto it = files.find(name);
  if (it != files.end()) return it->second;
  std::vector<uint8_t> bytes;
  if (name == "still_2000x2000")
    bytes = Encode(2000, 2000, 1, false);
  else if (name == "still_2000x2000_interlaced")
    bytes = Encode(2000, 2000, 1, true);
  else
    bytes = Encode(320, 240, 100, false);
  return files.emplace(name, std::move(bytes)).first->second;
}

void Ours(const std::vector<uint8_t>& bytes) {
  qx::gif::TGIFImage image;
  qx::TByteViewStream s(bytes.data(), bytes.size());
  image.LoadFromStream(s);
  benchmark::DoNotOptimize(image.Images()[0]->Data());
}

void Giflib(const std::vector<uint8_t>& bytes) {
  GiflibMemoryReader r{&bytes};
  int err = 0;
  GifFileType* gif = DGifOpen(&r, GiflibReadFromMemory, &err);
  // DGifSlurp decodes every frame into SavedImages before the handle is closed.
  DGifSlurp(gif);
  benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
  DGifCloseFile(gif, &err);
}

// The file is fetched before the loop, so its encoding is never timed.
void Decode(benchmark::State& state, const std::string& name) {
  const auto& bytes = File(name);
  qx::bench::SideBySide t;
  for (auto _ : state) {
    t.ours += qx::bench::SideBySide::Time([&] { Ours(bytes); });
    t.ref += qx::bench::SideBySide::Time([&] { Giflib(bytes); });
  }
  t.Report(state);
}

}  // namespace

// One benchmark "decode/NAME" per file, the name passed on to Decode.
int main(int argc, char** argv) {
  for (const char* name :
       {"still_2000x2000", "still_2000x2000_interlaced", "animation_320x240x100"})
    benchmark::RegisterBenchmark((std::string("decode/") + name).c_str(), Decode, std::string(name))
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
