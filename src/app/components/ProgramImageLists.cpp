#include "app/components/ProgramImageLists.h"

#include "memo-store/ImageListFiles.h"
#include "ui/Colors.h"

namespace app {

// The loaders answer no tiles instead of throwing, and AddTiles stops at a refusal.
int LoadImageListFromBitmap(ui::TImageList& list, const std::string& fileName) {
  return list.AddTiles(qx::LoadImageListFromBitmap(fileName, list.Width(), list.Height()));
}

int LoadImageListFromIcon(ui::TImageList& list, const std::string& fileName, qx::TColor backColor) {
  return list.AddTiles(
      qx::LoadImageListFromIcon(fileName, list.Width(), list.Height(), ui::RGBColor(backColor)));
}

}  // namespace app
