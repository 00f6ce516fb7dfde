// Decoding a JPEG file with libjpeg-turbo straight into the rows of a bitmap.
#include <vector>

#include "image-codecs/jpeg/JpegErrors.h"

namespace qx {

namespace {

struct Session {
  jpeg_decompress_struct info;
  jpeg::TErrorManager error;
};

j_common_ptr Common(Session& s) {
  return reinterpret_cast<j_common_ptr>(&s.info);
}

struct Header {
  Session* s;
  const uint8_t* data;
  size_t size;
};

void ReadHeader(void* arg) {
  const Header& source = *static_cast<Header*>(arg);
  Session& s = *source.s;
  jpeg_create_decompress(&s.info);
  // The buffers libjpeg keeps for a whole image (progressive and multi-scan files) are bounded
  // like any bitmap: a small file must not make it allocate without limit.
  s.info.mem->max_memory_to_use = static_cast<long>(kMaxBitmapBytes);
  if constexpr (sizeof(size_t) > sizeof(unsigned long)) {
    // libjpeg counts the bytes in an unsigned long.
    if (source.size >> 32) jpeg::Fail(Common(s), JERR_INPUT_EMPTY);
  }
  jpeg_mem_src(&s.info, source.data, static_cast<unsigned long>(source.size));
  jpeg_read_header(&s.info, TRUE);
  switch (s.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      s.info.out_color_space = JCS_GRAYSCALE;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      s.info.out_color_space = JCS_CMYK;
      break;
    default:
      s.info.out_color_space = JCS_EXT_BGR;  // the bitmap model's byte order
      break;
  }
}

struct Target {
  Session* s;
  JSAMPROW* rows;     // one a bitmap row, top-down
  JSAMPROW cmykLine;  // for CMYK images: the decoded line, converted into rows
};

// CMYK samples to blue, green and red. Files with an Adobe marker store the inks inverted (as
// the programs that write CMYK JPEG files do), others as they are.
void CmykToBgr(const JSAMPLE* cmyk, JSAMPLE* bgr, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    bgr[0] = static_cast<JSAMPLE>((y * k + 127) / 255);
    bgr[1] = static_cast<JSAMPLE>((m * k + 127) / 255);
    bgr[2] = static_cast<JSAMPLE>((c * k + 127) / 255);
  }
}

// For files of several scans (progressive ones) this reads them all into libjpeg's buffers.
void Start(void* arg) {
  jpeg_start_decompress(&static_cast<Session*>(arg)->info);
}

void ReadPixels(void* arg) {
  const Target& target = *static_cast<Target*>(arg);
  Session& s = *target.s;
  const bool inverted = s.info.saw_Adobe_marker;
  while (s.info.output_scanline < s.info.output_height) {
    const JDIMENSION y = s.info.output_scanline;
    JDIMENSION read;
    if (target.cmykLine) {
      JSAMPROW line = target.cmykLine;
      read = jpeg_read_scanlines(&s.info, &line, 1);
      if (read) CmykToBgr(line, target.rows[y], s.info.output_width, inverted);
    } else {
      read = jpeg_read_scanlines(&s.info, target.rows + y, s.info.output_height - y);
    }
    if (read == 0) jpeg::Fail(Common(s), JWRN_JPEG_EOF);
  }
  jpeg_finish_decompress(&s.info);
}

struct Destroyer {
  Session& s;
  ~Destroyer() { jpeg_destroy_decompress(&s.info); }
};

}  // namespace

TBitmap DecodeJpeg(const uint8_t* data, size_t size) {
  Session s{};  // zeroed: a failed create leaves nothing for the destroy to free
  jpeg::InitErrors(Common(s), s.error, true);
  Destroyer destroyer{s};
  Header header{&s, data, size};
  if (!jpeg::Run(s.error, ReadHeader, &header)) throw jpeg::Error(s.error.code);

  const bool grey = s.info.out_color_space == JCS_GRAYSCALE;
  const uint64_t width = s.info.image_width, height = s.info.image_height;
  if (DibStride(width, grey ? 8 : 24) * height > kMaxBitmapBytes)
    throw jpeg::Error(JERR_IMAGE_TOO_BIG);
  // libjpeg sets up (and for progressive files fills) its own buffers first, so that a file it
  // refuses costs no bitmap.
  if (!jpeg::Run(s.error, Start, &s)) throw jpeg::Error(s.error.code);
  TBitmap bitmap(static_cast<int>(width), static_cast<int>(height), grey ? pf8bit : pf24bit);
  if (grey) {
    std::vector<TRGBQuad> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    bitmap.SetPalette(std::move(palette));
  }
  std::vector<JSAMPROW> rows(static_cast<size_t>(height));
  for (int y = 0; y < bitmap.Height(); ++y) rows[static_cast<size_t>(y)] = bitmap.ScanLine(y);
  std::vector<JSAMPLE> cmyk;
  if (s.info.out_color_space == JCS_CMYK) cmyk.resize(static_cast<size_t>(width) * 4);
  Target target{&s, rows.data(), cmyk.empty() ? nullptr : cmyk.data()};
  if (!jpeg::Run(s.error, ReadPixels, &target)) throw jpeg::Error(s.error.code);
  return bitmap;
}

}  // namespace qx
