// The system's file and colour dialogs answered as a user would, and the clipboard, also while
// another window holds it open.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MessageBoxes.h"
#include "UiTestSupport.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/WinText.h"

namespace {

// Waits on a thread of its own for a dialog of the process, lets act fill it in, then presses
// the button.
class DialogAnswer {
 public:
  // Execute runs a modal loop on the test's thread, so the answer has to come from another thread.
  // This one polls every 20 ms for up to 10 seconds, answers the first visible dialog of the
  // process, and ends.
  DialogAnswer(std::function<void(HWND)> act, int button) {
    thread_ = std::thread([this, act, button] {
      const DWORD start = GetTickCount();
      // The unsigned subtraction still gives the elapsed time if the tick count wraps during the
      // wait.
      while (GetTickCount() - start < 10000) {
        for (HWND dialog : testsupport::VisibleDialogs(GetCurrentProcessId())) {
          if (act) act(dialog);
          answered_ = testsupport::PressButton(dialog, button);
          // After the first dialog the thread returns, so one object answers at most one dialog.
          // If no dialog appears, Answered stays false.
          return;
        }
        Sleep(20);
      }
    });
  }
  // The join makes each test's block scope wait for the answering thread. If no dialog ever
  // showed, that wait lasts the full 10 seconds.
  ~DialogAnswer() { thread_.join(); }
  bool Answered() const { return answered_; }

 private:
  // The flag is written on the answering thread and read on the test's thread, so it is atomic.
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

// The file name field of an open or save dialog (a combo box's edit, or an edit).
void TypeFileName(HWND dialog, const std::wstring& name) {
  // The first of the two fields that exists gets the text; if neither exists, nothing is typed.
  for (int id : {0x47C /* cmb13 */, 0x480 /* edt1 */}) {
    HWND field = GetDlgItem(dialog, id);
    if (!field) continue;
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    return;
  }
}

class TempFolder {
 public:
  // The folder name includes the process id, so runs in separate processes use separate folders. A
  // failed CreateDirectoryW, for example because the folder already exists, is ignored.
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"qx-dialogs-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  // Only files created through Touch are deleted, so RemoveDirectoryW fails if anything else is
  // left in the folder.
  ~TempFolder() {
    for (const std::wstring& f : files_) DeleteFileW(f.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::string Path() const { return ui::FromWide(path_); }
  // CREATE_ALWAYS creates an empty file, or truncates an existing one, and the handle is closed at
  // once.
  void Touch(const std::wstring& name) {
    files_.push_back(path_ + L"\\" + name);
    CloseHandle(
        CreateFileW(files_.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

std::string Lower(std::string s) {
  // Each char is cast to unsigned char first, because passing a negative value to std::tolower is
  // undefined. Paths are compared in lower case because the file system ignores case.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::wstring CurrentFolder() {
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  return dir;
}

// Both names are typed into the field as a quoted list. The dialog may return them in any order,
// so they are sorted before being compared.
TEST(FileDialogs, SeveralFilesArePickedWithTheirFolder) {
  TempFolder folder;
  folder.Touch(L"メモ1.txt");
  folder.Touch(L"b.txt");
  const std::wstring before = CurrentFolder();
  ui::TOpenDialog dialog;
  dialog.Filter = "テキスト(*.txt)|*.txt|すべてのファイル(*.*)|*.*";
  dialog.InitialDir = folder.Path();
  dialog.MultiSelect = true;
  dialog.FileMustExist = true;
  bool confirmed = false;
  {
    DialogAnswer answer([](HWND d) { TypeFileName(d, L"\"メモ1.txt\" \"b.txt\""); }, IDOK);
    confirmed = dialog.Execute();
  }
  ASSERT_TRUE(confirmed);
  ASSERT_EQ(dialog.Files.size(), 2u);
  std::vector<std::string> names;
  for (const std::string& f : dialog.Files) names.push_back(Lower(f));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names[0], Lower(folder.Path() + "\\b.txt"));
  EXPECT_EQ(names[1], Lower(folder.Path() + "\\メモ1.txt"));
  // FileName is expected to be the first entry of Files.
  EXPECT_EQ(Lower(dialog.FileName), Lower(dialog.Files[0]));
  EXPECT_EQ(CurrentFolder(), before) << "the program's current folder stays";
}

TEST(FileDialogs, NamesWithoutACp932FormComeAsTheSystemGaveThem) {
  TempFolder folder;
  folder.Touch(L"caf\u00e9.txt");
  ui::TOpenDialog dialog;
  dialog.InitialDir = folder.Path();
  dialog.MultiSelect = true;
  {
    DialogAnswer answer([](HWND d) { TypeFileName(d, L"caf\u00e9.txt"); }, IDOK);
    ASSERT_TRUE(dialog.Execute());
  }
  ASSERT_EQ(dialog.WideFiles.size(), 1u);
  ASSERT_EQ(dialog.Files.size(), 1u);
  const std::u16string& wide = dialog.WideFiles[0];
  // "café.txt" is 8 UTF-16 units, so the wide name is checked by its tail, whatever the folder
  // path before it.
  EXPECT_EQ(wide.substr(wide.size() - 8), u"caf\u00e9.txt");
  // The é has no CP932 form, so the narrow name holds '?' where WideFiles keeps the character.
  EXPECT_EQ(Lower(dialog.Files[0]), Lower(folder.Path() + "\\caf?.txt"));
}

TEST(FileDialogs, ASavedNameGetsTheDefaultExtensionAndACancelChangesNothing) {
  TempFolder folder;
  ui::TSaveDialog dialog;
  dialog.Filter = "設定ファイル(*.ini)|*.ini|すべてのファイル(*.*)|*.*";
  dialog.DefaultExt = "ini";
  dialog.InitialDir = folder.Path();
  {
    DialogAnswer answer([](HWND d) { TypeFileName(d, L"色設定"); }, IDOK);
    ASSERT_TRUE(dialog.Execute());
  }
  // Only the bare name was typed, so ".ini" comes from DefaultExt.
  EXPECT_EQ(Lower(dialog.FileName), Lower(folder.Path() + "\\色設定.ini"));
  // Filter indices count from 1, so the first filter entry is 1.
  EXPECT_EQ(dialog.FilterIndex, 1);

  dialog.FileName = "前の名前";
  {
    DialogAnswer answer(nullptr, IDCANCEL);
    EXPECT_FALSE(dialog.Execute());
  }
  EXPECT_EQ(dialog.FileName, "前の名前");
  // A cancel leaves FileName as it was set, and LastError 0 shows that a cancel is not an error.
  EXPECT_EQ(dialog.LastError(), 0u);
}

TEST(ColorDialog, AConfirmedDialogGivesItsColourAndACancelKeepsIt) {
  ui::TColorDialog dialog;
  dialog.Color = qx::RGBToColor(10, 20, 30);
  {
    DialogAnswer answer(nullptr, IDOK);
    ASSERT_TRUE(dialog.Execute());
  }
  EXPECT_EQ(dialog.Color, qx::RGBToColor(10, 20, 30));
  // A system colour survives a cancel as the system colour itself, not as its present RGB value.
  dialog.Color = ui::clBtnFace;  // a system colour starts at its present value
  {
    DialogAnswer answer(nullptr, IDCANCEL);
    EXPECT_FALSE(dialog.Execute());
  }
  EXPECT_EQ(dialog.Color, ui::clBtnFace);
}

// A window of another thread that holds the clipboard open until told to let go.
class ClipboardHolder {
 public:
  // The constructor blocks until the thread has tried to open the clipboard. opened_ is stored
  // before ready_, so Opened is already valid when the constructor returns.
  ClipboardHolder() {
    thread_ = std::thread([this] {
      // The window belongs to the holder's thread, so the clipboard is held by a window of another
      // thread, not by the test's thread.
      HWND w = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                               nullptr);
      opened_ = OpenClipboard(w) != FALSE;
      ready_ = true;
      while (!release_) Sleep(5);
      if (opened_) CloseClipboard();
      DestroyWindow(w);
    });
    while (!ready_) Sleep(5);
  }
  // Setting release_ lets the holder close the clipboard and destroy its window; the join waits
  // until that is done.
  ~ClipboardHolder() {
    release_ = true;
    thread_.join();
  }
  bool Opened() const { return opened_; }

 private:
  std::atomic<bool> ready_{false}, release_{false}, opened_{false};
  std::thread thread_;
};

TEST(Clipboard, TextAndRegisteredFormatsGoOnTogether) {
  const UINT box = ui::TClipboard::RegisterFormat("TEditor Box Type");
  ASSERT_NE(box, 0u);
  {
    // The clipboard is open only for this block, so the static checks below run with it closed.
    // Empty clears it, then the text and the registered format go on together.
    ui::TClipboard clipboard;
    ASSERT_TRUE(clipboard.IsOpen());
    EXPECT_TRUE(clipboard.Empty());
    EXPECT_TRUE(clipboard.SetText("日本語の\r\nテキスト"));
    EXPECT_TRUE(clipboard.SetData(box, std::string("\x01\x02", 2)));
  }
  EXPECT_TRUE(ui::TClipboard::HasText());
  EXPECT_TRUE(ui::TClipboard::HasFormat(box));
  EXPECT_EQ(ui::ClipboardText(), std::optional<std::string>("日本語の\r\nテキスト"));
  {
    ui::TClipboard clipboard;
    const std::optional<std::string> data = clipboard.Data(box);
    ASSERT_TRUE(data);
    // Only the first two bytes are compared, so any bytes returned after them do not fail the
    // check.
    EXPECT_EQ(data->substr(0, 2), std::string("\x01\x02", 2));
  }
  // Text alone replaces everything.
  EXPECT_TRUE(ui::SetClipboardText("短い"));
  // SetClipboardText empties the clipboard before writing, so the registered format is gone.
  EXPECT_FALSE(ui::TClipboard::HasFormat(box));
  EXPECT_EQ(ui::ClipboardText(), std::optional<std::string>("短い"));
}

// Text put with no owner, as another program leaves it, reads as the system reads it: a lone
// surrogate (one that our own text would use for a byte without a character) is one "?", a
// character outside the BMP one "?" for each of its two units. Our own text keeps that byte.
TEST(Clipboard, AnotherProgramsSurrogatesReadAsTheSystemReadsThemAndOurOwnByteStays) {
  const struct {
    const wchar_t* foreign;
    const char* read;
  } cases[] = {
      {L"ab\xDC81"
       L"cd",
       "ab?cd"},
      {L"ab\xD83D\xDE00"
       L"cd",
       "ab??cd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    // The size includes the terminating null.
    const size_t size = (std::wcslen(c.foreign) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), c.foreign, size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once SetClipboardData succeeds, the clipboard holds the block, so the test does not free it.
    const bool put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    ASSERT_TRUE(put);
    EXPECT_EQ(ui::ClipboardText(), std::optional<std::string>(c.read));
  }

  // The text is a lone byte 0x81 with no following byte. Text written by this program reads back
  // with that byte intact.
  ASSERT_TRUE(ui::SetClipboardText("ab\x81"));
  EXPECT_EQ(ui::ClipboardText(), std::optional<std::string>("ab\x81"));
}

TEST(Clipboard, AClipboardHeldByAnotherWindowReportsFailure) {
  ASSERT_TRUE(ui::SetClipboardText("前のテキスト"));
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Opened());
    ui::TClipboard clipboard;
    EXPECT_FALSE(clipboard.IsOpen());
    // While the clipboard cannot be opened, every call reports failure, including Empty.
    EXPECT_FALSE(clipboard.Empty());
    EXPECT_FALSE(clipboard.SetText("新しい"));
    EXPECT_FALSE(clipboard.Text());
    EXPECT_FALSE(ui::SetClipboardText("新しい"));
    EXPECT_FALSE(ui::ClipboardText());
  }
  EXPECT_EQ(ui::ClipboardText(), std::optional<std::string>("前のテキスト"))
      << "nothing was written while it was held";
}

}  // namespace
