#include "ui/Dialogs.h"

#include <windows.h>

#include "ui/Application.h"
#include "ui/WinText.h"

namespace ui {

static UINT IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtError:
      return MB_ICONERROR;
    case TMsgDlgType::mtWarning:
      return MB_ICONWARNING;
    case TMsgDlgType::mtInformation:
      return MB_ICONINFORMATION;
    case TMsgDlgType::mtConfirmation:
      return MB_ICONQUESTION;
  }
  return 0;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, bool yesNo) {
  std::wstring title = ToWide(TApplication::Instance().Title());
  int r = MessageBoxW(GetActiveWindow(), ToWide(text).c_str(), title.c_str(),
                      IconOf(type) | (yesNo ? MB_YESNO : MB_OK) | MB_TASKMODAL);
  return r >= IDOK && r <= IDNO ? static_cast<TModalResult>(r) : TModalResult::mrNone;
}

void ShowErrorMessage(const std::string& text) {
  MessageDlg(text, TMsgDlgType::mtError, false);
}

}  // namespace ui
