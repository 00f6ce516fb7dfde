// The memo edit window in the running program: a memo shown, edited and committed at each commit
// point, and the title edited, each checked in the memo file the program leaves on disk; and
// merely looking at memos writes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Input.h"
#include "Pump.h"
#include "QuirnelDriver.h"
#include "app/core/ProgramIds.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

namespace {

using apptest::Memo;
using apptest::Quirnel;
namespace ids = qx::ids;
using Strings = std::vector<std::string>;

// One memo file with two memos; the memo list shows the newer first.
void SeedInbox(Quirnel& q) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                           Memo("2024/01/01 09:00", "買い物", {"牛乳", "卵"}));
}

// The memos of the file as the program left it on disk.
struct DiskMemo {
  std::string title;
  Strings body;
};
std::vector<DiskMemo> OnDisk(Quirnel& q, const std::string& name = "受信箱.txt") {
  qx::TConfig config;
  qx::TMemoFile file(&config);
  file.LoadFromFile(q.folder.DataFolder() + name);
  std::vector<DiskMemo> r;
  for (int i = 0; i < file.Items.Count(); ++i)
    r.push_back({file.Items[i]->Title(), file.Items[i]->Lines});
  return r;
}

// A window of the test's own: bringing it to the front takes the activation from the program.
class OtherWindow {
 public:
  OtherWindow() {
    // In a corner where it covers none of the program's controls.
    const int x = GetSystemMetrics(SM_CXSCREEN) - 90, y = GetSystemMetrics(SM_CYSCREEN) - 50;
    hwnd_ = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, 80, 40,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OtherWindow() { DestroyWindow(hwnd_); }
  // The system may refuse a first request while the program still handles its input.
  bool Activate() {
    for (int attempt = 0; attempt < 3; ++attempt)
      if (testsupport::BringToFront(hwnd_, 1500)) return true;
    return false;
  }

 private:
  HWND hwnd_ = nullptr;
};

class EditWindowProgram : public ::testing::Test {
 protected:
  HWND EditChild(int id) { return q.Child(id); }
  std::string EditorText() { return testsupport::TextOf(EditChild(ids::idcEditor)); }
  // The program's focused window.
  HWND Focus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(q.main, nullptr), &info);
    return info.hwndFocus;
  }
  // The memo of the row in the edit window (chosen with the keys in the memo list), its editor
  // focused.
  ::testing::AssertionResult Edit(int row) {
    HWND list = q.Child(ids::idcMemoList), editor = EditChild(ids::idcEditor);
    if (!q.Command(ids::cmdFocusMemoList) || !q.Until([&] { return Focus() == list; }))
      return ::testing::AssertionFailure() << "the memo list did not take the focus";
    testsupport::Key(VK_HOME, testsupport::kNone, list);
    for (int i = 0; i < row; ++i) testsupport::Key(VK_DOWN, testsupport::kNone, list);
    if (!q.Until([&] { return q.SelectedMemo() == row; }))
      return ::testing::AssertionFailure() << "row " << row << " not selected";
    if (!q.Command(ids::cmdFocusEditor) || !q.Until([&] { return Focus() == editor; }))
      return ::testing::AssertionFailure() << "the editor did not take the focus";
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Type(const std::wstring& text, const std::string& expected) {
    if (testsupport::TypeText(text, EditChild(ids::idcEditor)) &&
        q.Until([&] { return EditorText().find(expected) != std::string::npos; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the editor holds \"" << EditorText() << "\"";
  }
  Quirnel q;
};

TEST_F(EditWindowProgram, TheTextReachesTheFileOnDeactivationAfterEscAndAtExit) {
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(Edit(0));
  EXPECT_EQ(testsupport::TextOf(EditChild(ids::idcTitleLabel)), "電話");
  EXPECT_EQ(testsupport::TextOf(EditChild(ids::idcDateLabel)), "2024/01/02 10:00");
  EXPECT_EQ(EditorText(), "折り返す\r\n");

  // Losing the activation commits the text and saves the file.
  ASSERT_TRUE(Type(L"至急", "至急折り返す"));
  OtherWindow other;
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(q.Until([&] { return OnDisk(q)[0].body == Strings{"至急折り返す"}; }));

  // Back in the program through the memo list (the memo shown is not reloaded, so the editor
  // holds what it held): Esc commits and gives the focus to the memo list; the next deactivation
  // saves. Whether the file is still the old one in between is not checked: Wine may deliver a
  // late deactivation from the switch back to the program, which saves as it should.
  ASSERT_TRUE(Edit(0));
  ASSERT_TRUE(Type(L"!", "至急!折り返す"));
  ASSERT_TRUE(testsupport::Key(VK_ESCAPE, testsupport::kNone, EditChild(ids::idcEditor)));
  ASSERT_TRUE(q.Until([&] { return Focus() == q.Child(ids::idcMemoList); }));
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(q.Until([&] { return OnDisk(q)[0].body == Strings{"至急!折り返す"}; }));

  // Exit commits what the editor holds.
  ASSERT_TRUE(Edit(1));
  ASSERT_TRUE(Type(L"パン", "パン牛乳"));
  ASSERT_TRUE(q.Exit());
  const std::vector<DiskMemo> memos = OnDisk(q);
  ASSERT_EQ(memos.size(), 2u);
  EXPECT_EQ(memos[0].body, Strings{"至急!折り返す"});
  EXPECT_EQ(memos[1].body, (Strings{"パン牛乳", "卵"}));
}

TEST_F(EditWindowProgram, TheTitleEditedWithF2ReachesTheFile) {
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, q.Child(ids::idcMemoList)));
  HWND box = EditChild(ids::idcTitleBox);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(box) != FALSE; }));
  ASSERT_TRUE(testsupport::TypeText(L"買い出し", box));
  ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, box));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(box); }));
  EXPECT_EQ(testsupport::TextOf(EditChild(ids::idcTitleLabel)), "買い出し");
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(OnDisk(q)[1].title, "買い出し");
  EXPECT_EQ(OnDisk(q)[1].body, (Strings{"牛乳", "卵"}));
}

// Showing memos is no edit: after looking at every memo, losing the activation and exiting, the
// memo file and its backup are byte for byte what they were.
TEST_F(EditWindowProgram, LookingAtMemosLeavesTheFileAndItsBackupAlone) {
  SeedInbox(q);
  const std::string backup = Memo("2023/12/31 23:59", "古い版", {"前の内容"});
  q.folder.WriteDataFile("受信箱.bak", backup);
  const std::string before = q.Data("受信箱.txt");
  ASSERT_TRUE(q.Start());
  OtherWindow other;
  for (int row : {0, 1, 0}) {
    ASSERT_TRUE(Edit(row));
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(q.Idle());
  }
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(q.Data("受信箱.txt"), before);
  // A rewrite of the same text would show only here: the backup would hold it too.
  EXPECT_EQ(q.Data("受信箱.bak"), backup);
}

// The session ends while the title helper's list is shown: the settings are saved then, and
// their helper list is still only its own entries (the title's prefix is shown, never stored).
TEST_F(EditWindowProgram, ASessionEndWhileTheTitleHelperCyclesSavesOnlyItsOwnEntries) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "私用: 電話", {"折り返す"}));
  const std::string helper =
      std::string(apptest::kNoTray) +
      "[TitleHelper]\r\nUseTitleHelper=1\r\nNumTexts=2\r\nText0=仕事:\r\nText1=家:\r\n";
  q.folder.WriteDataFile("Quirnel.ini", helper);
  ASSERT_TRUE(q.Start());
  // The row is selected already: the click's focus change is awaited, or it could end the
  // title edit it overtook.
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(q.Until([&] { return Focus() == q.Child(ids::idcMemoList); }));
  ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, q.Child(ids::idcMemoList)));
  HWND box = EditChild(ids::idcTitleBox);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(box) != FALSE; }))
      << testsupport::TextOf(EditChild(ids::idcTitleLabel));
  ASSERT_TRUE(testsupport::Key(VK_DOWN, testsupport::kNone, box));
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(box) == "仕事:電話"; }))
      << testsupport::TextOf(box);
  ASSERT_TRUE(IsWindowVisible(EditChild(ids::idcTitleHelperBox)));

  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended());
  const std::string ini = q.Data("Quirnel.ini");
  const size_t start = ini.find("[TitleHelper]");
  ASSERT_NE(start, std::string::npos) << ini;
  const size_t end = ini.find("\r\n[", start);
  const std::string section = ini.substr(start, end == std::string::npos ? end : end + 2 - start);
  EXPECT_NE(section.find("NumTexts=2\r\n"), std::string::npos) << section;
  EXPECT_NE(section.find("Text0=仕事:\r\n"), std::string::npos) << section;
  EXPECT_NE(section.find("Text1=家:\r\n"), std::string::npos) << section;
  EXPECT_EQ(section.find("私用"), std::string::npos) << section;
}

}  // namespace
