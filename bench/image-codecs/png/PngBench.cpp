// Decoding large PNG files, ours against libpng on the same bytes side by side in each
// iteration (../../SideBySide.h: ref/ours above 1, ours is faster).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>

#include "../../SideBySide.h"
#include "image-codecs/png/pngimage.h"

using namespace qx;

namespace {

constexpr uint32_t kWidth = 4000, kHeight = 3000;

struct Encoded {
  std::vector<uint8_t> bytes;
};

// The write callback appends each piece libpng hands over to the vector given as the io pointer.
void WriteData(png_structp p, png_bytep data, png_size_t n) {
  auto out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
  out->insert(out->end(), data, data + n);
}
// Writes go straight into the vector, so there is nothing to flush.
void Flush(png_structp) {}

// Photo-like content: smooth shapes and gradients with sensor-like noise.
std::vector<uint8_t> PhotoPixels() {
  std::vector<uint8_t> rgb(size_t{kWidth} * kHeight * 3);
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 3);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      double u = x / double(kWidth), v = y / double(kHeight);
      double base[3] = {120 + 90 * std::sin(u * 6.1 + v * 2.3),
                        110 + 80 * std::cos(u * 3.7 - v * 5.2), 100 + 70 * std::sin((u + v) * 4.4)};
      for (int c = 0; c < 3; ++c) {
        double s = base[c] + noise(random);
        rgb[(size_t{y} * kWidth + x) * 3 + c] = static_cast<uint8_t>(std::clamp(s, 0.0, 255.0));
      }
    }
  return rgb;
}

// Encodes 8-bit RGB or an indexed file against a fixed palette, plain or Adam7-interlaced, through
// WriteData into memory.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& rgb, bool palette, bool interlaced) {
  std::vector<uint8_t> out;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  png_set_write_fn(p, &out, WriteData, Flush);
  png_set_IHDR(p, info, kWidth, kHeight, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<uint8_t> indexed;
  if (palette) {
    // A 6 x 7 x 6 colour cube: a reduced photo as a paletted file holds it.
    png_color colours[252];
    // Colour i has red i / 42 * 51, green i / 6 % 7 * 42 and blue i % 6 * 51: i = 142 gives (153,
    // 84, 204).
    for (int i = 0; i < 252; ++i)
      colours[i] = {static_cast<png_byte>(i / 42 * 51), static_cast<png_byte>(i / 6 % 7 * 42),
                    static_cast<png_byte>(i % 6 * 51)};
    png_set_PLTE(p, info, colours, 252);
    indexed.resize(size_t{kWidth} * kHeight);
    // Red and blue are rounded to 6 levels, (c + 25) / 51 giving 0..5, and green to 7, (c + 21) /
    // 42 giving 0..6; the index r * 42 + g * 6 + b is at most 251, inside the 252 colours. E.g.
    // (128, 100, 200) gives 3, 2 and 4, index 126 + 12 + 4 = 142, drawn as (153, 84, 204).
    for (size_t i = 0; i < indexed.size(); ++i)
      indexed[i] =
          static_cast<uint8_t>((rgb[i * 3] + 25) / 51 * 42 + (rgb[i * 3 + 1] + 21) / 42 * 6 +
                               (rgb[i * 3 + 2] + 25) / 51);
  }
  png_write_info(p, info);
  // 7 passes for Adam7, 1 otherwise; every pass is handed all rows in full and libpng takes from
  // each the pixels of that pass.
  int passes = png_set_interlace_handling(p);
  const std::vector<uint8_t>& src = palette ? indexed : rgb;
  // Bytes per source row: 4 000 indices or 12 000 RGB bytes.
  size_t stride = palette ? kWidth : size_t{kWidth} * 3;
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < kHeight; ++y)
      png_write_row(p, const_cast<uint8_t*>(src.data() + y * stride));
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
  return out;
}

// The four files are encoded once, on the first call, from one set of pixels.
const std::map<std::string, std::vector<uint8_t>>& Files() {
  static const std::map<std::string, std::vector<uint8_t>> files = [] {
    std::vector<uint8_t> rgb = PhotoPixels();
    return std::map<std::string, std::vector<uint8_t>>{{"rgb", Encode(rgb, false, false)},
                                                       {"rgb_adam7", Encode(rgb, false, true)},
                                                       {"palette", Encode(rgb, true, false)},
                                                       {"palette_adam7", Encode(rgb, true, true)}};
  }();
  return files;
}

// The read cursor: the file's bytes and how many of them libpng has taken so far.
struct Source {
  const std::vector<uint8_t>* bytes;
  size_t at;
};
// Copies the next n bytes from position `at` and moves the cursor past them.
void ReadData(png_structp p, png_bytep out, png_size_t n) {
  auto s = static_cast<Source*>(png_get_io_ptr(p));
  std::memcpy(out, s->bytes->data() + s->at, n);
  s->at += n;
}

void Ours(const std::vector<uint8_t>& bytes) {
  TPNGObject png;
  TByteViewStream stream(bytes.data(), bytes.size());
  png.LoadFromStream(stream);
  benchmark::DoNotOptimize(png.HeaderChunk().ImageData.Bits());
}

// libpng into one new buffer of rows, the way a program holding the whole image reads it: the
// buffer is fresh memory each time, as our decoder's storage is, and left unset, as libpng
// writes every byte of it.
void Libpng(const std::vector<uint8_t>& bytes, std::vector<png_bytep>& rows) {
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  Source source{&bytes, 0};
  png_set_read_fn(p, &source, ReadData);
  png_read_info(p, info);
  // Called before png_read_update_info, so png_read_image returns each row complete, the interlace
  // passes already combined.
  png_set_interlace_handling(p);
  png_read_update_info(p, info);
  // Row size after the update: 12 000 bytes for RGB, 4 000 for palette files, which stay as
  // indices since no expansion is asked for.
  size_t rowBytes = png_get_rowbytes(p, info);
  // kHeight rows of rowBytes each, fresh on every call.
  auto image = std::make_unique_for_overwrite<uint8_t[]>(rowBytes * kHeight);
  for (uint32_t y = 0; y < kHeight; ++y) rows[y] = image.get() + y * rowBytes;
  png_read_image(p, rows.data());
  png_read_end(p, nullptr);
  png_destroy_read_struct(&p, &info, nullptr);
  benchmark::DoNotOptimize(image.get());
}

void Decode(benchmark::State& state, const std::string& name) {
  const std::vector<uint8_t>& bytes = Files().at(name);
  // The row pointers are allocated once, outside the timed code, and pointed into each call's new
  // buffer.
  std::vector<png_bytep> rows(kHeight);
  qx::bench::SideBySide t;
  for (auto _ : state) {
    t.ours += qx::bench::SideBySide::Time([&] { Ours(bytes); });
    t.ref += qx::bench::SideBySide::Time([&] { Libpng(bytes, rows); });
  }
  t.Report(state);
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize parses the command line before the four benchmarks are registered and run.
  benchmark::Initialize(&argc, argv);
  for (const char* name : {"rgb", "rgb_adam7", "palette", "palette_adam7"})
    benchmark::RegisterBenchmark((std::string("decode/") + name).c_str(), Decode, std::string(name))
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
