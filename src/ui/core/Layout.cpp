/*
 * Lays out child rectangles using arithmetic only. ArrangeChildren first calls GiveWay for the
 * height and then the width, which shortens strips in place. It then docks top, bottom, left and
 * right strips into the shrinking rest, covers the leftover with client-aligned children and
 * places unaligned ones with AnchoredBounds. AnchorAxis handles one axis per call. KeptBounds and
 * SplitterNeighbour work on results that have already been placed.
 */
#include "ui/core/Layout.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// One axis of an anchored child: start and length for a parent of size now (was: then).
void AnchorAxis(int32_t start, int32_t length, int32_t then, int32_t now, bool nearSide,
                bool farSide, int32_t& outStart, int32_t& outLength) {
  outStart = start;
  outLength = length;
  // Without a recorded parent size, the bounds stay as they were; this also keeps the centre case
  // from dividing by zero.
  if (then <= 0) return;
  const int32_t delta = now - then;
  if (nearSide && farSide) {
    // When the child is anchored to both sides, its length follows the parent, floored at 0:
    // length 100 with the parent shrinking 400→300 gives 0.
    outLength = std::max(0, length + delta);
  } else if (farSide) {
    outStart = start + delta;
  } else if (!nearSide) {
    // The centre stays at the same fraction of the parent.
    const double centre = (start + length / 2.0) * now / then;
    // Worked example: start 100, length 50, parent 400→800 gives centre 125*2 = 250, so start 225.
    // A child anchored only to the near side falls through with its start unchanged.
    outStart = static_cast<int32_t>(std::lround(centre - length / 2.0));
  }
}

// Tells whether a strip with this alignment lies across the measured length: top and bottom strips
// for the height, left and right strips for the width.
bool Across(TAlign align, bool vertical) {
  return vertical ? align == TAlign::alTop || align == TAlign::alBottom
                  : align == TAlign::alLeft || align == TAlign::alRight;
}

// Cuts the strips across one length of the client area that give way, in the order they are
// placed and no further than their own least length, until the client-aligned children have
// their least length there.
void GiveWay(std::span<TLayoutItem> items, int32_t room, bool vertical) {
  // least is the largest least of the visible client children, and taken is the sum of the visible
  // strips across this length.
  int64_t least = 0, taken = 0;
  for (const TLayoutItem& it : items) {
    if (!it.Visible) continue;
    if (it.Align == TAlign::alClient)
      least = std::max<int64_t>(least, vertical ? it.LeastHeight : it.LeastWidth);
    else if (Across(it.Align, vertical))
      taken += std::max(0, vertical ? it.Bounds.Height() : it.Bounds.Width());
  }
  // Example: room 300, strips 120+100, least 150 gives a shortfall of 70.
  int64_t shortfall = taken + least - room;
  if (least <= 0 || shortfall <= 0) return;
  // Top or left strips are cut before bottom or right ones, and each group is cut in creation
  // order.
  const TAlign order[] = {vertical ? TAlign::alTop : TAlign::alLeft,
                          vertical ? TAlign::alBottom : TAlign::alRight};
  for (const TAlign which : order) {
    for (TLayoutItem& it : items) {
      if (!it.Visible || !it.GivesWay || it.Align != which || shortfall <= 0) continue;
      const int32_t own = std::max(0, vertical ? it.Bounds.Height() : it.Bounds.Width());
      const int32_t spare =
          std::max(0, own - std::max(0, vertical ? it.LeastHeight : it.LeastWidth));
      // A strip of 120 with least 80 can give 40; with a shortfall of 70 it gives 40, and the
      // remaining 30 falls to the next strip.
      const int32_t cut = static_cast<int32_t>(std::min<int64_t>(spare, shortfall));
      shortfall -= cut;
      // Only the far edge moves, in the item's own Bounds, so the placement below sees the
      // shortened size.
      if (vertical)
        it.Bounds.Bottom = it.Bounds.Top + own - cut;
      else
        it.Bounds.Right = it.Bounds.Left + own - cut;
    }
  }
}

}  // namespace

TRect AnchoredBounds(const TAnchorOrigin& origin, TAnchors anchors, int32_t parentWidth,
                     int32_t parentHeight) {
  const TRect& b = origin.Bounds;
  int32_t left, width, top, height;
  AnchorAxis(b.Left, b.Width(), origin.ParentWidth, parentWidth, anchors & akLeft,
             anchors & akRight, left, width);
  AnchorAxis(b.Top, b.Height(), origin.ParentHeight, parentHeight, anchors & akTop,
             anchors & akBottom, top, height);
  return {left, top, left + width, top + height};
}

TRect ArrangeChildren(std::span<TLayoutItem> items, const TRect& client) {
  // Giving way must come before placement, because place() reads Bounds sizes.
  GiveWay(items, client.Height(), true);
  GiveWay(items, client.Width(), false);
  TRect rest = client;
  auto place = [&](TAlign which) {
    for (TLayoutItem& it : items) {
      if (!it.Visible || it.Align != which) continue;
      // The size is clamped to what is left, never negative: a strip of 50 with 30 left gets 30.
      const int32_t h = std::clamp(it.Bounds.Height(), 0, std::max(0, rest.Height()));
      const int32_t w = std::clamp(it.Bounds.Width(), 0, std::max(0, rest.Width()));
      switch (which) {
        case TAlign::alTop:
          it.Bounds = {rest.Left, rest.Top, rest.Right, rest.Top + h};
          rest.Top += h;
          break;
        case TAlign::alBottom:
          it.Bounds = {rest.Left, rest.Bottom - h, rest.Right, rest.Bottom};
          rest.Bottom -= h;
          break;
        case TAlign::alLeft:
          it.Bounds = {rest.Left, rest.Top, rest.Left + w, rest.Bottom};
          rest.Left += w;
          break;
        case TAlign::alRight:
          it.Bounds = {rest.Right - w, rest.Top, rest.Right, rest.Bottom};
          rest.Right -= w;
          break;
        case TAlign::alClient:
          it.Bounds = rest;
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  // This order gives top and bottom strips the full width before left and right strips take their
  // share of the remaining height.
  place(TAlign::alTop);
  place(TAlign::alBottom);
  place(TAlign::alLeft);
  place(TAlign::alRight);
  // The client-aligned children share what is left (each covers all of it).
  const TRect left =
      TRect{rest.Left, rest.Top, std::max(rest.Left, rest.Right), std::max(rest.Top, rest.Bottom)};
  rest = left;
  place(TAlign::alClient);
  // Unaligned children are placed last, against the whole client size rather than the leftover
  // area.
  for (TLayoutItem& it : items) {
    if (it.Visible && it.Align == TAlign::alNone)
      it.Bounds = AnchoredBounds(it.Origin, it.Anchors, client.Width(), client.Height());
  }
  return left;
}

TRect KeptBounds(TAlign align, const TRect& own, const TRect& placed) {
  TRect kept = placed;
  switch (align) {
    case TAlign::alTop:
      // Example: a top strip of own height 80, placed at top 10 with only 30 of room, is kept as
      // 10..90.
      kept.Bottom = placed.Top + own.Height();
      break;
    case TAlign::alBottom:
      kept.Top = placed.Bottom - own.Height();
      break;
    case TAlign::alLeft:
      kept.Right = placed.Left + own.Width();
      break;
    case TAlign::alRight:
      kept.Left = placed.Right - own.Width();
      break;
    case TAlign::alClient:
    case TAlign::alNone:
      break;
  }
  return kept;
}

int SplitterNeighbour(std::span<const TLayoutItem> items, int splitter) {
  // An index out of range has no neighbour.
  if (splitter < 0 || splitter >= static_cast<int>(items.size())) return -1;
  const TLayoutItem& s = items[static_cast<size_t>(splitter)];
  // A neighbour touches when its edge facing the splitter equals the splitter's opposite edge;
  // client and unaligned splitters have none.
  auto touches = [&](const TLayoutItem& it) {
    switch (s.Align) {
      case TAlign::alTop:
        return it.Bounds.Bottom == s.Bounds.Top;
      case TAlign::alBottom:
        return it.Bounds.Top == s.Bounds.Bottom;
      case TAlign::alLeft:
        return it.Bounds.Right == s.Bounds.Left;
      case TAlign::alRight:
        return it.Bounds.Left == s.Bounds.Right;
      default:
        return false;
    }
  };
  // The search goes back from just before the splitter, nearest first. Strips of one alignment are
  // stacked in creation order, so the closest one that touches is the pane.
  for (int i = splitter - 1; i >= 0; --i) {
    const TLayoutItem& it = items[static_cast<size_t>(i)];
    if (it.Visible && it.Align == s.Align && touches(it)) return i;
  }
  return -1;
}

}  // namespace ui
