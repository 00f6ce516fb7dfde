#pragma once
// Image lists filled from the image files beside the program (app/core/ProgramPictures.h): the
// memo-store loaders cut and compose the files into tiles of the list's size, these add them.
//
// What callers rely on:
// - Each answers the number of images added: 0 for a missing, unreadable or damaged file, or a
//   list of width or height 0, which then stays as it was. None throws: a damaged image file
//   must not stop the program starting.
// - The icon file's images are composed on backColor, which may be a system colour; a colour
//   without RGB (clNone) composes on black.
#include <string>

#include "rtl/graphics/Color.h"
#include "ui/ImageList.h"

namespace app {

int LoadImageListFromBitmap(ui::TImageList& list, const std::string& fileName);
int LoadImageListFromIcon(ui::TImageList& list, const std::string& fileName, qx::TColor backColor);

}  // namespace app
