// A window for the editor model that records what the model asked of it, with fixed metrics:
// 8 x 16 pixel cells in a 800 x 400 window; with the default margins and image bar the text
// area starts at (31, 2) and shows 24 rows of 95 columns.
#pragma once

#include <string>
#include <vector>

#include "editor/EditorModel.h"

namespace qx::editor::testing {

// Stands in for the editor's window: each call the model makes is answered from public fields or
// recorded into them, so a test can set the window's state and then check what the model asked
// for.
class RecordingWindow : public IEditorWindow {
 public:
  bool HandleAllocated() const override { return exists; }
  // Focused and Showing are false whenever exists is false, so clearing exists alone makes the
  // window look gone to the model.
  bool Focused() const override { return exists && focused; }
  bool Showing() const override { return exists && showing; }
  TEditorMetrics Metrics() const override { return metrics; }
  void Invalidate() override { ++wholeInvalidations; }
  void InvalidateRect(const TRect& r) override { rects.push_back(r); }
  void UpdateWindow() override { ++updates; }
  // The scroll rectangle pointer is ignored; only the offsets and the clip are recorded.
  void ScrollClient(int dx, int dy, const TRect*, const TRect& clip) override {
    scrolls.push_back({dx, dy, clip});
  }
  void FrameChanged() override { ++frames; }
  void SetRedraw(bool on) override { redraw = on; }
  // Any bar other than Vertical is stored as hbar. This call replaces all four values, while
  // SetScrollPos below changes only pos.
  void SetScrollInfo(TScrollBarKind bar, int min, int max, int page, int pos) override {
    (bar == TScrollBarKind::Vertical ? vbar : hbar) = {min, max, page, pos};
  }
  void SetScrollPos(TScrollBarKind bar, int pos) override {
    (bar == TScrollBarKind::Vertical ? vbar : hbar).pos = pos;
  }
  void ShowScrollBars(TScrollStyle) override {}
  // A new caret starts hidden, and only ShowCaret makes it visible.
  void CreateCaret(int w, int h) override {
    caretW = w;
    caretH = h;
    caretExists = true;
    caretVisible = false;
  }
  void DestroyCaret() override {
    caretExists = false;
    caretVisible = false;
  }
  void ShowCaret() override {
    // Every call is counted, but the caret becomes visible only if one exists.
    ++shows;
    caretVisible = caretExists;
  }
  void HideCaret() override {
    ++hides;
    caretVisible = false;
  }
  void SetCaretPos(int x, int y) override { caretPos = {x, y}; }
  void SetImeWindowPos(int x, int y) override { imePos = {x, y}; }
  void DrawUnderline(int y, int, int, TColor color) override { underlines.push_back({y, color}); }
  void SetCursor(TCursor c, bool direct) override {
    cursor = c;
    cursorDirect = direct;
  }
  void SetCapture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }

  // Only the drawing records are reset. Caret, bar, cursor, capture and show or hide counts stay,
  // so a test can clear and then check just the drawing that follows.
  void Clear() {
    rects.clear();
    scrolls.clear();
    underlines.clear();
    wholeInvalidations = updates = frames = 0;
  }

  struct Scroll {
    int dx, dy;
    TRect clip;
  };
  struct Bar {
    int min = 0, max = 0, page = 0, pos = 0;
  };
  struct Line {
    int y;
    TColor color;
  };
  TEditorMetrics metrics{16, 8, false, 800, 400, 800, 400, 16, 16, 1024, 768};
  bool exists = true, focused = true, showing = true, redraw = true;
  std::vector<TRect> rects;
  std::vector<Scroll> scrolls;
  std::vector<Line> underlines;
  int wholeInvalidations = 0, updates = 0, frames = 0, shows = 0, hides = 0;
  Bar vbar, hbar;
  int caretW = 0, caretH = 0;
  bool caretExists = false, caretVisible = false;
  TPoint caretPos, imePos;
  TCursor cursor = 0;
  bool cursorDirect = false, captured = false;
};

// A clipboard that can refuse to be written or read.
class FakeClipboard : public IClipboard {
 public:
  // A refused write returns false and keeps the previous text and box flag.
  bool SetText(std::string_view t, bool b) override {
    if (failWrite) return false;
    text = std::string(t);
    box = b;
    return true;
  }
  std::optional<std::string> GetText() override {
    if (failRead) return std::nullopt;
    return text;
  }
  // An unreadable clipboard still claims to have text, so the model goes on to read it and sees
  // the read fail.
  bool HasText() override { return !text.empty() || failRead; }
  bool HasBoxText() override { return box; }
  std::string text;
  bool box = false, failWrite = false, failRead = false;
};

// A model over a recording window, made visible and focused.
struct ModelFixture {
  RecordingWindow window;
  // window is declared before model, so it is built first and destroyed last, and the pointer
  // stays valid for the model's whole life.
  TEditorModel model{&window};
  explicit ModelFixture(std::string_view text = {}) {
    model.FocusGained();
    // Empty text is skipped, leaving the lines the model starts with.
    if (!text.empty()) model.Lines().SetText(text);
  }
  TEditorScreenStrings& Store() { return model.Store(); }
  std::string Text() { return model.Lines().Text(); }
  void Type(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
      // A CP932 lead byte with a byte after it is sent together with that byte as one character;
      // any other byte, or a lead byte at the end, goes alone. For "ab" this makes two calls of
      // one byte each.
      const size_t n = IsLeadByteCp932(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
      model.TypeChar(s.substr(i, n), false, false);
      i += n;
    }
  }
  void Key(uint16_t key, bool shift = false, bool ctrl = false) {
    model.KeyDown(key, shift, ctrl, false);
  }
  // The pair is (row, column).
  std::pair<int, int> Caret() const { return {model.Row(), model.Col()}; }
};

}  // namespace qx::editor::testing
