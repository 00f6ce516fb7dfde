// The shell's context menu of real files, shown over a real window: the menu the shell builds is
// read while it is up and answered with keys, and the command the user picks is run by the shell.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Input.h"
#include "MessageBoxes.h"
#include "PopupMenus.h"
#include "ProgramFolder.h"
#include "app/DRPCOMEX.h"
#include "app/core/ShellMenuRules.h"
#include "rtl/Files.h"
#include "ui/WinText.h"

namespace {

using namespace testsupport;

bool Has(const std::vector<std::string>& captions, const std::string& caption) {
  // The match is exact, including the "(&C)" accelerator part of the caption.
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

const MenuItemInfo* Find(const std::vector<MenuItemInfo>& items, const std::string& caption) {
  // Returns the first item with that caption, pointing into items; it is valid only while that
  // vector is unchanged.
  for (const MenuItemInfo& item : items)
    if (item.caption == caption) return &item;
  return nullptr;
}

// The files on the clipboard (CF_HDROP), as the shell's copy command leaves them.
std::vector<std::string> ClipboardFiles() {
  std::vector<std::string> files;
  // If the clipboard cannot be opened, the result is empty, the same as no files.
  if (!OpenClipboard(nullptr)) return files;
  if (HANDLE data = GetClipboardData(CF_HDROP)) {
    auto drop = static_cast<HDROP>(data);
    // An index of 0xFFFFFFFF makes DragQueryFileW return the number of files instead of a name.
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      wchar_t path[MAX_PATH] = {};
      DragQueryFileW(drop, i, path, MAX_PATH);
      files.push_back(ui::FromWide(path));
    }
  }
  CloseClipboard();
  return files;
}

void EmptyTheClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

class ContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // OLE is set up on the test thread before any shell menu is shown, and TearDown undoes it
    // after the window is gone.
    OleInitialize(nullptr);
    window_ = CreateWindowExW(0, L"STATIC", L"メモ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                              200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    // The menu is shown over this window and answered with keystrokes, so the window has to be in
    // front.
    ASSERT_TRUE(BringToFront(window_));
    file_ = folder_.DataFolder() + "添付 ファイル.txt";
    folder_.WriteDataFile("添付 ファイル.txt", "本文");
    // The clipboard starts empty, so ClipboardFiles later sees only what a command put there.
    EmptyTheClipboard();
  }
  void TearDown() override {
    DestroyWindow(window_);
    OleUninitialize();
  }

  ProgramFolder folder_;
  std::string file_;
  HWND window_ = nullptr;
  app::TContextMenuEx menu_;
};

TEST_F(ContextMenuTest, ShowsTheShellsVerbsOfARealFileAndACancelRunsNothing) {
  MessageBoxAnswerer boxes;
  std::vector<MenuItemInfo> items;
  {
    // Escape dismisses the menu. The watcher's scope ends before the checks, so its Items are
    // copied first.
    PopupMenuWatcher watcher(VK_ESCAPE);
    // A cancelled menu makes PopupForFile return false.
    EXPECT_FALSE(menu_.PopupForFile(window_, file_, 20, 20));
    ASSERT_TRUE(watcher.Seen());
    items = watcher.Items();
  }
  std::vector<std::string> captions = EnabledCaptions(items);
  EXPECT_TRUE(Has(captions, "コピー(&C)"));
  EXPECT_TRUE(Has(captions, "削除(&D)"));
  EXPECT_TRUE(Has(captions, "プロパティ(&P)"));
  // The shell's items carry their standard command offsets from command 1 on, below the
  // commands of the send-to entries.
  ASSERT_TRUE(Find(items, "コピー(&C)"));
  EXPECT_EQ(Find(items, "コピー(&C)")->id, qx::ShellVerbInfo(qx::svCopy)->Offset);
  ASSERT_TRUE(Find(items, "削除(&D)"));
  EXPECT_EQ(Find(items, "削除(&D)")->id, qx::ShellVerbInfo(qx::svDelete)->Offset);
  for (const MenuItemInfo& item : items) {
    if (!item.separator) {
      // Separators carry no command, so only real items are held below the send-to range.
      EXPECT_LT(item.id, qx::kSendToFirstCommand) << item.caption;
    }
  }
  // The file names stay set after the popup, even when it was cancelled.
  EXPECT_EQ(menu_.FileNames(), std::vector<std::string>{file_});
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(ClipboardFiles().empty());
}

TEST_F(ContextMenuTest, TheChosenCommandIsRunByTheShell) {
  {
    MessageBoxAnswerer boxes;
    // 'C' is the accelerator of "コピー(&C)", so the copy command is chosen.
    PopupMenuWatcher watcher('C');
    EXPECT_TRUE(menu_.PopupForFile(window_, file_, 20, 20));
    EXPECT_TRUE(watcher.Seen());
    EXPECT_EQ(boxes.Count(), 0u);
  }
  EXPECT_EQ(ClipboardFiles(), std::vector<std::string>{file_});

  // A command that asks first: the delete's confirmation answered No leaves the file.
  MessageBoxAnswerer no(GetCurrentProcessId(), {IDNO});
  {
    PopupMenuWatcher watcher('D');
    // The return value is not checked here; the checks are that the menu showed and that the file
    // remains.
    menu_.PopupForFile(window_, file_, 20, 20);
    EXPECT_TRUE(watcher.Seen());
  }
  EXPECT_TRUE(qx::FileExists(file_));
  ASSERT_EQ(no.Count(), 1u) << "only the shell's confirmation, no failure box";
}

TEST_F(ContextMenuTest, AFolderShowsItsMenuFromItsParent) {
  PopupMenuWatcher watcher(VK_ESCAPE);
  // The trailing delimiter is removed so the folder is named as an item of its parent folder.
  EXPECT_FALSE(
      menu_.PopupForFile(window_, qx::ExcludeTrailingPathDelimiter(folder_.DataFolder()), 20, 20));
  ASSERT_TRUE(watcher.Seen());
  EXPECT_TRUE(Has(EnabledCaptions(watcher.Items()), "コピー(&C)"));
}

TEST_F(ContextMenuTest, NoMenuForAMissingFileFilesOfTwoFoldersOrNoWindow) {
  MessageBoxAnswerer boxes;
  PopupMenuWatcher watcher(VK_ESCAPE, 300);
  EXPECT_FALSE(menu_.PopupForFile(window_, folder_.DataFolder() + "ない.txt", 20, 20));
  // A null owner window gives no menu.
  EXPECT_FALSE(menu_.PopupForFile(nullptr, file_, 20, 20));
  qx::WriteFileBytes(folder_.Folder() + "other.txt", "x");
  // Files from two different folders give no menu.
  menu_.SetFileNames({file_, folder_.Folder() + "other.txt"});
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  menu_.SetFileNames({});
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  // 1025 copies of one file give no menu.
  menu_.SetFileNames(std::vector<std::string>(1025, file_));
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  // The wait gives a late menu time to show before the watcher is asked.
  Sleep(350);
  EXPECT_FALSE(watcher.Seen());
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ContextMenuTest, StandardVerbsRunWithoutTheMenuWhenTheFilesAllowThem) {
  MessageBoxAnswerer boxes;
  qx::WriteFileBytes(folder_.DataFolder() + "二つ目.txt", "x");
  menu_.SetFileNames({file_, folder_.DataFolder() + "二つ目.txt"});
  // The copy verb runs directly on both files and leaves them on the clipboard in the order they
  // were set.
  EXPECT_TRUE(menu_.ExecuteVerb(qx::svCopy, window_));
  EXPECT_EQ(ClipboardFiles(),
            (std::vector<std::string>{file_, folder_.DataFolder() + "二つ目.txt"}));
  // The shell's menu of a file offers no paste, and there is no seventh verb.
  EXPECT_FALSE(menu_.ExecuteVerb(qx::svPaste, window_));
  EXPECT_FALSE(menu_.ExecuteVerb(6, window_));
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
