#include "ui/Splitter.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The children as the window shows them now (a short window may have squeezed a strip below its
// own size), with what the program set for them.
std::vector<TLayoutItem> LayoutOf(const TWinControl& parent) {
  std::vector<TLayoutItem> items = parent.LayoutItems();
  for (size_t i = 0; i < items.size(); ++i) {
    const TWinControl* c = parent.Controls()[i];
    items[i].Visible = c->HandleAllocated() && c->Visible();
    items[i].Bounds = c->BoundsRect();
  }
  return items;
}

int IndexIn(const TWinControl& parent, const TWinControl* child) {
  const auto& controls = parent.Controls();
  const auto it = std::find(controls.begin(), controls.end(), child);
  return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

}  // namespace

TSplitter::TSplitter() {
  SetBounds(0, 0, 3, 100);
}

TSplitter::~TSplitter() {
  DestroyHandle();
}

void TSplitter::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TSplitter";
}

bool TSplitter::Vertical() const {
  return Align() == TAlign::alTop || Align() == TAlign::alBottom;
}

TWinControl* TSplitter::Neighbour() const {
  TWinControl* parent = Parent();
  if (!parent) return nullptr;
  const std::vector<TLayoutItem> items = LayoutOf(*parent);
  const int n = SplitterNeighbour(items, IndexIn(*parent, this));
  return n < 0 ? nullptr : parent->Controls()[static_cast<size_t>(n)];
}

void TSplitter::StartDrag(POINT screen) {
  target_ = Neighbour();
  if (!target_) return;
  if (OnStartDrag) OnStartDrag(*this);
  TWinControl& parent = *Parent();
  std::vector<TLayoutItem> items = LayoutOf(parent);
  // What the client-aligned sibling is left with now: the neighbour may take it, but for
  // MinSize.
  const TRect rest = ArrangeChildren(items, parent.AlignRect());
  // The client-aligned sibling keeps its own least size, or MinSize when it has none.
  int restLeast = 0;
  for (const TLayoutItem& it : items)
    if (it.Visible && it.Align == TAlign::alClient)
      restLeast = std::max(restLeast, Vertical() ? it.LeastHeight : it.LeastWidth);
  const int restMin = restLeast > 0 ? restLeast : minSize_;
  // What the window shows of it, which a short window may squeeze below its own size.
  startSize_ = Vertical() ? target_->Height() : target_->Width();
  maxSize_ = std::max(minSize_, startSize_ + (Vertical() ? rest.Height() : rest.Width()) - restMin);
  start_ = screen;
  dragging_ = true;
  moved_ = false;
  SetCapture(Handle());
}

void TSplitter::DragTo(POINT screen) {
  if (!dragging_ || !target_) return;
  int delta = Vertical() ? screen.y - start_.y : screen.x - start_.x;
  // A neighbour on the right or below grows as the bar moves towards the other side.
  if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
  // A neighbour below its minimum (its content grew since) takes it at the first move, whichever
  // way.
  const int size = std::clamp(startSize_ + delta, minSize_, maxSize_);
  const int current = Vertical() ? target_->Height() : target_->Width();
  if (size == current) return;
  if (Vertical())
    target_->SetHeight(size);
  else
    target_->SetWidth(size);
  moved_ = true;
}

void TSplitter::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  target_ = nullptr;
  if (GetCapture() == Handle()) ReleaseCapture();
  if (moved_ && OnMoved) OnMoved(*this);
  moved_ = false;
}

LRESULT TSplitter::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT &&
          HandleSetCursor(Handle(), wParam, lParam, Vertical() ? crVSplit : crHSplit))
        return TRUE;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a press soon after the last one, where the bar now is
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(Handle(), &pt);
      if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) StartDrag(pt);
      if (msg == WM_MOUSEMOVE) DragTo(pt);
      if (msg == WM_LBUTTONUP) {
        DragTo(pt);
        EndDrag();
      }
      break;
    }
    case WM_CAPTURECHANGED:
      if (dragging_ && reinterpret_cast<HWND>(lParam) != Handle()) EndDrag();
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

}  // namespace ui
