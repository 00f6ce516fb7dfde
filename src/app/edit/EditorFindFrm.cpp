/*
 * Builds the find dialog's window and controls, lays them out for its font, and turns button
 * clicks and activation changes into the OnFind and OnActiveChange callbacks. The constructor
 * creates the form first, then places the label and the box. It then creates the buttons to
 * measure their captions, moves them into one column to the right of whichever is wider, the box
 * or the label, and finally grows the client area to fit everything. Execute fills in the box and
 * shows the dialog; Find only passes the box's text on.
 */
#include "app/edit/EditorFindFrm.h"

#include <algorithm>

#include "app/core/ProgramIds.h"
#include "ui/Canvas.h"

namespace app {

namespace {

constexpr int kClientWidth = 325;
constexpr int kClientHeight = 108;

// The window size that gives form the client size, with its frame as it is now.
void SetClientSize(ui::TForm& form, int width, int height) {
  const HWND hwnd = form.Handle();
  // AdjustWindowRectEx turns the client rectangle into the outer size for the window's current
  // style and extended style, so this needs a created handle.
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TEditorFindForm::TEditorFindForm(ui::TWinControl* owner, const ui::TFont& font)
    : TForm(qx::ids::kFindFormClass) {
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  SetPosition(ui::TPosition::poDesigned);
  SetOwnerForm(owner);
  SetFont(font);
  CreateForm("検索", kClientWidth, kClientHeight);
  SetTopMost(true);

  // The design's lengths in the dialog's font; the label and the buttons as their texts need.
  const auto u = [&font](int design) { return ui::ScaledForFont(design, font); };
  label_.SetBounds(u(8), u(10), 10, 10);
  label_.SetCaption("検索するテキスト(&F)");
  label_.Create(*this);

  findText_.SetControlId(qx::ids::idcFindText);
  findText_.SetBounds(u(8), label_.Top() + label_.Height() + u(4), u(216), u(21));
  findText_.Create(*this);
  label_.SetFocusControl(&findText_);

  const struct {
    ui::TButton& button;
    int id;
    const char* caption;
    int top;
  } buttons[] = {
      {findNext_, qx::ids::idcFindNext, "下を検索(&D)", 8},
      {findPrev_, qx::ids::idcFindPrev, "上を検索(&U)", 40},
      {close_, qx::ids::idcFindClose, "閉じる(ESC)", 75},
  };
  // Every button takes the largest of the design width and each caption's fitting width, so all
  // three end up the same width. FitWidth needs the created button, which is why the first loop
  // only places the buttons at left 0.
  int buttonWidth = u(81);
  for (const auto& b : buttons) {
    b.button.SetControlId(b.id);
    b.button.SetCaption(b.caption);
    b.button.SetBounds(0, u(b.top), u(81), u(25));
    b.button.Create(*this);
    buttonWidth = std::max(buttonWidth, b.button.FitWidth());
  }
  // The column starts past the box's right edge, at u(8) plus u(216). A label wider than the box
  // pushes the column further right.
  const int buttonLeft =
      std::max(findText_.Left() + findText_.Width(), label_.Left() + label_.Width()) + u(12);
  for (const auto& b : buttons)
    b.button.SetBounds(buttonLeft, b.button.Top(), buttonWidth, b.button.Height());
  // The client area never shrinks below the design size scaled to the font. The maxima with the
  // close button's bottom and the box's bottom leave room when a large font makes the controls
  // outgrow the design.
  SetClientSize(*this, std::max(u(kClientWidth), buttonLeft + buttonWidth + u(8)),
                std::max({u(kClientHeight), close_.Top() + close_.Height() + u(8),
                          findText_.Top() + findText_.Height() + u(8)}));
  SetDefaultButton(&findNext_);
  SetCancelButton(&close_);
  SetActiveControl(&findText_);

  findNext_.OnClick = [this](ui::TWinControl&) { Find(qx::TFindDirection::Forward); };
  findPrev_.OnClick = [this](ui::TWinControl&) { Find(qx::TFindDirection::Backward); };
  close_.OnClick = [this](ui::TWinControl&) { Hide(); };
  OnActivate = [this](ui::TForm&) {
    if (OnActiveChange) OnActiveChange(*this, true);
  };
  OnDeactivate = [this](ui::TForm&) {
    if (OnActiveChange) OnActiveChange(*this, false);
  };
}

TEditorFindForm::~TEditorFindForm() {
  // The handlers use the controls, which go before the base's window.
  DestroyHandle();
}

// The text is selected so that typing replaces it. The box takes the focus last, after the window
// has been shown and brought to the front.
void TEditorFindForm::Execute(const std::string& text) {
  findText_.SetText(text);
  findText_.SelectAll();
  Show();
  BringToForeground();
  findText_.SetFocus();
}

// Without an OnFind handler a button press does nothing, because the dialog never searches by
// itself.
void TEditorFindForm::Find(qx::TFindDirection direction) {
  if (OnFind) OnFind(*this, findText_.Text(), direction);
}

}  // namespace app
