// Icon files made by hand for the tests: each image given top-down as palette indexes (or
// colours), written as an icon file stores it (rows bottom-up, padded to 4 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Files.h"
#include "rtl/graphics/Graphics.h"

struct IconImage {
  int width = 0, height = 0, bits = 4;
  // Top-down, one value a pixel: a palette index for up to 8 bits, 0xAARRGGBB for 32 bits and
  // 0x00RRGGBB for 24.
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> mask;  // top-down, 0 or 1 a pixel; empty: all 0
  std::vector<qx::TColor> palette;
  // What the directory entry and the image header say, where a case wants them to differ.
  int entryWidth = -1, entryHeight = -1;  // -1: width and height
  int headerBits = -1, entryBits = 0;     // -1: bits
  int64_t offset = -1;                    // -1: where the image is written
};

inline void PutLe(std::string& s, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

inline std::string IconFile(const std::vector<IconImage>& images, int reserved = 0, int type = 1) {
  std::string file(6 + 16 * images.size(), '\0');
  PutLe(file, 0, reserved, 2);
  PutLe(file, 2, type, 2);
  PutLe(file, 4, images.size(), 2);
  for (size_t i = 0; i < images.size(); ++i) {
    const IconImage& im = images[i];
    const int bits = im.bits, w = im.width, h = im.height;
    std::string data(40, '\0');
    PutLe(data, 0, 40, 4);
    PutLe(data, 4, w, 4);
    PutLe(data, 8, h * 2, 4);
    PutLe(data, 12, 1, 2);
    PutLe(data, 14, im.headerBits < 0 ? bits : im.headerBits, 2);
    if (bits <= 8) {
      std::string palette(size_t{4} << bits, '\0');
      for (size_t k = 0; k < im.palette.size(); ++k) {
        palette[k * 4] = static_cast<char>(qx::ColorBlue(im.palette[k]));
        palette[k * 4 + 1] = static_cast<char>(qx::ColorGreen(im.palette[k]));
        palette[k * 4 + 2] = static_cast<char>(qx::ColorRed(im.palette[k]));
      }
      data += palette;
    }
    const size_t stride = qx::DibStride(w, bits), maskStride = qx::DibStride(w, 1);
    std::string colour(stride * h, '\0'), mask(maskStride * h, '\0');
    for (int y = 0; y < h; ++y) {
      const int r = h - 1 - y;  // stored bottom-up
      for (int x = 0; x < w; ++x) {
        const uint32_t v = im.pixels[static_cast<size_t>(y * w + x)];
        char* row = colour.data() + r * stride;
        switch (bits) {
          case 1:
            row[x / 8] = static_cast<char>(row[x / 8] | (v << (7 - x % 8)));
            break;
          case 4:
            row[x / 2] = static_cast<char>(row[x / 2] | (v << (x % 2 ? 0 : 4)));
            break;
          case 8:
            row[x] = static_cast<char>(v);
            break;
          default:
            for (int c = 0; c < bits / 8; ++c)
              row[x * bits / 8 + c] = static_cast<char>(v >> (8 * c));
        }
        if (!im.mask.empty() && im.mask[static_cast<size_t>(y * w + x)])
          mask[r * maskStride + x / 8] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    data += colour + mask;
    char* entry = file.data() + 6 + 16 * i;
    entry[0] = static_cast<char>(im.entryWidth < 0 ? w : im.entryWidth);
    entry[1] = static_cast<char>(im.entryHeight < 0 ? h : im.entryHeight);
    std::string e(16, '\0');
    PutLe(e, 4, 1, 2);
    PutLe(e, 6, im.entryBits, 2);
    PutLe(e, 8, data.size(), 4);
    PutLe(e, 12, im.offset < 0 ? file.size() : static_cast<uint64_t>(im.offset), 4);
    file.replace(6 + 16 * i + 2, 14, e.substr(2));
    file += data;
  }
  return file;
}

// A w x h image of one palette index, 4 bits a pixel.
inline IconImage PlainIcon(int w, int h, qx::TColor colour = qx::RGBToColor(10, 20, 30)) {
  IconImage im;
  im.width = w;
  im.height = h;
  im.bits = 4;
  im.palette = {qx::clBlack, colour};
  im.pixels.assign(static_cast<size_t>(w * h), 1);
  return im;
}
