#pragma once
// The system status bar: panels of given widths (the last one reaches the right edge) with a
// text each, or one simple text across the bar. It is laid out by its alignment like any
// control (usually at the bottom); OnResize fires when its width changes.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/WinControl.h"

namespace ui {

class TStatusBar : public TWinControl {
 public:
  TStatusBar();
  ~TStatusBar() override;

  // The panels' widths, in order; their texts start empty.
  void SetPanels(const std::vector<int>& widths);
  int PanelCount() const { return static_cast<int>(widths_.size()); }
  int PanelWidth(int index) const;
  void SetPanelWidth(int index, int width);
  std::string PanelText(int index) const;
  void SetPanelText(int index, const std::string& text);

  bool SimplePanel() const { return simple_; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& text);

  // The width of text in the status bar's font, in pixels.
  int TextWidth(const std::string& text) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;

 private:
  void ApplyParts();

  std::vector<int> widths_;
  std::vector<std::string> texts_;
  bool simple_ = false;
  std::string simpleText_;
};

}  // namespace ui
