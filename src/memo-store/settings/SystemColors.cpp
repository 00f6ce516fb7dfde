/*
 * Turns colours that name a system colour into actual RGB values and passes every other colour
 * through unchanged. SetSystemColorResolver replaces the process-wide resolver; while it tests
 * false, DefaultSystemColor answers.
 */
#include <utility>

#include "memo-store/settings/Colors.h"

namespace qx {

namespace {
// As a function-local static it is built on first use, so it exists before any caller reaches it.
TSystemColorResolver& Resolver() {
  static TSystemColorResolver r;
  return r;
}
}  // namespace

#ifndef _WIN32
// The standard light scheme, for the portable build where no window system can be asked.
TColor DefaultSystemColor(int Index) {
  switch (Index) {
    case SysColor::InactiveCaption:
      return RGBToColor(191, 205, 219);
    case SysColor::Window:
      return RGBToColor(255, 255, 255);
    case SysColor::WindowText:
      return RGBToColor(0, 0, 0);
    case SysColor::InactiveBorder:
      return RGBToColor(244, 247, 252);
    case SysColor::Highlight:
      return RGBToColor(0, 120, 215);
    case SysColor::HighlightText:
      return RGBToColor(255, 255, 255);
    case SysColor::BtnFace:
      return RGBToColor(240, 240, 240);
    case SysColor::BtnShadow:
      return RGBToColor(160, 160, 160);
    case SysColor::BtnText:
      return RGBToColor(0, 0, 0);
    case SysColor::InfoBk:
      return RGBToColor(255, 255, 225);
    default:
      return RGBToColor(0, 0, 0);
  }
}
#endif

void SetSystemColorResolver(TSystemColorResolver R) {
  Resolver() = std::move(R);
}

TColor ResolveColor(TColor C) {
  if (!IsSystemColor(C)) return C;
  // The system colour index is taken from the low byte of the colour value.
  int index = static_cast<int>(static_cast<uint32_t>(C) & 0xFF);
  return Resolver() ? Resolver()(index) : DefaultSystemColor(index);
}

}  // namespace qx
