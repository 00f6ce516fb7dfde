#pragma once
// Message boxes with CP932 texts: the user-facing errors and confirmations.
#include <string>

namespace ui {

enum class TMsgDlgType { mtError, mtWarning, mtInformation, mtConfirmation };
// The button that closed a dialog, numbered as the window system's IDOK, IDCANCEL, ...
enum class TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7
};

// Shows text with the error icon and OK, owned by the active window.
void ShowErrorMessage(const std::string& text);
// Shows text with an icon for type; yesNo asks Yes/No instead of OK.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, bool yesNo);

}  // namespace ui
