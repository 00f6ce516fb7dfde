// End-to-end runs of Quirnel.exe: its start-up, the close and exit sequences, the file list and
// tabs, memo commands and the trash, the command line and the hand-over from a second start,
// each checked on the files the program leaves in its data folder, and its panes through a window
// made short or narrow and big again.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "Pump.h"
#include "QuirnelDriver.h"
#include "RemoteBuffer.h"
#include "StartsAtOnce.h"
#include "Taskbar.h"
#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoFileNames.h"
#include "app/core/settings/ColorPages.h"
#include "app/core/settings/ConfigBindings.h"
#include "memo-store/ImageListFiles.h"
#include "rtl/Files.h"
#include "ui/Colors.h"

namespace {

using apptest::Centre;
using apptest::Contains;
using apptest::DragSplitter;
using apptest::HeightOf;
using apptest::Memo;
using apptest::Quirnel;
using apptest::ScreenRect;
using apptest::StoredInteger;
using apptest::WidthOf;
using testsupport::MessageBoxAnswerer;
using testsupport::MessageBoxInfo;
namespace ids = qx::ids;
using Strings = std::vector<std::string>;

constexpr char kOrder[] = "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n";

// Two memo files in a fixed order: 受信箱 with two memos, 仕事 with a tab "会議".
void SeedTwoFiles(Quirnel& q, const std::string& extra = "") {
  q.folder.WriteSettings(std::string(apptest::kNoTray) + kOrder +
                         "[FilterTabs]\r\nNumFiles=2\r\nFile1-Filename=仕事.txt\r\n"
                         "File1-Tab1=会議\r\nFile1-Lock1=0\r\n" +
                         extra);
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                           Memo("2024/01/01 09:00", "買い物", {"牛乳"}));
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議の準備", {"資料"}) +
                                         Memo("2024/01/15 08:00", "報告"));
}

TEST(MainWindow, StartsWithTheFilesInTheirOrderTheTrashLastAndTheFirstFileShown) {
  Quirnel q;
  SeedTwoFiles(q);
  q.folder.WriteDataFile("追加.txt", Memo("2024/03/01 00:00", "メモ"));
  ASSERT_TRUE(q.Start());
  EXPECT_TRUE(IsWindowVisible(q.main));
  EXPECT_EQ(q.Files(), (Strings{"受信箱.txt", "仕事.txt", "追加.txt", "ごみ箱"}));
  EXPECT_EQ(q.SelectedFile(), 0);
  EXPECT_EQ(q.Tabs(), Strings{"すべて"});
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  EXPECT_EQ(q.Status(1), "アイテム数: 2/2");

  ASSERT_TRUE(q.SelectFile(L"仕事"));
  EXPECT_EQ(q.SelectedFile(), 1);
  EXPECT_EQ(q.Tabs(), (Strings{"すべて", "会議"}));
  EXPECT_EQ(q.Memos(), (Strings{"会議の準備", "報告"}));
  ASSERT_TRUE(q.Exit());
  // The order of the list went to the settings, the trash not among them.
  const std::string ini = q.Data("Quirnel.ini");
  EXPECT_TRUE(
      Contains(ini, "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\nOrder2=追加.txt\r\n"))
      << ini;
  EXPECT_TRUE(Contains(ini, "File1-Filename=仕事.txt\r\nFile1-Tab1=会議\r\nFile1-Lock1=0")) << ini;
}

TEST(MainWindow, ASecondStartHandsOverItsParametersAndEnds) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());

  // -s: the file and its tab with the same words; the window stays as it was.
  ASSERT_TRUE(q.SecondStart(L"-s仕事:会議"));
  EXPECT_EQ(q.SelectedFile(), 1);
  EXPECT_EQ(q.SelectedTab(), 1);
  ASSERT_TRUE(q.SecondStart(L"-s受信箱"));
  EXPECT_EQ(q.SelectedFile(), 0);
  EXPECT_EQ(q.SelectedTab(), 0);

  // -m: a memo at the top of the named file ("*" is the first), selected.
  ASSERT_TRUE(q.SecondStart(L"-m 仕事 \"新しい 件名\" 本文です"));
  EXPECT_EQ(q.SelectedFile(), 1);
  ASSERT_FALSE(q.Memos().empty());
  EXPECT_EQ(q.Memos().front(), "新しい 件名");
  EXPECT_EQ(q.Memos()[static_cast<size_t>(q.SelectedMemo())], "新しい 件名");

  // -a: lines at the end of the memo being edited.
  ASSERT_TRUE(q.SecondStart(L"-a 一行目 二行目"));
  // A start without parameters only brings the window forward.
  ASSERT_TRUE(q.SecondStart(L""));
  ASSERT_TRUE(q.Exit());

  const std::string work = q.Data("仕事.txt");
  EXPECT_TRUE(Contains(work, " 新しい 件名\r\n\t本文です\r\n\t一行目\r\n\t二行目\r\n\r\n")) << work;
  EXPECT_TRUE(Contains(work, "会議の準備")) << work;
}

TEST(MainWindow, ClosingInTrayModeSavesAndHidesAndExitSavesAndEnds) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  EXPECT_FALSE(IsWindowVisible(q.main)) << "the icon in the notification area stands for it";
  // The window shown and closed: it saves and hides.
  ASSERT_TRUE(q.Command(ids::cmdShowWindow));
  EXPECT_TRUE(IsWindowVisible(q.main));
  ASSERT_TRUE(q.SecondStart(L"-m * 追加"));
  q.Send(WM_CLOSE);
  EXPECT_FALSE(IsWindowVisible(q.main));
  EXPECT_TRUE(q.program.Running());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 追加\r\n")) << "saved when hidden";
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "Order0=受信箱.txt"));

  // "-m" shows the window again.
  ASSERT_TRUE(q.SecondStart(L"-m * もう一つ"));
  EXPECT_TRUE(IsWindowVisible(q.main));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " もう一つ\r\n"));
}

TEST(MainWindow, ASessionEndSavesEverythingAndEndsWithoutSavingAgain) {
  Quirnel q;
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SecondStart(L"-m * セッション"));
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " セッション\r\n"));
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "Order0=受信箱.txt"));
  const auto before = testsupport::ReadFileTree(q.folder.DataFolder());
  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended());
  EXPECT_EQ(testsupport::ChangedFiles(before, testsupport::ReadFileTree(q.folder.DataFolder())),
            Strings{});
}

// Once the window shows, a pane has the focus and its shortcuts work before any click: started
// visible, and started in the notification area and shown from its icon.
TEST(MainWindow, AShortcutWorksWithoutAClickOnceTheWindowShows) {
  const struct {
    const char* name;
    const char* settings;
    bool fromIcon;
  } starts[] = {
      {"started visible", apptest::kNoTray, false},
      {"shown from the icon", "[General]\r\nUseTaskTray=1\r\n", true},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    Quirnel q(start.settings);
    q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}) +
                                             Memo("2024/01/01 09:00", "買い物", {"牛乳"}));
    ASSERT_TRUE(q.Start());
    if (start.fromIcon) {
      ASSERT_FALSE(IsWindowVisible(q.main));
      // A click on the icon, as the shell reports it.
      HWND icon = testsupport::FindTopLevel(q.program.ProcessId(), L"TQxTrayIconWindow");
      ASSERT_NE(icon, nullptr);
      PostMessageW(icon, ids::kMsgTrayIcon, 1, WM_LBUTTONDOWN);
      PostMessageW(icon, ids::kMsgTrayIcon, 1, WM_LBUTTONUP);
      ASSERT_TRUE(q.Until([&] { return IsWindowVisible(q.main) != FALSE; }));
    }
    // Del is a key of the memo list only: the selected memo goes to the trash.
    ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.main));
    EXPECT_TRUE(q.Until([&] { return q.Memos() == Strings{"買い物"}; }))
        << ::testing::PrintToString(q.Memos());
    ASSERT_TRUE(q.Exit());
    EXPECT_TRUE(Contains(q.Data("trash_.txt"), " 電話\r\n")) << q.Data("trash_.txt");
  }
}

TEST(MainWindow, ACancelledSessionEndLeavesTheProgramAsItWas) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\nShowWindow=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(IsWindowVisible(q.main));
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  // Another program refused to end: the session goes on, and so does this program.
  q.Send(WM_ENDSESSION, FALSE);
  EXPECT_TRUE(q.program.Running());
  EXPECT_TRUE(IsWindowVisible(q.main));

  // The user closes the window: in tray mode it only hides, as before the session end asked.
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); }));
  EXPECT_FALSE(q.Ended(500)) << "the close ended the program";
  // Shown again and made larger by the user: the exit stores the new size.
  ASSERT_TRUE(q.Command(ids::cmdShowWindow));
  RECT r{};
  GetWindowRect(q.main, &r);
  const int width = r.right - r.left + 37;
  SetWindowPos(q.main, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "MainWidth=" + std::to_string(width) + "\r\n"))
      << q.Data("Quirnel.ini");
}

TEST(MainWindow, AStartAskedToBeMinimisedStaysMinimisedAndComesBackAtTheSettingsPlace) {
  // "起動時にウィンドウを表示する" stored on is for tray mode only: the dialog disables it
  // without tray mode, and a minimised start stays minimised all the same.
  for (const char* showWindow : {"0", "1"}) {
    SCOPED_TRACE(std::string("ShowWindow=") + showWindow);
    Quirnel q(std::string(apptest::kNoTray) + "ShowWindow=" + showWindow +
              "\r\n[Window]\r\nMainLeft=120\r\nMainTop=90\r\nMainWidth=520\r\nMainHeight=410\r\n"
              "FileListWidth=140\r\nMemoListHeight=180\r\n");
    q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
    ASSERT_TRUE(q.Start(L"", SW_SHOWMINNOACTIVE));
    EXPECT_TRUE(IsIconic(q.main));
    EXPECT_TRUE(IsWindowVisible(q.main));
    // Restored as its taskbar button does it: at the place of the settings, with the panes'
    // sizes of the settings. (Its normal rectangle cannot be read from another process while
    // it is minimised: Wine answers the icon's.)
    q.Send(WM_SYSCOMMAND, SC_RESTORE);
    ASSERT_TRUE(q.Until([&] { return !IsIconic(q.main); }));
    const RECT settings{120, 90, 640, 500};
    const RECT shown = ScreenRect(q.main);
    EXPECT_TRUE(EqualRect(&shown, &settings))
        << shown.left << "," << shown.top << " " << shown.right << "," << shown.bottom;
    const RECT files = ScreenRect(q.Child(ids::idcFileList));
    const RECT memoList = ScreenRect(q.Child(ids::idcFilterTab));
    EXPECT_EQ(files.right - files.left, 140);
    EXPECT_EQ(memoList.bottom - memoList.top, 180);
    ASSERT_TRUE(q.Exit());
    EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "MainLeft=120\r\nMainTop=90\r\nMainWidth=520\r\n"))
        << q.Data("Quirnel.ini");
    EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), 140);
    EXPECT_EQ(StoredInteger(q, L"Window", L"MemoListHeight"), 180);
  }
}

// How big the texts come out: the height of a memo row and the distance between two lines of the
// editor, with a memo of two lines shown.
struct TextSizes {
  int memoRow = 0;
  int editorLine = 0;
};

TextSizes StartAndMeasureTexts(Quirnel& q) {
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"一行目", "二行目"}));
  TextSizes sizes;
  if (!q.Start() || !q.ClickMemo(0)) return sizes;
  RECT row{};
  testsupport::ListViewItemRect(q.Child(ids::idcMemoList), 0, row);
  sizes.memoRow = row.bottom - row.top;
  HWND editor = q.Child(ids::idcEditor);
  const auto lineTop = [&](int line) {
    const LRESULT at = SendMessageW(editor, EM_LINEINDEX, line, 0);
    return static_cast<int>(HIWORD(SendMessageW(editor, EM_POSFROMCHAR, at, 0)));
  };
  sizes.editorLine = lineTop(1) - lineTop(0);
  return sizes;
}

// Font sizes out of the settings dialog's range (0 to 100 points for both) are its nearer end:
// the texts come out as that end makes them, and that end is what goes back to the settings.
TEST(MainWindow, FontSizesOutOfTheDialogsRangeAreItsNearerEnd) {
  // Room for a row and a line of the largest font.
  const std::string window = "[Window]\r\nMainHeight=760\r\nMemoListHeight=400\r\n";
  const struct {
    const char* memoList;
    const char* editor;
    int end;
  } cases[] = {
      {"99999", "2147483647", 100},
      {"-5", "-2147483648", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memoList);
    const auto fonts = [&](const std::string& memoList, const std::string& editor) {
      return std::string(apptest::kNoTray) + window + "[MemoList]\r\nFontSize=" + memoList +
             "\r\n[Editor]\r\nFontSize=" + editor + "\r\n";
    };
    const std::string end = std::to_string(c.end);
    Quirnel atTheEnd(fonts(end, end));
    // Either end is a font a reader can read, 0 the system's default height.
    const TextSizes expected = StartAndMeasureTexts(atTheEnd);
    ASSERT_GE(expected.memoRow, 12);
    ASSERT_GE(expected.editorLine, 12);
    ASSERT_TRUE(atTheEnd.Exit());

    Quirnel q(fonts(c.memoList, c.editor));
    const TextSizes shown = StartAndMeasureTexts(q);
    EXPECT_EQ(shown.memoRow, expected.memoRow);
    EXPECT_EQ(shown.editorLine, expected.editorLine);
    ASSERT_TRUE(q.Exit());
    EXPECT_EQ(StoredInteger(q, L"MemoList", L"FontSize"), c.end);
    EXPECT_EQ(StoredInteger(q, L"Editor", L"FontSize"), c.end);
  }
}

TEST(MainWindow, ShownAgainFromTheIconTheWindowKeepsItsOneTaskbarButton) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  // The taskbar follows every window the program made as a top-level one.
  const std::vector<HWND> made = testsupport::TopLevelWindows(q.program.ProcessId());
  const std::vector<HWND> one{q.main};
  ASSERT_TRUE(q.ShowFromTheIcon());
  EXPECT_EQ(testsupport::TaskbarButtonWindows(q.program.ProcessId(), made), one);
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); }));
  EXPECT_EQ(testsupport::TaskbarButtonWindows(q.program.ProcessId(), made), std::vector<HWND>{});
  ASSERT_TRUE(q.ShowFromTheIcon());
  EXPECT_EQ(testsupport::TaskbarButtonWindows(q.program.ProcessId(), made), one);
  ASSERT_TRUE(q.Exit());
}

TEST(MainWindow, WithTheIconRefusedTheWindowShowsInPlaceOfIt) {
  // The taskbar takes no icon: the window is then the only way to the program.
  testsupport::StandInTaskbar busy;
  ASSERT_TRUE(busy.Ready());
  busy.SetRefusing(true);
  Quirnel q("[General]\r\nUseTaskTray=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話"));
  ASSERT_TRUE(q.Start());
  EXPECT_GT(busy.Refused(), 0);
  EXPECT_TRUE(q.Until([&] { return IsWindowVisible(q.main) != FALSE; }));
  EXPECT_EQ(q.Memos(), Strings{"電話"});
  ASSERT_TRUE(q.Exit());
}

TEST(MainWindow, ClosingToTheNotificationAreaHidesTheLinkPopUp) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\nShowWindow=1\r\n[Editor]\r\nAutoPopup=1\r\n");
  // A picture in the data folder that the first memo links to in its first line.
  q.folder.WriteDataFile("絵.bmp", qx::ReadFileBytes(q.folder.Folder() + qx::MemoIconsFileName));
  q.folder.WriteDataFile("受信箱.txt",
                         Memo("2024/01/02 10:00", "絵", {"file:///%DataPath%絵.bmp"}) +
                             Memo("2024/01/01 09:00", "文字", {"本文"}));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(q.ClickMemo(0));
  HWND popup = nullptr;
  ASSERT_TRUE(q.Until([&] {
    popup = testsupport::FindTopLevel(q.program.ProcessId(), L"TEditorPopup");
    return popup && IsWindowVisible(popup);
  })) << "the memo's picture pops up";
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); }));
  EXPECT_TRUE(q.Until([&] { return !IsWindowVisible(popup); }));
  ASSERT_TRUE(q.Exit());
}

TEST(MainWindow, DelMovesTheMemoToTheTrashAndEmptyingTheTrashWritesIt) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.Child(ids::idcMemoList)));
  ASSERT_TRUE(q.Until([&] { return q.Memos() == Strings{"電話"}; }));
  EXPECT_EQ(q.SelectedMemo(), 0) << "the last row went: the new last row is selected";
  EXPECT_EQ(q.Status(1), "アイテム数: 1/1");

  ASSERT_TRUE(q.SelectFile(L"trash_"));
  EXPECT_EQ(q.Memos(), Strings{"買い物"});
  {
    MessageBoxAnswerer yes(q.program.ProcessId(), {IDYES});
    ASSERT_TRUE(q.Command(ids::cmdEmptyTrash));
    ASSERT_EQ(yes.Count(), 1u);
    EXPECT_EQ(yes.Answered()[0].text, qx::kEmptyTrashConfirmation);
  }
  EXPECT_EQ(q.Memos(), Strings{});
  EXPECT_EQ(q.Data("trash_.txt"), "") << "the trash is written at once";
  ASSERT_TRUE(q.Exit());
  EXPECT_FALSE(Contains(q.Data("受信箱.txt"), "買い物"));
  EXPECT_FALSE(Contains(q.Data("trash_.txt"), "買い物"));
}

TEST(MainWindow, AClickBesideTheFilesKeepsTheFileSelected) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  // A selection of the file already selected changes nothing, and must not hold back the
  // handling of the next change.
  ASSERT_TRUE(q.SelectFile(L"受信箱"));
  HWND files = q.Child(ids::idcFileList);
  RECT client{};
  GetClientRect(files, &client);
  ASSERT_TRUE(testsupport::Click(files, {client.right / 2, client.bottom - 5}));
  ASSERT_TRUE(q.InputTaken(files));
  EXPECT_EQ(q.SelectedFile(), 0);
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  ASSERT_TRUE(q.Exit());
}

// The ways between the panes a user takes: Enter in the file list goes on to the memo list, Esc
// or Backspace there and Esc in the search box come back to the file list, a double click on a
// memo opens it in the editor.
TEST(MainWindow, KeysAndClicksMoveTheFocusBetweenThePanes) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  HWND files = q.Child(ids::idcFileList), memos = q.Child(ids::idcMemoList);
  HWND search = q.Child(ids::idcSearchBox), editor = q.Child(ids::idcEditor);
  RECT inbox{}, row{};
  ASSERT_TRUE(testsupport::ListViewItemRect(files, 0, inbox, LVIR_ICON));
  ASSERT_TRUE(testsupport::ListViewItemRect(memos, 1, row, LVIR_LABEL));
  enum Kind { kKey, kClick, kDoubleClick };
  const struct {
    const char* what;
    Kind kind;
    HWND window;
    UINT key;
    POINT at;
    HWND focused;
  } steps[] = {
      {"click on the file", kClick, files, 0, Centre(inbox), files},
      {"Enter in the files", kKey, files, VK_RETURN, {}, memos},
      {"Esc in the memos", kKey, memos, VK_ESCAPE, {}, files},
      {"Enter again", kKey, files, VK_RETURN, {}, memos},
      {"Backspace in the memos", kKey, memos, VK_BACK, {}, files},
      {"click in the search box", kClick, search, 0, testsupport::ClientCentre(search), search},
      {"Esc in the search box", kKey, search, VK_ESCAPE, {}, files},
      {"double click on a memo", kDoubleClick, memos, 0, Centre(row), editor},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.kind == kKey)
      ASSERT_TRUE(testsupport::Key(s.key, testsupport::kNone, s.window));
    else if (s.kind == kClick)
      ASSERT_TRUE(testsupport::Click(s.window, s.at));
    else
      ASSERT_TRUE(testsupport::DoubleClick(s.window, s.at));
    EXPECT_TRUE(q.Until([&] { return q.Focus() == s.focused; }));
  }
  EXPECT_EQ(q.SelectedFile(), 0);
  EXPECT_EQ(q.SelectedMemo(), 1);
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  ASSERT_TRUE(q.Exit());
}

// The memo list's date column keeps the settings' width and the title column fills the rest, at
// the start and when the splitter beside the file list is dragged.
TEST(MainWindow, TheTitleColumnFillsWhatTheDateColumnLeaves) {
  Quirnel q(std::string(apptest::kNoTray) + "[MemoList]\r\nDateColumnWidth=90\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/01 09:00", "電話"));
  ASSERT_TRUE(q.Start());
  HWND memos = q.Child(ids::idcMemoList), files = q.Child(ids::idcFileList);
  const auto width = [](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return static_cast<int>(r.right - r.left);
  };
  const auto column = [&](int i) {
    return static_cast<int>(SendMessageW(memos, LVM_GETCOLUMNWIDTH, i, 0));
  };
  const auto fills = [&] {
    return column(1) == 90 && column(0) == width(memos) - 90 - GetSystemMetrics(SM_CXVSCROLL) - 5;
  };
  EXPECT_TRUE(q.Until(fills)) << column(0) << " " << column(1) << " in " << width(memos);
  const int before = width(memos);
  RECT list{};
  GetWindowRect(files, &list);
  POINT splitter{list.right + 1, (list.top + list.bottom) / 2};
  ScreenToClient(q.main, &splitter);
  ASSERT_TRUE(testsupport::Drag(q.main, splitter, {splitter.x + 40, splitter.y}, testsupport::kNone,
                                testsupport::Steps::Apart));
  ASSERT_TRUE(q.Until([&] { return width(memos) == before - 40; })) << width(memos);
  EXPECT_TRUE(q.Until(fills)) << column(0) << " " << column(1) << " in " << width(memos);
  ASSERT_TRUE(q.Exit());
}

TEST(MainWindow, MemoRowsArePaintedInTheColoursOfTheirRows) {
  Quirnel q;
  SeedTwoFiles(q,
               "[Colors]\r\nMemolistEvenTitleBgColor=1056816\r\n"
               "MemolistOddTitleBgColor=4214880\r\nMemolistSelectedTitleBgColor=7372944\r\n");
  ASSERT_TRUE(q.Start());
  HWND list = q.Child(ids::idcMemoList);
  ASSERT_TRUE(q.ClickMemo(1));
  RECT even{}, odd{};
  ASSERT_TRUE(testsupport::ListViewItemRect(list, 0, even, LVIR_SELECTBOUNDS));
  ASSERT_TRUE(testsupport::ListViewItemRect(list, 1, odd, LVIR_SELECTBOUNDS));
  // Right of the texts each row shows its background, once the program has painted it.
  const qx::TColor evenColour = qx::RGBToColor(0x30, 0x20, 0x10);
  const qx::TColor selectedColour = qx::RGBToColor(0x90, 0x80, 0x70);
  auto paintedInTheirColours = [&] {
    return q.Until([&] {
      const qx::TBitmap shot = testsupport::CaptureClient(list);
      return !shot.Empty() &&
             shot.Pixel(even.right - 3, (even.top + even.bottom) / 2) == evenColour &&
             shot.Pixel(odd.right - 3, (odd.top + odd.bottom) / 2) == selectedColour;
    });
  };
  EXPECT_TRUE(paintedInTheirColours()) << "the even row, and the selected row of the focused list";
  // While a memo is dragged the list view paints the rows; let go where nothing takes it, the
  // program paints them again.
  RECT label{}, client{};
  ASSERT_TRUE(testsupport::ListViewItemRect(list, 1, label, LVIR_LABEL));
  GetClientRect(list, &client);
  ASSERT_TRUE(testsupport::Drag(list, Centre(label), {client.right / 2, client.bottom - 5},
                                testsupport::kNone, testsupport::Steps::Apart));
  EXPECT_TRUE(paintedInTheirColours()) << "after a drag that dropped nothing";
  ASSERT_TRUE(q.Exit());
}

// A new file from the file list's menu (a right click below the files, N), named where it shows
// and taken with Enter.
bool NewFileFromTheMenu(const Quirnel& q, const std::wstring& name) {
  HWND files = q.Child(ids::idcFileList);
  RECT client{};
  GetClientRect(files, &client);
  if (!testsupport::Click(files, {client.right / 2, client.bottom - 10},
                          testsupport::MouseButton::Right))
    return false;
  if (!q.Until([&] { return q.ShownMenu() != nullptr; })) {
    ADD_FAILURE() << "waited for the file list's menu";
    return false;
  }
  if (!testsupport::Key('N')) return false;
  HWND caption = nullptr;
  if (!q.Until([&] {
        return (caption = reinterpret_cast<HWND>(SendMessageW(files, LVM_GETEDITCONTROL, 0, 0)));
      })) {
    ADD_FAILURE() << "waited for the new file's name to be edited";
    return false;
  }
  return testsupport::TypeText(name, caption) &&
         testsupport::Key(VK_RETURN, testsupport::kNone, caption);
}

// The fifth picture of the memo icons before the titles of the category 仕事, and memo rows drawn
// on one ground.
constexpr char kWorkIconRule[] =
    "[MemoList]\r\nDrawMemoIcons=1\r\nMemoIconKey0=仕事\r\nMemoIconIndex0=4\r\n";
constexpr char kRowGrounds[] =
    "[Colors]\r\nMemolistEvenTitleBgColor=13693152\r\nMemolistOddTitleBgColor=13693152\r\n";
constexpr int kWorkIcon = 4;
const qx::TColor kRowGround = qx::RGBToColor(0xE0, 0xF0, 0xD0);
// Where a row's icon goes: at the left margin (2) of the label.
constexpr int kIconLeft = 2;

// The picture of the memo icons beside the program at index.
qx::TImageTile MemoIcon(const Quirnel& q, int index) {
  const std::vector<qx::TImageTile> tiles = qx::LoadImageListFromBitmap(
      q.folder.Folder() + qx::MemoIconsFileName, qx::StripImageSize, qx::StripImageSize);
  return static_cast<size_t>(index) < tiles.size() ? tiles[static_cast<size_t>(index)]
                                                   : qx::TImageTile{};
}

// The row whose label is at label shows icon: its own pixels where it has some, the row's ground
// where it is transparent.
bool IconDrawn(const qx::TBitmap& shot, const RECT& label, const qx::TImageTile& icon) {
  if (shot.Empty() || icon.Bitmap.Empty()) return false;
  for (int y = 0; y < qx::StripImageSize && label.top + y < label.bottom; ++y)
    for (int x = 0; x < qx::StripImageSize; ++x) {
      const qx::TColor own = icon.Bitmap.Pixel(x, y);
      const qx::TColor want = own == icon.MaskColor ? kRowGround : own;
      if (shot.Pixel(label.left + kIconLeft + x, label.top + y) != want) return false;
    }
  return true;
}

TEST(MainWindow, MemoIconsAreDrawnBeforeTheTitlesOfTheMemosTheirRulesPick) {
  Quirnel q(std::string(apptest::kNoTray) + kWorkIconRule + kRowGrounds);
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/03 10:00", "選択") +
                                           Memo("2024/01/02 10:00", "仕事: 報告") +
                                           Memo("2024/01/01 09:00", "買い物"));
  ASSERT_TRUE(q.Start());
  const qx::TImageTile icon = MemoIcon(q, kWorkIcon);
  ASSERT_FALSE(icon.Bitmap.Empty());
  HWND list = q.Child(ids::idcMemoList);
  ASSERT_TRUE(q.ClickMemo(0));  // the rows below are drawn unselected, on their ground
  RECT work{}, shopping{};
  ASSERT_TRUE(testsupport::ListViewItemRect(list, 1, work, LVIR_LABEL));
  ASSERT_TRUE(testsupport::ListViewItemRect(list, 2, shopping, LVIR_LABEL));
  // A memo without an icon keeps the place empty, so titles line up.
  auto placeEmpty = [&](const qx::TBitmap& shot, const RECT& label) {
    for (int y = label.top; y < label.bottom; ++y)
      for (int x = label.left; x < label.left + kIconLeft + qx::StripImageSize; ++x)
        if (shot.Pixel(x, y) != kRowGround) return false;
    return true;
  };
  qx::TBitmap shot;
  EXPECT_TRUE(q.Until([&] {
    shot = testsupport::CaptureClient(list);
    return IconDrawn(shot, work, icon);
  })) << "the icon of the rule before 仕事: 報告";
  EXPECT_TRUE(placeEmpty(shot, shopping)) << "no icon before 買い物";
  ASSERT_TRUE(q.Exit());
}

// An empty memo list has no row to measure its pane's least height by: it is measured without one
// at the start and whenever the splitter under it is dragged over an empty tab, and its rows'
// pictures must come through that unharmed. A memo the user then adds shows its icon in a row as
// high as in a list that was never empty, the splitter at the top still leaves that whole row
// showing, and the program ends cleanly with the memo on disk: started on a new data folder
// (where the user makes the first file) and on a first file without memos.
TEST(MainWindow, AMemoAddedToAListEmptyAtTheStartShowsItsIconInAWholeRow) {
  // Rows taller than their icon and text, so that a row cut shows; selected, on the same ground.
  const std::string settings = std::string(apptest::kNoTray) + kWorkIconRule + "LineHeight=24\r\n" +
                               kRowGrounds +
                               "MemolistSelectedTitleBgColor=13693152\r\n"
                               "MemolistInactiveTitleBgColor=13693152\r\n";
  // The height of the memo's row in a list that had it from the start.
  int rowHeight = 0;
  {
    Quirnel full(settings);
    full.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "仕事: 報告"));
    ASSERT_TRUE(full.Start());
    RECT row{};
    ASSERT_TRUE(testsupport::ListViewItemRect(full.Child(ids::idcMemoList), 0, row));
    rowHeight = row.bottom - row.top;
    ASSERT_GT(rowHeight, 24) << "the settings' line height is in the row";
    ASSERT_TRUE(full.Exit());
  }
  const struct {
    const char* start;
    bool newDataFolder;
  } starts[] = {{"a new data folder", true}, {"a first file without memos", false}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.start);
    Quirnel q(settings);
    if (!start.newDataFolder) q.folder.WriteDataFile("受信箱.txt", "");
    ASSERT_TRUE(q.Start());
    ASSERT_EQ(q.Memos(), Strings{});
    HWND list = q.Child(ids::idcMemoList);
    HWND tabs = q.Child(ids::idcFilterTab), titleBox = q.Child(ids::idcTitleBox);
    if (start.newDataFolder) {
      // Only the trash: the user makes the first file.
      ASSERT_EQ(q.Files(), Strings{"ごみ箱"});
      ASSERT_TRUE(NewFileFromTheMenu(q, L"受信箱"));
    }
    ASSERT_TRUE(q.Until([&] {
      return q.Files() == Strings{"受信箱.txt", "ごみ箱"} && q.SelectedFile() == 0;
    })) << ::testing::PrintToString(q.Files());

    // A memo: Ctrl+N, its title, Enter.
    ASSERT_TRUE(testsupport::Key('N', testsupport::kCtrl, q.main));
    ASSERT_TRUE(q.Until([&] { return IsWindowVisible(titleBox) != FALSE; }));
    ASSERT_TRUE(testsupport::TypeText(L"仕事: 報告", titleBox));
    ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, titleBox));
    ASSERT_TRUE(q.Until([&] { return q.Memos() == Strings{"仕事: 報告"}; }))
        << ::testing::PrintToString(q.Memos());
    const qx::TImageTile icon = MemoIcon(q, kWorkIcon);
    const auto rowShows = [&](RECT& row) {
      RECT label{};
      return testsupport::ListViewItemRect(list, 0, row) &&
             testsupport::ListViewItemRect(list, 0, label, LVIR_LABEL) &&
             q.Until([&] { return IconDrawn(testsupport::CaptureClient(list), label, icon); });
    };
    RECT row{};
    EXPECT_TRUE(rowShows(row)) << "the icon of 仕事 before the title";
    EXPECT_EQ(row.bottom - row.top, rowHeight);

    // A search that finds nothing: an empty tab, over which the splitter goes up as far as it
    // goes. Back on the memo's tab, the list shows its header and the whole row.
    ASSERT_TRUE(testsupport::Key('S', testsupport::kCtrl, q.main));
    HWND search = q.Child(ids::idcSearchBox);
    ASSERT_TRUE(q.Until([&] { return q.Focus() == search; }));
    ASSERT_TRUE(testsupport::TypeText(L"家", search));
    ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, search));
    ASSERT_TRUE(q.Until([&] { return q.Tabs() == Strings{"すべて", "家"} && q.Memos().empty(); }));
    HWND splitter = testsupport::FindChildByClass(GetParent(tabs), L"TSplitter");
    ASSERT_NE(splitter, nullptr);
    const int paneBefore = HeightOf(tabs);
    ASSERT_TRUE(DragSplitter(splitter, 0, -paneBefore));
    ASSERT_TRUE(q.Until([&] { return HeightOf(tabs) < paneBefore; })) << HeightOf(tabs);
    RECT tab{};
    ASSERT_TRUE(testsupport::TabRect(tabs, 0, tab));
    ASSERT_TRUE(testsupport::Click(tabs, Centre(tab)));
    ASSERT_TRUE(q.Until([&] { return q.SelectedTab() == 0 && q.Memos().size() == 1; }));
    EXPECT_TRUE(rowShows(row)) << "the icon of 仕事, the splitter at the top";
    EXPECT_EQ(row.bottom - row.top, rowHeight);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, row.bottom) << "the list at its least holds its header and one row";

    ASSERT_TRUE(q.Exit()) << "ended with exit code 0";
    const std::string inbox = q.Data("受信箱.txt");
    EXPECT_TRUE(Contains(inbox, " 仕事: 報告\r\n")) << inbox;
  }
}

// The file list draws each file's picture, and over the selected one its opened form.
TEST(MainWindow, TheSelectedFileShowsTheOpenedFormOfItsPicture) {
  Quirnel q(std::string(apptest::kNoTray) + "[Colors]\r\nFileListBgColor=13693152\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/01 09:00", "電話"));
  ASSERT_TRUE(q.Start());
  const std::vector<qx::TImageTile> tiles =
      qx::LoadImageListFromIcon(q.folder.Folder() + qx::FileIconsFileName, qx::FileIconSize,
                                qx::FileIconSize, qx::RGBToColor(0xE0, 0xF0, 0xD0));
  ASSERT_EQ(tiles.size(), static_cast<size_t>(qx::fiCount));
  HWND files = q.Child(ids::idcFileList);
  ASSERT_EQ(q.Files(), (Strings{"受信箱.txt", "ごみ箱"}));
  auto iconRect = [&](int item) {
    RECT r{};
    testsupport::ListViewItemRect(files, item, r, LVIR_ICON);
    return r;
  };
  // The picture sits in the middle of the item's icon rectangle.
  auto shows = [&](const qx::TBitmap& shot, int item, int image) {
    const RECT r = iconRect(item);
    const int left = (r.left + r.right - qx::FileIconSize) / 2;
    const int top = (r.top + r.bottom - qx::FileIconSize) / 2;
    for (int y = 0; y < qx::FileIconSize; ++y)
      for (int x = 0; x < qx::FileIconSize; ++x)
        if (shot.Pixel(left + x, top + y) != tiles[image].Bitmap.Pixel(x, y)) return false;
    return true;
  };
  const struct {
    int click;
    int inbox, trash;
  } cases[] = {{1, qx::fiMemoFile, qx::fiTrashOpened}, {0, qx::fiMemoFileOpened, qx::fiTrash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    const RECT r = iconRect(c.click);
    ASSERT_TRUE(testsupport::Click(files, Centre(r)));
    ASSERT_TRUE(q.Until([&] { return q.SelectedFile() == c.click; }));
    EXPECT_TRUE(q.Until([&] {
      const qx::TBitmap shot = testsupport::CaptureClient(files);
      return !shot.Empty() && shows(shot, 0, c.inbox) && shows(shot, 1, c.trash);
    }));
  }
  ASSERT_TRUE(q.Exit());
}

// The selected file's name is on the highlight colour while the file list has the focus, and on
// the inactive colour once another pane has it.
TEST(MainWindow, TheSelectedFilesNameIsOnTheColourOfTheListsFocus) {
  Quirnel q(std::string(apptest::kNoTray) +
            "[Colors]\r\nFileListHighlightBgColor=1056816\r\n"
            "FileListInactiveBgColor=7372944\r\n");
  q.folder.WriteDataFile("受信箱.txt",
                         Memo("2024/01/02 10:00", "電話") + Memo("2024/01/01 09:00", "買い物"));
  ASSERT_TRUE(q.Start());
  HWND files = q.Child(ids::idcFileList);
  const auto nameShows = [&](qx::TColor colour) {
    return q.Until([&] {
      RECT label{};
      testsupport::ListViewItemRect(files, 0, label, LVIR_LABEL);
      const qx::TBitmap shot = testsupport::CaptureClient(files);
      // Left of the centred name, inside the focus rectangle.
      return !shot.Empty() && shot.Pixel(label.left + 2, (label.top + label.bottom) / 2) == colour;
    });
  };
  RECT icon{};
  ASSERT_TRUE(testsupport::ListViewItemRect(files, 0, icon, LVIR_ICON));
  ASSERT_TRUE(testsupport::Click(files, Centre(icon)));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == files; }));
  EXPECT_TRUE(nameShows(qx::RGBToColor(0x30, 0x20, 0x10))) << "the file list focused";
  ASSERT_TRUE(q.ClickMemo(1));
  EXPECT_TRUE(nameShows(qx::RGBToColor(0x90, 0x80, 0x70))) << "the memo list focused";
  ASSERT_TRUE(q.Exit());
}

TEST(MainWindow, SecondStartsAtOnceLeaveOneProgramRunning) {
  Quirnel q;
  // Every start gets to the single-instance check before any passes it.
  constexpr int kStarts = 5;
  std::vector<std::unique_ptr<testsupport::ProgramUnderTest>> starts;
  for (int i = 0; i < kStarts; ++i)
    starts.push_back(std::make_unique<testsupport::ProgramUnderTest>());
  EXPECT_EQ(testsupport::StartAtOnceAtMutex(starts, q.folder.ProgramPath(),
                                            ui::ToWide(ids::kSingleInstanceMutex)),
            kStarts);
  auto running = [&] {
    int n = 0;
    for (auto& s : starts) n += s->Running() ? 1 : 0;
    return n;
  };
  EXPECT_TRUE(testsupport::WaitUntil([&] { return running() <= 1; }, 10000))
      << "the starts but one ended; " << running() << " run";
  // The one that runs on is past its single-instance check once its window answers after
  // start-up: the others had handed over to it and ended by then.
  for (auto& s : starts) {
    if (!s->Running()) continue;
    HWND main = s->WaitForWindow(L"TQxMainForm", 5000);
    DWORD_PTR r = 0;
    EXPECT_TRUE(main && SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r));
  }
  EXPECT_EQ(running(), 1) << "exactly one of the starts runs on";
  for (auto& s : starts) {
    DWORD code = 1;
    if (!s->Running()) {
      EXPECT_TRUE(s->WaitForExit(0, code) && code == 0);
    }
  }
  for (auto& s : starts) {
    if (!s->Running()) continue;
    HWND main = s->WaitForWindow(L"TQxMainForm", 5000);
    PostMessageW(main, WM_COMMAND, ids::cmdExit, 0);
    DWORD code = 1;
    EXPECT_TRUE(s->WaitForExit(10000, code));
  }
}

// --- The settings dialog

// A control of the settings dialog, found by its id as any program could.
HWND ConfigControl(HWND dialog, const char* name) {
  return testsupport::FindChild(dialog, qx::ConfigControlId(name));
}

// What a choice of the user in a combo box of the dialog sends.
void ChooseInCombo(HWND combo, int index) {
  DWORD_PTR r = 0;
  SendMessageTimeoutW(combo, CB_SETCURSEL, index, 0, SMTO_NORMAL, 5000, &r);
  SendMessageTimeoutW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo), SMTO_NORMAL, 5000, &r);
}

// The width the editor gives the first character of its text (a double-byte one, two bytes).
int FirstCharacterWidth(HWND editor) {
  DWORD_PTR first = 0, second = 0;
  SendMessageTimeoutW(editor, EM_POSFROMCHAR, 0, 0, SMTO_NORMAL, 5000, &first);
  SendMessageTimeoutW(editor, EM_POSFROMCHAR, 2, 0, SMTO_NORMAL, 5000, &second);
  return static_cast<short>(LOWORD(second)) - static_cast<short>(LOWORD(first));
}

// The colour most of the editor's ground below its text shows: points along its bottom, so a
// hint window up over one of them does not count.
qx::TColor EditorGround(HWND editor) {
  const qx::TBitmap shot = testsupport::CaptureClient(editor);
  if (shot.Empty()) return qx::clNone;
  std::map<qx::TColor, int> seen;
  for (int i = 1; i <= 5; ++i) ++seen[shot.Pixel(shot.Width() * i / 6, shot.Height() - 6)];
  const auto most = std::max_element(
      seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return most->second >= 3 ? most->first : qx::clNone;
}

bool HotKeyFree(UINT modifiers, UINT key) {
  if (!RegisterHotKey(nullptr, 0x51, modifiers, key)) return false;
  UnregisterHotKey(nullptr, 0x51);
  return true;
}

TEST(MainWindow, TheSettingsDialogsOkAppliesAndSavesTheSettingsAndCancelDropsThem) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  // The editor shows a memo in the colours and the font of the settings.
  ASSERT_TRUE(q.ClickMemo(0));
  HWND editor = q.Child(ids::idcEditor);
  int width = 0;
  ASSERT_TRUE(q.Until([&] { return (width = FirstCharacterWidth(editor)) > 0; }));
  qx::TConfig defaults;
  defaults.Load();
  const qx::TColor defaultGround = ui::ColorToRGB(defaults.EditorColors[0].BgColor);
  ASSERT_TRUE(q.Until([&] { return EditorGround(editor) == defaultGround; }))
      << std::hex << EditorGround(editor) << " " << defaultGround;
  // A colour file whose normal text has another ground, imported in the dialog.
  const qx::TColor ground = qx::RGBToColor(0x20, 0x60, 0x40);
  qx::TConfig colours;
  colours.Load();
  colours.EditorColors[0].BgColor = ground;
  const std::string colourFile = q.folder.DataFolder() + "colours.ini";
  qx::ExportColors(colours, colourFile);
  HWND toolBar = q.Child(ids::idcMainToolBar);
  const LRESULT buttons = SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0);
  EXPECT_FALSE(HotKeyFree(MOD_CONTROL | MOD_ALT, 'M')) << "the program holds its default hot key";
  const std::string before = q.Data("Quirnel.ini");

  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    PostMessageW(q.main, WM_COMMAND, ids::cmdConfig, 0);
    HWND dialog = q.program.WaitForWindow(ui::ToWide(ids::kConfigFormClass).c_str(), 10000);
    ASSERT_NE(dialog, nullptr);
    // Found as soon as it is made: its caption and controls are there once it shows.
    ASSERT_TRUE(q.Until([&] { return IsWindowVisible(dialog) != FALSE; }, 10000));
    EXPECT_EQ(testsupport::TextOf(dialog), "Quirnelの設定");
    EXPECT_FALSE(IsWindowEnabled(q.main)) << "the dialog is modal";
    DWORD_PTR r = 0;
    SendMessageTimeoutW(ConfigControl(dialog, "chkShowSummary"), BM_CLICK, 0, 0, SMTO_NORMAL, 5000,
                        &r);
    SendMessageTimeoutW(dialog, WM_COMMAND, ids::cmdCfgMainToolBarSeparator, 0, SMTO_NORMAL, 5000,
                        &r);
    ChooseInCombo(ConfigControl(dialog, "cbHkOpenTrayMod"), 2);   // "Ctrl+Alt"
    ChooseInCombo(ConfigControl(dialog, "cbHkOpenTrayKey"), 17);  // "Q"
    SendMessageTimeoutW(ConfigControl(dialog, "edtEditorFontSize"), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(L"30"), SMTO_NORMAL, 5000, &r);
    PostMessageW(dialog, WM_COMMAND, ids::cmdCfgImportColors, 0);
    EXPECT_TRUE(testsupport::AnswerFileDialog(q.program.ProcessId(), colourFile));
    SendMessageTimeoutW(dialog, WM_COMMAND, ok ? ids::cmdCfgOk : ids::cmdCfgCancel, 0, SMTO_NORMAL,
                        5000, &r);
    ASSERT_TRUE(q.Until([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(IsWindowEnabled(q.main));
    // What the dialog's end posted (the toolbar is rebuilt so) is handled too.
    ASSERT_TRUE(q.InputTaken(q.main));
    if (!ok) {
      EXPECT_EQ(q.Data("Quirnel.ini"), before);
      EXPECT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), buttons);
      EXPECT_TRUE(HotKeyFree(MOD_CONTROL | MOD_ALT, 'Q'));
      EXPECT_EQ(FirstCharacterWidth(editor), width);
      EXPECT_EQ(EditorGround(editor), defaultGround);
    }
  }
  // Only OK changed anything: the settings saved at once, the toolbar rebuilt from them, the
  // hot key registered anew.
  const std::string after = q.Data("Quirnel.ini");
  EXPECT_NE(after, before);
  EXPECT_TRUE(Contains(after, "OpenTray=Ctrl+Alt+Q")) << after;
  EXPECT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), buttons + 1);
  EXPECT_FALSE(HotKeyFree(MOD_CONTROL | MOD_ALT, 'Q'));
  EXPECT_TRUE(HotKeyFree(MOD_CONTROL | MOD_ALT, 'M'));
  // The editor in the new font and colours.
  EXPECT_TRUE(Contains(after, "FontSize=30")) << after;
  EXPECT_TRUE(q.Until([&] { return FirstCharacterWidth(editor) > width * 2; }))
      << FirstCharacterWidth(editor) << " pixels, " << width << " before";
  EXPECT_TRUE(q.Until([&] { return EditorGround(editor) == ground; }, 10000))
      << std::hex << EditorGround(editor) << " " << ground;
  ASSERT_TRUE(q.Exit());
}

// --- A user's first pass

// A short pass through the program as a new user takes it, by mouse and keys: a new file named in
// place, three memos typed, a search, the tabs, a memo dragged to another file and one to the
// trash, a setting changed; everything typed is on disk after exit, and a new start shows it all.
TEST(UserPass, EverythingTypedIsOnDiskAndComesBackWithTheNextStart) {
  Quirnel q;
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/01 09:00", "届いたメモ", {"元の本文"}));
  ASSERT_TRUE(q.Start());
  HWND files = q.Child(ids::idcFileList), memos = q.Child(ids::idcMemoList);
  HWND tabs = q.Child(ids::idcFilterTab), search = q.Child(ids::idcSearchBox);
  HWND editor = q.Child(ids::idcEditor), titleBox = q.Child(ids::idcTitleBox);
  const auto rowOf = [&](const std::string& caption) {
    const Strings shown = q.Memos();
    const auto it = std::find(shown.begin(), shown.end(), caption);
    return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
  };
  const auto sorted = [](Strings v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // Each click is on another tab than the one before, far from it: no two make a double click.
  const auto clickTab = [&](int index) {
    RECT r{};
    testsupport::TabRect(tabs, index, r);
    return testsupport::Click(tabs, Centre(r));
  };

  ASSERT_TRUE(NewFileFromTheMenu(q, L"日記"));
  ASSERT_TRUE(q.Until([&] {
    return q.Files() == Strings{"日記.txt", "受信箱.txt", "ごみ箱"};
  })) << ::testing::PrintToString(q.Files());

  // Three memos: Ctrl+N, the title, Enter, the text.
  const struct {
    const wchar_t* title;
    const wchar_t* text;
  } typed[] = {
      {L"朝の予定", L"牛乳を買う"}, {L"昼の会議", L"資料を配る"}, {L"夜の用事", L"牛乳を飲む"}};
  for (const auto& m : typed) {
    ASSERT_TRUE(testsupport::Key('N', testsupport::kCtrl, q.main));
    ASSERT_TRUE(q.Until([&] { return IsWindowVisible(titleBox) != FALSE; }));
    ASSERT_TRUE(testsupport::TypeText(m.title, titleBox));
    ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, titleBox));
    ASSERT_TRUE(q.Until([&] { return q.Focus() == editor; }));
    ASSERT_TRUE(testsupport::TypeText(m.text, editor));
    ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(editor) == ui::FromWide(m.text); }));
  }
  ASSERT_EQ(sorted(q.Memos()), sorted(Strings{"朝の予定", "昼の会議", "夜の用事"}));

  // A search: Ctrl+S, the word, Enter: a tab of the memos that hold it.
  ASSERT_TRUE(testsupport::Key('S', testsupport::kCtrl, q.main));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == search; }));
  ASSERT_TRUE(testsupport::TypeText(L"牛乳", search));
  ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, search));
  ASSERT_TRUE(q.Until([&] { return q.Tabs() == Strings{"すべて", "牛乳"}; }));
  EXPECT_EQ(sorted(q.Memos()), sorted(Strings{"朝の予定", "夜の用事"}));

  // The tabs, clicked.
  const std::pair<int, size_t> clicks[] = {{0, 3}, {1, 2}, {0, 3}};
  for (const auto& [tab, count] : clicks) {
    ASSERT_TRUE(clickTab(tab));
    EXPECT_TRUE(q.Until([&, tab = tab, count = count] {
      return q.SelectedTab() == tab && q.Memos().size() == count;
    })) << tab;
  }

  // 昼の会議 dragged onto 受信箱, and 夜の用事 to the trash with Del.
  ASSERT_TRUE(q.ClickMemo(rowOf("昼の会議")));
  RECT from{}, to{};
  ASSERT_TRUE(testsupport::ListViewItemRect(memos, rowOf("昼の会議"), from, LVIR_LABEL));
  ASSERT_TRUE(testsupport::ListViewItemRect(files, 1, to));
  POINT target = Centre(to);
  MapWindowPoints(files, memos, &target, 1);
  ASSERT_TRUE(testsupport::Drag(memos, Centre(from), target, testsupport::kNone,
                                testsupport::Steps::Apart));
  ASSERT_TRUE(q.Until([&] { return rowOf("昼の会議") < 0; }));
  ASSERT_TRUE(q.ClickMemo(rowOf("夜の用事")));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, memos));
  ASSERT_TRUE(q.Until([&] { return q.Memos() == Strings{"朝の予定"}; }));

  // The settings: ツール, オプション; the file names without their extension; OK.
  ASSERT_TRUE(testsupport::Key('T', testsupport::kAlt, q.main));
  ASSERT_TRUE(testsupport::Key('O'));
  HWND dialog = q.program.WaitForWindow(ui::ToWide(ids::kConfigFormClass).c_str(), 10000);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(dialog) != FALSE; }, 10000));
  HWND showExt = ConfigControl(dialog, "chkShowFileExt");
  RECT box{};
  GetClientRect(showExt, &box);
  ASSERT_TRUE(testsupport::Click(showExt, {6, box.bottom / 2}));
  ASSERT_TRUE(q.Until([&] { return SendMessageW(showExt, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
  HWND ok = ConfigControl(dialog, "btnOK");
  GetClientRect(ok, &box);
  ASSERT_TRUE(testsupport::Click(ok, Centre(box)));
  ASSERT_TRUE(q.Until([&] { return !IsWindow(dialog); }));
  ASSERT_TRUE(q.Until([&] { return q.Files() == Strings{"日記", "受信箱", "ごみ箱"}; }));
  ASSERT_TRUE(q.Exit());

  const auto onDisk = [](const Quirnel& p) {
    EXPECT_TRUE(Contains(p.Data("日記.txt"), " 朝の予定\r\n\t牛乳を買う\r\n"))
        << p.Data("日記.txt");
    EXPECT_FALSE(Contains(p.Data("日記.txt"), "昼の会議") ||
                 Contains(p.Data("日記.txt"), "夜の用事"));
    EXPECT_TRUE(Contains(p.Data("受信箱.txt"), " 昼の会議\r\n\t資料を配る\r\n"))
        << p.Data("受信箱.txt");
    EXPECT_TRUE(Contains(p.Data("受信箱.txt"), " 届いたメモ\r\n\t元の本文\r\n"));
    EXPECT_TRUE(Contains(p.Data("trash_.txt"), " 夜の用事\r\n\t牛乳を飲む\r\n"))
        << p.Data("trash_.txt");
    const std::string ini = p.Data("Quirnel.ini");
    EXPECT_TRUE(Contains(ini, "Order0=日記.txt\r\nOrder1=受信箱.txt\r\n")) << ini;
    EXPECT_TRUE(Contains(ini, "File0-Filename=日記.txt\r\nFile0-Tab1=牛乳\r\n")) << ini;
    EXPECT_TRUE(Contains(ini, "ShowFileExt=0\r\n")) << ini;
  };
  onDisk(q);

  // The next start, on what the first left behind.
  Quirnel again("");
  for (const std::string& name : q.folder.DataFiles())
    again.folder.WriteDataFile(name, q.Data(name));
  ASSERT_TRUE(again.Start());
  EXPECT_EQ(again.Files(), (Strings{"日記", "受信箱", "ごみ箱"}));
  EXPECT_EQ(again.Tabs(), (Strings{"すべて", "牛乳"}));
  EXPECT_EQ(again.Memos(), Strings{"朝の予定"});
  ASSERT_TRUE(again.Exit());
  onDisk(again);
}

// A tree view item of another process: its text, and its rectangle (the text's alone).
std::string TreeItemText(HWND tree, HTREEITEM item) {
  testsupport::RemoteBuffer buffer(tree, sizeof(TVITEMW) + 256 * sizeof(wchar_t));
  TVITEMW it{};
  it.mask = TVIF_TEXT;
  it.hItem = item;
  it.pszText = static_cast<wchar_t*>(buffer.At(sizeof(TVITEMW)));
  it.cchTextMax = 256;
  buffer.Write(0, it);
  DWORD_PTR r = 0;
  SendMessageTimeoutW(tree, TVM_GETITEMW, 0, buffer.Param(), SMTO_NORMAL, 5000, &r);
  return buffer.ReadText(sizeof(TVITEMW), 256);
}

RECT TreeItemRect(HWND tree, HTREEITEM item) {
  testsupport::RemoteBuffer buffer(tree, sizeof(RECT));
  buffer.Write(0, item);
  DWORD_PTR r = 0;
  SendMessageTimeoutW(tree, TVM_GETITEMRECT, TRUE, buffer.Param(), SMTO_NORMAL, 5000, &r);
  RECT rect{};
  buffer.Read(0, rect);
  return rect;
}

// The item with text among the children of parent (the roots for nullptr).
HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::string& text) {
  DWORD_PTR item = 0;
  SendMessageTimeoutW(tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT,
                      reinterpret_cast<LPARAM>(parent), SMTO_NORMAL, 5000, &item);
  while (item && TreeItemText(tree, reinterpret_cast<HTREEITEM>(item)) != text) {
    SendMessageTimeoutW(tree, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item), SMTO_NORMAL,
                        5000, &item);
  }
  return reinterpret_cast<HTREEITEM>(item);
}

TEST(MainWindow, TheKeyPageListsAKeysCommandsInTheOrderOfTheirCategories) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  PostMessageW(q.main, WM_COMMAND, ids::cmdConfig, 0);
  HWND dialog = q.program.WaitForWindow(ui::ToWide(ids::kConfigFormClass).c_str(), 10000);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(dialog) != FALSE; }, 10000));
  // The page "キーボード" from the tree of pages, the command "エディタ" > "日付" from the
  // command tree, then Ctrl and the key Tab: the key the editor and the search tabs both hold.
  HWND pages = ConfigControl(dialog, "TreeView1");
  HWND commands = ConfigControl(dialog, "tvHkCommands");
  ASSERT_TRUE(testsupport::BringToFront(dialog));
  // A click, once more when it did not arrive (a window just placed can miss one).
  const auto clickUntil = [&](HWND window, POINT point, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 2 && !done(); ++attempt) {
      if (!testsupport::Click(window, point)) return false;
      q.Until(done, 1500);
    }
    return done();
  };
  ASSERT_TRUE(clickUntil(pages,
                         Centre(TreeItemRect(pages, TreeChild(pages, nullptr, "キーボード"))),
                         [&] { return IsWindowVisible(commands) != FALSE; }));
  HTREEITEM editor = TreeChild(commands, nullptr, "エディタ");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(testsupport::DoubleClick(commands, Centre(TreeItemRect(commands, editor))));
  HTREEITEM date = nullptr;
  ASSERT_TRUE(q.Until([&] {
    return (date = TreeChild(commands, editor, "日付")) != nullptr &&
           TreeItemRect(commands, date).bottom > 0;
  }));
  ASSERT_TRUE(clickUntil(commands, Centre(TreeItemRect(commands, date)), [&] {
    DWORD_PTR item = 0;
    SendMessageTimeoutW(commands, TVM_GETNEXTITEM, TVGN_CARET, 0, SMTO_NORMAL, 5000, &item);
    return reinterpret_cast<HTREEITEM>(item) == date;
  }));
  HWND ctrl = ConfigControl(dialog, "chkHkCtrl");
  RECT box{};
  GetClientRect(ctrl, &box);
  ASSERT_TRUE(clickUntil(ctrl, {8, box.bottom / 2},
                         [&] { return SendMessageW(ctrl, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
  HWND keys = ConfigControl(dialog, "lbHkKey");
  ASSERT_TRUE(testsupport::Click(keys, {10, 8}));
  ASSERT_TRUE(testsupport::Key('T', testsupport::kNone, keys));  // the first key with a T: "Tab"
  HWND conflicts = ConfigControl(dialog, "lblConflicts");
  HWND newKey = ConfigControl(dialog, "lblNewKey");
  ASSERT_TRUE(q.Until([&] { return testsupport::TextOf(newKey) == "Ctrl+Tab"; }))
      << testsupport::TextOf(newKey);
  // The edit window's commands come first in the category list: its own (those of dropped
  // files), then the editor's of the main window, before the search tabs'.
  EXPECT_EQ(testsupport::TextOf(conflicts),
            "ショートカットの衝突(○割当可／×割当不可):\r\n×エディタ: フォーカス移動\r\n"
            "○検索: 次のタブ\r\n");
  ASSERT_TRUE(testsupport::Key(VK_ESCAPE, testsupport::kNone, dialog));
  ASSERT_TRUE(q.Until([&] { return !IsWindow(dialog); }));
  ASSERT_TRUE(q.Exit());
}

// Drags the lower (HTBOTTOM) or right (HTRIGHT) edge of the window's frame with the mouse to the
// screen row or column to, and waits until the window has left its sizing loop; false when the
// window kept its size.
bool DragFrameEdge(const Quirnel& q, HWND window, LRESULT edge, int to) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const auto sizing = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) && ((info.flags & GUI_INMOVESIZE) || info.hwndCapture);
  };
  RECT r{};
  GetWindowRect(window, &r);
  // Held two pixels inside the window's end, in the frame.
  POINT from{(r.left + r.right) / 2, r.bottom - 2}, end{from.x, to - 2};
  if (edge == HTRIGHT) {
    from = {r.right - 2, (r.top + r.bottom) / 2};
    end = {to - 2, from.y};
  }
  if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)) != edge) return false;
  ScreenToClient(window, &from);
  ScreenToClient(window, &end);
  if (!testsupport::Drag(window, from, end, testsupport::kNone, testsupport::Steps::Apart) ||
      !q.Until([&] { return !sizing(); }))
    return false;
  RECT now{};
  GetWindowRect(window, &now);
  return now.bottom != r.bottom || now.right != r.right;
}

constexpr int kInfoPanelHeight = 44;

// The window made short with its lower edge until the editor in edit (the edit window, or a
// window around it) is gone, and tall again: the information panel and the window's status bar
// are back at their heights and the editor shows again.
void ShortAndTallAgain(const Quirnel& q, HWND window, HWND edit, HWND status) {
  HWND panel = testsupport::FindChild(edit, ids::idcTopPanel);
  HWND editor = testsupport::FindChild(edit, ids::idcEditor);
  const int statusHeight = HeightOf(status);
  ASSERT_EQ(HeightOf(panel), kInfoPanelHeight);
  ASSERT_GT(statusHeight, 0);
  RECT tall{};
  GetWindowRect(window, &tall);
  ASSERT_TRUE(DragFrameEdge(q, window, HTBOTTOM, tall.top));
  ASSERT_TRUE(q.Until([&] { return HeightOf(editor) == 0; })) << HeightOf(editor);
  ASSERT_TRUE(DragFrameEdge(q, window, HTBOTTOM, tall.bottom));
  ASSERT_TRUE(q.Until([&] { return HeightOf(window) == tall.bottom - tall.top; }))
      << HeightOf(window);
  EXPECT_EQ(HeightOf(panel), kInfoPanelHeight);
  EXPECT_EQ(HeightOf(status), statusHeight);
  EXPECT_GT(HeightOf(editor), 0);
}

// The docked edit window under the memo list, through a main window made short and tall again:
// the information panel, the memo list, the splitter between them and the status bar come back
// at their sizes, and the splitter still drags. Closed while short, the window stores the memo
// list's own height, not what was left of it.
TEST(ShortWindow, TheDockedPanesComeBackAtTheirSizesAndTheSplitterStillDrags) {
  Quirnel q(std::string(apptest::kNoTray) +
            "[Window]\r\nMainLeft=40\r\nMainTop=30\r\nMainWidth=600\r\nMainHeight=520\r\n"
            "MemoListHeight=150\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
  ASSERT_TRUE(q.Start());
  HWND tabs = q.Child(ids::idcFilterTab);
  HWND splitter = testsupport::FindChildByClass(GetParent(tabs), L"TSplitter");
  ASSERT_NE(splitter, nullptr);
  const int splitterHeight = HeightOf(splitter);
  ASSERT_EQ(HeightOf(tabs), 150);
  ASSERT_GT(splitterHeight, 0);

  ASSERT_NO_FATAL_FAILURE(ShortAndTallAgain(q, q.main, q.main, q.Child(ids::idcStatusBar)));
  EXPECT_EQ(HeightOf(tabs), 150);
  EXPECT_EQ(HeightOf(splitter), splitterHeight);

  ASSERT_TRUE(DragSplitter(splitter, 0, 40));
  EXPECT_TRUE(q.Until([&] { return HeightOf(tabs) == 190; })) << HeightOf(tabs);
  EXPECT_EQ(HeightOf(q.Child(ids::idcTopPanel)), kInfoPanelHeight);

  RECT tall{};
  GetWindowRect(q.main, &tall);
  ASSERT_TRUE(DragFrameEdge(q, q.main, HTBOTTOM, tall.top));
  ASSERT_TRUE(q.Until([&] { return HeightOf(q.Child(ids::idcEditor)) == 0; }));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "MemoListHeight=190\r\n")) << q.Data("Quirnel.ini");
}

// The floating edit window made short with its own frame and tall again. The main window may
// cover the edit window's lower edge (under Wine an owner can come above its owned window a
// moment after the start): the drag brings the edit window up before it presses its frame.
TEST(ShortWindow, TheFloatingEditWindowsPanesComeBackAtTheirSizes) {
  Quirnel q(std::string(apptest::kNoTray) +
            "[Window]\r\nEditorDocking=0\r\nEditorLeft=60\r\nEditorTop=40\r\n"
            "EditorWidth=420\r\nEditorHeight=360\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
  ASSERT_TRUE(q.Start());
  HWND edit = nullptr;
  ASSERT_TRUE(q.Until([&] {
    edit =
        testsupport::FindTopLevel(q.program.ProcessId(), ui::ToWide(ids::kEditWindowClass).c_str());
    return edit && IsWindowVisible(edit);
  }));
  ASSERT_NO_FATAL_FAILURE(
      ShortAndTallAgain(q, edit, edit, testsupport::FindChild(edit, ids::idcEditStatusBar)));
  ASSERT_TRUE(q.Exit());
}

// The file list through a main window made narrower than it (its right edge dragged left) and
// wide again: the list comes back at its own width, the width a drag of the splitter beside it
// gave it, and the window closed while narrow stores that width, not what was left of it.
TEST(ShortWindow, TheFileListComesBackAtItsWidthAndANarrowWindowStoresIt) {
  Quirnel q(std::string(apptest::kNoTray) +
            "[Window]\r\nMainLeft=40\r\nMainTop=30\r\nMainWidth=600\r\nMainHeight=520\r\n"
            "FileListWidth=200\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
  ASSERT_TRUE(q.Start());
  HWND files = q.Child(ids::idcFileList);
  ASSERT_EQ(WidthOf(files), 200);
  // The narrowest window leaves the file list less room than it has.
  ASSERT_LT(GetSystemMetrics(SM_CXMINTRACK), 200);
  HWND splitter = GetWindow(q.main, GW_CHILD);
  while (splitter && testsupport::ClassOf(splitter) != L"TSplitter")
    splitter = GetWindow(splitter, GW_HWNDNEXT);
  ASSERT_NE(splitter, nullptr);
  ASSERT_TRUE(DragSplitter(splitter, 40, 0));
  ASSERT_TRUE(q.Until([&] { return WidthOf(files) == 240; })) << WidthOf(files);

  const RECT wide = ScreenRect(q.main);
  // The file list gives way: the window shows what is left of it beside its splitter and the
  // memo list's side.
  HWND right = GetParent(q.Child(ids::idcFilterTab));
  const auto cut = [&] {
    RECT client{};
    GetClientRect(q.main, &client);
    return WidthOf(files) < 240 && WidthOf(splitter) > 0 &&
           WidthOf(files) + WidthOf(splitter) + WidthOf(right) == client.right;
  };
  ASSERT_TRUE(DragFrameEdge(q, q.main, HTRIGHT, wide.left));
  ASSERT_TRUE(q.Until(cut)) << WidthOf(files);
  ASSERT_TRUE(DragFrameEdge(q, q.main, HTRIGHT, wide.right));
  ASSERT_TRUE(q.Until([&] { return WidthOf(q.main) == wide.right - wide.left; }))
      << WidthOf(q.main);
  EXPECT_EQ(WidthOf(files), 240);

  ASSERT_TRUE(DragFrameEdge(q, q.main, HTRIGHT, wide.left));
  ASSERT_TRUE(q.Until(cut)) << WidthOf(files);
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(StoredInteger(q, L"Window", L"FileListWidth"), 240) << q.Data("Quirnel.ini");
}

}  // namespace
