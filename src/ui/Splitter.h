#pragma once
// A splitter: a thin bar aligned like its neighbour (left, right, top or bottom) that the user
// drags to resize that neighbour, the nearest visible sibling before it with the same alignment
// (Layout.h, SplitterNeighbour). A drag leaves the neighbour at least MinSize, which the owner
// may set anew as each drag starts (OnStartDrag), and the client-aligned sibling its least size
// (TWinControl::LeastSize), or MinSize when it has none. OnMoved fires when a drag has changed the
// size.
#include <windows.h>

#include <functional>

#include "ui/WinControl.h"

namespace ui {

class TSplitter : public TWinControl {
 public:
  TSplitter();
  ~TSplitter() override;

  int MinSize() const { return minSize_; }
  void SetMinSize(int value) { minSize_ = value; }
  // The control the splitter resizes now; nullptr when there is none.
  TWinControl* Neighbour() const;

  // A drag starts: its limits are taken after this, so the owner may set MinSize here.
  std::function<void(TSplitter& sender)> OnStartDrag;
  std::function<void(TSplitter& sender)> OnMoved;

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Vertical() const;  // the bar lies across a top or bottom neighbour
  void StartDrag(POINT screen);
  void DragTo(POINT screen);
  void EndDrag();

  int minSize_ = 30;
  bool dragging_ = false;
  TWinControl* target_ = nullptr;
  POINT start_{};
  int startSize_ = 0;
  int maxSize_ = 0;
  bool moved_ = false;
};

}  // namespace ui
