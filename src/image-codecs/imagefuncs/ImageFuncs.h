// Image helpers of the link pop-up: scaling by area averaging and reducing to 256 colours.
#pragma once

#include <memory>

#include "image-codecs/jpeg/JPEGImage.h"
#include "rtl/graphics/Graphics.h"

namespace qx {

// A precondition of the caller that does not hold.
class EAssertionFailed : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

// A new 24-bit bitmap of width x height holding graphic scaled by area averaging: every target
// pixel is the average of the source area it covers, partly covered pixels by the covered
// fraction. A width or height of 0 or below gives an empty bitmap. An empty graphic raises
// EAssertionFailed.
std::unique_ptr<TBitmap> ResampleBitmap(const TGraphic& graphic, int width, int height);

// A new 8-bit bitmap holding graphic reduced to at most 256 colours, chosen by the JPEG
// decoder's colour quantization after a quality-100 encode. Errors of the codec raise EJPEG.
std::unique_ptr<TBitmap> ReduceColorsByJpeg(const TGraphic& graphic);

}  // namespace qx
