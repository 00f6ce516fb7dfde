// End-to-end runs of Quirnel.exe over a settings file that another program keeps from being
// written: what the user is told, and what is on disk once it can be written again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "HeldFile.h"
#include "Input.h"
#include "QuirnelDriver.h"
#include "memo-store/settings/Cfg.h"

namespace {

using apptest::Contains;
using apptest::HeldFile;
using apptest::Memo;
using apptest::Quirnel;
using testsupport::MessageBoxAnswerer;
namespace ids = qx::ids;

// The window shown from its icon, then closed to the notification area (Alt+F4), as a user does;
// between the two, what the user does with the shown window.
void ShowAndHide(Quirnel& q, const MessageBoxAnswerer& boxes, void (*whileShown)(Quirnel&)) {
  ASSERT_TRUE(q.ShowFromTheIcon()) << boxes.Count() << " boxes";
  if (whileShown) {
    ASSERT_NO_FATAL_FAILURE(whileShown(q));
  }
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); })) << boxes.Count() << " boxes";
  ASSERT_TRUE(q.Idle());
}

// 表示, ファイル一覧: the file list goes, a change the settings keep.
void HideTheFileList(Quirnel& q) {
  ASSERT_TRUE(testsupport::Key('V', testsupport::kAlt, q.main));
  ASSERT_TRUE(testsupport::Key('F'));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.Child(ids::idcFileList)); }));
}

// The settings file held open by another program cannot be written while it is. Each close to
// the notification area tries, and only the first failure is told: a box at every hide would
// come back for as long as the other program holds on. Once it lets go, the next hide writes
// what changed meanwhile; held again, the first failure after that save is told again, and so
// is the failure of the exit, the last chance to write the settings.
TEST(SettingsSave, AFileThatKeepsFailingIsReportedOnceAndWrittenOnceItIsLetGo) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\n[View]\r\nShowFileListView=1\r\n");
  q.folder.WriteDataFile("受信箱.txt", Memo("2024/01/02 10:00", "電話", {"折り返す"}));
  ASSERT_TRUE(q.Start());
  const std::string before = q.Data("Quirnel.ini");
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  {
    HeldFile held(q, "Quirnel.ini");
    ASSERT_TRUE(held.Held());
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NO_FATAL_FAILURE(ShowAndHide(q, boxes, i == 1 ? HideTheFileList : nullptr));
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Answered()[0].text, qx::kSettingsSaveFailedMessage);
    EXPECT_EQ(held.Bytes(), before);
  }

  // Let go: the next hide writes the settings, in silence.
  ASSERT_NO_FATAL_FAILURE(ShowAndHide(q, boxes, nullptr));
  EXPECT_EQ(boxes.Count(), 1u);
  const std::string written = q.Data("Quirnel.ini");
  EXPECT_TRUE(Contains(written, "ShowFileListView=0\r\n")) << written;

  // Held again: a failure after a good save is told, and the exit tells its own.
  HeldFile held(q, "Quirnel.ini");
  ASSERT_TRUE(held.Held());
  ASSERT_NO_FATAL_FAILURE(ShowAndHide(q, boxes, nullptr));
  EXPECT_EQ(boxes.Count(), 2u);
  ASSERT_TRUE(q.Exit());
  ASSERT_EQ(boxes.Count(), 3u);
  EXPECT_EQ(boxes.Answered()[2].text, qx::kSettingsSaveFailedMessage);
  EXPECT_EQ(held.Bytes(), written);
}

}  // namespace
