// End-to-end starts of Quirnel.exe with places and sizes of its windows and panes in the settings
// file that no user could have given (a hand-edited or damaged file), or that a short or narrow
// window left: where the main window, the floating edit window and the panes come up, and what
// goes back to the file.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "QuirnelDriver.h"
#include "RemoteBuffer.h"
#include "WindowFinder.h"
#include "app/core/ProgramIds.h"
#include "ui/WinText.h"

namespace {

using apptest::HeightOf;
using apptest::Memo;
using apptest::Quirnel;
using apptest::ScreenRect;
using apptest::StoredInteger;
using apptest::WidthOf;
namespace ids = qx::ids;

// The file list's splitter keeps it at least this wide.
constexpr int kFileListMinimum = 30;

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Settings with these keys of the window section.
std::string WindowKeys(const std::string& keys) {
  return std::string(apptest::kNoTray) + "[Window]\r\n" + keys;
}

void WriteMemos(Quirnel& q) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                           Memo("2024/01/01 09:00", "買い物", {"牛乳"}));
}

// The docked edit window: the editor's window that lies in the tabs' panel.
HWND DockedEditWindow(const Quirnel& q) {
  HWND tabs = q.Child(ids::idcFilterTab);
  HWND editWindow = q.Child(ids::idcEditor);
  while (editWindow && GetParent(editWindow) != GetParent(tabs)) editWindow = GetParent(editWindow);
  return editWindow;
}

// The memo list shows a row (its first unless another is named) whole below its column header,
// and the tabs hold the whole list below their rows.
::testing::AssertionResult AMemoRowShows(const Quirnel& q, int shown = 0) {
  HWND list = q.Child(ids::idcMemoList);
  RECT row{}, client{};
  if (!testsupport::ListViewItemRect(list, shown, row))
    return ::testing::AssertionFailure() << "the list has no row " << shown;
  GetClientRect(list, &client);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int headerBottom = header && IsWindowVisible(header) ? HeightOf(header) : 0;
  const RECT listOnScreen = ScreenRect(list), tabs = ScreenRect(q.Child(ids::idcFilterTab));
  if (row.top < headerBottom || row.bottom <= row.top || row.bottom > client.bottom)
    return ::testing::AssertionFailure()
           << "row " << shown << " at " << Text(row) << " in " << Text(client) << " under a header "
           << headerBottom << " high";
  if (listOnScreen.top <= tabs.top || listOnScreen.bottom > tabs.bottom)
    return ::testing::AssertionFailure()
           << "list " << Text(listOnScreen) << " in the tabs " << Text(tabs);
  return ::testing::AssertionSuccess();
}

int TabRows(HWND tabs) {
  return static_cast<int>(SendMessageW(tabs, TCM_GETROWCOUNT, 0, 0));
}

// Pane sizes below the splitters' minimum: the file list is the minimum wide, and the memo list's
// pane as high as its tabs and a list that shows a whole row of memos below its column header,
// in a window of the settings' size and maximised. Those sizes go back to the file.
TEST(PaneSizes, BelowTheMinimumTheMemoListShowsARowBelowItsTabs) {
  for (const char* maximized : {"0", "1"}) {
    SCOPED_TRACE(std::string("Maximized=") + maximized);
    Quirnel q(WindowKeys(std::string("Maximized=") + maximized +
                         "\r\nFileListWidth=-100\r\nMemoListHeight=-50\r\n"));
    WriteMemos(q);
    ASSERT_TRUE(q.Start());
    EXPECT_EQ(IsZoomed(q.main) != FALSE, maximized[0] == '1');
    HWND tabs = q.Child(ids::idcFilterTab);
    EXPECT_TRUE(AMemoRowShows(q));
    EXPECT_GT(HeightOf(DockedEditWindow(q)), 0);
    EXPECT_EQ(WidthOf(q.Child(ids::idcFileList)), kFileListMinimum);
    const int paneHeight = HeightOf(tabs);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), kFileListMinimum);
    EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), paneHeight);
  }
}

// Settings and memos whose filter tabs (so many after すべて) take two rows or more, each tab
// listing every memo.
std::string MultiRowTabs(int count = 8) {
  std::string tabs =
      "[MemoList]\r\nMultiLineTab=1\r\n[FilterTabs]\r\nNumFiles=1\r\n"
      "File0-Filename=受信箱.txt\r\n";
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    tabs += "File0-Tab" + n + "=-どのメモにも無い言葉" + n + "\r\nFile0-Lock" + n + "=0\r\n";
  }
  return tabs;
}

// Searches until the tabs take another row; false when twelve searches did not.
bool SearchUntilARowOfTabsIsAdded(const Quirnel& q) {
  HWND tabControl = q.Child(ids::idcFilterTab), box = q.Child(ids::idcSearchBox);
  const int rows = TabRows(tabControl);
  for (int i = 0; i < 12 && TabRows(tabControl) == rows; ++i) {
    const int count = testsupport::TabCount(tabControl);
    if (!q.Command(ids::cmdFilterSetFocus) ||
        !testsupport::TypeText(L" -zz" + std::to_wstring(i), box) ||
        !testsupport::Key(VK_RETURN, testsupport::kNone, box) ||
        !q.Until([&] { return testsupport::TabCount(tabControl) == count + 1; }))
      return false;
  }
  return TabRows(tabControl) > rows;
}

// Tabs in several rows (the settings let them take more than one): the memo list's pane below its
// minimum holds them all and a row of memos. A search that adds a row of tabs, and a drag of the
// splitter up as far as it goes, still leave a row of memos below them.
TEST(PaneSizes, TheMemoListKeepsARowBelowEveryRowOfTabs) {
  Quirnel q(WindowKeys("MemoListHeight=-50\r\n" + MultiRowTabs()));
  WriteMemos(q);
  ASSERT_TRUE(q.Start());
  HWND tabControl = q.Child(ids::idcFilterTab);
  ASSERT_GE(TabRows(tabControl), 2);
  EXPECT_TRUE(AMemoRowShows(q));

  // Room for another row: the splitter dragged down.
  HWND splitter = testsupport::FindChildByClass(GetParent(tabControl), L"TSplitter");
  ASSERT_NE(splitter, nullptr);
  const int least = HeightOf(tabControl);
  ASSERT_TRUE(apptest::DragSplitter(splitter, 0, 150));
  ASSERT_TRUE(q.Until([&] { return HeightOf(tabControl) == least + 150; })) << HeightOf(tabControl);
  ASSERT_TRUE(SearchUntilARowOfTabsIsAdded(q)) << "a search adds a row of tabs";
  ASSERT_TRUE(apptest::DragSplitter(splitter, 0, -(least + 170)));
  ASSERT_TRUE(q.Until([&] { return HeightOf(tabControl) < least + 150; })) << HeightOf(tabControl);
  EXPECT_TRUE(AMemoRowShows(q));
  ASSERT_TRUE(q.Exit());
}

// The width of a text in a face and size the settings name, measured here as the program would.
SIZE TextSize(const wchar_t* face, int points, const wchar_t* text) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                           FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return size;
}

// The side right of the file list at its least: the tabs have room for their scroll arrows, and
// the memo list shows a row with the start of its title (four wide characters in the list's
// font of the settings, ＭＳ Ｐゴシック 9 points, after the row's margin of 2). The docked edit
// window shows a row of text of the editor's font, ＭＳ ゴシック 10 points.
::testing::AssertionResult TheRightSideShowsItsLeast(const Quirnel& q) {
  HWND tabs = q.Child(ids::idcFilterTab), list = q.Child(ids::idcMemoList);
  if (WidthOf(tabs) < 2 * GetSystemMetrics(SM_CXHSCROLL))
    return ::testing::AssertionFailure() << "the tabs are " << WidthOf(tabs) << " wide";
  if (HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr)) {
    RECT a = ScreenRect(arrows), t = ScreenRect(tabs), both{};
    IntersectRect(&both, &a, &t);
    if (IsWindowVisible(arrows) && !EqualRect(&both, &a))
      return ::testing::AssertionFailure() << "arrows " << Text(a) << " in the tabs " << Text(t);
  }
  if (::testing::AssertionResult row = AMemoRowShows(q); !row) return row;
  RECT label{}, client{};
  testsupport::ListViewItemRect(list, 0, label, LVIR_LABEL);
  GetClientRect(list, &client);
  const int title = TextSize(L"ＭＳ Ｐゴシック", 9, L"ああああ").cx;
  if (label.left + 2 + title > client.right)
    return ::testing::AssertionFailure()
           << "a title starts at " << label.left + 2 << " in a list " << client.right << " wide";
  RECT editor{};
  GetClientRect(q.Child(ids::idcEditor), &editor);
  const int row = TextSize(L"ＭＳ ゴシック", 10, L"あ").cy;
  if (editor.bottom < row)
    return ::testing::AssertionFailure()
           << "the editor is " << editor.bottom << " high for a row of " << row;
  return ::testing::AssertionSuccess();
}

// Pane sizes beyond every window and a memo row's line height beyond what the settings dialog
// offers (0 to 100), in a window of the default size and maximised: the file list and the tabs
// take what the window has but the least the side beyond their splitters keeps, and the memo
// row its height of the font and 100. Both splitters show and drag back as a user does, and
// what goes back to the file is in range.
TEST(PaneSizes, PanesBeyondTheWindowLeaveTheOthersTheirLeastAndDragBack) {
  for (const char* fileList : {"2147483647", "5000"}) {
    for (const char* maximized : {"0", "1"}) {
      SCOPED_TRACE(std::string("FileListWidth=") + fileList + " Maximized=" + maximized);
      Quirnel q(WindowKeys(std::string("Maximized=") + maximized + "\r\nFileListWidth=" + fileList +
                           "\r\nMemoListHeight=5000\r\n[MemoList]\r\nLineHeight=100000\r\n"));
      WriteMemos(q);
      ASSERT_TRUE(q.Start());
      ASSERT_EQ(IsZoomed(q.main) != FALSE, maximized[0] == '1');
      EXPECT_TRUE(TheRightSideShowsItsLeast(q));
      HWND tabs = q.Child(ids::idcFilterTab), files = q.Child(ids::idcFileList);
      HWND fileSplitter = FindWindowExW(q.main, nullptr, L"TSplitter", nullptr);
      HWND memoSplitter = testsupport::FindChildByClass(GetParent(tabs), L"TSplitter");
      ASSERT_NE(fileSplitter, nullptr);
      ASSERT_NE(memoSplitter, nullptr);
      ASSERT_GT(WidthOf(fileSplitter), 0);
      ASSERT_GT(HeightOf(memoSplitter), 0);
      // The file list hidden and shown again: the same.
      ASSERT_TRUE(q.Command(ids::cmdToggleFileListView));
      ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(files); }));
      ASSERT_TRUE(q.Command(ids::cmdToggleFileListView));
      ASSERT_TRUE(q.Until([&] { return IsWindowVisible(files) != FALSE; }));
      EXPECT_TRUE(TheRightSideShowsItsLeast(q));

      // Back to the left and up: the file list and the tabs smaller, the others larger.
      const int filesWidth = WidthOf(files), tabsWidth = WidthOf(tabs);
      ASSERT_TRUE(apptest::DragSplitter(fileSplitter, -100, 0));
      EXPECT_TRUE(q.Until([&] { return WidthOf(tabs) == tabsWidth + 100; }))
          << WidthOf(tabs) << " after " << tabsWidth;
      EXPECT_EQ(WidthOf(files), filesWidth - 100);
      HWND editWindow = DockedEditWindow(q);
      const int tabsHeight = HeightOf(tabs), editHeight = HeightOf(editWindow);
      ASSERT_TRUE(apptest::DragSplitter(memoSplitter, 0, -50));
      EXPECT_TRUE(q.Until([&] { return HeightOf(editWindow) == editHeight + 50; }))
          << HeightOf(editWindow) << " after " << editHeight;
      EXPECT_EQ(HeightOf(tabs), tabsHeight - 50);
      const int filesShown = WidthOf(files), tabsShown = HeightOf(tabs);
      ASSERT_TRUE(q.Exit());
      EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), filesShown);
      EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), tabsShown);
      EXPECT_EQ(StoredInteger(q, L"MemoList", L"LineHeight"), 100);
    }
  }
}

// Pane sizes beyond the largest window, the maximised one: there the file list and the tabs
// show the sizes that go back to the file, which leave the others their least.
TEST(PaneSizes, AboveTheLargestWindowsRoomThePanesBesideThemKeepTheirLeast) {
  Quirnel q(WindowKeys("Maximized=1\r\nFileListWidth=100000\r\nMemoListHeight=100000\r\n"));
  WriteMemos(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(IsZoomed(q.main));
  EXPECT_TRUE(TheRightSideShowsItsLeast(q));
  const int filesWidth = WidthOf(q.Child(ids::idcFileList)),
            paneHeight = HeightOf(q.Child(ids::idcFilterTab));
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), filesWidth);
  EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), paneHeight);
}

// The memo list's pane at its least, tabs in several rows: a search that adds a row of tabs
// grows the pane to show a row of memos below them still, and a drag of its splitter up keeps
// it so.
TEST(PaneSizes, ARowOfTabsAddedToThePaneAtItsLeastKeepsARowOfMemos) {
  Quirnel q(WindowKeys("MemoListHeight=-50\r\n" + MultiRowTabs()));
  WriteMemos(q);
  ASSERT_TRUE(q.Start());
  ASSERT_GE(TabRows(q.Child(ids::idcFilterTab)), 2);
  ASSERT_TRUE(AMemoRowShows(q));
  ASSERT_TRUE(SearchUntilARowOfTabsIsAdded(q)) << "a search adds a row of tabs";
  EXPECT_TRUE(q.Until([&] { return bool(AMemoRowShows(q)); })) << AMemoRowShows(q).message();
  HWND tabControl = q.Child(ids::idcFilterTab);
  HWND splitter = testsupport::FindChildByClass(GetParent(tabControl), L"TSplitter");
  ASSERT_NE(splitter, nullptr);
  ASSERT_TRUE(apptest::DragSplitter(splitter, 0, -30));
  EXPECT_TRUE(AMemoRowShows(q));
  const int paneHeight = HeightOf(tabControl);
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), paneHeight);
}

// Every tab lies whole in the tabs' client area above the memo list, the first one すべて.
::testing::AssertionResult EveryTabShows(const Quirnel& q) {
  HWND tabs = q.Child(ids::idcFilterTab);
  RECT client{}, list = ScreenRect(q.Child(ids::idcMemoList));
  GetClientRect(tabs, &client);
  MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&list), 2);
  if (testsupport::TabText(tabs, 0) != "すべて")
    return ::testing::AssertionFailure() << "the first tab is " << testsupport::TabText(tabs, 0);
  for (int i = 0; i < testsupport::TabCount(tabs); ++i) {
    RECT r{};
    if (!testsupport::TabRect(tabs, i, r) || r.left < 0 || r.top < 0 || r.right > client.right ||
        r.bottom > client.bottom || r.bottom > list.top)
      return ::testing::AssertionFailure() << "tab " << i << " at " << Text(r) << " in "
                                           << Text(client) << " over the list at " << list.top;
  }
  return ::testing::AssertionSuccess();
}

// The same settings and memo files in a folder of their own, as the program wrote them back.
void CopyData(const Quirnel& from, Quirnel& to) {
  for (const std::string& name : from.folder.DataFiles())
    to.folder.WriteDataFile(name, from.Data(name));
}

// Ten tabs after すべて in rows, beside a file list as wide as a window can have it (stored so,
// or its splitter dragged far right): the side right of it at its least, where every tab takes a
// row of its own. In a window of the settings' size and maximised, every tab shows, すべて too,
// over a whole row of memos; the memo list's splitter dragged up as far as it goes, down and up
// again keeps that row. What goes back to the file shows the same at the next start.
TEST(PaneSizes, TabsARowEachBesideTheWidestFileListLeaveEveryTabAndAWholeMemoRow) {
  const struct {
    const char* maximized;
    bool dragged;  // the file list's splitter dragged far right, else the widest stored
  } cases[] = {{"1", false}, {"0", false}, {"0", true}};
  int widest = 0;  // the file list's width in the maximised window
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Maximized=") + c.maximized + (c.dragged ? " dragged" : ""));
    Quirnel q(WindowKeys(std::string("Maximized=") + c.maximized +
                         (c.dragged ? "" : "\r\nFileListWidth=2147483647") + "\r\n" +
                         MultiRowTabs(10)));
    WriteMemos(q);
    ASSERT_TRUE(q.Start());
    HWND tabControl = q.Child(ids::idcFilterTab), files = q.Child(ids::idcFileList);
    if (c.dragged) {
      HWND fileSplitter = FindWindowExW(q.main, nullptr, L"TSplitter", nullptr);
      ASSERT_NE(fileSplitter, nullptr);
      const int before = WidthOf(files);
      ASSERT_TRUE(apptest::DragSplitter(fileSplitter, 1000, 0));
      ASSERT_TRUE(q.Until([&] { return WidthOf(files) > before + 400; })) << WidthOf(files);
    }
    ASSERT_EQ(testsupport::TabCount(tabControl), 11);
    ASSERT_GE(TabRows(tabControl), 11) << "every tab takes a row";
    EXPECT_TRUE(q.Until([&] { return EveryTabShows(q) && AMemoRowShows(q); }))
        << EveryTabShows(q).message() << AMemoRowShows(q).message();

    HWND splitter = testsupport::FindChildByClass(GetParent(tabControl), L"TSplitter");
    ASSERT_NE(splitter, nullptr);
    const int least = HeightOf(tabControl);
    ASSERT_TRUE(apptest::DragSplitter(splitter, 0, -250));
    ASSERT_TRUE(q.Idle());
    EXPECT_EQ(HeightOf(tabControl), least);
    EXPECT_TRUE(EveryTabShows(q));
    EXPECT_TRUE(AMemoRowShows(q));
    ASSERT_TRUE(apptest::DragSplitter(splitter, 0, 30));
    EXPECT_TRUE(q.Until([&] { return HeightOf(tabControl) == least + 30; }))
        << HeightOf(tabControl) << " after " << least;
    ASSERT_TRUE(apptest::DragSplitter(splitter, 0, -250));
    EXPECT_TRUE(q.Until([&] { return HeightOf(tabControl) == least; })) << HeightOf(tabControl);
    EXPECT_TRUE(EveryTabShows(q));
    EXPECT_TRUE(AMemoRowShows(q));
    // The file list's own width: the widest a window can show, as the maximised one shows it.
    if (c.maximized[0] == '1') widest = WidthOf(files);
    const int filesWidth = c.dragged ? WidthOf(files) : widest;
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), filesWidth);
    EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), least);

    Quirnel again("");
    CopyData(q, again);
    ASSERT_TRUE(again.Start());
    EXPECT_TRUE(EveryTabShows(again));
    EXPECT_TRUE(AMemoRowShows(again));
    ASSERT_TRUE(again.Exit());
  }
}

// The memo list's font and line height at the most the settings dialog offers, a pane stored
// below its least, in a window of the settings' size and maximised: a whole row of memos shows
// under the column header, the selected memo's, at the start and, in the maximised window, after
// the last memo is chosen and the splitter dragged down and up again.
TEST(PaneSizes, WithTheLargestMemoListFontTheSelectedMemoShowsWhole) {
  for (const char* maximized : {"0", "1"}) {
    SCOPED_TRACE(std::string("Maximized=") + maximized);
    Quirnel q(WindowKeys(std::string("Maximized=") + maximized +
                         "\r\nMemoListHeight=-5\r\n[MemoList]\r\nFontSize=100\r\n"
                         "LineHeight=100\r\n"));
    q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/03 10:00", "会議", {"議事録"}) +
                                             Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                             Memo("2024/01/01 09:00", "買い物", {"牛乳"}));
    ASSERT_TRUE(q.Start());
    ASSERT_EQ(IsZoomed(q.main) != FALSE, maximized[0] == '1');
    ASSERT_EQ(q.SelectedMemo(), 0);
    EXPECT_TRUE(AMemoRowShows(q, 0));
    HWND tabControl = q.Child(ids::idcFilterTab);
    if (maximized[0] == '1') {
      ASSERT_TRUE(q.Command(ids::cmdFocusMemoList));
      ASSERT_TRUE(testsupport::Key(VK_END, testsupport::kNone, q.Child(ids::idcMemoList)));
      ASSERT_TRUE(q.Until([&] { return q.SelectedMemo() == 2; }));
      HWND splitter = testsupport::FindChildByClass(GetParent(tabControl), L"TSplitter");
      ASSERT_NE(splitter, nullptr);
      const int least = HeightOf(tabControl);
      ASSERT_TRUE(apptest::DragSplitter(splitter, 0, 300));
      ASSERT_TRUE(q.Until([&] { return HeightOf(tabControl) == least + 300; }));
      ASSERT_TRUE(apptest::DragSplitter(splitter, 0, -400));
      ASSERT_TRUE(q.Until([&] { return HeightOf(tabControl) == least; }));
      EXPECT_TRUE(AMemoRowShows(q, 2));
    }
    const int paneHeight = HeightOf(tabControl);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), paneHeight);
    EXPECT_EQ(StoredInteger(q, L"MemoList", L"FontSize"), 100);
    EXPECT_EQ(StoredInteger(q, L"MemoList", L"LineHeight"), 100);
  }
}

// Maximises the window as a user does: a click on the middle of the maximise button of its
// caption. False when the window has none or did not maximise.
bool ClickMaximiseButton(const Quirnel& q) {
  const RECT r = ScreenRect(q.main);
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  int right = 0, left = 0;
  for (int x = r.right - 1; x > r.left; --x) {
    const bool button = SendMessageW(q.main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMAXBUTTON;
    if (button && right == 0) right = x;
    if (button) left = x;
    if (!button && right != 0) break;
  }
  if (right == 0) return false;
  POINT at{(left + right) / 2, y};
  ScreenToClient(q.main, &at);
  return testsupport::Click(q.main, at) && q.Until([&] { return IsZoomed(q.main) != FALSE; });
}

// A window closed while short or narrow stores its panes' own sizes, which it had no room to
// show. Started so again, the panes keep those sizes: maximised by the user, or at the start, the
// window shows them, and they go back to the file.
TEST(PaneSizes, AShortOrNarrowWindowsPanesShowTheirSizesWhenMaximised) {
  constexpr int kUserMaximises = -1;
  const struct {
    const char* window;
    int show;   // how the start asks the window to show, or the user's maximising after it
    int pane;   // the control whose size the case looks at
    bool high;  // its height, else its width
    int size;
    const wchar_t* key;
  } cases[] = {
      {"MainHeight=27\r\nMemoListHeight=150\r\n", kUserMaximises, ids::idcFilterTab, true, 150,
       L"MemoListHeight"},
      {"MainWidth=120\r\nFileListWidth=200\r\n", kUserMaximises, ids::idcFileList, false, 200,
       L"FileListWidth"},
      {"MainHeight=27\r\nMemoListHeight=150\r\nMaximized=1\r\n", SW_SHOWNORMAL, ids::idcFilterTab,
       true, 150, L"MemoListHeight"},
      {"MainWidth=120\r\nFileListWidth=200\r\n", SW_SHOWMAXIMIZED, ids::idcFileList, false, 200,
       L"FileListWidth"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) +
                 (c.show == kUserMaximises ? " maximised by the user" : ""));
    Quirnel q(WindowKeys(c.window));
    WriteMemos(q);
    ASSERT_TRUE(q.Start(L"", c.show == kUserMaximises ? SW_SHOWNORMAL : c.show));
    if (c.show == kUserMaximises) {
      ASSERT_FALSE(IsZoomed(q.main));
      ASSERT_TRUE(ClickMaximiseButton(q));
    }
    ASSERT_TRUE(IsZoomed(q.main));
    HWND pane = q.Child(c.pane);
    EXPECT_TRUE(q.Until([&] { return (c.high ? HeightOf(pane) : WidthOf(pane)) == c.size; }))
        << (c.high ? HeightOf(pane) : WidthOf(pane));
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"Window", c.key), c.size) << q.Data("Quirnel.ini");
  }
}

// The work area of the monitor a window is on: the screen less the taskbar's strip.
RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// The main window's normal rectangle, in workspace coordinates as the settings hold it.
RECT NormalRect(HWND window) {
  WINDOWPLACEMENT p{};
  p.length = sizeof p;
  GetWindowPlacement(window, &p);
  return p.rcNormalPosition;
}

// A rectangle in workspace coordinates on the screen: they start at the primary monitor's work
// area.
RECT OnScreen(RECT workspace) {
  RECT origin{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &origin, 0);
  OffsetRect(&workspace, origin.left, origin.top);
  return workspace;
}

// The shown floating edit window; none when it does not show.
HWND FloatingEditWindow(const Quirnel& q) {
  HWND edit = nullptr;
  const bool shown = q.Until([&] {
    edit =
        testsupport::FindTopLevel(q.program.ProcessId(), ui::ToWide(ids::kEditWindowClass).c_str());
    return edit && IsWindowVisible(edit);
  });
  return shown ? edit : nullptr;
}

// The rectangle a window's four keys of the settings file hold, in workspace coordinates for the
// main window.
RECT StoredRect(const Quirnel& q, const wchar_t* window) {
  const auto key = [&](const wchar_t* name) {
    return StoredInteger(q, L"Window", (std::wstring(window) + name).c_str());
  };
  const int left = key(L"Left"), top = key(L"Top");
  return {left, top, left + key(L"Width"), top + key(L"Height")};
}

// Both windows placed off the screen with sizes no user could give (the defaults are used): each
// comes onto the work area, the least distance, to its top left corner. Sizes beyond the desktop,
// and a start and size whose sum is past the largest integer: each is cut to the desktop where
// its caption is, on the work area. The rectangles shown go back to the file.
TEST(WindowPlacement, AWindowOutOfReachComesOntoTheWorkAreaOneLargerThanTheDesktopIsCut) {
  constexpr int kDesktop = -1;  // the desktop's width or height
  const struct {
    const char* window;
    bool moved;  // onto the work area's top left corner, else at 100, 100
    int mainWidth, mainHeight, editorWidth, editorHeight;
  } cases[] = {
      {"MainLeft=-300\r\nMainTop=-200\r\nMainWidth=-500\r\nMainHeight=-300\r\n"
       "EditorLeft=-300\r\nEditorTop=-200\r\nEditorWidth=-500\r\nEditorHeight=-300\r\n",
       true, 750, 590, 500, 480},
      {"MainLeft=100\r\nMainTop=100\r\nMainWidth=2147483600\r\nMainHeight=2147483647\r\n"
       "EditorLeft=100\r\nEditorTop=100\r\nEditorWidth=2147483647\r\nEditorHeight=2147483647\r\n",
       false, kDesktop, kDesktop, kDesktop, kDesktop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    Quirnel q(WindowKeys(std::string("EditorDocking=0\r\n") + c.window));
    WriteMemos(q);
    ASSERT_TRUE(q.Start());
    HWND edit = FloatingEditWindow(q);
    ASSERT_NE(edit, nullptr) << "the floating edit window shows";
    const RECT work = WorkAreaOf(q.main);
    const auto expected = [&](POINT at, int width, int height) {
      return RECT{at.x, at.y,
                  at.x + (width == kDesktop ? GetSystemMetrics(SM_CXVIRTUALSCREEN) : width),
                  at.y + (height == kDesktop ? GetSystemMetrics(SM_CYVIRTUALSCREEN) : height)};
    };
    const POINT corner{work.left, work.top};
    const RECT mainAt = OnScreen({100, 100, 100, 100});
    const RECT main = expected(c.moved ? corner : POINT{mainAt.left, mainAt.top}, c.mainWidth,
                               c.mainHeight),
               editor = expected(c.moved ? corner : POINT{100, 100}, c.editorWidth, c.editorHeight);
    const RECT mainShown = ScreenRect(q.main), editorShown = ScreenRect(edit);
    EXPECT_TRUE(EqualRect(&mainShown, &main)) << Text(mainShown) << " for " << Text(main);
    EXPECT_TRUE(EqualRect(&editorShown, &editor)) << Text(editorShown) << " for " << Text(editor);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(Text(StoredRect(q, L"Editor")), Text(editor));
    EXPECT_EQ(Text(OnScreen(StoredRect(q, L"Main"))), Text(main));
  }
}

// Windows the user left partly off the screen, their captions partly on the work area, off its
// left edge or past its right one: each stays where the user left it, with its size, and goes
// back to the file so.
TEST(WindowPlacement, AWindowPartlyOffTheScreenStaysWhereTheUserLeftIt) {
  for (const int left : {-100, 900}) {
    SCOPED_TRACE(left);
    const std::string at = std::to_string(left);
    Quirnel q(WindowKeys("EditorDocking=0\r\nMainLeft=" + at +
                         "\r\nMainTop=100\r\nMainWidth=750\r\nMainHeight=590\r\nEditorLeft=" + at +
                         "\r\nEditorTop=150\r\nEditorWidth=500\r\nEditorHeight=480\r\n"));
    WriteMemos(q);
    ASSERT_TRUE(q.Start());
    HWND edit = FloatingEditWindow(q);
    ASSERT_NE(edit, nullptr) << "the floating edit window shows";
    const RECT main{left, 100, left + 750, 690}, editor{left, 150, left + 500, 630};
    const RECT mainShown = NormalRect(q.main), editorShown = ScreenRect(edit);
    EXPECT_TRUE(EqualRect(&mainShown, &main)) << Text(mainShown);
    EXPECT_TRUE(EqualRect(&editorShown, &editor)) << Text(editorShown);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(Text(StoredRect(q, L"Main")), Text(main));
    EXPECT_EQ(Text(StoredRect(q, L"Editor")), Text(editor));
  }
}

// A window size no user could have given (zero or less) is the setting's default at the
// settings' place; one a user could not size the window to, below the smallest the system lets
// a user size it to, is that smallest. The size shown goes back to the file.
TEST(WindowPlacement, ASizeNoUserCouldGiveIsTheDefaultOneBelowTheSmallestIsTheSmallest) {
  const int smallestWidth = GetSystemMetrics(SM_CXMINTRACK),
            smallestHeight = GetSystemMetrics(SM_CYMINTRACK);
  const struct {
    const char* width;
    const char* height;
    int shownWidth, shownHeight;
  } cases[] = {
      {"-500", "-1", 750, 590},
      {"0", "-2147483648", 750, 590},
      {"5", "1", smallestWidth, smallestHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    Quirnel q(WindowKeys(std::string("MainLeft=120\r\nMainTop=90\r\nMainWidth=") + c.width +
                         "\r\nMainHeight=" + c.height + "\r\n"));
    WriteMemos(q);
    ASSERT_TRUE(q.Start());
    const RECT expected{120, 90, 120 + c.shownWidth, 90 + c.shownHeight};
    const RECT shown = NormalRect(q.main);
    EXPECT_TRUE(EqualRect(&shown, &expected)) << Text(shown);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"Window", L"MainWidth"), c.shownWidth);
    EXPECT_EQ(StoredInteger(q, L"Window", L"MainHeight"), c.shownHeight);
  }
}

}  // namespace
