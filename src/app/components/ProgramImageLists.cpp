#include "app/components/ProgramImageLists.h"

#include <windows.h>

#include "memo-store/ImageListFiles.h"
#include "ui/Colors.h"

namespace app {

namespace {

qx::TColor FromColorRef(COLORREF c) {
  if (c == CLR_INVALID) return qx::clBlack;
  return qx::RGBToColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

// The loaders answer no tiles instead of throwing, and AddTiles stops at a refusal.
int LoadImageListFromBitmap(ui::TImageList& list, const std::string& fileName) {
  return list.AddTiles(qx::LoadImageListFromBitmap(fileName, list.Width(), list.Height()));
}

int LoadImageListFromIcon(ui::TImageList& list, const std::string& fileName, qx::TColor backColor) {
  return list.AddTiles(qx::LoadImageListFromIcon(fileName, list.Width(), list.Height(),
                                                 FromColorRef(ui::ColorToRGB(backColor))));
}

}  // namespace app
