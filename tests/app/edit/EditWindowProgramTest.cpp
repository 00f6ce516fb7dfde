// The memo edit window in the running program: a memo shown, edited and committed at each commit
// point, and the title edited, each checked in the memo file the program leaves on disk; and
// merely looking at memos writes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Input.h"
#include "Pump.h"
#include "QuirnelDriver.h"
#include "app/core/ProgramIds.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "ui/Clipboard.h"

namespace {

using apptest::Memo;
using apptest::OtherWindow;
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

class EditWindowProgram : public ::testing::Test {
 protected:
  HWND EditChild(int id) { return q.Child(id); }
  std::string EditorText() { return testsupport::TextOf(EditChild(ids::idcEditor)); }
  // The memo of the row in the edit window (chosen with the keys in the memo list), its editor
  // focused.
  ::testing::AssertionResult Edit(int row) {
    HWND list = q.Child(ids::idcMemoList), editor = EditChild(ids::idcEditor);
    if (!q.Command(ids::cmdFocusMemoList) || !q.Until([&] { return q.Focus() == list; }))
      return ::testing::AssertionFailure() << "the memo list did not take the focus";
    testsupport::Key(VK_HOME, testsupport::kNone, list);
    for (int i = 0; i < row; ++i) testsupport::Key(VK_DOWN, testsupport::kNone, list);
    if (!q.Until([&] { return q.SelectedMemo() == row; }))
      return ::testing::AssertionFailure() << "row " << row << " not selected";
    if (!q.Command(ids::cmdFocusEditor) || !q.Until([&] { return q.Focus() == editor; }))
      return ::testing::AssertionFailure() << "the editor did not take the focus";
    return ::testing::AssertionSuccess();
  }
  // A click into the editor below its text, as a user starts a new last line: the caret goes
  // to the last row. The click is made at that part of the editor's width.
  ::testing::AssertionResult ClickBelowText(double across = 0.5) {
    HWND editor = EditChild(ids::idcEditor);
    RECT client{};
    GetClientRect(editor, &client);
    const LONG x = static_cast<LONG>(client.right * across);
    if (!testsupport::Click(editor, {x, client.bottom - 8}) ||
        !q.Until([&] { return q.Focus() == editor; }))
      return ::testing::AssertionFailure()
             << "the editor did not take the focus: " << GetDlgCtrlID(q.Focus());
    return ::testing::AssertionSuccess();
  }
  // A point inside the character at a byte offset of the editor's text.
  POINT CharacterPoint(int offset) {
    DWORD_PTR at = 0;
    SendMessageTimeoutW(EditChild(ids::idcEditor), EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0,
                        SMTO_NORMAL, 5000, &at);
    return {static_cast<short>(LOWORD(at)) + 3, static_cast<short>(HIWORD(at)) + 6};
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
  // The focus the program keeps is only seen while it is in the foreground, which Wine may give
  // back to the other window late, from the activation before.
  ASSERT_TRUE(q.Until([&] {
    testsupport::BringToFront(q.main, 200);
    return q.Focus() == q.Child(ids::idcMemoList);
  })) << "the focus is on control "
      << GetDlgCtrlID(q.Focus()) << ", the program "
      << (GetForegroundWindow() == q.main ? "in" : "not in") << " the foreground";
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

// Text typed into the editor stays with its memo when the user clicks another row of the memo
// list (the list reports its new selection before the editor loses the focus): for a memo that
// was there and for one just made with Ctrl+N.
TEST_F(EditWindowProgram, TextTypedStaysWithItsMemoWhenAnotherRowIsClicked) {
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  HWND list = q.Child(ids::idcMemoList);
  HWND title = EditChild(ids::idcTitleLabel);
  auto rowOf = [&](const std::string& caption) {
    const Strings memos = q.Memos();
    const auto it = std::find(memos.begin(), memos.end(), caption);
    return it == memos.end() ? -1 : static_cast<int>(it - memos.begin());
  };

  // A memo that was there: 買い物, a line typed below its text, then a click on 電話.
  ASSERT_TRUE(q.ClickMemo(rowOf("買い物")));
  ASSERT_TRUE(ClickBelowText());
  ASSERT_TRUE(Type(L"パン", "卵\r\nパン"));
  ASSERT_TRUE(q.ClickMemo(rowOf("電話")));
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(title) == "電話"; }));
  ASSERT_TRUE(q.ClickMemo(rowOf("買い物")));
  EXPECT_TRUE(q.Until([&] { return EditorText() == "牛乳\r\n卵\r\nパン\r\n"; })) << EditorText();

  // A new memo: Ctrl+N in the list, its title, Enter, its text, then a click on 電話.
  ASSERT_TRUE(testsupport::Key('N', testsupport::kCtrl, list));
  HWND box = EditChild(ids::idcTitleBox);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(box) != FALSE; }));
  ASSERT_TRUE(testsupport::TypeText(L"新しいメモ", box));
  ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, box));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == EditChild(ids::idcEditor); }));
  ASSERT_TRUE(Type(L"本文の行", "本文の行"));
  ASSERT_TRUE(q.ClickMemo(rowOf("電話")));
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(title) == "電話"; }));
  ASSERT_TRUE(q.ClickMemo(rowOf("新しいメモ")));
  EXPECT_TRUE(q.Until([&] { return EditorText() == "本文の行\r\n"; })) << EditorText();

  ASSERT_TRUE(q.Exit());
  std::map<std::string, Strings> bodies;
  for (const DiskMemo& m : OnDisk(q)) bodies[m.title] = m.body;
  EXPECT_EQ(bodies["買い物"], (Strings{"牛乳", "卵", "パン"}));
  EXPECT_EQ(bodies["新しいメモ"], Strings{"本文の行"});
  EXPECT_EQ(bodies["電話"], Strings{"折り返す"});
}

// F2 on a memo, a new title typed, then another memo shown: a click on another row or another
// file gives the title to its memo; a second start's new memo drops it.
TEST_F(EditWindowProgram, ATitleBeingTypedGoesToItsMemoWhenTheUserShowsAnother) {
  q.folder.WriteSettings(std::string(apptest::kNoTray) +
                         "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n"
                         "[FilterTabs]\r\nNumFiles=1\r\nFile0-Filename=受信箱.txt\r\n"
                         "File0-Tab1=ファイルへ\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/03 10:00", "一番", {"いち"}) +
                                           Memo("2024/01/02 10:00", "二番", {"に"}) +
                                           Memo("2024/01/01 10:00", "三番", {"さん"}));
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  HWND list = q.Child(ids::idcMemoList), files = q.Child(ids::idcFileList);
  HWND box = EditChild(ids::idcTitleBox), label = EditChild(ids::idcTitleLabel);
  const auto clickFile = [&](int index) {
    RECT r{};
    return testsupport::ListViewItemRect(files, index, r) &&
           testsupport::Click(files, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) &&
           q.Until([&] { return q.SelectedFile() == index; });
  };
  const auto clickTab = [&](int index) {
    HWND tabs = q.Child(ids::idcFilterTab);
    RECT r{};
    return testsupport::TabRect(tabs, index, r) &&
           testsupport::Click(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) &&
           q.Until([&] { return q.SelectedTab() == index; });
  };
  const struct {
    const char* name;
    int row;
    const wchar_t* title;
    std::function<bool()> showAnother;
    const char* shown;  // the title of the memo shown afterwards
  } ways[] = {
      {"a click on another row", 0, L"新しい題", [&] { return q.ClickMemo(2); }, "三番"},
      {"a click on another file", 1, L"ファイルへ", [&] { return clickFile(1); }, "会議"},
      // The tab's search finds the memo the case before renamed.
      {"a click on another tab", 2, L"タブへ", [&] { return clickTab(1); }, "ファイルへ"},
      {"a second start's new memo", 2, L"渡された題", [&] { return q.SecondStart(L"-m * 追加"); },
       "追加"},
  };
  // Every click lands on another row, tab or file than the click before, far from it: no two
  // make a double click.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    if (q.SelectedFile() != 0) {
      ASSERT_TRUE(clickFile(0));
    }
    if (q.SelectedTab() != 0) {
      ASSERT_TRUE(clickTab(0));
    }
    ASSERT_TRUE(q.ClickMemo(way.row));
    ASSERT_TRUE(q.Until([&] { return q.Focus() == list; }));
    ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, list));
    ASSERT_TRUE(q.Until([&] { return IsWindowVisible(box) != FALSE; }));
    ASSERT_TRUE(testsupport::TypeText(way.title, box));
    ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(box) == ui::FromWide(way.title); }));
    ASSERT_TRUE(way.showAnother());
    ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(box); }));
    EXPECT_TRUE(q.Until([&] { return testsupport::TextOf(label) == way.shown; }))
        << testsupport::TextOf(label);
  }
  ASSERT_TRUE(q.Exit());
  Strings titles;
  for (const DiskMemo& m : OnDisk(q)) titles.push_back(m.title);
  EXPECT_EQ(titles, (Strings{"追加", "新しい題", "ファイルへ", "タブへ"}));
  EXPECT_EQ(OnDisk(q)[1].body, Strings{"いち"});
}

// A commit with Shift held keeps the tab of a memo that no longer matches it; the memo leaves the
// list, and the edit window shows what the list selects, not the memo that left.
TEST_F(EditWindowProgram, AfterACommitWithShiftTheEditWindowShowsTheSelectedMemo) {
  q.folder.WriteSettings(std::string(apptest::kNoTray) +
                         "[FilterTabs]\r\nNumFiles=1\r\nFile0-Filename=受信箱.txt\r\n"
                         "File0-Tab1=-済\r\n");
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  HWND tabs = q.Child(ids::idcFilterTab);
  RECT r{};
  ASSERT_TRUE(testsupport::TabRect(tabs, 1, r));
  ASSERT_TRUE(testsupport::Click(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
  ASSERT_TRUE(q.Until([&] { return q.SelectedTab() == 1; }));
  ASSERT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(ClickBelowText());
  ASSERT_TRUE(Type(L"済", "済"));
  ASSERT_TRUE(testsupport::Key(VK_TAB, testsupport::kCtrl | testsupport::kShift,
                               EditChild(ids::idcEditor)));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == q.Child(ids::idcMemoList); }));
  ASSERT_TRUE(q.Until([&] { return q.Memos() == Strings{"買い物"}; }));
  EXPECT_EQ(q.SelectedTab(), 1) << "Shift kept the tab";
  const int row = q.SelectedMemo();
  const std::string selected = row >= 0 ? q.Memos()[static_cast<size_t>(row)] : "";
  EXPECT_EQ(testsupport::TextOf(EditChild(ids::idcTitleLabel)), selected);
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(OnDisk(q)[0].body, (Strings{"折り返す", "済"}));
}

// A memo whose first line is a web link, shown in the editor with the pointer over the link.
class LinkInEditor : public EditWindowProgram {
 protected:
  static constexpr const char* kUrl = "http://example.com/x";
  void SetUp() override {
    q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "リンク", {kUrl, "本文"}) +
                                             Memo("2024/01/01 10:00", "別のメモ", {"なにか"}));
    ASSERT_TRUE(q.Start());
    ASSERT_TRUE(q.ClickMemo(0));
  }
  // The editor focused by a click below the text (at that part of its width), then the pointer
  // moved onto the link.
  ::testing::AssertionResult HoverTheLink(double across = 0.5) {
    if (auto r = ClickBelowText(across); !r) return r;
    HWND editor = EditChild(ids::idcEditor);
    // Onto the text first, so that the move onto the link is a move. The pause lets the X
    // server's reports of the pointer's earlier moves (Wine turns each warp of SendInput into a
    // report to the window under the pointer, which the program takes as a move of its own when
    // it gets to it) reach the program first: one taken after the move onto the link can stand
    // in for that move, and nothing the program shows tells when they have all come.
    testsupport::MoveMouse(editor, CharacterPoint(static_cast<int>(std::strlen(kUrl)) + 4));
    q.Until([] { return false; }, 100);
    if (!testsupport::MoveMouse(editor, CharacterPoint(9)) ||
        !q.Until([&] { return q.Status(0) == kUrl; }))
      return ::testing::AssertionFailure() << "the status bar shows \"" << q.Status(0) << "\"";
    return ::testing::AssertionSuccess();
  }
  static std::string Clipboard() { return ui::ClipboardText().value_or("<none>"); }
};

// Leaving the editor with the pointer still on a link ends its hover: the status bar lets go of
// the link and "URLをコピー" copies nothing.
TEST_F(LinkInEditor, LeavingTheEditorEndsTheHover) {
  // Each way clicks into the editor at its own part of the width, far from the click of the way
  // before, or the two would make a double click.
  const struct {
    const char* name;
    UINT key;
    unsigned modifiers;
    int pane;
    double across;
  } ways[] = {
      {"Esc", VK_ESCAPE, testsupport::kNone, ids::idcMemoList, 0.3},
      {"Ctrl+Tab", VK_TAB, testsupport::kCtrl, ids::idcFileList, 0.7},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(HoverTheLink(way.across));
    ASSERT_TRUE(ui::SetClipboardText("前から"));
    ASSERT_TRUE(testsupport::Key(way.key, way.modifiers, EditChild(ids::idcEditor)));
    ASSERT_TRUE(q.Until([&] { return q.Focus() == q.Child(way.pane); }));
    EXPECT_TRUE(q.Until([&] { return q.Status(0).empty(); })) << q.Status(0);
    ASSERT_TRUE(q.Command(ids::cmdEdCopyUrl));
    EXPECT_EQ(Clipboard(), "前から");
  }
  ASSERT_TRUE(q.Exit());
}

// "URLをコピー" in the editor's menu, opened by a right click on a link, copies that link.
TEST_F(LinkInEditor, CopyUrlInTheEditorsMenuCopiesTheLinkItWasOpenedOver) {
  ASSERT_TRUE(HoverTheLink());
  ASSERT_TRUE(ui::SetClipboardText("前から"));
  HWND editor = EditChild(ids::idcEditor);
  ASSERT_TRUE(testsupport::Click(editor, CharacterPoint(9), testsupport::MouseButton::Right));
  HWND menu = nullptr;
  ASSERT_TRUE(q.Until([&] { return (menu = q.ShownMenu()) != nullptr; }));
  // The item is the menu's last: a click in the middle of the bottom row.
  RECT r{};
  ASSERT_TRUE(GetWindowRect(menu, &r));
  const POINT item{(r.left + r.right) / 2, r.bottom - 3 - GetSystemMetrics(SM_CYMENU) / 2};
  // The pointer goes there first, and the press comes once the menu has taken that move, as a
  // hand moves.
  INPUT move = testsupport::MouseAt(MOUSEEVENTF_MOVE, item);
  ASSERT_EQ(SendInput(1, &move, sizeof(INPUT)), 1u);
  ASSERT_TRUE(q.InputTaken(menu));
  INPUT press[] = {testsupport::MouseAt(MOUSEEVENTF_LEFTDOWN, item),
                   testsupport::MouseAt(MOUSEEVENTF_LEFTUP, item)};
  ASSERT_EQ(SendInput(2, press, sizeof(INPUT)), 2u);
  const bool closed = q.Until([&] { return !IsWindowVisible(menu); });
  if (!closed) testsupport::Key(VK_ESCAPE);
  ASSERT_TRUE(closed) << "the item was not taken";
  EXPECT_TRUE(q.Until([&] { return Clipboard() == kUrl; })) << Clipboard();
  ASSERT_TRUE(q.Exit());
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

// The edit window floated narrow, a line pasted that scrolls the view right to the caret, and
// docked again into a pane where every line fits: the lines show from their first column.
TEST_F(EditWindowProgram, DockedAgainTheEditorShowsItsLinesFromTheirStart) {
  q.folder.WriteDataFile("Quirnel.ini", std::string(apptest::kNoTray) +
                                            "[Window]\r\nMainLeft=10\r\nMainTop=10\r\n"
                                            "MainWidth=1000\r\nMainHeight=560\r\n"
                                            "FileListWidth=120\r\nEditorLeft=60\r\n"
                                            "EditorTop=40\r\nEditorWidth=300\r\n"
                                            "EditorHeight=300\r\n");
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(Edit(0));
  HWND editor = EditChild(ids::idcEditor);
  const LONG firstColumn = CharacterPoint(0).x;

  ASSERT_TRUE(q.Command(ids::cmdToggleEditorDocking));
  ASSERT_TRUE(q.Until([&] {
    HWND form = GetAncestor(editor, GA_ROOT);
    return form != q.main && IsWindowVisible(form) && q.Focus() == editor;
  })) << "the edit window floating, its editor focused";
  const std::string line(70, 'w');
  ASSERT_TRUE(ui::SetClipboardText(line));
  ASSERT_TRUE(testsupport::Key('V', testsupport::kCtrl, editor));
  // Floating, the editor is no child of the main window: it is read through its own handle.
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(editor) == line + "折り返す\r\n"; }))
      << testsupport::TextOf(editor);
  ASSERT_LT(CharacterPoint(0).x, firstColumn) << "the view scrolled right to the caret";

  ASSERT_TRUE(q.Command(ids::cmdToggleEditorDocking));
  ASSERT_TRUE(q.Until([&] { return GetAncestor(editor, GA_ROOT) == q.main; }))
      << "the edit window docked";
  RECT client{};
  GetClientRect(editor, &client);
  const LONG column = CharacterPoint(1).x - CharacterPoint(0).x;
  ASSERT_GT(client.right, firstColumn + (70 + 8 + 1) * column) << "every line fits";
  EXPECT_TRUE(q.Until([&] { return CharacterPoint(0).x == firstColumn; }))
      << "the first character at " << CharacterPoint(0).x << ", the first column at "
      << firstColumn;
  ASSERT_TRUE(q.Exit());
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
  ASSERT_TRUE(q.Until([&] { return q.Focus() == q.Child(ids::idcMemoList); }));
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
