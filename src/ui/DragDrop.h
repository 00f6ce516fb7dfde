#pragma once
// Dragging inside the program: a control starts a drag (at once, or once the mouse has moved
// past the system's drag distance with the left button held), the controls under the mouse
// that take drops say whether they accept, and a release over one that accepts drops there.
//
// What callers rely on:
// - A drag source is a control with a TDragSource; a drop target one with a TDragTarget.
//   Either may end during a drag: a source that goes cancels it, a target that goes is left.
// - BeginDrag(false) waits for the drag distance: a release before it is an ordinary click
//   and nothing is reported. Once the drag starts, OnStartDrag may hand over a drag object of
//   the caller's class (else a plain one is used).
// - While the mouse moves, the target under it gets OnDragOver: dsDragEnter when it is
//   reached, dsDragMove after, dsDragLeave when the mouse leaves it (or the drag ends
//   elsewhere). Accept starts true; a handler refuses by setting it false. The cursor is the
//   drag object's answer for the accept.
// - Releasing the button over an accepting target fires its OnDragDrop, then the source's
//   OnEndDrag with that target; anywhere else, or on Esc, or when the mouse capture is taken
//   away, OnEndDrag comes with no target. Coordinates are in the client area of the control
//   they are reported to.
#include <windows.h>

#include <functional>
#include <memory>

#include "ui/Cursors.h"
#include "ui/WinControl.h"

namespace ui {

enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The cursor slot of the copy cursor that a drag object shows for a copy.
inline constexpr TCursor crCopyDrag = 1;

class TDragObject {
 public:
  explicit TDragObject(TWinControl& source) : source_(source.Handle()) {}
  virtual ~TDragObject() = default;
  TDragObject(const TDragObject&) = delete;
  TDragObject& operator=(const TDragObject&) = delete;

  // The control the drag started from (nullptr once it has gone).
  TWinControl* Source() const { return TWinControl::FromHandle(source_); }
  // Dropping may copy instead of moving (with the Ctrl key).
  bool AllowCopy = false;

  // Refused: the no-drop cursor; accepted: the copy cursor when copying is allowed and the
  // Ctrl key is down, else the drag cursor. x and y are the screen position.
  virtual TCursor DragCursor(bool accepted, int x, int y) const;

 private:
  HWND source_;
};

class TDragSource {
 public:
  explicit TDragSource(TWinControl& control);
  ~TDragSource();
  TDragSource(const TDragSource&) = delete;
  TDragSource& operator=(const TDragSource&) = delete;

  // Starts a drag now (immediate) or once the left button held down has moved the system's
  // drag distance from where the mouse is now.
  void BeginDrag(bool immediate);
  // Ends a running drag as Esc would.
  static void CancelDrag();
  static bool Dragging();

  std::function<void(TWinControl& sender, std::unique_ptr<TDragObject>& dragObject)> OnStartDrag;
  std::function<void(TWinControl& sender, TWinControl* target, int x, int y)> OnEndDrag;

 private:
  friend class TDragManager;
  HWND control_;
};

class TDragTarget {
 public:
  explicit TDragTarget(TWinControl& control);
  ~TDragTarget();
  TDragTarget(const TDragTarget&) = delete;
  TDragTarget& operator=(const TDragTarget&) = delete;

  std::function<void(TWinControl& sender, TDragObject& source, int x, int y, TDragState state,
                     bool& accept)>
      OnDragOver;
  std::function<void(TWinControl& sender, TDragObject& source, int x, int y)> OnDragDrop;

 private:
  friend class TDragManager;
  HWND control_;
};

}  // namespace ui
