// End-to-end runs of Quirnel.exe: memos, tabs and files dragged with the mouse, and ChangeLog
// export and import through the system's file dialogs, checked on the files on disk.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Input.h"
#include "QuirnelDriver.h"
#include "rtl/Files.h"

namespace {

using apptest::Centre;
using apptest::Contains;
using apptest::ItemCentre;
using apptest::Memo;
using apptest::Quirnel;
namespace ids = qx::ids;
using Strings = std::vector<std::string>;

constexpr char kTwoFiles[] = "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n";

void SeedTwoFiles(Quirnel& q, const std::string& extra = "") {
  q.folder.WriteSettings(std::string(apptest::kNoTray) + kTwoFiles + extra);
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/03 10:00", "電話", {"折り返す"}) +
                                           Memo("2024/01/02 09:00", "買い物", {"牛乳"}) +
                                           Memo("2024/01/01 09:00", "牛乳屋"));
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
}

POINT TabCentre(HWND tabs, int index) {
  RECT r{};
  testsupport::TabRect(tabs, index, r);
  return Centre(r);
}

TEST(Drag, AMemoDroppedOnAFileMovesThereAndWithCtrlACopyGoes) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  HWND memos = q.Child(ids::idcMemoList), files = q.Child(ids::idcFileList);
  ASSERT_TRUE(q.ClickMemo(1));
  // Ctrl: a copy into the trash, the memo stays.
  ASSERT_TRUE(testsupport::Drag(memos, ItemCentre(memos, 1, memos, LVIR_LABEL),
                                ItemCentre(files, 2, memos), testsupport::kCtrl));
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物", "牛乳屋"}));
  // Without Ctrl: moved to the top of 仕事.
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(testsupport::Drag(memos, ItemCentre(memos, 1, memos, LVIR_LABEL),
                                ItemCentre(files, 1, memos)));
  ASSERT_EQ(q.Memos(), (Strings{"電話", "牛乳屋"}));
  ASSERT_TRUE(q.SelectFile(L"仕事"));
  EXPECT_EQ(q.Memos(), (Strings{"会議", "買い物"})) << "sorted for display, newest first";
  ASSERT_TRUE(q.SelectFile(L"trash_"));
  EXPECT_EQ(q.Memos(), Strings{"買い物"});
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("仕事.txt"), " 買い物\r\n\t牛乳\r\n"));
  EXPECT_FALSE(Contains(q.Data("受信箱.txt"), "買い物"));
  EXPECT_TRUE(Contains(q.Data("trash_.txt"), " 買い物\r\n"));
}

TEST(Drag, ATabReorderedSelectsTheDroppedTabAndATabOnAFileMovesItsMemos) {
  Quirnel q;
  SeedTwoFiles(q,
               "[MemoList]\r\nAllowDragTab=1\r\n"
               "[FilterTabs]\r\nNumFiles=1\r\nFile0-Filename=受信箱.txt\r\n"
               "File0-Tab1=電話\r\nFile0-Tab2=牛乳\r\n");
  ASSERT_TRUE(q.Start());
  HWND tabs = q.Child(ids::idcFilterTab), files = q.Child(ids::idcFileList);
  ASSERT_EQ(q.Tabs(), (Strings{"すべて", "電話", "牛乳"}));
  // Tab 2 onto tab 1: the tabs change places and the dropped tab is the one selected, with its
  // memos in the list.
  ASSERT_TRUE(q.Command(ids::cmdNextTab));
  ASSERT_TRUE(q.Command(ids::cmdNextTab));
  ASSERT_EQ(q.SelectedTab(), 2);
  ASSERT_TRUE(testsupport::Drag(tabs, TabCentre(tabs, 2), TabCentre(tabs, 1)));
  ASSERT_EQ(q.Tabs(), (Strings{"すべて", "牛乳", "電話"}));
  EXPECT_EQ(q.SelectedTab(), 1);
  EXPECT_EQ(q.Memos(), (Strings{"買い物", "牛乳屋"}));

  // The tab "牛乳", selected, onto 仕事: its two memos move there.
  POINT target = ItemCentre(files, 1, tabs);
  ASSERT_TRUE(testsupport::Drag(tabs, TabCentre(tabs, 1), target));
  ASSERT_EQ(q.Memos(), Strings{}) << "the tab's memos went";
  ASSERT_TRUE(q.Exit());
  const std::string work = q.Data("仕事.txt");
  EXPECT_TRUE(Contains(work, " 買い物\r\n") && Contains(work, " 牛乳屋\r\n")) << work;
  EXPECT_TRUE(Contains(q.Data("Quirnel.ini"), "File0-Tab1=牛乳\r\n"));
}

TEST(Drag, AFileDroppedOnAnotherTakesItsPlaceButNeverTheTrashs) {
  Quirnel q;
  SeedTwoFiles(q);
  q.folder.WriteSettings(std::string(apptest::kNoTray) + kTwoFiles + "Order2=予定.txt\r\n");
  q.folder.WriteDataFile("予定.txt", Memo("2024/03/01 00:00", "旅行"));
  ASSERT_TRUE(q.Start());
  HWND files = q.Child(ids::idcFileList), arrow = q.Child(ids::idcFileDragArrow);
  const Strings order{"受信箱.txt", "仕事.txt", "予定.txt", "ごみ箱"};
  ASSERT_EQ(q.Files(), order);
  // The arrow that marks where the dragged file would go, its top in the list's client area.
  const auto arrowTop = [&]() -> std::optional<int> {
    if (!IsWindowVisible(arrow)) return std::nullopt;
    RECT r{};
    GetWindowRect(arrow, &r);
    POINT top{r.left, r.top};
    ScreenToClient(files, &top);
    return top.y;
  };
  // Waits until the arrow marks the bottom edge of the item: where a file that moves down goes.
  const auto arrowBelow = [&](int item) {
    RECT r{};
    EXPECT_TRUE(testsupport::ListViewItemRect(files, item, r));
    EXPECT_TRUE(q.Until([&] {
      const std::optional<int> top = arrowTop();
      return top && std::abs(*top - r.bottom) <= 3;
    })) << arrowTop().value_or(-1)
        << " for " << r.bottom;
  };
  // Onto the trash, over 予定: the arrow below 予定, gone once the trash is reached, and the drop
  // refused. (Pressed on 受信箱's caption: the next drag presses its middle, or that press would
  // be the second of a double click.)
  const auto onTheWay = [&](size_t point) {
    if (point == 1) return arrowBelow(2);
    EXPECT_TRUE(q.Until([&] { return !arrowTop(); })) << "an arrow for the trash";
  };
  ASSERT_TRUE(testsupport::DragThrough(files,
                                       {ItemCentre(files, 0, files, LVIR_LABEL),
                                        ItemCentre(files, 2, files), ItemCentre(files, 3, files)},
                                       testsupport::kNone, onTheWay));
  EXPECT_EQ(q.Files(), order);
  // Onto 予定: the arrow on its bottom edge, since the file moves down; dropped, 受信箱 goes there,
  // and stays selected.
  ASSERT_TRUE(testsupport::Drag(files, ItemCentre(files, 0, files), ItemCentre(files, 2, files),
                                testsupport::kNone, testsupport::Steps::AtOnce,
                                [&] { arrowBelow(2); }));
  ASSERT_EQ(q.Files(), (Strings{"仕事.txt", "予定.txt", "受信箱.txt", "ごみ箱"}));
  EXPECT_FALSE(arrowTop()) << "the arrow goes with the drop";
  EXPECT_EQ(q.SelectedFile(), 2);
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物", "牛乳屋"}));
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(
      Contains(q.Data("Quirnel.ini"),
               "[FileOrder]\r\nOrder0=仕事.txt\r\nOrder1=予定.txt\r\nOrder2=受信箱.txt\r\n"));
}

TEST(ChangeLog, ExportedAndImportedAsANewFileAndAnUndatedLogIsRefused) {
  Quirnel q;
  SeedTwoFiles(q);
  ASSERT_TRUE(q.Start());
  const std::string exported = q.folder.Root() + "書き出し.txt";
  {
    testsupport::FileDialogAnswerer answer(q.program.ProcessId(), exported);
    PostMessageW(q.main, WM_COMMAND, ids::cmdExportToChangeLog, 0);
    ASSERT_TRUE(q.Until([&] { return qx::FileExists(exported); }));
  }
  const std::string log = qx::ReadFileBytes(exported);
  EXPECT_EQ(log.rfind("2024-01-03 $(NAME) <$(MAIL)>\r\n\r\n\t* 電話\r\n\t折り返す\r\n", 0), 0u)
      << log;

  {
    testsupport::FileDialogAnswerer answer(q.program.ProcessId(), exported);
    PostMessageW(q.main, WM_COMMAND, ids::cmdImportFromChangeLog, 0);
    ASSERT_TRUE(q.Until([&] { return q.Files().size() == 4; }));
  }
  EXPECT_EQ(q.Files().front(), "書き出し.txt");
  EXPECT_EQ(q.SelectedFile(), 0);
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物", "牛乳屋"}));

  // An entry before any date: the store's message, and no file.
  const std::string undated = q.folder.Root() + "日付なし.txt";
  qx::WriteFileBytes(undated, "\t* 日付なし\r\n");
  {
    testsupport::FileDialogAnswerer answer(q.program.ProcessId(), undated);
    PostMessageW(q.main, WM_COMMAND, ids::cmdImportFromChangeLog, 0);
    ASSERT_TRUE(q.Until([&] { return answer.Answered(); }));
  }
  // The file dialog has gone; the box that comes now is the store's message.
  const auto box = testsupport::WaitForMessageBox(q.program.ProcessId());
  ASSERT_TRUE(box);
  EXPECT_TRUE(Contains(box->text, "日付")) << box->text;
  testsupport::PressButton(box->window, IDOK);
  EXPECT_EQ(q.Files().size(), 4u);
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("書き出し.txt"), "2024/01/03 00:00 電話\r\n\t折り返す\r\n"));
  EXPECT_FALSE(q.folder.ReadDataFile("日付なし.txt"));
}

}  // namespace
