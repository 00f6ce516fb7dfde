/*
 * Keeps the panel widths and texts on the object and sends them to the system status bar whenever
 * it has a window, so settings made earlier are applied by HandleCreated. Panels are passed to the
 * bar as right edges, and the simple text lives in a part of its own that is shown only in simple
 * mode.
 */
#include "ui/StatusBar.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// The simple text's part number.
constexpr WPARAM kSimplePart = 255;

// Returns 0 without a window, so the setters can run before the bar is created.
LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return h ? SendMessageW(h, msg, w, l) : 0;
}

void SetPartText(HWND h, WPARAM part, const std::string& text) {
  Send(h, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

}  // namespace

TStatusBar::TStatusBar() {
  SetBounds(0, 0, 100, 19);
}

TStatusBar::~TStatusBar() {
  DestroyHandle();
}

void TStatusBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = STATUSCLASSNAMEW;
  p.SystemClass = true;
  p.Style |= SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
}

void TStatusBar::HandleCreated() {
  ApplyParts();
  Send(Handle(), SB_SIMPLE, simple_ ? TRUE : FALSE);
  if (simple_) SetPartText(Handle(), kSimplePart, simpleText_);
}

// Widths are summed into edges, negatives counted as zero: widths 100, 50, 80 become edges 100,
// 150, -1, and -1 means the bar's right end. Every text is sent again after each layout.
void TStatusBar::ApplyParts() {
  if (!Handle() || widths_.empty()) return;
  // Right edges; the last panel reaches the end of the bar.
  std::vector<int> edges(widths_.size());
  int edge = 0;
  for (size_t i = 0; i < widths_.size(); ++i) {
    edge += std::max(widths_[i], 0);
    edges[i] = edge;
  }
  edges.back() = -1;
  Send(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (size_t i = 0; i < texts_.size(); ++i) SetPartText(Handle(), i, texts_[i]);
}

// Every text is cleared, so texts_ stays as long as widths_.
void TStatusBar::SetPanels(const std::vector<int>& widths) {
  widths_ = widths;
  texts_.assign(widths.size(), std::string());
  ApplyParts();
}

int TStatusBar::PanelWidth(int index) const {
  if (index < 0 || index >= PanelCount()) return 0;
  return widths_[static_cast<size_t>(index)];
}

void TStatusBar::SetPanelWidth(int index, int width) {
  if (index < 0 || index >= PanelCount() || widths_[static_cast<size_t>(index)] == width) return;
  widths_[static_cast<size_t>(index)] = width;
  ApplyParts();
}

std::string TStatusBar::PanelText(int index) const {
  if (index < 0 || index >= PanelCount()) return {};
  return texts_[static_cast<size_t>(index)];
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
  if (index < 0 || index >= PanelCount()) return;
  texts_[static_cast<size_t>(index)] = text;
  SetPartText(Handle(), static_cast<WPARAM>(index), text);
}

// The simple text is sent again on entering simple mode, since SetSimpleText sends nothing while
// panels are shown.
void TStatusBar::SetSimplePanel(bool value) {
  simple_ = value;
  Send(Handle(), SB_SIMPLE, value ? TRUE : FALSE);
  if (value) SetPartText(Handle(), kSimplePart, simpleText_);
}

void TStatusBar::SetSimpleText(const std::string& text) {
  simpleText_ = text;
  if (simple_) SetPartText(Handle(), kSimplePart, text);
}

int TStatusBar::TextWidth(const std::string& text) const {
  return ui::TextWidth(Font(), text);
}

}  // namespace ui
