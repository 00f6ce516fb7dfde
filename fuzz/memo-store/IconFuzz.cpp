// Reads an icon file and turns its images into image-list tiles, as the file list does at
// start-up. Whatever the file holds, the reader keeps only images it read whole, at the sizes it
// allows.
#include <cstdint>

#include "memo-store/IconFuncs.h"
#include "memo-store/ImageListFiles.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TIconLoader loader;
  const int status = loader.LoadFromBytes(data, size);
  const int entries = size >= 6 ? data[4] | (data[5] << 8) : 0;
  switch (status) {
    case icoAllRead:
      if (loader.Count() != entries) __builtin_trap();
      break;
    case icoSomeSkipped:
      if (loader.Count() == 0 || loader.Count() >= entries) __builtin_trap();
      break;
    case icoTooLarge:
    case icoBadBitCount:
    case icoNotIconFile:
      if (loader.Count() != 0) __builtin_trap();
      break;
    default:
      __builtin_trap();
  }
  for (const TIconObj& icon : loader.Icons)
    if (icon.Width() > 128 || icon.Height() > 128) __builtin_trap();
  const TColor background = size ? RGBToColor(data[size - 1], 0x80, data[0]) : clWhite;
  std::vector<TImageTile> tiles = TilesFromIcons(loader.Icons, 16, 16, background);
  if (tiles.size() != loader.Icons.size()) __builtin_trap();
  return 0;
}
