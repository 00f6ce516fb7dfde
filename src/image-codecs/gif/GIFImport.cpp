// Frames made from other graphics: paletted bitmaps keep their palette and indices, true
// colour bitmaps are reduced to at most 256 colours.
#include <array>

#include "image-codecs/gif/GIFColorReduction.h"
#include "image-codecs/gif/GIFImage.h"

namespace qx::gif {

// Non-bitmap graphics are first drawn onto a 24-bit bitmap of their size. The rows below are
// written at offset y*w into data_, so data_ must hold w*h bytes once SetBounds has run.
void TGIFSubImage::Assign(const TGraphic& source) {
  Clear();
  if (source.Empty()) return;
  const TBitmap* bitmap = dynamic_cast<const TBitmap*>(&source);
  TBitmap drawn;
  if (!bitmap) {
    drawn.Allocate(source.Width(), source.Height(), pf24bit);
    source.Draw(drawn, TRect{0, 0, source.Width(), source.Height()});
    bitmap = &drawn;
  }
  std::unique_ptr<TBitmap> reduced;
  const int sourceBits = bitmap->BitsPerPixel();
  // Only non-paletted bitmaps are reduced, and only for a frame that has an image with a nonzero
  // method. Otherwise a true-colour source takes the per-pixel path and its table grows by
  // AddIfMissing.
  if (sourceBits != 1 && sourceBits != 4 && sourceBits != 8 && image_ &&
      image_->ReductionMethod != 0) {
    reduced = ReduceBitmapColors(*bitmap, image_->ReductionMethod, image_->DitherKind,
                                 image_->ReductionColorBits, nullptr);
    if (reduced->Empty()) return;  // an unknown method or dither mode reduces to nothing
    bitmap = reduced.get();
  }
  const int w = bitmap->Width(), h = bitmap->Height();
  SetBounds(0, 0, w, h);
  // Every psStarting is matched by a psEnding, even when conversion throws.
  if (image_) image_->Progress(this, psStarting, 0, false, "Converting...");
  try {
    const int bits = bitmap->BitsPerPixel();
    if (bits == 1 || bits == 4 || bits == 8) {
      const auto& palette = bitmap->Palette();
      // At most 256 palette entries are copied.
      for (size_t i = 0; i < palette.size() && i < 256; ++i) colorMap_->Add(palette[i].ToColor());
      for (int y = 0; y < h; ++y) {
        // Progress is reported every 32 rows, e.g. h=200 at y=64 gives 32 percent.
        if (y % 32 == 0 && image_)
          image_->Progress(this, psRunning, y * 100 / h, false, "Converting...");
        // At 4 bits, even x reads the high nibble of byte x>>1, so x=3 is the low nibble of byte
        // 1. At 1 bit, x=10 is bit 5 of byte 1.
        const uint8_t* in = bitmap->ScanLine(y);
        uint8_t* out = data_.data() + size_t(y) * size_t(w);
        // Packed rows stop at the width: the padding of the last byte is no pixel.
        for (int x = 0; x < w; ++x)
          out[x] = bits == 8   ? in[x]
                   : bits == 4 ? uint8_t((in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F)
                               : uint8_t((in[x >> 3] >> (7 - (x & 7))) & 1);
      }
    } else {
      // The last few colours seen, most recent first; most pictures repeat a colour nearby.
      struct Slot {
        TColor color;
        int index;
      };
      std::array<Slot, 8> ring;
      // An index of -1 marks an unused slot, so an unused slot never matches even when its colour
      // is 0.
      ring.fill(Slot{0, -1});
      int last = 0;
      for (int y = 0; y < h; ++y) {
        if (y % 32 == 0 && image_)
          image_->Progress(this, psRunning, y * 100 / h, false, "Converting...");
        uint8_t* out = data_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
          const TColor c = bitmap->Pixel(x, y);
          int index = -1;
          // Walks back from the newest slot, wrapping: last=2, k=3 reads slot 7.
          for (int k = 0; k < 8 && index < 0; ++k) {
            const Slot& s = ring[size_t((last - k + 8) % 8)];
            if (s.index >= 0 && s.color == c) index = s.index;
          }
          if (index < 0) {
            index = colorMap_->AddIfMissing(c);
            // A miss takes the next slot, overwriting the oldest entry.
            last = (last + 1) % 8;
            ring[size_t(last)] = Slot{c, index};
          }
          out[x] = uint8_t(index);
        }
      }
    }
  } catch (...) {
    if (image_) image_->Progress(this, psEnding, 0, false, "Converting...");
    throw;
  }
  if (image_) image_->Progress(this, psEnding, 100, false, "Converting...");
}

// Needs at least one flag byte per pixel.
void TGIFSubImage::ApplyTransparency(const std::vector<uint8_t>& transparent) {
  if (Empty() || transparent.size() < data_.size()) return;
  colorMap_->Optimize();
  // The table must keep room for one more entry.
  if (colorMap_->Count() == 0 || colorMap_->Count() >= 256) return;
  const int index = colorMap_->Add(clBlack);
  bool marked = false;
  for (size_t i = 0; i < data_.size(); ++i)
    if (transparent[i]) {
      data_[i] = uint8_t(index);
      marked = true;
    }
  if (!marked) {
    // If no pixel was marked, the black entry is removed again so the table is left as it was.
    colorMap_->Delete(index);
    return;
  }
  TGIFGraphicControlExtension& g = EnsureGraphicControl();
  g.SetTransparent(true);
  g.SetTransparentColorIndex(index);
  // The cached bitmap shows the old indices.
  FreeBitmap();
}

int TGIFImage::Add(const TGraphic& graphic) {
  // The frame is made for this image, so Assign uses this image's reduction settings and progress
  // events.
  auto frame = std::make_unique<TGIFSubImage>(this);
  frame->Assign(graphic);
  return Add(std::move(frame));
}

}  // namespace qx::gif
