#pragma once
// Message boxes with CP932 texts: the user-facing errors and confirmations.
#include <string>

namespace ui {

enum class TMsgDlgType { mtError, mtWarning, mtInformation, mtConfirmation };
enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };

// Shows text with the error icon and OK, owned by the active window.
void ShowErrorMessage(const std::string& text);
// Shows text with an icon for type; yesNo asks Yes/No instead of OK.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, bool yesNo);

}  // namespace ui
