// Image lists filled from the image files beside the program: a strip (".bmp") cut into tiles,
// or the images of an icon file (".ico"). The loaders answer the images as tiles of exactly the
// image list's size, so the window side only adds them in order:
//
//   for (const TImageTile& t : LoadImageListFromBitmap(file, list.Width(), list.Height()))
//     list.Add(t.Bitmap, t.MaskColor);
//
// They never throw: a missing, unreadable or damaged file (or a list of width or height 0 or
// below) gives no tiles, since a damaged image file must not stop the program starting.
#pragma once

#include <string>
#include <vector>

#include "memo-store/IconFuncs.h"
#include "rtl/graphics/ImageTiles.h"

namespace qx {

// The tiles of a strip (TilesFromStrip). Only for a name ending in ".bmp" (any case) of a file
// that exists. A strip the bitmap model refuses, or whose tiles together would be larger than a
// bitmap may be, gives none.
std::vector<TImageTile> LoadImageListFromBitmap(const std::string& fileName, int width,
                                                int height) noexcept;

// Every image of an icon file, in file order, composed on backColor (an RGB value) and unmasked.
// An image of another size than the list's is scaled to it, so that each image stays one entry
// of the list and the entries after it keep their indexes. Only for a name ending in ".ico"
// (any case) of a file that exists.
std::vector<TImageTile> LoadImageListFromIcon(const std::string& fileName, int width, int height,
                                              TColor backColor) noexcept;

// The fitting of the icon loader, for images already read: sets each icon's background colour.
// Throws std::bad_alloc.
std::vector<TImageTile> TilesFromIcons(std::vector<TIconObj>& icons, int width, int height,
                                       TColor backColor);

}  // namespace qx
