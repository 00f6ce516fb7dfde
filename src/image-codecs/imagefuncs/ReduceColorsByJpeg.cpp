// The reduction goes through libjpeg twice: encode at quality 100, then decode with colour
// quantization to 256 colours.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "image-codecs/imagefuncs/ImageFuncs.h"

namespace qx {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// call below, which then raises the error as an exception outside libjpeg's frames.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* e = reinterpret_cast<ErrorManager*>(info->err);
  e->pub.format_message(info, e->message);
  std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not shown

// Encodes the 24-bit rows through line (3 bytes a pixel); only trivially destructible locals live
// here, as longjmp skips destructors. Answers false with error.message filled on failure.
bool Encode(const TBitmap& rgb, unsigned char* line, unsigned char** out, unsigned long* size,
            ErrorManager& error) {
  jpeg_compress_struct c;
  c.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = OnError;
  error.pub.emit_message = OnMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, out, size);
  c.image_width = static_cast<JDIMENSION>(rgb.Width());
  c.image_height = static_cast<JDIMENSION>(rgb.Height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < rgb.Height(); ++y) {
    const uint8_t* s = rgb.ScanLine(y);
    for (int x = 0; x < rgb.Width(); ++x) {
      line[x * 3] = s[x * 3 + 2];
      line[x * 3 + 1] = s[x * 3 + 1];
      line[x * 3 + 2] = s[x * 3];
    }
    JSAMPROW row = line;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

bool Decode(const unsigned char* data, unsigned long size, TBitmap& result, ErrorManager& error) {
  jpeg_decompress_struct d;
  d.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = OnError;
  error.pub.emit_message = OnMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data, size);
  jpeg_read_header(&d, TRUE);
  d.out_color_space = JCS_RGB;
  d.quantize_colors = TRUE;
  d.desired_number_of_colors = 256;
  jpeg_start_decompress(&d);
  // The storage was prepared by the caller for the size the encoder was given.
  int colours = d.actual_number_of_colors;
  for (int y = 0; d.output_scanline < d.output_height; ++y) {
    JSAMPROW row = result.ScanLine(y);
    jpeg_read_scanlines(&d, &row, 1);
  }
  TRGBQuad palette[256];
  for (int i = 0; i < colours && i < 256; ++i)
    palette[i] = {d.colormap[2][i], d.colormap[1][i], d.colormap[0][i], 0};
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  result.SetPalette(std::vector<TRGBQuad>(palette, palette + std::min(colours, 256)));
  return true;
}

}  // namespace

std::unique_ptr<TBitmap> ReduceColorsByJpeg(const TGraphic& graphic) {
  TBitmap rgb;
  rgb.Assign(&graphic);
  rgb.SetPixelFormat(pf24bit);
  ErrorManager error{};
  unsigned char* encoded = nullptr;
  unsigned long size = 0;
  std::vector<unsigned char> line(static_cast<size_t>(rgb.Width()) * 3 + 1);
  bool ok = Encode(rgb, line.data(), &encoded, &size, error);
  auto result = std::make_unique<TBitmap>();
  if (ok) {
    result->Allocate(rgb.Width(), rgb.Height(), pf8bit);
    ok = Decode(encoded, size, *result, error);
  }
  std::free(encoded);
  if (!ok) throw EJPEG(error.message);
  return result;
}

}  // namespace qx
