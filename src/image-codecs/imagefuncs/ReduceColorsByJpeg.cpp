// The reduction goes through libjpeg twice: encode at quality 100, then decode with colour
// quantization to 256 colours. Its errors are the JPEG image's (JpegErrors.h).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "image-codecs/imagefuncs/ImageFuncs.h"
#include "image-codecs/jpeg/JpegErrors.h"

namespace qx {

namespace {

// Everything the encode step touches, kept outside the step's frame because a libjpeg error jumps
// out of it.
struct Encoding {
  jpeg_compress_struct c;
  const TBitmap* rgb;
  unsigned char* line;  // one row, 3 bytes a pixel
  unsigned char* out;   // the encoded file, malloc'ed by libjpeg
  unsigned long size;
};

void Encode(void* arg) {
  Encoding& e = *static_cast<Encoding*>(arg);
  jpeg_create_compress(&e.c);
  jpeg_mem_dest(&e.c, &e.out, &e.size);
  e.c.image_width = static_cast<JDIMENSION>(e.rgb->Width());
  e.c.image_height = static_cast<JDIMENSION>(e.rgb->Height());
  e.c.input_components = 3;
  e.c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.c);
  jpeg_set_quality(&e.c, 100, TRUE);
  jpeg_start_compress(&e.c, TRUE);
  for (int y = 0; y < e.rgb->Height(); ++y) {
    const uint8_t* s = e.rgb->ScanLine(y);
    for (int x = 0; x < e.rgb->Width(); ++x) {
      // A 24-bit bitmap row holds blue, green, red, while libjpeg was told RGB, so each pixel's
      // bytes are swapped: stored 10, 20, 30 goes in as 30, 20, 10.
      e.line[x * 3] = s[x * 3 + 2];
      e.line[x * 3 + 1] = s[x * 3 + 1];
      e.line[x * 3 + 2] = s[x * 3];
    }
    JSAMPROW row = e.line;
    jpeg_write_scanlines(&e.c, &row, 1);
  }
  jpeg_finish_compress(&e.c);
}

struct Decoding {
  jpeg_decompress_struct d;
  const unsigned char* data;
  unsigned long size;
  TBitmap* result;  // allocated by the caller for the size the encoder was given
  TRGBQuad palette[256];
  int colours;
};

void Decode(void* arg) {
  Decoding& e = *static_cast<Decoding*>(arg);
  jpeg_create_decompress(&e.d);
  jpeg_mem_src(&e.d, e.data, e.size);
  jpeg_read_header(&e.d, TRUE);
  e.d.out_color_space = JCS_RGB;
  e.d.quantize_colors = TRUE;
  e.d.desired_number_of_colors = 256;
  jpeg_start_decompress(&e.d);
  // Capped at 256, the size of the palette array.
  e.colours = std::min(e.d.actual_number_of_colors, 256);
  // Rows are counted by libjpeg's output_scanline, so the loop ends when the decoder has delivered
  // every row.
  for (int y = 0; e.d.output_scanline < e.d.output_height; ++y) {
    JSAMPROW row = e.result->ScanLine(y);
    jpeg_read_scanlines(&e.d, &row, 1);
  }
  for (int i = 0; i < e.colours; ++i)
    e.palette[i] = {e.d.colormap[2][i], e.d.colormap[1][i], e.d.colormap[0][i], 0};
  jpeg_finish_decompress(&e.d);
}

}  // namespace

std::unique_ptr<TBitmap> ReduceColorsByJpeg(const TGraphic& graphic) {
  TBitmap rgb;
  rgb.Assign(&graphic);
  rgb.SetPixelFormat(pf24bit);
  // One row of RGB bytes for the encoder, reused for every row.
  std::vector<unsigned char> line(static_cast<size_t>(rgb.Width()) * 3 + 1);
  jpeg::TErrorManager error;

  Encoding encoding{};
  encoding.rgb = &rgb;
  encoding.line = line.data();
  // Warnings are ignored while encoding; only the decode treats an early end of data as failure.
  jpeg::InitErrors(reinterpret_cast<j_common_ptr>(&encoding.c), error, false);
  bool ok = jpeg::Run(error, Encode, &encoding);
  // Destroyed on both outcomes, once Run has returned.
  jpeg_destroy_compress(&encoding.c);

  auto result = std::make_unique<TBitmap>();
  if (ok) {
    // Sized as the source bitmap, since the decoder reproduces the dimensions the encoder was
    // given.
    result->Allocate(rgb.Width(), rgb.Height(), pf8bit);
    Decoding decoding{};
    decoding.data = encoding.out;
    decoding.size = encoding.size;
    decoding.result = result.get();
    jpeg::InitErrors(reinterpret_cast<j_common_ptr>(&decoding.d), error, true);
    ok = jpeg::Run(error, Decode, &decoding);
    jpeg_destroy_decompress(&decoding.d);
    if (ok)
      result->SetPalette(
          std::vector<TRGBQuad>(decoding.palette, decoding.palette + decoding.colours));
  }
  // The encoded buffer is freed on every path, before any exception is raised.
  std::free(encoding.out);
  if (!ok) throw jpeg::Error(error.code);
  return result;
}

}  // namespace qx
