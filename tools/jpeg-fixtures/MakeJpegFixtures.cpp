// Writes the JPEG files the JPEG image's tests decode: every kind of file libjpeg-turbo writes
// that a decoder must handle (subsamplings, greyscale, progressive, restart markers, arithmetic
// coding, RGB, CMYK and YCCK, odd and tiny sizes), small and with known content.
//
// Built by the native build on request (target make_jpeg_fixtures); run as
//   make_jpeg_fixtures tests/image-codecs/jpeg/data
// The output is the same for the same libjpeg-turbo, so the files are committed.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Fixture {
  const char* name;
  int width, height;
  J_COLOR_SPACE input;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
  J_COLOR_SPACE stored;
  int h0, v0;  // sampling factors of the first component (others 1x1)
  bool progressive = false;
  int restartInterval = 0, restartRows = 0;
  bool arithmetic = false;
  int quality = 90;
  bool quadrants = false;  // four flat quarters instead of the gradient pattern
};

// Smooth gradients with a few hard edges, so that every block carries detail.
void Pattern(const Fixture& f, int x, int y, int* rgb) {
  if (f.quadrants) {
    static const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const int* c = colours[(y >= f.height / 2) * 2 + (x >= f.width / 2)];
    for (int i = 0; i < 3; ++i) rgb[i] = c[i];
    return;
  }
  rgb[0] = x * 255 / (f.width > 1 ? f.width - 1 : 1);
  rgb[1] = y * 255 / (f.height > 1 ? f.height - 1 : 1);
  rgb[2] = ((x / 5 + y / 3) % 2) ? 220 : 40;
}

void Write(const std::string& folder, const Fixture& f) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);  // the default: a message and exit, fine for a tool
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = f.width;
  c.image_height = f.height;
  c.input_components = f.input == JCS_GRAYSCALE ? 1 : f.input == JCS_CMYK ? 4 : 3;
  c.in_color_space = f.input;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, f.stored);
  jpeg_set_quality(&c, f.quality, TRUE);
  c.comp_info[0].h_samp_factor = f.h0;
  c.comp_info[0].v_samp_factor = f.v0;
  for (int i = 1; i < c.num_components; ++i)
    c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  if (f.progressive) jpeg_simple_progression(&c);
  c.restart_interval = f.restartInterval;
  c.restart_in_rows = f.restartRows;
  c.arith_code = f.arithmetic;
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(f.width) * c.input_components);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      int rgb[3];
      Pattern(f, x, y, rgb);
      JSAMPLE* p = row.data() + x * c.input_components;
      if (f.input == JCS_GRAYSCALE) {
        p[0] = static_cast<JSAMPLE>((rgb[0] + rgb[1] + rgb[2]) / 3);
      } else if (f.input == JCS_CMYK) {
        // Inverted inks, as the programs that write CMYK files store them: K carries the
        // darkness, C, M and Y the colour.
        const int k = 255 - std::max(rgb[0], std::max(rgb[1], rgb[2]));
        for (int i = 0; i < 3; ++i)
          p[i] = static_cast<JSAMPLE>(k == 255 ? 255 : 255 - (255 - rgb[i] - k) * 255 / (255 - k));
        p[3] = static_cast<JSAMPLE>(255 - k);
      } else {
        for (int i = 0; i < 3; ++i) p[i] = static_cast<JSAMPLE>(rgb[i]);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  const std::string path = folder + "/" + f.name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(out, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::free(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  Fixture fixtures[] = {
      {"colour_444_32x24.jpg", 32, 24, JCS_RGB, JCS_YCbCr, 1, 1},
      {"colour_420_37x29.jpg", 37, 29, JCS_RGB, JCS_YCbCr, 2, 2},
      {"colour_422_17x9.jpg", 17, 9, JCS_RGB, JCS_YCbCr, 2, 1, false, 0, 0, false, 75},
      {"colour_440_13x21.jpg", 13, 21, JCS_RGB, JCS_YCbCr, 1, 2},
      {"grey_25x19.jpg", 25, 19, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, 1},
      {"progressive_420_41x23.jpg", 41, 23, JCS_RGB, JCS_YCbCr, 2, 2, true},
      {"progressive_grey_13x7.jpg", 13, 7, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, 1, true},
      {"restart_mcu_420_48x40.jpg", 48, 40, JCS_RGB, JCS_YCbCr, 2, 2, false, 1},
      {"restart_rows_progressive_33x17.jpg", 33, 17, JCS_RGB, JCS_YCbCr, 2, 2, true, 0, 1},
      {"arithmetic_23x17.jpg", 23, 17, JCS_RGB, JCS_YCbCr, 2, 2, false, 0, 0, true},
      {"one_pixel_1x1.jpg", 1, 1, JCS_RGB, JCS_YCbCr, 2, 2},
      {"thin_301x2.jpg", 301, 2, JCS_RGB, JCS_YCbCr, 2, 2},
      {"rgb_19x11.jpg", 19, 11, JCS_RGB, JCS_RGB, 1, 1},
      {"cmyk_20x12.jpg", 20, 12, JCS_CMYK, JCS_CMYK, 1, 1, false, 0, 0, false, 95, true},
      {"ycck_16x8.jpg", 16, 8, JCS_CMYK, JCS_YCCK, 1, 1, false, 0, 0, false, 95, true},
      {"quadrants_64x64.jpg", 64, 64, JCS_RGB, JCS_YCbCr, 1, 1, false, 0, 0, false, 100, true},
  };
  for (const Fixture& f : fixtures) Write(argv[1], f);
  return 0;
}
