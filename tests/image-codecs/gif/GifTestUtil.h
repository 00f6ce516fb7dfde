#pragma once
// Hand-built GIF streams for the tests: a byte builder, a code packer that keeps the decoder's
// code widths, and a collector of the image's warnings.
#include <cstdint>
#include <string>
#include <vector>

#include "image-codecs/gif/GIFImage.h"

namespace qx::gif::test {

struct Bytes {
  std::vector<uint8_t> v;
  Bytes& u8(int b) {
    v.push_back(uint8_t(b));
    return *this;
  }
  Bytes& u16(int w) { return u8(w & 0xFF).u8((w >> 8) & 0xFF); }
  Bytes& str(const std::string& s) {
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& add(const std::vector<uint8_t>& b) {
    v.insert(v.end(), b.begin(), b.end());
    return *this;
  }
  // "GIF89a", the screen descriptor and a grey ramp of 2 shl sizeCode colours when wanted.
  Bytes& screen(int w, int h, int sizeCode = 1, bool global = true, const char* version = "GIF89a");
  // Image descriptor with an optional local table (grey ramp) of 2 shl sizeCode colours.
  Bytes& image(int left, int top, int w, int h, bool interlaced = false, int localSizeCode = -1);
  Bytes& gce(int disposal, int delay, int transparent = -1);
};

// Codes packed as a decoder reads them, widths following its table; clear codes reset the
// widths. The result starts with the code size byte and ends with the terminator.
std::vector<uint8_t> PackCodes(int minCodeSize, const std::vector<int>& codes, int blockSize = 255,
                               bool terminator = true);
// Each pixel as a literal code, a clear code whenever the codes would widen, an end code last.
std::vector<uint8_t> PackLiterals(int minCodeSize, const std::vector<uint8_t>& pixels,
                                  int blockSize = 255);

struct WarningLog {
  std::vector<std::string> list;
  void Attach(TGIFImage& image) {
    image.OnCodecWarning = [this](const void*, int, const std::string& m) { list.push_back(m); };
  }
  bool Has(const std::string& m) const;
};

// Loads bytes into the image; the error text, or "" when it loaded.
std::string Load(TGIFImage& image, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Save(TGIFImage& image);

}  // namespace qx::gif::test
