// Making an image smaller without changing what it shows, frame by frame.
#include <algorithm>
#include <numeric>

#include "image-codecs/gif/GIFImage.h"

namespace qx::gif {

// --- colour tables ------------------------------------------------------------------------

bool TGIFColorMap::OptimizeFor(const std::vector<TGIFSubImage*>& frames, uint8_t* backgroundIndex) {
  // Reorders the table so the most used indices come first and drops unused entries from its end.
  // Every pixel, the transparent index and the background index are rewritten to match. Example:
  // entries used 5, 0, 9 and 5 times take the order 2, 0, 3, 1, and the count drops to 3. The
  // return is false whenever the table is left untouched.
  if (count_ < 2) return false;
  std::vector<uint64_t> uses(256, 0);
  for (const TGIFSubImage* f : frames) {
    const uint8_t* p = f->Data();
    for (size_t i = 0, n = f->DataSize(); i < n; ++i) ++uses[p[i]];
    // The transparent index stays in the table even when no pixel uses it: a frame drawn over
    // still needs it to mean "see through".
    if (f->Transparent() && f->GraphicControlExtension())
      ++uses[f->GraphicControlExtension()->TransparentColorIndex()];
  }
  for (int i = count_; i < 256; ++i)
    if (uses[size_t(i)]) return false;  // pixels outside the table: leave it as it is
  // The background index counts as used, so it is never dropped.
  if (backgroundIndex && *backgroundIndex < count_) ++uses[*backgroundIndex];
  // This is set before the early return below, so a table already in order is also marked sorted.
  sortedByUse_ = true;
  std::vector<int> order(static_cast<size_t>(count_));
  std::iota(order.begin(), order.end(), 0);
  // The sort is stable, so equally used indices keep their relative order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return uses[size_t(a)] > uses[size_t(b)]; });
  bool moved = false;
  for (int i = 0; i < count_; ++i) moved |= order[size_t(i)] != i;
  int used = count_;
  while (used > 0 && uses[size_t(order[size_t(used - 1)])] == 0) --used;
  if (!moved && used == count_) return true;
  uint8_t map[256];
  // Indices at or above count_ map to themselves; the check above found no pixel using them.
  for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
  for (int i = 0; i < count_; ++i) map[order[size_t(i)]] = uint8_t(i);
  for (TGIFSubImage* f : frames) {
    uint8_t* p = f->Data();
    for (size_t i = 0, n = f->DataSize(); i < n; ++i) p[i] = map[p[i]];
    if (f->Transparent() && f->GraphicControlExtension()) {
      TGIFGraphicControlExtension* g = f->GraphicControlExtension();
      g->SetTransparentColorIndexUnchecked(map[g->TransparentColorIndex()]);
    }
    // The pixel indices changed, so any bitmap built from them is stale.
    f->FreeBitmap();
  }
  if (backgroundIndex && *backgroundIndex < count_) *backgroundIndex = map[*backgroundIndex];
  // Positions past count_ become black, and count_ then leaves out the trailing unused entries.
  std::vector<TGIFColor> colors(data_.size(), TGIFColor{0, 0, 0});
  for (int i = 0; i < count_; ++i) colors[size_t(i)] = data_[size_t(order[size_t(i)])];
  data_ = std::move(colors);
  count_ = used;
  Changed();
  return true;
}

bool TGIFGlobalColorMap::Optimize() {
  if (!image_ || image_->Empty()) return false;
  std::vector<TGIFSubImage*> frames;
  for (int i = 0; i < image_->Images().Count(); ++i) {
    TGIFSubImage* f = image_->Images()[i];
    // Only frames drawn with this table are included, not frames that have their own local table.
    if (&f->ColorMapInUse() == this) frames.push_back(f);
  }
  return OptimizeFor(frames, &image_->Header().BackgroundColorIndex);
}

bool TGIFLocalColorMap::Optimize() {
  return frame_ && OptimizeFor({frame_}, nullptr);
}

// --- frames -------------------------------------------------------------------------------

int TGIFSubImage::EffectiveDelay() const {
  const int d = graphicControlExtension_ ? graphicControlExtension_->Delay() : 0;
  return d == 0 ? 10 : d;
}

bool TGIFSubImage::HasLoopExtension() const {
  for (int i = 0; i < extensions_->Count(); ++i)
    if (dynamic_cast<const TGIFAppExtNSLoop*>((*extensions_)[i])) return true;
  return false;
}

TGIFGraphicControlExtension& TGIFSubImage::EnsureGraphicControl() {
  if (!graphicControlExtension_)
    extensions_->Add(std::make_unique<TGIFGraphicControlExtension>(this));
  return *graphicControlExtension_;
}

// Pixels that show the same colour the previous frame leaves on screen become transparent, which
// helps the frame compress. The merge is skipped when the previous frame clears or restores its
// area afterwards. Pixels the previous frame leaves see-through are also skipped, because what
// lies under them is not known here.
void TGIFSubImage::Merge(const TGIFSubImage& previous) {
  if (Empty() || previous.Empty() || previous.Disposal() >= 2) return;
  const int x0 = std::max(Left(), previous.Left()),
            x1 = std::min(Left() + Width(), previous.Left() + previous.Width());
  const int y0 = std::max(Top(), previous.Top()),
            y1 = std::min(Top() + Height(), previous.Top() + previous.Height());
  if (x0 >= x1 || y0 >= y1) return;
  TGIFColorMap& table = ColorMapInUse();
  const TGIFColorMap& otherTable = previous.ColorMapInUse();
  const bool wasTransparent = transparent_ && graphicControlExtension_;
  int index = wasTransparent ? graphicControlExtension_->TransparentColorIndex() : -1;
  // Without a transparent index one must be added, and that needs a table that is neither empty
  // nor full.
  if (!wasTransparent && (table.Count() == 0 || table.Count() >= 256)) return;
  const int prevTransparent = previous.Transparent() && previous.GraphicControlExtension()
                                  ? previous.GraphicControlExtension()->TransparentColorIndex()
                                  : -1;
  // An index no pixel of this frame uses, found when first needed.
  auto takeIndex = [&]() {
    // A frame with no local table draws with the shared table. There, another frame's transparent
    // index may be unused by this frame's pixels and can be reused.
    if (colorMap_->Count() == 0 && image_) {
      std::vector<bool> used(256, false);
      for (uint8_t p : data_) used[p] = true;
      for (int i = 0; i < image_->Images().Count(); ++i) {
        const TGIFSubImage* f = image_->Images()[i];
        if (f != this && f->Transparent() && f->GraphicControlExtension() &&
            &f->ColorMapInUse() == &table) {
          const int t = f->GraphicControlExtension()->TransparentColorIndex();
          if (t < table.Count() && !used[size_t(t)]) return t;
        }
      }
    }
    // Otherwise a new entry is added and its returned index is taken.
    return table.Add(0);
  };
  const bool sameTable = &table == &otherTable;
  bool changed = false;
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = data_.data() + size_t(y - Top()) * size_t(Width());
    const uint8_t* prow = previous.Data() + size_t(y - previous.Top()) * size_t(previous.Width());
    for (int x = x0; x < x1; ++x) {
      uint8_t& p = row[x - Left()];
      const uint8_t q = prow[x - previous.Left()];
      if (p == index || q == prevTransparent) continue;
      // With one table, equal indices mean equal colours. Across two tables, the colours
      // themselves are compared.
      const bool same = sameTable ? p == q
                                  : p < table.Count() && q < otherTable.Count() &&
                                        table.Data()[p] == otherTable.Data()[q];
      if (!same) continue;
      if (index < 0) index = takeIndex();
      p = uint8_t(index);
      changed = true;
    }
  }
  // Transparency is switched on only if some pixel was actually replaced.
  if (!wasTransparent && index >= 0) {
    TGIFGraphicControlExtension& g = EnsureGraphicControl();
    g.SetTransparent(true);
    g.SetTransparentColorIndex(index);
  }
  if (changed || index >= 0) FreeBitmap();
}

void TGIFSubImage::Crop() {
  if (Empty() || !transparent_ || !graphicControlExtension_) return;
  const uint8_t t = graphicControlExtension_->TransparentColorIndex();
  // The bounds start inverted so the first opaque pixel sets them. If x1 is still -1 afterwards,
  // no pixel is opaque.
  int x0 = Width(), x1 = -1, y0 = Height(), y1 = -1;
  for (int y = 0; y < Height(); ++y) {
    const uint8_t* row = data_.data() + size_t(y) * size_t(Width());
    for (int x = 0; x < Width(); ++x)
      if (row[x] != t) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) {
    data_.clear();
    descriptor_.Width = descriptor_.Height = 0;
    FreeBitmap();
    return;
  }
  // Example: opaque pixels only at x 2..4 of row 3 give a 3 by 1 frame, moved 2 right and 3 down.
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  if (w == Width() && h == Height()) return;
  std::vector<uint8_t> cropped(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(data_.data() + size_t(y + y0) * size_t(Width()) + size_t(x0), size_t(w),
                cropped.data() + size_t(y) * size_t(w));
  data_ = std::move(cropped);
  descriptor_.Left = uint16_t(descriptor_.Left + x0);
  descriptor_.Top = uint16_t(descriptor_.Top + y0);
  descriptor_.Width = uint16_t(w);
  descriptor_.Height = uint16_t(h);
  FreeBitmap();
}

// --- the image ----------------------------------------------------------------------------

namespace {

bool Contains(const TGIFSubImage& outer, const TGIFSubImage& inner) {
  return inner.Left() >= outer.Left() && inner.Top() >= outer.Top() &&
         inner.Left() + inner.Width() <= outer.Left() + outer.Width() &&
         inner.Top() + inner.Height() <= outer.Top() + outer.Height();
}

}  // namespace

void TGIFImage::OptimizeFrames(uint8_t options, int reductionMethod, int /*ditherMode*/,
                               int /*reductionBits*/) {
  if (Empty()) return;
  TGIFImageList& frames = *frames_;
  // No frame makes more than six step calls across all passes.
  const int total = std::max(1, frames.Count() * 6);
  int done = 0;
  auto step = [&] {
    Progress(this, psRunning, std::min(100, ++done * 100 / total), false, "Optimizing...");
  };
  Progress(this, psStarting, 0, false, "Optimizing...");
  try {
    if (options & ooColorMap) {
      if (GlobalColorMap().Count() > 0) GlobalColorMap().Optimize();
      for (int i = 0; i < frames.Count(); ++i) {
        if (frames[i]->ColorMap().Count() > 0) frames[i]->ColorMap().Optimize();
        step();
      }
    }
    if (options & ooCleanup) {
      for (int i = 0; i < frames.Count(); ++i) {
        TGIFSubImage* f = frames[i];
        if (f->Transparent() && f->GraphicControlExtension()) {
          const uint8_t t = f->GraphicControlExtension()->TransparentColorIndex();
          if (std::find(f->Data(), f->Data() + f->DataSize(), t) == f->Data() + f->DataSize())
            f->GraphicControlExtension()->SetTransparent(false);
        }
        step();
      }
      // Restoring is invisible only when the next frame covers this one completely with
      // opaque pixels, and does not itself go back to the state this frame left.
      for (int i = 0; i + 1 < frames.Count(); ++i) {
        TGIFSubImage *f = frames[i], *next = frames[i + 1];
        if (f->Disposal() >= 2 && !f->Transparent() && !next->Empty() && !next->Transparent() &&
            next->Disposal() != 3 && Contains(*next, *f))
          f->GraphicControlExtension()->SetDisposal(0);
      }
    }
    if (options & ooMerge) {
      // Frames are processed backwards so each one is compared with its neighbour before that
      // neighbour is merged. Going forwards, pixels already made transparent would be skipped as
      // see-through.
      for (int i = frames.Count() - 1; i >= 1; --i) {
        int p = i - 1;
        while (p > 0 && frames[p]->Disposal() == 3) --p;
        frames[i]->Merge(*frames[p]);
        step();
      }
    }
    if (options & ooCrop) {
      // Going backwards means deleting frame i leaves the frames still to be visited where they
      // are.
      for (int i = frames.Count() - 1; i >= 0; --i) {
        TGIFSubImage* f = frames[i];
        // A frame that clears its area afterwards clears all of it: it keeps its size.
        if (f->Empty() || !f->Transparent() || f->Disposal() == 2) continue;
        const int delay = f->EffectiveDelay();
        TGIFSubImage* before = i > 0 ? frames[i - 1] : nullptr;
        const bool removable =
            before && !f->HasLoopExtension() && before->Disposal() < 2 && !before->Empty();
        // These copies from before Crop are needed if an empty result must shrink to one pixel.
        std::vector<uint8_t> keep(f->Data(), f->Data() + f->DataSize());
        const TImageDescriptor bounds = f->ImageDescriptor();
        f->Crop();
        step();
        if (!f->Empty()) continue;
        if (removable) {
          // The frame showed nothing new: the one before stays up for its time as well.
          TGIFGraphicControlExtension& g = before->EnsureGraphicControl();
          g.SetDelay(uint16_t(std::min(65535, before->EffectiveDelay() + delay)));
          frames.Delete(i);
        } else {
          // Kept for its delay, its loop or its place: one see-through pixel holds it.
          f->SetBounds(bounds.Left, bounds.Top, 1, 1);
          // Every pixel was transparent, so the first one holds the transparent index.
          f->Data()[0] = keep[0];
        }
      }
    }
    if (options & ooCleanup) {
      const bool single = frames.Count() == 1;
      for (int i = frames.Count() - 1; i >= 0; --i) {
        TGIFSubImage* f = frames[i];
        TGIFExtensionList& exts = f->Extensions();
        for (int e = exts.Count() - 1; e >= 0; --e) {
          const TGIFExtension* x = exts[e];
          const bool loop = dynamic_cast<const TGIFAppExtNSLoop*>(x) != nullptr;
          // The loop extension stays only on the first frame of a multi-frame image.
          if (dynamic_cast<const TGIFCommentExtension*>(x) ||
              dynamic_cast<const TGIFTextExtension*>(x) ||
              dynamic_cast<const TGIFUnknownAppExtension*>(x) || (loop && (i != 0 || single)))
            exts.Delete(e);
        }
        if (TGIFGraphicControlExtension* g = f->GraphicControlExtension()) {
          // A graphic control block with no delay, transparency, input wait or lasting disposal
          // changes nothing, so it is removed. For a single frame, delay and disposal do not
          // matter.
          if ((g->Delay() == 0 || single) && !f->Transparent() && !g->UserInput() &&
              (g->Disposal() < 2 || single))
            exts.Delete(exts.IndexOf(g));
        }
        if (f->Empty() && exts.Count() == 0) frames.Delete(i);
        step();
      }
    } else if ((options & ooReduceColors) && reductionMethod == 9) {
      throw GIFException("Invalid reduction method");
    }
  } catch (...) {
    // Listeners see progress end even when a step throws; the exception then propagates.
    Progress(this, psEnding, 0, false, "Optimizing...");
    throw;
  }
  Changed();
  Progress(this, psEnding, 100, false, "Optimizing...");
}

void TGIFImage::WriteData(TStream& stream) {
  if (GIFSettings().OptimizeOnSave)
    OptimizeFrames(ooCrop | ooMerge | ooCleanup | ooColorMap | ooReduceColors, 0, 0, 8);
  SaveToStream(stream);
}

}  // namespace qx::gif
