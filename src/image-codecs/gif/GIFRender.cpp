// Frames as bitmaps: the 8-bit frame bitmap with its transparency mask, drawing a frame into
// a rectangle of a canvas, and the first frame at the logical screen's size.
#include <algorithm>
#include <cstring>
#include <thread>

#include "image-codecs/gif/GIFColorReduction.h"
#include "image-codecs/gif/GIFImage.h"
#include "image-codecs/gif/GIFPainter.h"

namespace qx::gif {
namespace {

// a x b / c rounded half away from zero, in 64 bits.
int MulDiv(int64_t a, int64_t b, int64_t c) {
  // A zero divisor gives 0. Otherwise the magnitude is rounded and then the sign is reapplied:
  // (7,1,2) gives (7+1)/2 = 4, and (-7,1,2) gives -4.
  if (c == 0) return 0;
  int64_t n = a * b;
  const bool negative = (n < 0) != (c < 0);
  n = n < 0 ? -n : n;
  const int64_t d = c < 0 ? -c : c;
  const int64_t q = (n + d / 2) / d;
  return int(negative ? -q : q);
}

// Clears the flag again however the draw ends.
struct TReentryGuard {
  bool& flag;
  // Draw checks this flag on entry, so a nested Draw during painting or events returns at once.
  explicit TReentryGuard(bool& f) : flag(f) { flag = true; }
  ~TReentryGuard() { flag = false; }
};

}  // namespace

// The result always has 256 entries. Entries past the colour map's count stay zero (black), and
// with dithering the Netscape cube replaces the frame's own map.
std::vector<TRGBQuad> TGIFSubImage::GetPalette() const {
  std::vector<TRGBQuad> palette(256);
  if (image_ && image_->DoDither()) {
    const std::vector<TRGBQuad> cube = NetscapePalette();
    std::copy(cube.begin(), cube.end(), palette.begin());
    return palette;
  }
  const TGIFColorMap& map = ColorMapInUse();
  for (int i = 0; i < map.Count(); ++i) {
    const TGIFColor c = map.Data()[i];
    palette[size_t(i)] = TRGBQuad{c.Blue, c.Green, c.Red, 0};
  }
  return palette;
}

// Both the cached bitmap and the mask are dropped. Marking the mask stale makes the next
// RenderBitmap rebuild it for a transparent frame.
void TGIFSubImage::FreeBitmap() const {
  bitmap_.reset();
  mask_.reset();
  maskStale_ = true;
  if (image_) image_->Changed();
}

const TBitmap* TGIFSubImage::RenderBitmap() const {
  // Painter threads build frames too.
  std::unique_lock<std::recursive_mutex> hold;
  // The lock is recursive, so callers that already hold the image's lock can render.
  if (image_) hold = std::unique_lock<std::recursive_mutex>(image_->Lock());
  // A cached bitmap is returned as is; an empty frame with nothing cached returns null.
  if (bitmap_ || Empty()) return bitmap_.get();
  if (image_) image_->Progress(this, psStarting, 0, false, "Rendering...");
  try {
    const int w = Width(), h = Height();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Allocate(w, h, pf8bit);
    bitmap->SetPalette(GetPalette());
    // The mask is built only when marked stale and the frame is transparent; otherwise mask_ is
    // left as it was.
    const bool maskWanted = maskStale_ && transparent_;
    maskStale_ = false;
    // Without a graphic control extension, index 0 is used as the transparent index.
    const uint8_t transparentIndex =
        graphicControlExtension_ ? graphicControlExtension_->TransparentColorIndex() : 0;
    std::unique_ptr<TBitmap> mask;
    bool maskUsed = false;
    if (maskWanted) {
      mask = std::make_unique<TBitmap>();
      mask->Allocate(w, h, pf1bit);
      // Mask bits start at zero (opaque); a set bit, drawn white, marks a transparent pixel.
      mask->SetPalette({TRGBQuad{0, 0, 0, 0}, TRGBQuad{255, 255, 255, 0}});
    }
    const bool dither = image_ && image_->DoDither();
    TNetscapeColorLookup cube;
    std::unique_ptr<TDitherEngine> ditherer = dither ? CreateDitherer(1, w, cube) : nullptr;
    const TGIFColorMap& table = ColorMapInUse();
    uint8_t fill = 0;
    // fill is prefilled into dithered rows, so masked pixels hold a value derived from the
    // transparent colour. White gives 1+180+30+5 = 216 and black gives 1; the sum is capped at
    // 255.
    if (dither && mask && table.Count() > 0) {
      const TColor c =
          transparentIndex < table.Count() ? ColorOf(table.Data()[transparentIndex]) : clBlack;
      fill = uint8_t(std::min(255, 1 + (36 * ColorRed(c) + 25) / 51 +
                                       (6 * ColorGreen(c) + 25) / 51 + ColorBlue(c) / 51));
    }
    for (int y = 0; y < h; ++y) {
      // Progress is reported every 32 rows; with h = 200, row 64 reports 32 percent.
      if (y % 32 == 0 && image_)
        image_->Progress(this, psRunning, y * 100 / h, false, "Rendering...");
      // data_ holds one palette index per pixel, row after row, w bytes per row.
      const uint8_t* row = data_.data() + size_t(y) * size_t(w);
      uint8_t* out = bitmap->ScanLine(y);
      uint8_t* bits = mask ? mask->ScanLine(y) : nullptr;
      if (!ditherer) {
        std::memcpy(out, row, size_t(w));
        if (bits)
          for (int x = 0; x < w; ++x)
            if (row[x] == transparentIndex) {
              // Bits are MSB-first: x = 10 sets 0x20 in byte 1.
              bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
              maskUsed = true;
            }
        continue;
      }
      // Dithered into the cube, walking the row in the ditherer's direction; transparent
      // pixels spread no error.
      if (bits) std::memset(out, fill, size_t(w));
      uint8_t r, g, b;
      // n counts the w pixels, while x starts at the ditherer's column and moves by its direction.
      for (int n = 0, x = ditherer->Column(); n < w; ++n, x += ditherer->Direction()) {
        if (bits && row[x] == transparentIndex) {
          bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
          maskUsed = true;
          // Skip keeps the ditherer in step without spreading error from a transparent pixel.
          ditherer->Skip();
          continue;
        }
        // An index beyond the colour map is treated as black.
        const TColor c = row[x] < table.Count() ? ColorOf(table.Data()[row[x]]) : clBlack;
        out[x] = uint8_t(ditherer->Dither(ColorRed(c), ColorGreen(c), ColorBlue(c), r, g, b));
      }
      ditherer->NextLine();
    }
    // If no pixel had the transparent index, the new mask is discarded.
    if (maskUsed) mask_ = std::move(mask);
    bitmap_ = std::move(bitmap);
  } catch (...) {
    // The progress sequence is closed before rethrowing; bitmap_ stays null, so the next call
    // tries again.
    if (image_) image_->Progress(this, psEnding, 0, false, "Rendering...");
    throw;
  }
  if (image_) image_->Progress(this, psEnding, 100, false, "Rendering...");
  return bitmap_.get();
}

// A stale mask forces a fresh render of both bitmaps; the result says whether any pixel is
// transparent.
bool TGIFSubImage::MaskReady() const {
  if (maskStale_ && transparent_) {
    bitmap_.reset();
    mask_.reset();
    RenderBitmap();
  }
  return mask_ != nullptr;
}

void TGIFSubImage::DrawFrame(TBitmap& canvas, const TRect& rect, bool tile,
                             bool transparent) const {
  const TBitmap* bitmap = RenderBitmap();
  if (!bitmap) return;
  // The logical screen's size is used, or the frame's right and bottom edges when the image gives
  // none.
  const int sw = image_ && image_->Width() > 0 ? image_->Width() : Left() + Width();
  const int sh = image_ && image_->Height() > 0 ? image_->Height() : Top() + Height();
  const bool masked = transparent && transparent_ && MaskReady();
  const TBitmap* mask = mask_.get();
  const bool trueColour = canvas.PixelFormat() == pf24bit || canvas.PixelFormat() == pf32bit;
  auto drawAt = [&](const TRect& target) {
    // The fast path runs only on 24- or 32-bit canvases at the frame's exact size. It is clipped
    // to the canvas, skips masked pixels, and leaves a 32-bit pixel's fourth byte untouched.
    if (trueColour && target.Width() == Width() && target.Height() == Height()) {
      // One to one: the frame's colours go straight into the canvas rows.
      const std::vector<TRGBQuad>& palette = bitmap->Palette();
      const size_t bytes = canvas.PixelFormat() == pf32bit ? 4 : 3;
      const int x0 = std::max(0, target.Left), x1 = std::min(canvas.Width(), target.Right);
      for (int y = std::max(0, target.Top); y < std::min(canvas.Height(), target.Bottom); ++y) {
        const int fy = y - target.Top;
        const uint8_t* row = bitmap->ScanLine(fy);
        const uint8_t* maskRow = masked ? mask->ScanLine(fy) : nullptr;
        uint8_t* out = canvas.ScanLine(y);
        for (int x = x0; x < x1; ++x) {
          const int fx = x - target.Left;
          if (maskRow && (maskRow[fx >> 3] & (0x80 >> (fx & 7)))) continue;
          const TRGBQuad& q = palette[row[fx]];
          uint8_t* d = out + size_t(x) * bytes;
          d[0] = q.Blue;
          d[1] = q.Green;
          d[2] = q.Red;
        }
      }
      return;
    }
    if (masked) {
      // Masked pixels get alpha 0 and the rest 255.
      draw::Blend(canvas, target, *bitmap, [mask](int x, int y) -> uint8_t {
        return (mask->ScanLine(y)[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
      });
    } else {
      draw::Copy(canvas, target, *bitmap);
    }
  };
  if (!tile) {
    const int rw = rect.Width(), rh = rect.Height();
    // The frame's place is scaled from screen to rectangle: with screen width 100, rect width 200,
    // Left 10 and Width 30, it spans rect.Left+20 to rect.Left+80.
    drawAt(TRect{rect.Left + MulDiv(Left(), rw, sw), rect.Top + MulDiv(Top(), rh, sh),
                 rect.Left + MulDiv(Left() + Width(), rw, sw),
                 rect.Top + MulDiv(Top() + Height(), rh, sh)});
    return;
  }
  // Copies of the frame's own size, one per screen-sized tile; a step below one pixel would
  // never reach the rectangle's edge.
  if (sw < 1 || sh < 1) return;
  // 64-bit counters keep the last step past the rectangle from overflowing.
  for (int64_t x = int64_t(rect.Left) + Left(); x < rect.Right; x += sw)
    for (int64_t y = int64_t(rect.Top) + Top(); y < rect.Bottom; y += sh)
      drawAt(TRect{int32_t(x), int32_t(y), int32_t(x + Width()), int32_t(y + Height())});
}

std::vector<TRGBQuad> TGIFImage::GetPalette() const {
  // With a global map, or with no frames, the palette comes from the global map and may be empty;
  // otherwise it comes from the first frame.
  if (GlobalColorMap().Count() > 0 || frames_->Count() == 0) {
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < GlobalColorMap().Count(); ++i) {
      const TGIFColor c = GlobalColorMap().Data()[i];
      palette.push_back(TRGBQuad{c.Blue, c.Green, c.Red, 0});
    }
    return palette;
  }
  return (*frames_)[0]->GetPalette();
}

const TBitmap* TGIFImage::GetFirstFrameBitmap() const {
  if (Empty()) return nullptr;
  // The first-frame bitmap is cached until something resets bitmap_.
  if (bitmap_) return bitmap_.get();
  const TGIFSubImage* first = (*frames_)[0];
  // The product is taken in 64 bits and checked before anything is allocated.
  if (uint64_t(Width()) * uint64_t(Height()) > MaxFramePixels)
    throw GIFException(msg::BadDimensions);
  auto bitmap = std::make_unique<TBitmap>();
  // A first frame at full screen size is copied as its 8-bit paletted bitmap; otherwise it is
  // drawn onto a 24-bit one.
  if (!first->Empty() && first->Width() == Width() && first->Height() == Height()) {
    *bitmap = *first->RenderBitmap();
  } else {
    // Drawing needs a true-colour canvas; what the frame leaves uncovered stays black, as in
    // any new bitmap.
    bitmap->Allocate(Width(), Height(), pf24bit);
    first->DrawFrame(*bitmap, TRect{0, 0, Width(), Height()}, false, false);
  }
  bitmap_ = std::move(bitmap);
  return bitmap_.get();
}

void TGIFImage::AssignTo(TGraphic& dest) const {
  // Only bitmap targets get the first frame; other graphics go to the base class.
  if (auto* bitmap = dynamic_cast<TBitmap*>(&dest)) {
    if (const TBitmap* first = GetFirstFrameBitmap()) bitmap->Assign(first);
    return;
  }
  TGraphic::AssignTo(dest);
}

void TGIFImage::Assign(const TGraphic* source) {
  if (source == this) return;
  if (!source) {
    Clear();
    return;
  }
  if (auto* gif = dynamic_cast<const TGIFImage*>(source)) {
    Assign(*gif);
    return;
  }
  // Any other graphic replaces the contents as a single added frame.
  Clear();
  Add(*source);
}

void TGIFImage::SaveToClipboardFormat(TBitmap& bitmap) const {
  if (const TBitmap* first = GetFirstFrameBitmap()) bitmap.Assign(first);
}

void TGIFImage::Draw(TBitmap& canvas, const TRect& rect) const {
  if (drawing_ || Empty()) return;
  TReentryGuard guard(drawing_);
  const bool tile = (PaintOptions & goTile) != 0;
  // A single frame, or goAnimate off, is drawn once with no painter.
  if (frames_->Count() == 1 || !(PaintOptions & goAnimate)) {
    (*frames_)[0]->DrawFrame(canvas, rect, tile, (PaintOptions & goTransparent) != 0);
    return;
  }
  // With goDirectDraw the painter paints straight onto the caller's canvas; otherwise it paints
  // into animation_.
  const bool direct = (PaintOptions & goDirectDraw) != 0;
  auto showAnimation = [&] {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!animation_) return;
    if (!tile) {
      draw::Copy(canvas, rect, *animation_);
      return;
    }
    // The Width and Height tests stop an endless loop on a zero-sized image.
    for (int64_t x = rect.Left; x < rect.Right && Width() > 0; x += Width())
      for (int64_t y = rect.Top; y < rect.Bottom && Height() > 0; y += Height())
        draw::Copy(canvas,
                   TRect{int32_t(x), int32_t(y), int32_t(x + Width()), int32_t(y + Height())},
                   *animation_);
  };
  {
    std::lock_guard<std::mutex> hold(paintersLock_);
    // Already playing: show what the painter has painted so far.
    if (!direct && animation_ && !painters_.empty()) {
      showAnimation();
      return;
    }
    // A live painter already serving this canvas and rectangle leaves nothing to do.
    for (const auto& p : painters_)
      if (p->CanvasBitmap() == &canvas && p->Rect().Left == rect.Left &&
          p->Rect().Top == rect.Top && p->Rect().Right == rect.Right &&
          p->Rect().Bottom == rect.Bottom && !p->Terminated())
        return;
  }
  // Any other painters are stopped before a new one starts.
  StopPainters();
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  TBitmap* target = &canvas;
  TRect area = rect;
  if (!direct) {
    // The painters paint into the image's own bitmap, which lives as long as they do; the
    // target gets copies of it. It starts with what the target shows under the rectangle.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // The bitmap is at least 1x1, sampled nearest-neighbour from the canvas. With rect width 200
    // and bitmap width 100, x = 50 reads rect.Left+100.
    animation_ = std::make_unique<TBitmap>(std::max(1, Width()), std::max(1, Height()), pf24bit);
    for (int y = 0; y < animation_->Height(); ++y)
      for (int x = 0; x < animation_->Width(); ++x)
        animation_->SetPixel(x, y,
                             canvas.Pixel(rect.Left + x * rect.Width() / animation_->Width(),
                                          rect.Top + y * rect.Height() / animation_->Height()));
    target = animation_.get();
    area = TRect{0, 0, animation_->Width(), animation_->Height()};
  }
  auto painter =
      std::make_unique<TGIFPainter>(const_cast<TGIFImage&>(*this), PaintOptions, area, *target);
  painter->OnAnimationStart = OnAnimationStart;
  painter->OnBeforeFrame = OnBeforeFrame;
  painter->OnAfterFrame = OnAfterFrame;
  painter->OnLoopRestart = OnLoopRestart;
  painter->OnAnimationEnd = OnAnimationEnd;
  // The settings hook sees the painter before its priority is set.
  if (GIFSettings().PainterSetup) GIFSettings().PainterSetup(*painter);
  painter->SetPriority(ThreadPriority);
  TGIFPainter* p = painter.get();
  {
    std::lock_guard<std::mutex> hold(paintersLock_);
    // running_ lists every painter for StopPainters; painters_ owns only the asynchronous ones.
    running_.push_back(p);
  }
  if (p->Asynchronous()) {
    {
      std::lock_guard<std::mutex> hold(paintersLock_);
      painters_.push_back(std::move(painter));
    }
    p->Start();
    if (!direct) {
      // The painter may need this thread to paint its first frame.
      while (p->FramesPainted() == 0 && !p->Finished() && !p->Terminated()) {
        if (GIFSettings().ProcessMessages) GIFSettings().ProcessMessages();
        std::this_thread::yield();
      }
      showAnimation();
    }
    return;
  }
  // Played inline: its events may even free the image, which then must not be touched.
  const std::shared_ptr<bool> alive = alive_;
  p->Start();
  if (!*alive) return;
  {
    std::lock_guard<std::mutex> hold(paintersLock_);
    // The inline painter is destroyed on return, so it is taken off running_ first.
    running_.erase(std::remove(running_.begin(), running_.end(), p), running_.end());
  }
  if (!direct) showAnimation();
}

void TGIFImage::StopPainters() const {
  std::vector<std::unique_ptr<TGIFPainter>> stopping;
  {
    std::lock_guard<std::mutex> hold(paintersLock_);
    // Every painter is told to stop before any is joined. If the image is going away, they are
    // also detached so none of them touches it again.
    for (TGIFPainter* p : running_) p->Stop();
    if (!*alive_)
      for (TGIFPainter* p : running_) p->Detach();
    running_.clear();
    stopping = std::move(painters_);
    painters_.clear();
  }
  // Joined outside the list lock: a painter may be waiting for it to synchronise.
  stopping.clear();
}

}  // namespace qx::gif
