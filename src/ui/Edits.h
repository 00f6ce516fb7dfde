#pragma once
// Text input: the single-line edit, the multi-line edit and the up-down control with its buddy
// edit, over the system's EDIT and up-down classes.
//
// What callers rely on:
// - OnChange fires once for every change of the text, typed or set from code (SetText,
//   SetSelText, SetLines, an up-down's position); setting a text fires it even when the text
//   is the same.
// - Positions come in two units: UTF-16 units, as the control counts them (SelStart,
//   SelLength), and bytes of the CP932 text (SelStartBytes, SelLengthBytes), as the program's
//   texts count. A byte position inside a double-byte character means the character's start.
// - MaxLength counts characters: a double-byte character is one.
// - Keys: an edit in a form asks for Enter, Esc and Tab only when told to (SetWantKeys);
//   otherwise those keys go to the form's navigation and its default and cancel buttons. A
//   key handler that swallows Enter (OnKeyPress setting it to 0) keeps the edit from beeping.
// - Colours per state: the colours for the focused and the disabled state apply while the
//   edit is in that state; clDefault takes the normal colours.
// - An up-down's position stays within its range: setting clamps, and reading takes the
//   buddy's text when it is a number (clamped), else the last good position.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/WinControl.h"

namespace ui {

using TWantKeys = uint8_t;
inline constexpr TWantKeys wkNone = 0;
inline constexpr TWantKeys wkReturn = 1;
inline constexpr TWantKeys wkEscape = 2;
inline constexpr TWantKeys wkTab = 4;

enum class TEditState { esNormal, esFocused, esDisabled };

class TCustomEdit : public TWinControl {
 public:
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text);

  int MaxLength() const { return maxLength_; }
  // 0: no limit of ours.
  void SetMaxLength(int characters);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool Modified() const;
  void SetModified(bool value);
  // The sunken border (true, the default) or none.
  void SetBorder(bool value);
  // Only digits may be typed (as the up-down's buddy wants).
  void SetNumbersOnly(bool value);
  void SetWantKeys(TWantKeys keys) { wantKeys_ = keys; }

  void SetStateColors(TEditState state, TColor back, TColor text);

  // Selection in UTF-16 units.
  int SelStart() const;
  int SelLength() const;
  void SetSel(int start, int length);
  // The same in bytes of the CP932 text.
  int SelStartBytes() const;
  int SelLengthBytes() const;
  void SetSelBytes(int start, int length);
  void SelectAll();
  std::string SelText() const;
  // Replaces the selection (undoable, as typing is).
  void SetSelText(const std::string& text);

  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const;
  void Undo();

  std::function<void(TCustomEdit& sender)> OnChange;

 protected:
  TCustomEdit();
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  virtual void Change();
  // Sets the window's text without the system's own change notification; Change follows.
  void ReplaceText(const std::string& text);

 private:
  TEditState State() const;
  bool StateColors(HDC dc, LRESULT& result);
  // (start, end) of the selection in UTF-16 units.
  std::pair<int, int> Selection() const;

  int maxLength_ = 0;
  bool readOnly_ = false;
  bool border_ = true;
  bool numbersOnly_ = false;
  TWantKeys wantKeys_ = wkNone;
  int quiet_ = 0;  // the system's change notifications to drop
  struct StateColor {
    TColor back = clDefault, text = clDefault;
  };
  StateColor stateColors_[3];
};

// A one-line edit: its text scrolls sideways, so typing goes on up to MaxLength whatever the
// box's width.
class TEdit : public TCustomEdit {
 public:
  TEdit();

 protected:
  void CreateParams(TCreateParams& params) override;
};

// A multi-line edit; its lines are separated by CR LF.
class TMemo : public TCustomEdit {
 public:
  TMemo();

  // The lines of the text; a line break at the end starts no further line.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void SetScrollBars(bool vertical, bool horizontal);
  // Word wrap at the right edge (the default) or a horizontal scroll.
  void SetWordWrap(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool vertical_ = true, horizontal_ = false, wordWrap_ = true;
};

// An up-down control attached to an edit, which shows its position.
class TUpDown : public TWinControl {
 public:
  TUpDown();

  // The edit that shows the position; call after both are created.
  void Associate(TCustomEdit& buddy);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Position() const;
  void SetPosition(int value);
  int Increment() const { return increment_; }
  void SetIncrement(int value);

  // The position changed by the arrows or keys.
  std::function<void(TUpDown& sender)> OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  int Clamp(int value) const;
  TCustomEdit* Buddy() const;

  int min_ = 0, max_ = 100;
  int increment_ = 1;
  mutable int position_ = 0;
  HWND buddy_ = nullptr;
};

}  // namespace ui
