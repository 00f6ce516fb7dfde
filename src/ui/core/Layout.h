#pragma once
// Where the children of a window go when it changes size, as rectangle arithmetic: the window
// layer runs it on WM_SIZE and moves the windows to the result.
//
// Dock layout: the visible aligned children take strips of the remaining client area, all
// top-aligned ones first in creation order, then the bottom, left and right ones, each in
// creation order; client-aligned children fill what is left. A strip keeps the child's own
// height (top, bottom) or width (left, right) and is cut to what is left, never negative; the
// cut is only where the child goes, not a new size of its own (KeptBounds). A client-aligned
// child may have a least width or height: the strips across that length that give way (a pane a
// splitter resizes, whose size the user stored) are cut first, as far as their own sizes go above
// their own least along that length, so that it keeps its least size while they can; the other
// strips keep theirs. A room too small for every least leaves the strips theirs: the
// client-aligned child has what is left.
//
// Anchors: a child without alignment keeps its distances to the sides it is anchored to, as
// they were when its bounds were last set; anchored to both opposite sides it stretches,
// anchored to neither it keeps its centre at the same fraction of the parent.
#include <cstdint>
#include <span>
#include <vector>

#include "rtl/graphics/Color.h"

namespace ui {

using qx::TRect;

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TAnchors = uint8_t;
inline constexpr TAnchors akLeft = 1;
inline constexpr TAnchors akTop = 2;
inline constexpr TAnchors akRight = 4;
inline constexpr TAnchors akBottom = 8;
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// A child's bounds as they were set, with the size of the parent's client area then.
struct TAnchorOrigin {
  TRect Bounds;
  int32_t ParentWidth = 0;
  int32_t ParentHeight = 0;
};

struct TLayoutItem {
  TAlign Align = TAlign::alNone;
  TAnchors Anchors = kDefaultAnchors;
  bool Visible = true;
  TRect Bounds;            // in: the child's own bounds; out: where the child goes
  TAnchorOrigin Origin;    // for children without alignment
  int32_t LeastWidth = 0;  // a client-aligned child's least size, or a strip's that gives way
  int32_t LeastHeight = 0;
  bool GivesWay = false;  // a strip cut first for the client-aligned child's least size
};

// The bounds of an unaligned child for a parent client area of the given size.
TRect AnchoredBounds(const TAnchorOrigin& origin, TAnchors anchors, int32_t parentWidth,
                     int32_t parentHeight);

// Lays out items (in creation order) in client; returns the area left over.
TRect ArrangeChildren(std::span<TLayoutItem> items, const TRect& client);

// What an aligned child keeps as its own bounds once it has been placed: where it went, with its
// own height (top, bottom) or width (left, right) however little of it there was room for, so
// that a strip a small parent squeezed comes back at its own size when the room does.
TRect KeptBounds(TAlign align, const TRect& own, const TRect& placed);

// The child a splitter at index resizes: the nearest visible child before it in the layout
// with the splitter's alignment (top, bottom, left or right) whose edge touches the splitter.
// -1 when there is none.
int SplitterNeighbour(std::span<const TLayoutItem> items, int splitter);

}  // namespace ui
