#pragma once
// Message boxes with CP932 texts: the user-facing errors and confirmations; the system's open,
// save and colour dialogs.
//
// What callers rely on (file and colour dialogs):
// - Execute returns true only when the user confirmed; the results are set only then.
// - The filter is given as pairs "description|patterns|description|patterns"; FilterIndex
//   counts them from 1. DefaultExt (without its dot) is added to a typed name without one.
// - With MultiSelect, Files holds every chosen file as a full path (FileName the first).
// - The dialogs leave the program's current folder where it was.
// - A dialog that the system could not show returns false with LastError() not 0.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "ui/Colors.h"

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

// While one lives, no box or dialog of the program comes up: for the moments when nobody is
// there to answer, such as the session's end, where a modal box would hold the log-off until
// the system gives up on the program. Each is taken as answered the way that changes nothing:
// a message as read (OK), a question as declined (No), a file or colour dialog or a modal form
// as cancelled. What reaches the user only through a box (a failure reported, an exception
// caught at the boundary) is dropped. Scopes nest, and hold for every thread.
class TNoBoxScope {
 public:
  TNoBoxScope();
  ~TNoBoxScope();
  TNoBoxScope(const TNoBoxScope&) = delete;
  TNoBoxScope& operator=(const TNoBoxScope&) = delete;
};
// A TNoBoxScope lives now.
bool BoxesHeldBack();

class TOpenDialog {
 public:
  TOpenDialog() = default;
  virtual ~TOpenDialog() = default;

  std::string Title;
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  std::vector<std::string> Files;
  // The same names as the system gave them, for callers that must tell a name without a CP932
  // form (which Files holds with "?" in place of the characters it lacks).
  std::vector<std::u16string> WideFiles;
  bool MultiSelect = false;
  bool FileMustExist = false;
  bool OverwritePrompt = false;

  // Shows the dialog owned by owner (the active window when none is given).
  bool Execute(HWND owner = nullptr);
  // The common dialogs' error code of the last Execute (0: none, also for a cancel).
  DWORD LastError() const { return lastError_; }

 protected:
  explicit TOpenDialog(bool save) : save_(save) {}

 private:
  bool save_ = false;
  DWORD lastError_ = 0;
};

class TSaveDialog : public TOpenDialog {
 public:
  TSaveDialog() : TOpenDialog(true) { OverwritePrompt = true; }
};

class TColorDialog {
 public:
  // The colour shown first and, after a confirmed Execute, the chosen one (an RGB value; a
  // system colour is shown as its present value).
  TColor Color = clBlack;
  // The dialog's sixteen custom colours, kept between runs of this object.
  std::array<COLORREF, 16> CustomColors{};

  bool Execute(HWND owner = nullptr);
  DWORD LastError() const { return lastError_; }

 private:
  DWORD lastError_ = 0;
};

}  // namespace ui
