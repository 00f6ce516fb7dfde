// What the find commands of the memo edit window remember and decide without a window: the
// last searched text, where the dialog goes, and whether a command searches or opens the
// dialog. The search itself is the editor's (the hit becomes the selection).
#pragma once
#include <cstdint>
#include <string>

namespace qx {

enum class TFindDirection : uint8_t { Forward, Backward };

struct TFindRequest {
  bool ShowDialog = false;  // nothing searched yet: the dialog opens instead
  std::string Text;         // the text to search when not
  TFindDirection Direction = TFindDirection::Forward;
};

class TFindState {
 public:
  // Find next / find previous (also F3 before any search).
  TFindRequest Next(TFindDirection Direction) const;
  // A button of the dialog: its text becomes the last searched text, then it is searched.
  TFindRequest DialogButton(const std::string& Text, TFindDirection Direction);
  // The dialog opens with this text, selected.
  const std::string& FindText() const { return findText_; }

  // The dialog is the active window; pasting then goes to its edit box, so the editor's paste
  // action is disabled (EditorCommands.h).
  void SetDialogActive(bool Active) { dialogActive_ = Active; }
  bool DialogActive() const { return dialogActive_; }

 private:
  std::string findText_;
  bool dialogActive_ = false;
};

struct TFindDialogPlace {
  int32_t Left = 0, Top = 0;
};
// Left = main window left + right panel left + 30; top = main window top + right panel top +
// splitter top - 50; the dialog keeps its size.
TFindDialogPlace FindDialogPlace(int32_t MainLeft, int32_t MainTop, int32_t RightPanelLeft,
                                 int32_t RightPanelTop, int32_t SplitterTop);

}  // namespace qx
