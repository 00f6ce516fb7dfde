// JPEG images as a graphic class, decoded by libjpeg-turbo into the bitmap model: colour images
// (YCbCr, RGB, CMYK and YCCK) as 24-bit bitmaps, greyscale ones as 8-bit bitmaps with a grey
// palette. The file's bytes are kept and saved unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/graphics/Graphics.h"

namespace qx {

// An error of the JPEG codec: "JPEG エラー #n", n being libjpeg's message code. Data that ends
// before the image does is such an error too (the code of libjpeg's premature-end warning), as is
// an image larger than a bitmap may be (the code of its image-too-big error), refused before
// anything is allocated for it.
class EJPEG : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

// Decodes a whole JPEG file. Raises EJPEG.
TBitmap DecodeJpeg(const uint8_t* data, size_t size);

class TJPEGImage : public TGraphic {
 public:
  int Width() const override { return bitmap_.Width(); }
  int Height() const override { return bitmap_.Height(); }
  // A JPEG image keeps the size it was decoded at: EInvalidGraphicOperation.
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  bool Empty() const override { return bitmap_.Empty(); }
  bool Grayscale() const { return bitmap_.PixelFormat() == pf8bit; }

  // Reads the rest of the stream and decodes it. On failure (EJPEG) the image is unchanged.
  void LoadFromStream(TStream& stream) override;
  // The bytes that were loaded; nothing for an empty image.
  void SaveToStream(TStream& stream) const override;
  void Draw(TBitmap& canvas, const TRect& rect) const override;
  // From another JPEG image; a bitmap cannot be taken (it would need an encoder).
  void Assign(const TGraphic* source) override;
  // To a bitmap: the decoded pixels.
  void AssignTo(TGraphic& dest) const override;

  const TBitmap& Bitmap() const { return bitmap_; }

 private:
  std::vector<uint8_t> data_;
  TBitmap bitmap_;
};

// Makes TPicture open ".jpg" files as TJPEGImage. The program calls it at start-up: a static
// library's own initialisation runs only when something else pulls its object file in.
void RegisterJPEGImage();

}  // namespace qx
