/*
 * Builds and shows the modal about dialog: a lowered panel holding the program's icon, a bold
 * version line read from the executable's version resource, a description and an underlined link
 * label, with an OK button below. ShowAboutBox makes the form on the stack, Create lays out every
 * control, and ShowModal blocks until the dialog closes. A link click goes through the replaceable
 * OpenPage member, which by default hands the page to the shell. The destructor destroys the
 * window handle.
 */
#include "app/AboutFrm.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>

#include "app/core/ProgramIds.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/ProgramResources.h"
#include "ui/WinText.h"

namespace app {

namespace {

// Client-area size in pixels; Create grows it to the outer window size and centres the OK button
// on its width.
constexpr int kClientWidth = 309;
constexpr int kClientHeight = 168;

std::string ProgramFile() {
  wchar_t path[MAX_PATH] = {};
  // n is the count of characters written, so the string ends there rather than at the buffer's
  // zero padding; a null module means the running executable.
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ui::FromWide(std::wstring(path, n));
}

void OpenWithShell(const std::string& url) {
  // The utility window is the owner of the shell call; its result is not checked, so a failed open
  // shows nothing.
  ShellExecuteW(ui::TApplication::Instance().UtilityWindow(), L"open", ui::ToWide(url).c_str(),
                nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

std::string ProductLine(const std::string& fileName) {
  // A file without a version resource leaves these as they are: zero, never unset.
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  // Resetting after a failed read makes the line show 0.0.0, whatever the call left in the fields.
  if (!qx::GetFileVersion(fileName, major, minor, release, build)) major = minor = release = 0;
  return qx::Format("Quirnel version %d.%d.%d", major, minor, release);
}

TAboutForm::TAboutForm() : TForm(qx::ids::kAboutFormClass), OpenPage(&OpenWithShell) {}

// Runs before the members are destroyed, so the window goes while its child controls still exist.
TAboutForm::~TAboutForm() {
  DestroyHandle();
}

void TAboutForm::Create(ui::TWinControl* owner) {
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  SetPosition(owner ? ui::TPosition::poOwnerFormCenter : ui::TPosition::poScreenCenter);
  SetOwnerForm(owner);
  RECT frame{0, 0, kClientWidth, kClientHeight};
  // Adds the caption and border of this style to the 309×168 client rectangle, so the client area
  // keeps that size.
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
  CreateForm("バージョン情報", frame.right - frame.left, frame.bottom - frame.top);

  panel_.SetBevelOuter(ui::TBevelCut::bvLowered);
  panel_.SetBounds(8, 8, kClientWidth - 16, 116);
  panel_.Create(*this);

  programIcon_.SetBounds(16, 16, 32, 32);
  programIcon_.SetIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), ui::res::MainIcon,
                                                     IMAGE_ICON, 32, 32, 0)),
                       true);
  programIcon_.Create(panel_);

  // Copies of the form's font with one style set, so these labels differ from the others only in
  // weight or underline.
  ui::TFont bold = Font();
  bold.SetStyles(ui::fsBold);
  productName_.SetFont(bold);
  productName_.SetBounds(64, 18, 10, 10);
  productName_.SetCaption(ProductLine(ProgramFile()));
  productName_.Create(panel_);

  description_.SetBounds(64, 42, 10, 10);
  description_.SetCaption("メモを手早く書き留めて探せるメモ帳です。");
  description_.Create(panel_);

  ui::TFont link = Font();
  link.SetStyles(ui::fsUnderline);
  link.SetColor(qx::RGBToColor(0, 0, 255));
  urlLabel_.SetFont(link);
  urlLabel_.SetBounds(64, 80, 10, 10);
  urlLabel_.SetCaption(kHomePage);
  // Shows any '&' in the page text as it is instead of taking it as an accelerator.
  urlLabel_.SetShowAccelChar(false);
  urlLabel_.SetCursor(ui::crHandPoint);
  urlLabel_.OnClick = [this](ui::TWinControl&) {
    // Checked for empty because OpenPage can be replaced after construction.
    if (OpenPage) OpenPage(kHomePage);
  };
  urlLabel_.Create(panel_);

  okButton_.SetCaption("OK");
  // (309 − 75) / 2 = 117, which centres the 75-wide button.
  okButton_.SetBounds((kClientWidth - 75) / 2, 134, 75, 25);
  okButton_.SetDefault(true);
  // Default and cancel both: Enter and Esc each close the dialog with mrOk.
  okButton_.SetCancel(true);
  okButton_.SetModalResult(ui::TModalResult::mrOk);
  okButton_.Create(*this);
  SetActiveControl(&okButton_);
}

void ShowAboutBox(ui::TWinControl* owner) {
  TAboutForm form;
  form.Create(owner);
  form.ShowModal();
}

}  // namespace app
