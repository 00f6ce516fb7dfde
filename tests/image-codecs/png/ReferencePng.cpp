/*
 * Decodes PNG bytes with libpng into a ReferenceImage and derives from it the colour and alpha the
 * program's storage should show. ReadReference feeds libpng from memory through ReadData and turns
 * libpng errors into exceptions through OnError. It records the header, gamma, palette and tRNS,
 * then reads every row, deinterlaced and with low depths unpacked, into unscaled samples.
 * ExpectedColor, ExpectedAlpha and Gamma work only on those fields.
 */
#include "ReferencePng.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace qx {

namespace {
// Read cursor handed to libpng as its io pointer; it points into the caller's vector, which must
// outlive the read.
struct Source {
  const std::vector<uint8_t>* bytes;
  size_t at;
};
void ReadData(png_structp p, png_bytep out, png_size_t n) {
  auto s = static_cast<Source*>(png_get_io_ptr(p));
  // png_error must not return; with OnError installed it throws, so a short file ends the read.
  if (s->at + n > s->bytes->size()) png_error(p, "read past end");
  std::memcpy(out, s->bytes->data() + s->at, n);
  s->at += n;
}
// Throwing from the error callback leaves libpng by exception instead of longjmp; ReadReference
// catches it, frees the structs and rethrows.
void OnError(png_structp, png_const_charp message) {
  throw std::runtime_error(message);
}
void OnWarning(png_structp, png_const_charp) {}
}  // namespace

int ReferenceImage::Channels() const {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// Applies the exponent 1 / (gamma / 100000 * 2.2) to v / 255. Example: gamma 50000 gives an
// exponent of about 0.909, and 128 maps to about 136. 0 stays 0, because log(0) is undefined.
uint8_t ReferenceImage::Gamma(uint8_t v) const {
  if (!hasGamma || gamma == 0) return v;
  double e = 1.0 / (gamma / 100000.0 * 2.2);
  if (v == 0) return 0;
  return static_cast<uint8_t>(std::nearbyint(255.0 * std::exp(e * std::log(v / 255.0))));
}

// 16-bit keeps the high byte, and lower depths are stretched to 0..255: a 4-bit sample of 10 gives
// 10 * 255 / 15 = 170.
static uint8_t To8(uint16_t v, int depth) {
  if (depth == 16) return static_cast<uint8_t>(v >> 8);
  return static_cast<uint8_t>(v * 255 / ((1 << depth) - 1));
}

TColor ReferenceImage::ExpectedColor(uint32_t x, uint32_t y) const {
  switch (colorType) {
    case 3: {
      size_t i = Sample(x, y, 0);
      // An index beyond the palette gives 0 instead of reading past the end.
      if (i * 3 + 2 >= palette.size()) return 0;
      return RGBToColor(Gamma(palette[i * 3]), Gamma(palette[i * 3 + 1]),
                        Gamma(palette[i * 3 + 2]));
    }
    // Grey and grey-alpha put the one grey value into all three channels.
    case 0:
    case 4: {
      uint8_t v = Gamma(To8(Sample(x, y, 0), depth));
      return RGBToColor(v, v, v);
    }
    default:
      return RGBToColor(Gamma(To8(Sample(x, y, 0), depth)), Gamma(To8(Sample(x, y, 1), depth)),
                        Gamma(To8(Sample(x, y, 2), depth)));
  }
}

uint8_t ReferenceImage::ExpectedAlpha(uint32_t x, uint32_t y) const {
  // Alpha is the second sample of grey-alpha and the fourth of RGBA, scaled like colour but
  // without gamma; every other type is opaque.
  if (colorType == 4) return To8(Sample(x, y, 1), depth);
  if (colorType == 6) return To8(Sample(x, y, 3), depth);
  return 255;
}

ReferenceImage ReadReference(const std::vector<uint8_t>& bytes) {
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(p);
  ReferenceImage r;
  try {
    Source source{&bytes, 0};
    png_set_read_fn(p, &source, ReadData);
    // A CRC error in a critical or an ancillary chunk aborts the read, so a bad CRC from the
    // writer fails the test.
    png_set_crc_action(p, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(p, info);
    int interlace = 0;
    png_get_IHDR(p, info, &r.width, &r.height, &r.depth, &r.colorType, &interlace, nullptr,
                 nullptr);
    r.interlace = interlace;
    // Unpacks 1-, 2- and 4-bit samples to one per byte, so each row holds width * channels
    // samples.
    if (r.depth < 8) png_set_packing(p);
    png_fixed_point g;
    if (png_get_gAMA_fixed(p, info, &g)) {
      r.hasGamma = true;
      r.gamma = static_cast<uint32_t>(g);
    }
    png_colorp pal;
    int n = 0;
    if (png_get_PLTE(p, info, &pal, &n))
      for (int i = 0; i < n; ++i)
        r.palette.insert(r.palette.end(), {pal[i].red, pal[i].green, pal[i].blue});
    png_bytep trans;
    int nt = 0;
    png_color_16p tc;
    if (png_get_tRNS(p, info, &trans, &nt, &tc)) {
      r.hasTrns = true;
      // Per-entry alpha is kept only for palette images; the key fields are copied for every type,
      // and ExpectedKey reads those of grey and RGB.
      if (r.colorType == 3) r.trnsAlpha.assign(trans, trans + nt);
      r.trnsGrey = tc->gray;
      r.trnsRed = tc->red;
      r.trnsGreen = tc->green;
      r.trnsBlue = tc->blue;
    }
    // Makes png_read_image run every interlace pass, so the rows come out as the full image.
    png_set_interlace_handling(p);
    // Must follow the transform calls so that png_get_rowbytes reports the unpacked row size.
    png_read_update_info(p, info);
    size_t rowBytes = png_get_rowbytes(p, info);
    std::vector<uint8_t> image(rowBytes * r.height);
    std::vector<png_bytep> rows(r.height);
    for (uint32_t y = 0; y < r.height; ++y) rows[y] = image.data() + y * rowBytes;
    png_read_image(p, rows.data());
    int c = r.Channels();
    r.samples.resize(size_t{r.width} * r.height * c);
    // 16-bit samples arrive as big-endian byte pairs and are joined into one value.
    for (uint32_t y = 0; y < r.height; ++y)
      for (uint32_t i = 0; i < r.width * c; ++i)
        r.samples[size_t{y} * r.width * c + i] =
            r.depth == 16 ? static_cast<uint16_t>((rows[y][2 * i] << 8) | rows[y][2 * i + 1])
                          : rows[y][i];
  } catch (...) {
    // Frees libpng's structs on any exception and rethrows it to the caller.
    png_destroy_read_struct(&p, &info, nullptr);
    throw;
  }
  png_destroy_read_struct(&p, &info, nullptr);
  return r;
}

}  // namespace qx
