// The shell's context menu of real files, shown over a real window: the menu the shell builds is
// read while it is up and answered with keys, and the command the user picks is run by the shell.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Input.h"
#include "MessageBoxes.h"
#include "PopupMenus.h"
#include "ProgramFolder.h"
#include "Pump.h"
#include "app/components/DRPCOMEX.h"
#include "app/core/components/ShellMenuRules.h"
#include "rtl/Files.h"
#include "ui/WinText.h"

namespace {

using namespace testsupport;

bool Has(const std::vector<std::string>& captions, const std::string& caption) {
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

const MenuItemInfo* Find(const std::vector<MenuItemInfo>& items, const std::string& caption) {
  for (const MenuItemInfo& item : items)
    if (item.caption == caption) return &item;
  return nullptr;
}

// The files on the clipboard (CF_HDROP), as the shell's copy command leaves them.
std::vector<std::string> ClipboardFiles() {
  std::vector<std::string> files;
  if (!OpenClipboard(nullptr)) return files;
  if (HANDLE data = GetClipboardData(CF_HDROP)) {
    auto drop = static_cast<HDROP>(data);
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

// A menu object in the shape the shell builds, for items of one folder: its items at their
// standard command offsets from the first command, a "send to" item whose sub-menu holds one item
// of the shell's own, and paste. It notes every command run, with the name of its item.
class ShellShapedMenu final : public IContextMenu {
 public:
  struct Run {
    std::string item;
    UINT verb;
  };
  ShellShapedMenu(std::string item, std::vector<Run>& runs) : item_(std::move(item)), runs_(runs) {}
  virtual ~ShellShapedMenu() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IContextMenu) {
      *out = static_cast<IContextMenu*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT, UINT first, UINT, UINT) override {
    HMENU sendTo = CreatePopupMenu();
    AppendMenuW(sendTo, MF_STRING, first + kShellsOwnSendToItem,
                L"デスクトップ (ショートカットを作成)");
    AppendMenuW(menu, MF_STRING, first + 0, L"開く(&O)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sendTo), L"送る(&N)");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (int verb : {qx::svCut, qx::svCopy, qx::svPaste}) {
      const qx::TShellVerbInfo info = *qx::ShellVerbInfo(verb);
      const wchar_t* caption = verb == qx::svCut    ? L"切り取り(&T)"
                               : verb == qx::svCopy ? L"コピー(&C)"
                                                    : L"貼り付け(&P)";
      AppendMenuW(menu, MF_STRING, first + info.Offset - 1, caption);
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, kShellsOwnSendToItem + 1);
  }
  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) override {
    if (!IS_INTRESOURCE(info->lpVerb)) return E_INVALIDARG;
    runs_.push_back({item_, LOWORD(reinterpret_cast<UINT_PTR>(info->lpVerb))});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, CHAR*, UINT) override {
    return E_NOTIMPL;
  }

 private:
  static constexpr UINT kShellsOwnSendToItem = 100;
  std::string item_;
  std::vector<Run>& runs_;
  ULONG refs_ = 1;
};

// The name of an item in its folder, as the file system spells it.
std::string ItemName(IShellFolder& folder, LPCITEMIDLIST item) {
  STRRET name{};
  wchar_t* text = nullptr;
  if (FAILED(folder.GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FORPARSING, &name)) ||
      FAILED(StrRetToStrW(&name, item, &text)))
    return {};
  std::string result = ui::FromWide(text);
  CoTaskMemFree(text);
  return result;
}

class ContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OleInitialize(nullptr);
    window_ = CreateWindowExW(0, L"STATIC", L"メモ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                              200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(BringToFront(window_));
    file_ = folder_.DataFolder() + "添付 ファイル.txt";
    folder_.WriteDataFile("添付 ファイル.txt", "本文");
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
    PopupMenuWatcher watcher(VK_ESCAPE);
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
      EXPECT_LT(item.id, qx::kSendToFirstCommand) << item.caption;
    }
  }
  EXPECT_EQ(menu_.FileNames(), std::vector<std::string>{file_});
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(ClipboardFiles().empty());
}

TEST_F(ContextMenuTest, TheChosenCommandIsRunByTheShell) {
  {
    MessageBoxAnswerer boxes;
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
    menu_.PopupForFile(window_, file_, 20, 20);
    EXPECT_TRUE(watcher.Seen());
  }
  EXPECT_TRUE(qx::FileExists(file_));
  ASSERT_EQ(no.Count(), 1u) << "only the shell's confirmation, no failure box";
}

TEST_F(ContextMenuTest, AFolderShowsItsMenuFromItsParent) {
  PopupMenuWatcher watcher(VK_ESCAPE);
  EXPECT_FALSE(
      menu_.PopupForFile(window_, qx::ExcludeTrailingPathDelimiter(folder_.DataFolder()), 20, 20));
  ASSERT_TRUE(watcher.Seen());
  EXPECT_TRUE(Has(EnabledCaptions(watcher.Items()), "コピー(&C)"));
}

// A menu runs its loop inside the call that shows it: once the calls have returned and what
// they posted has been dispatched, one that showed has been seen (and closed by the watcher).
TEST_F(ContextMenuTest, NoMenuForAMissingFileFilesOfTwoFoldersOrNoWindow) {
  MessageBoxAnswerer boxes;
  PopupMenuWatcher watcher(VK_ESCAPE);
  EXPECT_FALSE(menu_.PopupForFile(window_, folder_.DataFolder() + "ない.txt", 20, 20));
  EXPECT_FALSE(menu_.PopupForFile(nullptr, file_, 20, 20));
  qx::WriteFileBytes(folder_.Folder() + "other.txt", "x");
  menu_.SetFileNames({file_, folder_.Folder() + "other.txt"});
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  menu_.SetFileNames({});
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  menu_.SetFileNames(std::vector<std::string>(1025, file_));
  EXPECT_FALSE(menu_.Popup(window_, 20, 20));
  testsupport::DispatchWaiting();
  EXPECT_FALSE(watcher.Seen());
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ContextMenuTest, StandardVerbsRunWithoutTheMenuWhenTheFilesAllowThem) {
  MessageBoxAnswerer boxes;
  qx::WriteFileBytes(folder_.DataFolder() + "二つ目.txt", "x");
  menu_.SetFileNames({file_, folder_.DataFolder() + "二つ目.txt"});
  EXPECT_TRUE(menu_.ExecuteVerb(qx::svCopy, window_));
  EXPECT_EQ(ClipboardFiles(),
            (std::vector<std::string>{file_, folder_.DataFolder() + "二つ目.txt"}));
  // The shell's menu of a file offers no paste, and there is no seventh verb.
  EXPECT_FALSE(menu_.ExecuteVerb(qx::svPaste, window_));
  EXPECT_FALSE(menu_.ExecuteVerb(6, window_));
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ContextMenuTest, SendToCopiesAndPastesIntoTheEntryChosenFoundAgainByItsName) {
  // The user's send-to folder with three entries of the test's own.
  wchar_t path[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_SENDTO | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                             path),
            S_OK);
  const std::string sendTo = qx::IncludeTrailingPathDelimiter(ui::FromWide(path));
  const std::vector<std::string> entries{"送り先あ.txt", "送り先い.txt", "送り先う.txt"};
  for (const std::string& e : entries) qx::WriteFileBytes(sendTo + e, "");
  struct Cleanup {
    const std::string& folder;
    const std::vector<std::string>& names;
    ~Cleanup() {
      for (const std::string& n : names) qx::DeleteFile(folder + n);
    }
  } cleanup{sendTo, entries};

  std::vector<ShellShapedMenu::Run> runs;
  menu_.MenuSource = [&](IShellFolder& folder, const std::vector<LPCITEMIDLIST>& items, HWND) {
    return Microsoft::WRL::ComPtr<IContextMenu>(
        new ShellShapedMenu(items.empty() ? "" : ItemName(folder, items[0]), runs));
  };
  // The user opens "送る(&N)" and picks the last of the test's entries; meanwhile an entry before
  // it goes from the folder, so the one chosen is no longer at its place.
  std::vector<std::string> shown;
  std::string chosen;
  MessageBoxAnswerer boxes;
  {
    PopupMenuWatcher watcher([&](const std::vector<MenuItemInfo>& items) -> std::vector<UINT> {
      const MenuItemInfo* item = Find(items, "送る(&N)");
      if (!item || !item->submenu) return {VK_ESCAPE};
      const std::vector<MenuItemInfo> sub = MenuItems(item->submenu);
      int last = -1, first = -1;
      for (size_t k = 0; k < sub.size(); ++k) {
        shown.push_back(sub[k].caption);
        if (sub[k].caption.rfind("送り先", 0) != 0) continue;
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
      }
      if (last <= first) return {VK_ESCAPE};
      for (const std::string& e : entries)
        if (e.rfind(sub[static_cast<size_t>(first)].caption, 0) == 0) qx::DeleteFile(sendTo + e);
      chosen = sub[static_cast<size_t>(last)].caption;
      std::vector<UINT> keys{'N'};
      for (int k = 0; k < last; ++k) keys.push_back(VK_DOWN);
      keys.push_back(VK_RETURN);
      return keys;
    });
    EXPECT_TRUE(menu_.PopupForFile(window_, file_, 20, 20));
    ASSERT_TRUE(watcher.Seen());
  }
  // The shell's own sub-item made way for the entries, by their names.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const std::string& c) { return c.rfind("送り先", 0) == 0; }),
            3)
      << testing::PrintToString(shown);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "デスクトップ (ショートカットを作成)"), 0);
  ASSERT_FALSE(chosen.empty());
  // The file was copied, then pasted into the entry of the name chosen.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].item, "添付 ファイル.txt");
  EXPECT_EQ(runs[0].verb, qx::ShellVerbInfo(qx::svCopy)->Offset - 1);
  EXPECT_EQ(runs[1].item.rfind(chosen, 0), 0u) << chosen << " " << runs[1].item;
  EXPECT_EQ(runs[1].verb, qx::ShellVerbInfo(qx::svPaste)->Offset - 1);
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
