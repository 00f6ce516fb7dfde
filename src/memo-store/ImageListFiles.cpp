/*
 * Turns image files into tiles of a fixed size for an image list. The bitmap loader checks the
 * size, extension and existence, reads the strip and hands it to TilesFromStrip. The icon loader
 * reads every icon and hands them to TilesFromIcons. TilesFromIcons puts each icon on the
 * background colour and scales it when its size differs. Both loaders catch every exception and
 * answer an empty list instead.
 */
#include "memo-store/ImageListFiles.h"

#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

bool HasExtension(const std::string& fileName, const char* extension) {
  // The extension is passed in upper case, so the file name's extension matches in any case.
  return UpperCase(ExtractFileExt(fileName)) == extension;
}

void Fill(TBitmap& bitmap, TColor colour) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, colour);
}

}  // namespace

std::vector<TImageTile> TilesFromIcons(std::vector<TIconObj>& icons, int width, int height,
                                       TColor backColor) {
  std::vector<TImageTile> tiles;
  // A width or height of 0 or below gives no tiles, before any icon is touched.
  if (width <= 0 || height <= 0) return tiles;
  for (TIconObj& icon : icons) {
    icon.SetBackColor(backColor);
    TBitmap image = icon.GetBitmap();
    TImageTile tile;
    // An image already of the list's size is taken as it is. Any other is drawn scaled over a
    // fresh 24-bit canvas filled with the icon's background colour, so every tile comes out width
    // by height.
    if (image.Width() == width && image.Height() == height) {
      tile.Bitmap = std::move(image);
    } else {
      tile.Bitmap = TBitmap(width, height, pf24bit);
      Fill(tile.Bitmap, icon.BackColor());
      image.Draw(tile.Bitmap, {0, 0, width, height});
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

std::vector<TImageTile> LoadImageListFromBitmap(const std::string& fileName, int width,
                                                int height) noexcept {
  try {
    if (width <= 0 || height <= 0 || !HasExtension(fileName, ".BMP") || !FileExists(fileName))
      return {};
    TBitmap strip;
    strip.LoadFromFile(fileName);
    return TilesFromStrip(strip, width, height);
  } catch (...) {
    return {};
  }
}

std::vector<TImageTile> LoadImageListFromIcon(const std::string& fileName, int width, int height,
                                              TColor backColor) noexcept {
  try {
    if (width <= 0 || height <= 0 || !HasExtension(fileName, ".ICO") || !FileExists(fileName))
      return {};
    TIconLoader loader;
    loader.LoadFromFile(fileName);
    return TilesFromIcons(loader.Icons, width, height, backColor);
  } catch (...) {
    return {};
  }
}

}  // namespace qx
