/*
 * Wraps the system toolbar, keeping buttons_ parallel to the toolbar's own buttons, index for
 * index, so a position names the same entry in both. InsertButton is the path that adds to both.
 * Action buttons hook a TActionLink that pushes the action's state to their button by position.
 * Reflected WM_COMMAND runs the action of the first button with that id, and tooltip text comes
 * from the button's hint.
 */
#include "ui/ToolBar.h"

#include <algorithm>

namespace ui {

namespace {

// Sends nothing and returns 0 when there is no handle, so calls before Create leave the window
// alone.
LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return h ? SendMessageW(h, msg, w, l) : 0;
}

// Space above and below the buttons.
constexpr int kVerticalMargin = 2;

}  // namespace

TToolBar::TToolBar() {
  SetBounds(0, 0, 100, 26);
}

TToolBar::~TToolBar() {
  DestroyHandle();
}

void TToolBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = TOOLBARCLASSNAMEW;
  p.SystemClass = true;
  // Laid out by its alignment like our other controls, not by the toolbar's own rules.
  p.Style |= TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE |
             WS_CLIPCHILDREN;
}

// TB_BUTTONSTRUCTSIZE is sent before any button message. An image list set before the handle
// existed is applied here, and then the height follows the button size.
void TToolBar::HandleCreated() {
  Send(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  Send(Handle(), TB_SETINDENT, kIndent);
  if (images_) Send(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
  FitHeight();
}

void TToolBar::SetImages(HIMAGELIST images) {
  images_ = images;
  if (!Handle()) return;
  Send(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  FitHeight();
  Invalidate();
}

// The height is the button height (the high word of TB_GETBUTTONSIZE) plus the margin above and
// below, so a 22-pixel button gives 26. A reply of 0, as with no handle, leaves the height alone.
void TToolBar::FitHeight() {
  const auto size = static_cast<DWORD>(Send(Handle(), TB_GETBUTTONSIZE));
  const int height = HIWORD(size) + 2 * kVerticalMargin;
  if (height > 2 * kVerticalMargin && height != Height()) SetHeight(height);
}

void TToolBar::InsertButton(int index, std::unique_ptr<TButton> button, int image) {
  index = std::clamp(index, 0, ButtonCount());
  TBBUTTON b{};
  if (button->Separator) {
    // For a separator, iBitmap holds its width, not an image index.
    b.iBitmap = kSeparatorWidth;
    b.fsStyle = BTNS_SEP;
  } else {
    b.iBitmap = image;
    b.idCommand = button->Command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON;
  }
  // -1 means the button has no text; the hint is kept in buttons_ and handed to the tooltip
  // instead.
  b.iString = -1;
  Send(Handle(), TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
  buttons_.insert(buttons_.begin() + index, std::move(button));
}

void TToolBar::InsertActionButton(int index, TAction& action, const std::string& hint) {
  auto button = std::make_unique<TButton>();
  button->Separator = false;
  button->Command = action.Id();
  button->Hint = hint;
  TButton& b = *button;
  InsertButton(index, std::move(button), action.ImageIndex());
  // The lambda captures the button by reference. That stays valid because buttons_ holds
  // unique_ptrs whose targets do not move when the vector grows.
  b.Link = std::make_unique<TActionLink>([this, &b](TAction&) { ActionChanged(b); });
  b.Link->SetAction(&action);
}

void TToolBar::InsertSeparator(int index) {
  InsertButton(index, std::make_unique<TButton>(), 0);
}

// Deletes from the last button down, so each index stays valid while the earlier buttons remain.
void TToolBar::DeleteAll() {
  for (int i = ButtonCount() - 1; i >= 0; --i)
    Send(Handle(), TB_DELETEBUTTON, static_cast<WPARAM>(i));
  buttons_.clear();
}

int TToolBar::IndexOfCommand(int command) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (!buttons_[i]->Separator && buttons_[i]->Command == command) return static_cast<int>(i);
  return -1;
}

void TToolBar::ActionChanged(TButton& button) {
  TAction* a = button.Link ? button.Link->Action() : nullptr;
  if (!a || !Handle()) return;
  // By position: the same action may have two buttons, and ids are not unique among buttons.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].get() != &button) continue;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STATE | TBIF_IMAGE;
    info.fsState = static_cast<BYTE>((a->Enabled() ? TBSTATE_ENABLED : 0) |
                                     (a->Checked() ? TBSTATE_CHECKED : 0) |
                                     (a->Visible() ? 0 : TBSTATE_HIDDEN));
    info.iImage = a->ImageIndex();
    Send(Handle(), TB_SETBUTTONINFOW, i, reinterpret_cast<LPARAM>(&info));
  }
}

bool TToolBar::IsSeparator(int index) const {
  return index >= 0 && index < ButtonCount() && buttons_[static_cast<size_t>(index)]->Separator;
}

TAction* TToolBar::ButtonAction(int index) const {
  if (index < 0 || index >= ButtonCount()) return nullptr;
  const TButton& b = *buttons_[static_cast<size_t>(index)];
  return b.Link ? b.Link->Action() : nullptr;
}

std::string TToolBar::ButtonHint(int index) const {
  if (index < 0 || index >= ButtonCount()) return {};
  return buttons_[static_cast<size_t>(index)]->Hint;
}

int TToolBar::ButtonCommand(int index) const {
  if (index < 0 || index >= ButtonCount()) return 0;
  return buttons_[static_cast<size_t>(index)]->Command;
}

LRESULT TToolBar::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The toolbar's tooltip asks the toolbar (the owner of its tools) for a button's text; the
  // toolbar would pass the question on to its parent, so it is answered here.
  if (msg == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->code == TTN_GETDISPINFOW) {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // idFrom carries the button's command id; an unknown id gets an empty tip. The pointer comes
      // from the member tipText_, so it outlives this call while the tooltip reads it.
      const int index = IndexOfCommand(static_cast<int>(hdr->idFrom));
      info->hinst = nullptr;
      info->szText[0] = L'\0';
      info->lpszText = const_cast<wchar_t*>(tipText_.Assign(index >= 0 ? ButtonHint(index) : ""));
      return 0;
    }
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

bool TToolBar::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_COMMAND) {
    // The low word of wParam is the command id, and the first button with it supplies the action.
    // An unknown id, or a button without an action, is still reported handled with 0.
    const int index = IndexOfCommand(LOWORD(wParam));
    if (TAction* a = ButtonAction(index)) a->Execute();
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
