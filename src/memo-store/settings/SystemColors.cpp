#include <utility>

#include "memo-store/settings/Colors.h"

namespace qx {

namespace {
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
      return ColorRGB(191, 205, 219);
    case SysColor::Window:
      return ColorRGB(255, 255, 255);
    case SysColor::WindowText:
      return ColorRGB(0, 0, 0);
    case SysColor::InactiveBorder:
      return ColorRGB(244, 247, 252);
    case SysColor::Highlight:
      return ColorRGB(0, 120, 215);
    case SysColor::HighlightText:
      return ColorRGB(255, 255, 255);
    case SysColor::BtnFace:
      return ColorRGB(240, 240, 240);
    case SysColor::BtnShadow:
      return ColorRGB(160, 160, 160);
    case SysColor::BtnText:
      return ColorRGB(0, 0, 0);
    case SysColor::InfoBk:
      return ColorRGB(255, 255, 225);
    default:
      return ColorRGB(0, 0, 0);
  }
}
#endif

void SetSystemColorResolver(TSystemColorResolver R) {
  Resolver() = std::move(R);
}

TColor ResolveColor(TColor C) {
  if (!IsSystemColor(C)) return C;
  int index = static_cast<int>(static_cast<uint32_t>(C) & 0xFF);
  return Resolver() ? Resolver()(index) : DefaultSystemColor(index);
}

}  // namespace qx
