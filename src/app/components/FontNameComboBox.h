#pragma once
// A drop-down list of the installed font families, filtered by font type and properties, each
// name with a mark for TrueType and printer fonts and optionally drawn in its own face.
//
// What callers rely on:
// - The families are read once for the program's run, when the first such box gets its window
//   (not at program start); each family is listed once, whatever character sets it has, and
//   faces whose names code page 932 cannot hold are left out. The list is sorted ignoring case.
// - Value is the selected name. Setting it selects that name (ignoring case), or the first
//   listed name when it is not listed, and fires OnChange when the selection changed; a value
//   set before the window exists is selected when it is made. While the list is empty, Value
//   keeps the name last set, so a setting is never replaced by an empty name.
// - Changing a filter or a name list lists the names again, keeping Value where it can. At
//   most one font type is exclusive at a time (NewExclusiveFilters).
// - ChangeControl's font takes the name of every new value.
// - The item height is 16 at first and at least the font's height; setting a smaller one
//   makes the font smaller (to at least 12 pixels). The height given to SetBounds is the
//   dropped-down list's extent, as for every combo box here, and leaves the item height alone.
#include <string>
#include <vector>

#include "app/core/components/FontNames.h"
#include "ui/ListBoxes.h"

namespace app {

class TFontNameComboBox : public ui::TComboBox {
 public:
  TFontNameComboBox();
  ~TFontNameComboBox() override;

  qx::TFontNameFilters CollectFilters() const { return collect_; }
  void SetCollectFilters(qx::TFontNameFilters value);
  qx::TFontNameFilters ExclusiveFilters() const { return exclusive_; }
  void SetExclusiveFilters(qx::TFontNameFilters value);
  const std::vector<std::string>& VisibleFontNames() const { return visible_; }
  const std::vector<std::string>& InvisibleFontNames() const { return invisible_; }
  // A name given to one list leaves the other.
  void SetVisibleFontNames(std::vector<std::string> names);
  void SetInvisibleFontNames(std::vector<std::string> names);

  std::string Value() const;
  void SetValue(const std::string& name);

  bool IconVisible() const { return iconVisible_; }
  void SetIconVisible(bool value);
  bool TextFontFace() const { return textFontFace_; }
  void SetTextFontFace(bool value);
  qx::TFontIconPriority IconPriority() const { return iconPriority_; }
  void SetIconPriority(qx::TFontIconPriority value);

  ui::TWinControl* ChangeControl() const { return FromHandle(changeControl_); }
  // Takes the control's font name as the value; the control must exist.
  void SetChangeControl(ui::TWinControl* control);

  void SetItemHeight(int value);

  // The families of the program's run (read when the first box got its window).
  static const qx::TFontList& Fonts();

 protected:
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void MeasureItem(int index, int& height) override;
  void DrawItem(int index, ui::TCanvas& canvas, const ui::TRect& rect,
                ui::TOwnerDrawState state) override;

 private:
  void Rebuild();
  void Change();
  void FollowInChangeControl();
  int FontHeight() const;
  void FontChanged();

  qx::TFontNameFilters collect_ = qx::kDefaultCollectFilters;
  qx::TFontNameFilters exclusive_ = 0;
  std::vector<std::string> visible_, invisible_;
  bool iconVisible_ = true;
  bool textFontFace_ = false;
  qx::TFontIconPriority iconPriority_ = qx::TFontIconPriority::fipTrueType;
  HWND changeControl_ = nullptr;
  std::string value_;
};

}  // namespace app
