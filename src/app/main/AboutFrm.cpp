/*
 * Builds and shows the about box. ProductLine reads the version from the program file's version
 * resource. Create measures the three lines of text in their own fonts to find the box's width. It
 * then fills a lowered panel with the icon, the labels and the link, centres OK under the panel,
 * and resizes the window to the final height. OpenPage starts as a shell launch and can be
 * replaced, and ShowAboutBox runs a stack-allocated form modally.
 */
#include "app/main/AboutFrm.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdint>

#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/WinText.h"

namespace app {

namespace {

constexpr int kClientWidth = 309;
constexpr int kClientHeight = 168;

std::string ProgramFile() {
  wchar_t path[MAX_PATH] = {};
  // The call returns the number of characters copied, or 0 on failure, which gives an empty name.
  // A longer path is cut at MAX_PATH.
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return ui::FromWide(std::wstring(path, n));
}

void OpenWithShell(const std::string& url) {
  // The application's utility window owns any message the shell shows. The result is ignored, so a
  // page that fails to open goes unreported.
  ShellExecuteW(ui::TApplication::Instance().UtilityWindow(), L"open", ui::ToWide(url).c_str(),
                nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

std::string ProductLine(const std::string& fileName) {
  // A file without a version resource leaves these as they are: zero, never unset.
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  // A failed read may have set some of the parts already; resetting them keeps the output at
  // 0.0.0. The build number is read but never printed.
  if (!qx::GetFileVersion(fileName, major, minor, release, build)) major = minor = release = 0;
  return qx::Format("Quirnel version %d.%d.%d", major, minor, release);
}

TAboutForm::TAboutForm() : TForm(qx::ids::kAboutFormClass), OpenPage(&OpenWithShell) {}

TAboutForm::~TAboutForm() {
  DestroyHandle();
}

void TAboutForm::Create(ui::TWinControl* owner) {
  SetBorderStyle(ui::TBorderStyle::bsDialog);
  // Without an owner the box is centred on the screen instead of on the owner.
  SetPosition(owner ? ui::TPosition::poOwnerFormCenter : ui::TPosition::poScreenCenter);
  SetOwnerForm(owner);
  // Laid out for the design's font and size, in the box's own font: the lines of text one
  // under another, each on one line (a sentence broken by the system may begin a line with its
  // "。"), the box as wide as the widest needs.
  const auto u = [this](int design) { return ui::ScaledForFont(design, Font()); };
  const std::string product = ProductLine(ProgramFile());
  ui::TFont bold = Font();
  bold.SetStyles(ui::fsBold);
  ui::TFont link = Font();
  link.SetStyles(ui::fsUnderline);
  link.SetColor(qx::RGBToColor(0, 0, 255));
  const char* const description = "メモを手早く書き留めて探せるメモ帳です。";
  const int textLeft = u(64), margin = u(8);
  // The link is measured on one line with no prefix handling, which matches how the label draws it
  // with accelerator characters turned off.
  const int lineWidth = std::max(
      {ui::MeasureText(bold, product).Width(), ui::MeasureText(Font(), description).Width(),
       ui::MeasureText(link, kHomePage, 0, DT_SINGLELINE | DT_NOPREFIX).Width()});
  const int width = std::max(u(kClientWidth), margin + textLeft + lineWidth + 2 * margin);
  // The window's style is written out here rather than read, because the window does not exist yet
  // when the first size is computed.
  const auto frame = [](int w, int h) {
    RECT r{0, 0, w, h};
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    return r;
  };
  RECT r = frame(width, u(kClientHeight));
  CreateForm("バージョン情報", r.right - r.left, r.bottom - r.top);

  panel_.SetBevelOuter(ui::TBevelCut::bvLowered);
  panel_.SetBounds(margin, margin, width - 2 * margin, u(116));
  panel_.Create(*this);

  // The icon's 32 x 32 is not scaled, matching the 32 x 32 image loaded for it.
  programIcon_.SetBounds(u(16), u(16), 32, 32);
  programIcon_.SetIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), qx::res::MainIcon,
                                                     IMAGE_ICON, 32, 32, 0)),
                       true);
  programIcon_.Create(panel_);

  productName_.SetFont(bold);
  productName_.SetBounds(textLeft, u(18), 10, 10);
  productName_.SetCaption(product);
  productName_.Create(panel_);

  description_.SetBounds(textLeft, u(42), 10, 10);
  description_.SetCaption(description);
  description_.Create(panel_);

  urlLabel_.SetFont(link);
  // The link sits at u(80) or lower, when the description label is tall enough to reach it.
  urlLabel_.SetBounds(textLeft, std::max(u(80), description_.Top() + description_.Height() + u(6)),
                      10, 10);
  urlLabel_.SetCaption(kHomePage);
  urlLabel_.SetShowAccelChar(false);
  urlLabel_.SetCursor(ui::crHandPoint);
  urlLabel_.OnClick = [this](ui::TWinControl&) {
    if (OpenPage) OpenPage(kHomePage);
  };
  urlLabel_.Create(panel_);
  // The panel grows to cover the link plus a u(12) margin, so a large font keeps the link inside
  // it.
  panel_.SetHeight(std::max(u(116), urlLabel_.Top() + urlLabel_.Height() + u(12)));

  okButton_.SetCaption("OK");
  okButton_.SetBounds(0, panel_.Top() + panel_.Height() + u(10), u(75), u(25));
  okButton_.SetDefault(true);
  okButton_.SetCancel(true);
  okButton_.SetModalResult(ui::TModalResult::mrOk);
  okButton_.Create(*this);
  // The width is set after Create, because FitWidth measures the created button. Centring follows
  // from that width.
  okButton_.SetWidth(std::max(u(75), okButton_.FitWidth()));
  okButton_.SetLeft((width - okButton_.Width()) / 2);
  // The final height depends on where the OK button ended up, so the window made at the design
  // height is resized once more.
  r = frame(width, std::max(u(kClientHeight), okButton_.Top() + okButton_.Height() + u(9)));
  SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
  SetActiveControl(&okButton_);
}

// The form lives on the stack: ShowModal returns when the box is closed, and the destructor then
// destroys the window.
void ShowAboutBox(ui::TWinControl* owner) {
  TAboutForm form;
  form.Create(owner);
  form.ShowModal();
}

}  // namespace app
