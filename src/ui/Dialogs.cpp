/*
 * Shows message boxes and the common open, save and colour dialogs, converting CP932 strings to
 * wide text and back. A process-wide atomic counter, raised by each TNoBoxScope and lowered by its
 * destructor, makes every entry point return its no-change answer without showing anything.
 * TOpenDialog::Execute builds the filter and a name buffer from its string fields and runs the
 * save or open dialog as save_ picks. On confirmation it splits the returned buffer into WideFiles
 * and Files. TColorDialog::Execute seeds the dialog from Color and CustomColors.
 */
#include "ui/Dialogs.h"

#include <windows.h>

#include <commdlg.h>

#include <atomic>

#include "ui/Application.h"
#include "ui/WinText.h"
#include "ui/core/FileDialogText.h"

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
  // A value outside the four handled cases shows no icon.
  return 0;
}

namespace {
// Atomic because scopes may live on any thread and all of them count.
std::atomic<int> noBoxScopes{0};
}  // namespace

TNoBoxScope::TNoBoxScope() {
  ++noBoxScopes;
}

TNoBoxScope::~TNoBoxScope() {
  --noBoxScopes;
}

bool BoxesHeldBack() {
  return noBoxScopes > 0;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, bool yesNo) {
  if (BoxesHeldBack()) return yesNo ? TModalResult::mrNo : TModalResult::mrOk;
  std::wstring title = ToWide(TApplication::Instance().Title());
  int r = MessageBoxW(GetActiveWindow(), ToWide(text).c_str(), title.c_str(),
                      IconOf(type) | (yesNo ? MB_YESNO : MB_OK) | MB_TASKMODAL);
  // The enum values equal IDOK through IDNO (1 to 7), so those map directly; anything else, such
  // as 0 on failure, becomes mrNone.
  return r >= IDOK && r <= IDNO ? static_cast<TModalResult>(r) : TModalResult::mrNone;
}

void ShowErrorMessage(const std::string& text) {
  MessageDlg(text, TMsgDlgType::mtError, false);
}

}  // namespace ui

namespace ui {

namespace {

std::u16string U16(const std::string& cp932) {
  const std::wstring w = ToWide(cp932);
  // Copied unit for unit, since wchar_t is 16 bits on this platform.
  return std::u16string(w.begin(), w.end());
}

std::string FromU16(const std::u16string& text) {
  return FromWide(std::wstring(text.begin(), text.end()));
}

HWND OwnerOr(HWND owner) {
  return owner ? owner : GetActiveWindow();
}

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
  // Reset first, so a cancelled or held-back run reports 0.
  lastError_ = 0;
  if (BoxesHeldBack()) return false;
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  for (const auto& [description, patterns] : FilterPairs(Filter))
    pairs.emplace_back(U16(description), U16(patterns));
  const std::u16string filter = DialogFilter(pairs);
  const std::wstring title = ToWide(Title), ext = ToWide(DefaultExt), dir = ToWide(InitialDir);
  // Room for many names picked at once.
  std::vector<wchar_t> buffer(MultiSelect ? 65536 : 4096, L'\0');
  CopyToWide(FileName, buffer.data(), buffer.size());

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerOr(owner);
  // With no filter pairs, no filter list is passed to the dialog at all.
  ofn.lpstrFilter = pairs.empty() ? nullptr : reinterpret_cast<const wchar_t*>(filter.c_str());
  // A FilterIndex below 1, such as 0 or -3, is passed as 1.
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex < 1 ? 1 : FilterIndex);
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder unchanged.
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (MultiSelect) ofn.Flags |= OFN_ALLOWMULTISELECT;
  if (FileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (OverwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
  // save_ is true only through the protected constructor that TSaveDialog uses.
  const BOOL ok = save_ ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) {
    // A plain cancel yields 0 here, so callers can tell a cancel from a failure.
    lastError_ = CommDlgExtendedError();
    return false;
  }
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  Files.clear();
  // The whole buffer is passed, not only up to the first NUL, because a multiple selection comes
  // back as NUL-separated names.
  const std::u16string_view answer(reinterpret_cast<const char16_t*>(buffer.data()), buffer.size());
  WideFiles = SelectedFiles(answer);
  for (const std::u16string& f : WideFiles) Files.push_back(FromU16(f));
  FileName = Files.empty() ? std::string() : Files.front();
  return true;
}

bool TColorDialog::Execute(HWND owner) {
  lastError_ = 0;
  if (BoxesHeldBack()) return false;
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = OwnerOr(owner);
  const COLORREF start = ColorToRGB(Color);
  // A colour without RGB, such as clNone or clDefault, opens the dialog at black.
  cc.rgbResult = start == CLR_INVALID ? 0 : start;
  // The dialog reads and writes the array in place, so custom colours persist in this object
  // between runs.
  cc.lpCustColors = CustomColors.data();
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&cc)) {
    lastError_ = CommDlgExtendedError();
    return false;
  }
  // Masked to 24 bits so the result is a plain RGB value and never has the system-colour top bit.
  Color = static_cast<TColor>(cc.rgbResult & 0xFFFFFF);
  return true;
}

}  // namespace ui
