// Decoding large JPEG files: the JPEG image against libjpeg-turbo decoding the same bytes as djpeg
// does (RGB rows into one new buffer), side by side in each iteration (../../SideBySide.h:
// ref/ours above 1, ours is faster than the direct decode).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

#include <jpeglib.h>

#include "../../SideBySide.h"
#include "image-codecs/jpeg/JPEGImage.h"

using namespace qx;

namespace {

// 12 million pixels, 36 000 000 bytes of RGB input.
constexpr int kWidth = 4000, kHeight = 3000;

// Photo-like content: smooth shapes and gradients with sensor-like noise.
std::vector<uint8_t> PhotoPixels() {
  std::vector<uint8_t> rgb(size_t{kWidth} * kHeight * 3);
  // A fixed seed, so every run encodes the same pixels and so the same files.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double u = x / double(kWidth), v = y / double(kHeight);
      // Each channel is a smooth wave about its own mean, red from 30 to 210 before the noise; the
      // sum is clamped to 0..255 before the cast.
      double base[3] = {120 + 90 * std::sin(u * 6.1 + v * 2.3),
                        110 + 80 * std::cos(u * 3.7 - v * 5.2), 100 + 70 * std::sin((u + v) * 4.4)};
      for (int c = 0; c < 3; ++c)
        rgb[(size_t(y) * kWidth + x) * 3 + c] =
            static_cast<uint8_t>(std::clamp(base[c] + noise(random), 0.0, 255.0));
    }
  return rgb;
}

// Encodes at quality 85 into a buffer jpeg_mem_dest allocates; grey still takes the RGB rows and
// lets the library convert them to one component, progressive uses the library's simple
// progression script.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& rgb, bool progressive, bool grey) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = kWidth;
  c.image_height = kHeight;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so it comes after it is set, and the colourspace,
  // quality and progression calls come after it, as it would overwrite them.
  jpeg_set_defaults(&c);
  if (grey) jpeg_set_colorspace(&c, JCS_GRAYSCALE);
  jpeg_set_quality(&c, 85, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Row next_scanline starts next_scanline * kWidth * 3 bytes into the pixels; one row is
    // written per call.
    JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + size_t(c.next_scanline) * kWidth * 3;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // The library's buffer is copied into the vector and then freed, as jpeg_mem_dest allocated it
  // with malloc.
  std::vector<uint8_t> file(out, out + size);
  std::free(out);
  return file;
}

// All three files are encoded once, on the first call, from one set of pixels.
const std::map<std::string, std::vector<uint8_t>>& Files() {
  static const std::map<std::string, std::vector<uint8_t>> files = [] {
    std::vector<uint8_t> rgb = PhotoPixels();
    return std::map<std::string, std::vector<uint8_t>>{{"baseline", Encode(rgb, false, false)},
                                                       {"progressive", Encode(rgb, true, false)},
                                                       {"grey", Encode(rgb, false, true)}};
  }();
  return files;
}

void Ours(const std::vector<uint8_t>& bytes) {
  TJPEGImage image;
  TByteViewStream stream(bytes.data(), bytes.size());
  image.LoadFromStream(stream);
  benchmark::DoNotOptimize(image.Bitmap().Bits());
}

// What djpeg does short of writing the file: RGB (or grey) rows, several at a time, into one new
// buffer, the default (accurate) DCT and fancy upsampling.
void Direct(const std::vector<uint8_t>& bytes, std::vector<JSAMPROW>& rows) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // Bytes per output row: 12 000 for the colour files, 4 000 for grey, as output_components
  // follows the file.
  const size_t stride = size_t(d.output_width) * d.output_components;
  // Left uninitialised: the decoder writes every byte of it.
  auto image = std::make_unique_for_overwrite<uint8_t[]>(stride * d.output_height);
  // rows holds kHeight pointers, enough for any of these files since they are all kHeight tall.
  for (JDIMENSION y = 0; y < d.output_height; ++y) rows[y] = image.get() + y * stride;
  // jpeg_read_scanlines can return fewer rows than asked for, so the loop asks again for the rest,
  // starting at output_scanline.
  while (d.output_scanline < d.output_height)
    jpeg_read_scanlines(&d, rows.data() + d.output_scanline, d.output_height - d.output_scanline);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  benchmark::DoNotOptimize(image.get());
}

void Decode(benchmark::State& state, const std::string& name) {
  const std::vector<uint8_t>& bytes = Files().at(name);
  // The row pointers are allocated once, outside the timed code; each Direct call points them into
  // its own new buffer.
  std::vector<JSAMPROW> rows(kHeight);
  qx::bench::SideBySide t;
  for (auto _ : state) {
    t.ours += qx::bench::SideBySide::Time([&] { Ours(bytes); });
    t.ref += qx::bench::SideBySide::Time([&] { Direct(bytes, rows); });
  }
  t.Report(state);
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize parses the command line before the benchmarks are registered and run.
  benchmark::Initialize(&argc, argv);
  for (const char* name : {"baseline", "progressive", "grey"})
    benchmark::RegisterBenchmark((std::string("decode/") + name).c_str(), Decode, std::string(name))
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
