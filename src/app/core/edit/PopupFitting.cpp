/*
 * Pure calculations behind the link pop-up: the image kind by extension, fitting a size into the
 * limits with half-to-even rounding, the bounded cache size, where the window goes and when it
 * stays. TPopupErrorLog keeps the upper-cased names already reported, so differently cased names
 * count once.
 */
#include "app/core/edit/PopupFitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qx {

TPopupImageKind PopupImageKind(std::string_view FileName) {
  if (FileExtIs(FileName, ".bmp")) return TPopupImageKind::Bitmap;
  if (FileExtIs(FileName, ".jpg")) return TPopupImageKind::Jpeg;
  if (FileExtIs(FileName, ".png")) return TPopupImageKind::Png;
  if (FileExtIs(FileName, ".gif")) return TPopupImageKind::Gif;
  return TPopupImageKind::None;
}

TPopupImageKind PopupLoadableKind(const std::string& FileName,
                                  const std::function<bool(const std::string&)>& FileExists) {
  const TPopupImageKind kind = PopupImageKind(FileName);
  // The extension is checked first, so FileExists is called only for image names.
  if (kind == TPopupImageKind::None || !FileExists(FileName)) return TPopupImageKind::None;
  return kind;
}

int64_t RoundHalfEven(long double Value) {
  const long double low = std::floor(Value);
  const long double diff = Value - low;
  auto r = static_cast<int64_t>(low);
  // Example: 2.5 has floor 2, which is even, so it stays 2; 3.5 has floor 3, odd, so it becomes 4.
  if (diff > 0.5L || (diff == 0.5L && (r % 2) != 0)) ++r;
  return r;
}

TFittedSize FitPopupImage(int32_t Width, int32_t Height, int32_t MaxWidth, int32_t MaxHeight) {
  const bool tooLarge = (MaxWidth > 0 && MaxWidth < Width) || (MaxHeight > 0 && MaxHeight < Height);
  if (!tooLarge) return {Width, Height, false};
  const long double rX = MaxWidth > 0 ? static_cast<long double>(Width) / MaxWidth : 0;
  const long double rY = MaxHeight > 0 ? static_cast<long double>(Height) / MaxHeight : 0;
  int64_t w = MaxWidth, h = MaxHeight;
  // Example: 800 x 600 into 400 x 400 gives rX 2 and rY 1.5, so the width takes 400 and the height
  // becomes 300. A zero limit gives a ratio of 0, so the other side decides.
  if (rY < rX) {
    h = RoundHalfEven(Height / rX);
  } else {
    w = RoundHalfEven(Width / rY);
  }
  return {static_cast<int32_t>(std::max<int64_t>(w, 1)),
          static_cast<int32_t>(std::max<int64_t>(h, 1)), true};
}

int32_t PopupCacheCapacity(int32_t Setting) {
  // A capacity of 0 makes the cache's Store do nothing.
  return std::clamp(Setting, 0, 100);
}

QxRect PopupPlacement(const TPopupPlacementInput& In) {
  const TPopupPoint at = In.MouseMode ? TPopupPoint{In.Cursor.X + 20, In.Cursor.Y}
                                      : TPopupPoint{In.MainTopLeft.X + In.AutoOffset.X,
                                                    In.MainTopLeft.Y + In.AutoOffset.Y};
  const QxRect rect{at.X, at.Y, at.X + In.Width, at.Y + In.Height};
  return FitRectInto(rect, {0, 0, In.ScreenWidth, In.ScreenHeight});
}

bool PopupStays(TPopupPoint ShownAt, TPopupPoint Cursor, int32_t RowHeight) {
  // Differences are taken in 64 bits so extreme coordinates cannot overflow; with RowHeight 16 the
  // pop-up stays within 32 pixels sideways and 16 up or down.
  const int64_t dx = std::llabs(static_cast<int64_t>(ShownAt.X) - Cursor.X);
  const int64_t dy = std::llabs(static_cast<int64_t>(ShownAt.Y) - Cursor.Y);
  return dx <= 2 * static_cast<int64_t>(RowHeight) && dy <= RowHeight;
}

TPopupPoint AutoPopupOffset(TPopupPoint WindowTopLeft, TPopupPoint MainTopLeft) {
  return {WindowTopLeft.X - MainTopLeft.X, WindowTopLeft.Y - MainTopLeft.Y};
}

bool SameImageFile(std::string_view A, std::string_view B) {
  return AnsiSameText(A, B);
}

bool TPopupErrorLog::FirstReport(std::string_view FileName) {
  return reported_.insert(AnsiUpperCase(FileName)).second;
}

}  // namespace qx
