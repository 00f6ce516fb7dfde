// Loads any bytes as a GIF, renders the first frame at screen size, writes the tree back and
// reads it again, then optimises it and writes it once more: warnings and GIFException are
// fine, crashes and hangs are not.
#include <cstddef>
#include <cstdint>

#include "image-codecs/gif/GIFImage.h"

using namespace qx;
using namespace qx::gif;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGIFImage image;
  // Each input stays quick: a few dozen frames of a small screen reach every path of the reader,
  // renderer, writer and optimiser as well as huge ones do. The full limits are the tests' part.
  constexpr uint64_t kPixels = 1u << 16;
  image.PixelLimit = kPixels;
  int warnings = 0;
  image.OnCodecWarning = [&](const void*, int, const std::string&) { ++warnings; };
  try {
    TMemoryStream in(std::vector<uint8_t>(data, data + size));
    image.LoadFromStream(in);
  } catch (const EGraphicError&) {
    return 0;
  }
  try {
    TBitmap first;
    if (uint64_t(image.Width()) * uint64_t(image.Height()) <= kPixels) image.AssignTo(first);
    if (!image.Empty()) {
      TMemoryStream out;
      image.DataEncoding = size % 2;
      image.SaveToStream(out);
      out.SetPosition(0);
      TGIFImage again;
      again.LoadFromStream(out);
      image.OptimizeFrames(ooCrop | ooMerge | ooCleanup | ooColorMap);
      if (!image.Empty()) {
        TMemoryStream optimized;
        image.SaveToStream(optimized);
      }
    }
  } catch (const EGraphicError&) {
  }
  return 0;
}
