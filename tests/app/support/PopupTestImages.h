// Image files for the link pop-up's tests, written in each format the pop-up shows: a picture
// whose left half is one colour and whose right half another, so a fitted copy still shows
// which side is which.
#pragma once
#include <cstdint>
#include <string>

#include "app/core/edit/PopupFitting.h"
#include "rtl/graphics/Graphics.h"

namespace popuptest {

// The two halves' colours, and a third for a picture of one colour.
inline constexpr qx::TColor kRed = qx::RGBToColor(220, 20, 20);
inline constexpr qx::TColor kBlue = qx::RGBToColor(20, 20, 220);
inline constexpr qx::TColor kGreen = qx::RGBToColor(20, 200, 20);

// Every kind the pop-up shows, with the extension its file is written under.
struct TImageKindFile {
  qx::TPopupImageKind kind;
  const char* ext;
};
inline constexpr TImageKindFile kImageKinds[] = {{qx::TPopupImageKind::Bitmap, ".bmp"},
                                                 {qx::TPopupImageKind::Jpeg, ".jpg"},
                                                 {qx::TPopupImageKind::Png, ".png"},
                                                 {qx::TPopupImageKind::Gif, ".gif"}};

// left | right halves of width x height (the right half takes the odd column).
qx::TBitmap HalvesPicture(int32_t width, int32_t height, qx::TColor left, qx::TColor right);
// Writes picture as a file of the kind (a JPEG at quality 95). True when it was written.
bool WriteImageFile(const std::string& fileName, qx::TPopupImageKind kind,
                    const qx::TBitmap& picture);
// The picture's bytes as a JPEG file.
std::string EncodeJpeg(const qx::TBitmap& picture, int quality = 95);
// Colours close enough for a lossy codec.
bool NearColor(qx::TColor a, qx::TColor b, int tolerance = 24);

}  // namespace popuptest
