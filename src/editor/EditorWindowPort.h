// What an editor's model needs from the window that shows it, and from the clipboard. The
// model decides every rule (where the caret goes, what to repaint, how far to scroll); the
// window carries those decisions out with the system's calls and answers the few questions
// only it can (font metrics, its size, whether it has the focus). A model without a window
// uses the null window: it keeps its state and asks for nothing to be drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorOptions.h"

namespace qx::editor {

// Pixels of the window's client area; Right and Bottom are outside.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
  constexpr TRect Intersect(const TRect& o) const {
    TRect r{Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top,
            Right < o.Right ? Right : o.Right, Bottom < o.Bottom ? Bottom : o.Bottom};
    return r.Empty() ? TRect{} : r;
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// What the window measures. The defaults stand for a window that does not exist yet: the
// model's arithmetic stays defined, nothing is drawn.
struct TEditorMetrics {
  int32_t FontHeight = 16;   // text height plus external leading of the editor font
  int32_t AveCharWidth = 8;  // average character width of the editor font
  bool FontItalic = false;   // the editor font itself is italic
  int32_t Width = 185;       // the size the text area is laid out in (the window's)
  int32_t Height = 89;
  int32_t ClientWidth = 185;  // the client area, where points are the editor's own
  int32_t ClientHeight = 89;
  int32_t VScrollWidth = 16;   // width of a vertical scroll bar
  int32_t HScrollHeight = 16;  // height of a horizontal scroll bar
  int32_t ScreenWidth = 1024;
  int32_t ScreenHeight = 768;
};

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TScrollBarKind : uint8_t { Horizontal, Vertical };

class IEditorWindow {
 public:
  virtual ~IEditorWindow() = default;

  // The window exists (a handle has been made); without it nothing below is called but the
  // metrics.
  virtual bool HandleAllocated() const = 0;
  virtual bool Focused() const = 0;
  // The window and all its parents are visible.
  virtual bool Showing() const = 0;
  virtual TEditorMetrics Metrics() const = 0;

  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const TRect& rect) = 0;
  virtual void UpdateWindow() = 0;
  // Moves the pixels inside clip by (dx, dy) (only those inside scroll, when given), then
  // invalidates what was uncovered and updates the window.
  virtual void ScrollClient(int dx, int dy, const TRect* scroll, const TRect& clip) = 0;
  // The bars, the ruler or the corner changed their look: rebuild what is cached of them.
  virtual void FrameChanged() = 0;
  // Drawing off (false) and on (true) around a batch of changes.
  virtual void SetRedraw(bool on) = 0;

  virtual void SetScrollInfo(TScrollBarKind bar, int min, int max, int page, int pos) = 0;
  virtual void SetScrollPos(TScrollBarKind bar, int pos) = 0;
  virtual void ShowScrollBars(TScrollStyle bars) = 0;

  // The system caret: a fresh shape of this size (in the caret colour of the options), its
  // place, and showing and hiding, which the model keeps balanced.
  virtual void CreateCaret(int width, int height) = 0;
  virtual void DestroyCaret() = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void SetCaretPos(int x, int y) = 0;
  // Where the input method's composition window goes (the caret cell's top left).
  virtual void SetImeWindowPos(int x, int y) = 0;

  // The caret-row underline drawn at once at y from x1 to x2 (erasing draws it in the
  // background colour).
  virtual void DrawUnderline(int y, int x1, int x2, TColor color) = 0;

  // direct: set at once (a drag in progress) rather than as the control's own cursor.
  virtual void SetCursor(TCursor cursor, bool direct) = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
};

// A window that draws nothing and drops every request; as it stands, one that does not exist.
// Measurements and tests that need a window with the focus but no drawing derive from it.
class TQuietEditorWindow : public IEditorWindow {
 public:
  bool HandleAllocated() const override { return false; }
  bool Focused() const override { return false; }
  bool Showing() const override { return false; }
  TEditorMetrics Metrics() const override { return {}; }
  void Invalidate() override {}
  void InvalidateRect(const TRect&) override {}
  void UpdateWindow() override {}
  void ScrollClient(int, int, const TRect*, const TRect&) override {}
  void FrameChanged() override {}
  void SetRedraw(bool) override {}
  void SetScrollInfo(TScrollBarKind, int, int, int, int) override {}
  void SetScrollPos(TScrollBarKind, int) override {}
  void ShowScrollBars(TScrollStyle) override {}
  void CreateCaret(int, int) override {}
  void DestroyCaret() override {}
  void ShowCaret() override {}
  void HideCaret() override {}
  void SetCaretPos(int, int) override {}
  void SetImeWindowPos(int, int) override {}
  void DrawUnderline(int, int, int, TColor) override {}
  void SetCursor(TCursor, bool) override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
};

// The window of a model that has none.
class TNullEditorWindow final : public TQuietEditorWindow {
 public:
  static TNullEditorWindow& Instance() {
    static TNullEditorWindow w;
    return w;
  }
};

// The clipboard as the editor uses it. Every call reports failure (another program holds the
// clipboard, memory ran out): an operation whose clipboard part failed changes no text.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // Plain text; box: also under the box format, so a paste inserts it as a block.
  virtual bool SetText(std::string_view text, bool box) = 0;
  // The text on the clipboard, nullopt when it cannot be read (empty when there is none).
  virtual std::optional<std::string> GetText() = 0;
  virtual bool HasText() = 0;
  virtual bool HasBoxText() = 0;
};

// Virtual-key codes of the keys the model acts on (the window passes WM_KEYDOWN's code).
enum : uint16_t {
  vkBack = 0x08,
  vkTab = 0x09,
  vkReturn = 0x0D,
  vkEscape = 0x1B,
  vkPrior = 0x21,
  vkNext = 0x22,
  vkEnd = 0x23,
  vkHome = 0x24,
  vkLeft = 0x25,
  vkUp = 0x26,
  vkRight = 0x27,
  vkDown = 0x28,
  vkDelete = 0x2E,
};

// Scroll-bar request codes, as WM_VSCROLL and WM_HSCROLL carry them.
enum : uint16_t {
  sbLineUp = 0,
  sbLineDown = 1,
  sbPageUp = 2,
  sbPageDown = 3,
  sbThumbPosition = 4,
  sbThumbTrack = 5,
  sbTop = 6,
  sbBottom = 7,
  sbEndScroll = 8,
};

}  // namespace qx::editor
