// End-to-end runs of Quirnel.exe with a memo or a whole memo file out in the external editor (a
// stand-in that saves what it read at its start, with a line or a memo of its own, when the test
// says the user is done). What the editor gives back replaces the memo's body or every memo of
// the file, so every road that would change that meanwhile is refused with a word (the user's
// commands, keys and drags) or fails (a plug-in), and a hand-over is taken and held until the
// editor's text is back. Afterwards every memo is on disk once, with the editor's text and every
// hand-over in it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Input.h"
#include "QuirnelDriver.h"
#include "StandIns.h"
#include "app/core/main/ExternalEditor.h"
#include "rtl/Files.h"

namespace {

using apptest::cmdChange;
using apptest::Contains;
using apptest::Editor;
using apptest::EditorText;
using apptest::ItemCentre;
using apptest::Memo;
using apptest::Peek;
using apptest::Plugins;
using apptest::Quirnel;
using apptest::SeedInbox;
using apptest::Strings;
using apptest::TypeIntoEditor;
using testsupport::MessageBoxAnswerer;
namespace ids = qx::ids;

constexpr char kTwoFiles[] = "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n";

// The inbox (電話, 買い物) and a second file, 仕事 (会議), after it.
void SeedTwoFiles(Quirnel& q, const std::string& settings) {
  SeedInbox(q, settings + kTwoFiles);
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The program has shown its count-th box and the box has gone.
bool Told(const Quirnel& q, const MessageBoxAnswerer& boxes, size_t count) {
  return q.Until([&] { return boxes.Count() == count; }) && q.BoxGone();
}

// Every box said that what is out in the editor must wait for it.
void ExpectAllSayOut(const MessageBoxAnswerer& boxes) {
  for (const testsupport::MessageBoxInfo& box : boxes.Answered())
    EXPECT_EQ(box.text, qx::kMemoInAltEditorMessage);
}

// The editor has started on path (it notes its folder beside the file at once).
bool EditorStarted(const Quirnel& q, const std::string& path) {
  return q.Until([&] { return !Peek(path + ".cwd").empty(); }, 10000);
}

// The inbox out in the editor, which does what mode says (FakeEditor.cpp): true once it runs.
bool InboxOut(const Quirnel& q, const Editor& editor, const std::string& mode) {
  editor.Does(mode);
  return q.Command(ids::cmdFocusFileList) && q.Command(ids::cmdEditFile) &&
         EditorStarted(q, q.folder.DataFolder() + "受信箱.txt");
}

// Each memo of the inbox after its editor added one, and a memo was handed over: once.
void ExpectEachMemoOnce(const std::string& inbox) {
  for (const char* memo : {" 電話\r\n", " 買い物\r\n", " 外部メモ\r\n", " 渡したメモ\r\n"})
    EXPECT_EQ(Count(inbox, memo), 1) << memo << "\n" << inbox;
}

bool DragMemoOntoFile(const Quirnel& q, int row, int file, unsigned modifiers) {
  HWND memos = q.Child(ids::idcMemoList), files = q.Child(ids::idcFileList);
  return testsupport::Drag(memos, ItemCentre(memos, row, memos, LVIR_LABEL),
                           ItemCentre(files, file, memos), modifiers, testsupport::Steps::Apart);
}

int RowOf(const Quirnel& q, const std::string& title) {
  const Strings memos = q.Memos();
  for (size_t i = 0; i < memos.size(); ++i)
    if (memos[i] == title) return static_cast<int>(i);
  return -1;
}

// A hand-over as a second start sends it, without the second start's bringing the program to
// the front: that can take the activation away and give it back, which with the shell's editor
// reads its file back at once, before the editor has saved. The program's answer.
LRESULT HandOver(const Quirnel& q, const std::vector<std::string>& params) {
  std::string data;
  for (const std::string& p : params) data += (data.empty() ? "" : "$|$") + p;
  COPYDATASTRUCT cds{};
  cds.dwData = ids::kHandOverDataTag;
  cds.cbData = static_cast<DWORD>(data.size() + 1);
  cds.lpData = data.data();
  return q.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

// A whole file out with a watched editor: no memo goes in or out of it by any road, its memos and
// its name stay, a plug-in's write fails, hand-overs for it are held and keep the program from
// ending; once the editor is done its text and then the hand-overs arrive, each memo once.
TEST(OutInTheEditor, AFileOutTakesNoMemoInOrOutAndGetsEveryHandOverAfterTheEditorsText) {
  Quirnel q;
  Editor editor(q);
  Plugins plugins(q);
  SeedTwoFiles(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(InboxOut(q, editor, "save:2024/06/06 06:06 外部メモ"));

  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  size_t told = 0;
  HWND memos = q.Child(ids::idcMemoList);
  // Out of it: a memo dragged onto the other file, or deleted.
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(DragMemoOntoFile(q, 1, 1, testsupport::kNone));
  ASSERT_TRUE(Told(q, boxes, ++told));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, memos));
  ASSERT_TRUE(Told(q, boxes, ++told));
  // Its memos keep their titles, and no new one comes.
  ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, memos));
  ASSERT_TRUE(Told(q, boxes, ++told));
  ASSERT_TRUE(testsupport::Key('N', testsupport::kCtrl, memos));
  ASSERT_TRUE(Told(q, boxes, ++told));
  // Its name stays (the editor saves under it), and so does the file.
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdRenameFile));
  ASSERT_TRUE(Told(q, boxes, ++told));
  EXPECT_EQ(SendMessageW(q.Child(ids::idcFileList), LVM_GETEDITCONTROL, 0, 0), 0);
  ASSERT_TRUE(q.Command(ids::cmdDeleteFile));
  ASSERT_TRUE(Told(q, boxes, ++told));
  // A copy leaves it as it is.
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(DragMemoOntoFile(q, 0, 1, testsupport::kCtrl));
  ASSERT_TRUE(q.Idle());
  EXPECT_EQ(boxes.Count(), told);
  // Into it: the other file's memo dragged onto it.
  ASSERT_TRUE(q.SelectFile(L"仕事"));
  ASSERT_EQ(q.Memos(), (Strings{"会議", "電話"}));
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(DragMemoOntoFile(q, 0, 0, testsupport::kNone));
  ASSERT_TRUE(Told(q, boxes, ++told));
  EXPECT_EQ(q.Memos(), (Strings{"会議", "電話"}));
  // A plug-in's writes to one of its memos fail.
  ASSERT_TRUE(q.SelectFile(L"受信箱"));
  ASSERT_TRUE(q.ClickMemo(0));
  plugins.Clear();
  ASSERT_TRUE(q.Command(cmdChange));
  EXPECT_EQ(plugins.Line("settext"), "settext 0");
  EXPECT_EQ(plugins.Line("setinfo"), "setinfo 0");
  // Hand-overs are taken (the starts end as delivered) and held: a memo for it, and text for
  // the memo shown.
  ASSERT_TRUE(q.SecondStart(L"-m 受信箱 渡したメモ 渡した本文"));
  ASSERT_TRUE(q.SecondStart(L"-a 追記した行"));
  EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
  // Held, they are the program's to deliver: a close for good waits for the editor.
  PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
  ASSERT_TRUE(Told(q, boxes, ++told));
  DWORD code = 0;
  EXPECT_FALSE(q.program.WaitForExit(0, code)) << "the program ended";

  // The editor is done: its text comes back, then the hand-overs.
  ASSERT_TRUE(Editor::ReleaseFile(q, "受信箱.txt"));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 4; }, 10000)) << q.Memos().size();
  ASSERT_TRUE(q.Exit());
  ExpectAllSayOut(boxes);
  EXPECT_EQ(boxes.Count(), told);
  const std::string inbox = q.Data("受信箱.txt");
  ExpectEachMemoOnce(inbox);
  EXPECT_TRUE(Contains(inbox, " 渡したメモ\r\n\t渡した本文\r\n")) << inbox;
  EXPECT_TRUE(Contains(inbox, " 電話\r\n\tabcdef\r\n\t追記した行\r\n")) << inbox;
  EXPECT_FALSE(Contains(inbox, "プラグイン")) << inbox;
  const std::string work = q.Data("仕事.txt");
  EXPECT_EQ(Count(work, " 会議\r\n"), 1) << work;
  EXPECT_EQ(Count(work, " 電話\r\n"), 1) << work;
  EXPECT_EQ(q.Data("trash_.txt"), "");
}

// The memo out with a watched editor: undo and redo (keys and commands), its title, a plug-in
// and a hand-over's text change nothing meanwhile; the text handed over lands after the editor's.
TEST(OutInTheEditor, TheMemoOutTakesNoChangeAndGetsTheHandedOverTextAfterTheEditors) {
  Quirnel q;
  Editor editor(q);
  Plugins plugins(q);
  SeedInbox(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  // Typed before it goes out, the last typing undone: the editor could undo and redo.
  ASSERT_TRUE(q.ClickMemo(0));
  // (A typed character may come after the keys sent with it: each is waited for.)
  ASSERT_TRUE(TypeIntoEditor(q, L"前"));
  ASSERT_TRUE(q.Until([&] { return EditorText(q) == "前abcdef\r\n"; }));
  HWND edit = q.Child(ids::idcEditor);
  ASSERT_TRUE(testsupport::Key(VK_END, testsupport::kNone, edit));
  ASSERT_TRUE(testsupport::TypeText(L"後", edit));
  ASSERT_TRUE(q.Until([&] { return EditorText(q) == "前abcdef後\r\n"; }));
  ASSERT_TRUE(testsupport::Key('Z', testsupport::kCtrl, edit));
  ASSERT_TRUE(q.Until([&] { return EditorText(q) == "前abcdef\r\n"; }));
  editor.Does("save:外の行");
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  ASSERT_TRUE(EditorStarted(q, Editor::Exchange(q)));

  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  size_t told = 0;
  ASSERT_TRUE(q.Command(ids::cmdFocusEditor));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == edit; }));
  // Each by itself: an undo and a redo together would give the text back.
  for (const char key : {'Z', 'Y'}) {
    ASSERT_TRUE(testsupport::Key(key, testsupport::kCtrl, edit));
    ASSERT_TRUE(q.InputTaken(edit));
    EXPECT_EQ(EditorText(q), "前abcdef\r\n") << "Ctrl+" << key;
  }
  for (const uint16_t command : {ids::cmdEdUndo, ids::cmdEdRedo}) {
    ASSERT_TRUE(q.Command(command));
    EXPECT_EQ(EditorText(q), "前abcdef\r\n") << command;
  }
  ASSERT_TRUE(testsupport::Key(VK_F2, testsupport::kNone, edit));
  ASSERT_TRUE(Told(q, boxes, ++told));
  EXPECT_FALSE(IsWindowVisible(q.Child(ids::idcTitleBox)));
  plugins.Clear();
  ASSERT_TRUE(q.Command(cmdChange));
  EXPECT_EQ(plugins.Line("settext"), "settext 0");
  EXPECT_EQ(plugins.Line("setinfo"), "setinfo 0");
  ASSERT_TRUE(q.SecondStart(L"-a 渡した行"));
  EXPECT_EQ(EditorText(q), "前abcdef\r\n");

  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "渡した行"); }, 10000)) << EditorText(q);
  EXPECT_EQ(EditorText(q), "前abcdef\r\n外の行\r\n渡した行\r\n");
  ASSERT_TRUE(q.Exit());
  ExpectAllSayOut(boxes);
  EXPECT_EQ(boxes.Count(), told);
  const std::string inbox = q.Data("受信箱.txt");
  EXPECT_EQ(Count(inbox, " 電話\r\n\t前abcdef\r\n\t外の行\r\n\t渡した行\r\n"), 1) << inbox;
  EXPECT_FALSE(Contains(inbox + q.Data("受信箱.bak"), "プラグイン")) << inbox;
}

// A close refused for the editor first saves what was typed elsewhere: a user who must then end
// the program from outside loses nothing of it.
TEST(OutInTheEditor, ACloseRefusedForTheEditorHasSavedWhatWasTypedElsewhere) {
  Quirnel q;
  Editor editor(q);
  ASSERT_TRUE(editor.HoldsFirstMemo(q, "外"));
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(TypeIntoEditor(q, L"打鍵"));
  ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "打鍵xxxx"); })) << EditorText(q);
  ASSERT_FALSE(Contains(q.Data("受信箱.txt"), "打"));
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
  ASSERT_TRUE(Told(q, boxes, 1));
  ExpectAllSayOut(boxes);
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "\t打鍵xxxx\r\n")) << q.Data("受信箱.txt");
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\t外\r\n"); }, 10000));
  ASSERT_TRUE(q.Exit());
}

// The hold does not wait for the mouse: a memo that goes out while its text is being dragged in
// the editor is read-only once the button is released (the drop moves nothing, and typing then
// changes nothing); back from the editor while the button is held, it takes typing again.
TEST(OutInTheEditor, TheHoldTakesAndEndsWhileTheMouseIsHeldInTheEditor) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(0));
  HWND edit = q.Child(ids::idcEditor);
  ASSERT_TRUE(q.Command(ids::cmdFocusEditor));
  ASSERT_TRUE(q.Until([&] { return q.Focus() == edit; }));
  SendMessageW(edit, EM_SETSEL, 0, 3);  // "abc"
  const auto at = [&](int offset) {
    const LRESULT pos = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
    return POINT{static_cast<short>(LOWORD(pos)) + 2, static_cast<short>(HIWORD(pos)) + 4};
  };
  editor.Does("save:外");
  // Pressed on the selection, dragged, and the memo goes out by its shortcut before the release.
  ASSERT_TRUE(
      testsupport::Drag(edit, at(1), at(5), testsupport::kNone, testsupport::Steps::Apart, [&] {
        ASSERT_TRUE(testsupport::Key('E', testsupport::kCtrl, edit));
        ASSERT_TRUE(EditorStarted(q, Editor::Exchange(q)));
      }));
  ASSERT_TRUE(q.InputTaken(edit));
  EXPECT_EQ(EditorText(q), "abcdef\r\n");
  ASSERT_TRUE(TypeIntoEditor(q, L"内"));
  EXPECT_EQ(EditorText(q), "abcdef\r\n");
  // Held again (a selection being made) when the editor's text comes back.
  ASSERT_TRUE(
      testsupport::Drag(edit, at(0), at(2), testsupport::kNone, testsupport::Steps::Apart, [&] {
        ASSERT_TRUE(Editor::Release(q));
        ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "外"); }, 10000));
      }));
  ASSERT_TRUE(TypeIntoEditor(q, L"後"));
  EXPECT_TRUE(q.Until([&] { return Contains(EditorText(q), "後"); })) << EditorText(q);
  ASSERT_TRUE(q.Exit());
  const std::string inbox = q.Data("受信箱.txt");
  EXPECT_TRUE(Contains(inbox, "\t外\r\n")) << inbox;
  EXPECT_FALSE(Contains(inbox + q.Data("受信箱.bak"), "内")) << inbox;
}

// With the shell's editor a file that is out comes back at the next activation, or at a close for
// good; a memo handed over meanwhile lands after the editor's text, once, either way.
TEST(OutInTheEditor, WithTheShellsEditorAHeldMemoLandsAtTheActivationOrTheClose) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "close" : "activation");
    Quirnel q;
    Editor editor(q);
    SeedTwoFiles(q, editor.Settings(1));
    ASSERT_TRUE(q.Start());
    ASSERT_TRUE(InboxOut(q, editor, "save:2024/06/06 06:06 外部メモ"));
    const std::string inbox = q.folder.DataFolder() + "受信箱.txt";
    EXPECT_EQ(HandOver(q, {"-m", "受信箱", "渡したメモ"}), 0);
    EXPECT_EQ(q.Memos(), (Strings{"電話", "買い物"}));
    // The user saves in the editor, then comes back to the program, or ends it.
    ASSERT_TRUE(Editor::ReleaseFile(q, "受信箱.txt"));
    ASSERT_TRUE(q.Until([&] { return Contains(Peek(inbox), "外部メモ"); }, 10000));
    if (!close) {
      // The activation as the system tells it (a switch between programs under Wine may reach
      // the program only as one that never left it).
      q.Send(WM_ACTIVATEAPP, FALSE, 0);
      q.Send(WM_ACTIVATEAPP, TRUE, 0);
      ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 4; }, 10000)) << q.Memos().size();
      EXPECT_EQ(RowOf(q, "渡したメモ"), 0);
    }
    ASSERT_TRUE(q.Exit());
    ExpectEachMemoOnce(q.Data("受信箱.txt"));
  }
}

// The session ends with a file out and a memo held for it: what the editor saved by then comes
// back, then the held memo, and both are on disk.
TEST(OutInTheEditor, AtTheSessionsEndTheHeldHandOverLandsBeforeTheLastSave) {
  Quirnel q;
  Editor editor(q);
  SeedTwoFiles(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(InboxOut(q, editor, "hold:2024/06/06 06:06 外部メモ"));
  const std::string inbox = q.folder.DataFolder() + "受信箱.txt";
  ASSERT_TRUE(q.Until([&] { return Contains(Peek(inbox), "外部メモ"); }, 10000));
  ASSERT_TRUE(q.SecondStart(L"-m 受信箱 渡したメモ"));
  EXPECT_EQ(q.Memos().size(), 2u);
  EXPECT_EQ(q.Send(WM_QUERYENDSESSION), TRUE);
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended());
  ASSERT_TRUE(Editor::ReleaseFile(q, "受信箱.txt"));
  ExpectEachMemoOnce(q.Data("受信箱.txt"));
}

}  // namespace
