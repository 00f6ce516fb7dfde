// End-to-end runs of Quirnel.exe for its actions: shortcuts that follow the focused pane, the
// busy state, the global hot keys, the icon coming back with the taskbar, the icon's menu, the
// toolbar and key settings written at exit, the external editor (a stand-in built by the tests)
// and plug-ins (probe libraries built by the tests) calling the program's eight exported
// functions.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeldFile.h"
#include "Input.h"
#include "QuirnelDriver.h"
#include "StandIns.h"
#include "app/core/main/ExternalEditor.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace {

using apptest::Centre;
using apptest::Contains;
using apptest::Editor;
using apptest::EditorText;
using apptest::HeldFile;
using apptest::Memo;
using apptest::Peek;
using apptest::Plugins;
using apptest::Quirnel;
using apptest::SeedInbox;
using apptest::TypeIntoEditor;
using testsupport::MessageBoxAnswerer;
namespace ids = qx::ids;
using Strings = std::vector<std::string>;
using apptest::cmdChange;
using apptest::cmdDup;
using apptest::cmdFault;
using apptest::cmdInspect;
using apptest::cmdOverflow;
using apptest::cmdRemember;
using apptest::cmdStale;

// --- Shortcuts

TEST(ShortCuts, DelActsInThePaneWhoseActionOwnsIt) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  // The file list: Del is no action there.
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.Child(ids::idcFileList)));
  ASSERT_TRUE(q.InputTaken(q.Child(ids::idcFileList)));
  EXPECT_EQ(q.Memos().size(), 2u);
  // The search box: Del deletes a character there.
  HWND box = q.Child(ids::idcSearchBox);
  ASSERT_TRUE(q.Command(ids::cmdFilterSetFocus));
  SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc"), SMTO_NORMAL, 5000,
                      nullptr);
  SendMessageTimeoutW(box, EM_SETSEL, 0, 0, SMTO_NORMAL, 5000, nullptr);
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, box));
  EXPECT_TRUE(q.Until([&] { return testsupport::TextOf(box) == "bc"; }));
  EXPECT_EQ(q.Memos().size(), 2u);
  // The memo list: Del moves the memo to the trash.
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.Child(ids::idcMemoList)));
  EXPECT_TRUE(q.Until([&] { return q.Memos() == Strings{"買い物"}; }));
  ASSERT_TRUE(q.Exit());
}

TEST(ShortCuts, BothKeysOfASettingJoinedByABarRunTheActionButNotWhileANameIsEdited) {
  Quirnel q;
  SeedInbox(q, std::string(apptest::kNoTray) + "[HotKeys]\r\nactNewMemo=Ctrl+N|Ctrl+Q\r\n");
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(1));
  HWND list = q.Child(ids::idcMemoList);
  ASSERT_TRUE(testsupport::Key('N', testsupport::kCtrl, list));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 3; }));
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(testsupport::Key('Q', testsupport::kCtrl, list));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 4; }));
  // The new memo's title is being edited (every action is off meanwhile): Enter ends it.
  HWND title = q.Child(ids::idcTitleBox);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(title) != FALSE; }));
  ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, title));
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(title); }));

  // While a file name is edited every action is off: the key goes to the name's editor.
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdRenameFile));
  HWND edit = nullptr;
  ASSERT_TRUE(q.Until([&] {
    edit =
        reinterpret_cast<HWND>(SendMessageW(q.Child(ids::idcFileList), LVM_GETEDITCONTROL, 0, 0));
    return edit != nullptr;
  }));
  ASSERT_TRUE(testsupport::Key('Q', testsupport::kCtrl, edit));
  ASSERT_TRUE(testsupport::Key(VK_ESCAPE, testsupport::kNone, edit));
  ASSERT_TRUE(q.Until(
      [&] { return SendMessageW(q.Child(ids::idcFileList), LVM_GETEDITCONTROL, 0, 0) == 0; }));
  EXPECT_EQ(q.Memos().size(), 4u);
  EXPECT_EQ(q.Files().front(), "受信箱.txt");
  ASSERT_TRUE(q.Exit());
}

// --- Hot keys, the icon and the settings written at exit

// The windows of the shell's notification area that show icons, by tip.
bool IconShown(const std::string& tip) {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  DWORD shell = 0;
  if (!tray || !GetWindowThreadProcessId(tray, &shell)) return false;
  for (HWND tooltip : testsupport::TopLevelWindows(shell, L"tooltips_class32"))
    for (const testsupport::ToolTipTool& tool : testsupport::ToolTipTools(tooltip))
      if (tool.text == tip) return true;
  return false;
}

TEST(HotKeys, OpenTrayShowsAndHidesTheWindowAndTheIconComesBackWithTheTaskbar) {
  Quirnel q("[General]\r\nUseTaskTray=1\r\n");
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.Until([] { return IconShown("Quirnel"); }));
  EXPECT_FALSE(IsWindowVisible(q.main));
  // Ctrl+Alt+M, as the system reports the registered hot key.
  const LPARAM openTray = MAKELPARAM(MOD_CONTROL | MOD_ALT, 'M');
  q.Send(WM_HOTKEY, ids::kHotKeyOpenTray, openTray);
  ASSERT_TRUE(q.Until([&] { return IsWindowVisible(q.main) != FALSE; }));
  ASSERT_TRUE(testsupport::BringToFront(q.main));
  q.Send(WM_HOTKEY, ids::kHotKeyOpenTray, openTray);
  ASSERT_TRUE(q.Until([&] { return !IsWindowVisible(q.main); }));
  EXPECT_TRUE(q.program.Running()) << "in tray mode the window only hides";

  // The taskbar restarts: it forgets the icon, then tells every window.
  HWND iconWindow = testsupport::FindTopLevel(q.program.ProcessId(), L"TQxTrayIconWindow");
  ASSERT_NE(iconWindow, nullptr);
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = iconWindow;
  data.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &data);
  ASSERT_TRUE(q.Until([] { return !IconShown("Quirnel"); }));
  DWORD_PTR r = 0;
  SendMessageTimeoutW(iconWindow, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_NORMAL,
                      5000, &r);
  EXPECT_TRUE(q.Until([] { return IconShown("Quirnel"); }));
  ASSERT_TRUE(q.Exit());
}

TEST(Settings, TheToolBarAndTheKeysAreWrittenAtExit) {
  Quirnel q(std::string(apptest::kNoTray) +
            "[View]\r\nShowMainToolBar=1\r\n[ToolBar]\r\nNumMainToolBarButtons=4\r\n"
            "MainToolBar-Button1=actNewMemo\r\nMainToolBar-Button2=-\r\n"
            "MainToolBar-Button3=actNoSuchThing\r\nMainToolBar-Button4=actExit\r\n");
  ASSERT_TRUE(q.Start());
  HWND bar = q.Child(ids::idcMainToolBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0), 4);
  TBBUTTON b{};
  testsupport::RemoteBuffer buffer(bar, sizeof b);
  auto button = [&](int i) {
    SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), buffer.Param());
    buffer.Read(0, b);
    return b;
  };
  EXPECT_EQ(button(0).idCommand, ids::cmdNewMemo);
  EXPECT_TRUE(button(1).fsStyle & BTNS_SEP);
  EXPECT_TRUE(button(2).fsStyle & BTNS_SEP) << "a name without an action is a separator";
  EXPECT_EQ(button(3).idCommand, ids::cmdExit);
  ASSERT_TRUE(q.Exit());
  const std::string ini = q.Data("Quirnel.ini");
  EXPECT_TRUE(Contains(ini,
                       "[ToolBar]\r\nNumMainToolBarButtons=4\r\nMainToolBar-Button1=actNewMemo\r\n"
                       "MainToolBar-Button2=-\r\nMainToolBar-Button3=-\r\n"
                       "MainToolBar-Button4=actExit\r\n"))
      << ini;
  EXPECT_TRUE(Contains(ini, "[HotKeys]\r\nOpenTray=Ctrl+Alt+M\r\n")) << ini;
  EXPECT_TRUE(Contains(ini, "actNewMemo=Ctrl+N\r\n")) << ini;
  EXPECT_TRUE(Contains(ini, "actDeleteMemo=Del\r\n")) << ini;
}

// --- Help

TEST(Help, F1WithoutTheHelpFileSaysWhichFileWasLookedForWhere) {
  Quirnel q;
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  // A row other than the one selected at the start: the click has arrived once it is selected.
  ASSERT_TRUE(q.ClickMemo(1));
  {
    MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
    ASSERT_TRUE(testsupport::Key(VK_F1, testsupport::kNone, q.Child(ids::idcMemoList)));
    ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
    const std::string text = boxes.Answered()[0].text;
    EXPECT_TRUE(Contains(text, "ヘルプファイルが見つかりません")) << text;
    EXPECT_TRUE(Contains(text, "Quirnel.chm")) << text;
    EXPECT_TRUE(Contains(qx::AnsiUpperCase(text), qx::AnsiUpperCase(q.folder.Folder()))) << text;
  }
  ASSERT_TRUE(q.BoxGone());
  ASSERT_TRUE(q.Exit());
}

// --- The external editor

TEST(AltEditor, AProcessEditsTheMemoAndItsResultIsReadBack) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  // A change of the same size within the same second is seen too.
  editor.Does("same");
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  ASSERT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\tyyyy\r\n"); }, 10000));
  // The editor started in its own folder, though its path was quoted.
  const std::string temp = Editor::Exchange(q);
  EXPECT_EQ(qx::ReadFileBytes(temp + ".cwd") + "\\", qx::ExtractFilePath(editor.path));

  editor.Does("append:追記");
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  ASSERT_TRUE(
      q.Until([&] { return Contains(q.Data("受信箱.txt"), "\tabcdef\r\n\t追記\r\n"); }, 10000));
  // An editor that saves nothing changes nothing. It ends once the user has gone to another
  // window and let it go; the program comes to the front once it has taken that end.
  editor.Does("keep");
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  apptest::OtherWindow other;
  ASSERT_TRUE(other.Activate());
  ASSERT_TRUE(q.Idle());
  const std::string before = q.Data("受信箱.txt");
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return GetForegroundWindow() == q.main; }, 10000));
  ASSERT_TRUE(q.Idle());
  EXPECT_EQ(q.Data("受信箱.txt"), before);
  ASSERT_TRUE(q.Exit());
}

TEST(AltEditor, TheShellRoadReadsBackAtTheNextActivation) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(1));
  ASSERT_TRUE(q.Start());
  editor.Does("append:シェル");
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  const std::string temp = Editor::Exchange(q);
  ASSERT_TRUE(q.Until([&] { return Contains(Peek(temp), "シェル"); }, 10000));
  EXPECT_FALSE(Contains(q.Data("受信箱.txt"), "シェル"));
  q.Send(WM_ACTIVATEAPP, FALSE, 0);
  q.Send(WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\tシェル\r\n"); }));
  ASSERT_TRUE(q.Exit());
}

TEST(AltEditor, AnUnknownMethodIsTheProcessAndAMissingEditorSaysSo) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(2));
  ASSERT_TRUE(q.Start());
  editor.Does("append:既定");
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(q.Command(ids::cmdEditAlt));
  ASSERT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\t既定\r\n"); }, 10000));
  ASSERT_TRUE(q.Exit());

  Quirnel missing;
  SeedInbox(missing, std::string(apptest::kNoTray) +
                         "[AltTools]\r\nAltEditorPath=C:\\no\\such\\editor.exe\r\n");
  ASSERT_TRUE(missing.Start());
  ASSERT_TRUE(missing.ClickMemo(0));
  MessageBoxAnswerer boxes(missing.program.ProcessId(), {IDOK});
  ASSERT_TRUE(missing.Command(ids::cmdEditAlt));
  ASSERT_TRUE(missing.Until([&] { return boxes.Count() == 1; }));
  EXPECT_EQ(boxes.Answered()[0].text, qx::kAltEditorStartFailedMessage);
  ASSERT_TRUE(missing.Exit());
}

// The editor's result of a memo comes back only through the program: a close for good waits
// for the editor, and tells the user so.
TEST(AltEditor, AProgramWithAMemoOutStaysUntilTheEditorEndsAndThenSavesItsText) {
  Quirnel q;
  Editor editor(q);
  ASSERT_TRUE(editor.HoldsFirstMemo(q, "閉じる前"));
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK, IDOK});
  // The exit command, then the window's close by its keys: each refused with a word.
  PostMessageW(q.main, WM_COMMAND, ids::cmdExit, 0);
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
  ASSERT_TRUE(q.BoxGone());
  ASSERT_TRUE(testsupport::Key(VK_F4, testsupport::kAlt, q.main));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }));
  for (const testsupport::MessageBoxInfo& box : boxes.Answered())
    EXPECT_EQ(box.text, qx::kMemoInAltEditorMessage);
  ASSERT_TRUE(q.Idle());
  DWORD code = 0;
  EXPECT_FALSE(q.program.WaitForExit(0, code)) << "the program ended";
  EXPECT_TRUE(IsWindowVisible(q.main));

  // The editor ends: its text is read back into the memo the program shows, and the next close
  // ends the program with it on disk.
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "閉じる前"); }, 10000)) << EditorText(q);
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "\tabcdef\r\n\t閉じる前\r\n"));
  EXPECT_EQ(boxes.Count(), 2);
}

// The session ends with the editor still open: what it has saved by the end (here after the
// session's question, before its end) is read back and saved.
TEST(AltEditor, TheSessionsEndReadsBackWhatTheEditorSavedSoFar) {
  Quirnel q;
  Editor editor(q);
  ASSERT_TRUE(editor.HoldsFirstMemo(q, "終了前"));
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(q.main, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_EQ(answer, TRUE);
  // The editor saves once more, as the session asks it too.
  const std::string exchange = Editor::Exchange(q);
  qx::WriteFileBytes(exchange, qx::ReadFileBytes(exchange) + "間際\r\n");
  SendMessageTimeoutW(q.main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
  ASSERT_TRUE(q.Ended());
  ASSERT_TRUE(Editor::Release(q));
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "\tabcdef\r\n\t終了前\r\n\t間際\r\n"))
      << q.Data("受信箱.txt");
}

// What the editor will give back is not typed over in the program meanwhile: the memo that is
// out, and the memos of a file that is out, take no keys until the editor's text has arrived.
TEST(AltEditor, WhatIsOutTakesNoTypingAndTheEditorsTextArrives) {
  Quirnel q;
  Editor editor(q);
  ASSERT_TRUE(editor.HoldsFirstMemo(q, "外の行"));
  ASSERT_TRUE(TypeIntoEditor(q, L"内"));
  EXPECT_EQ(EditorText(q), "abcdef\r\n");
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "外の行"); }, 10000));
  // Back from the editor, the memo takes keys again.
  ASSERT_TRUE(TypeIntoEditor(q, L"後"));
  EXPECT_TRUE(Contains(EditorText(q), "後")) << EditorText(q);

  // A whole file: none of its memos takes keys, the one shown nor one chosen meanwhile.
  editor.Does("hold:2024/06/06 06:06 保留メモ");
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdEditFile));
  const std::string inbox = q.folder.DataFolder() + "受信箱.txt";
  ASSERT_TRUE(q.Until([&] { return Contains(Peek(inbox), "保留メモ"); }, 10000));
  ASSERT_TRUE(TypeIntoEditor(q, L"内"));
  ASSERT_TRUE(q.ClickMemo(1));
  const std::string shown = EditorText(q);
  ASSERT_TRUE(TypeIntoEditor(q, L"内"));
  EXPECT_EQ(EditorText(q), shown);
  ASSERT_TRUE(Editor::ReleaseFile(q, "受信箱.txt"));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 3; }, 10000));
  ASSERT_TRUE(q.Exit());
  const std::string saved = q.Data("受信箱.txt");
  EXPECT_TRUE(Contains(saved, " 保留メモ\r\n")) << saved;
  EXPECT_FALSE(Contains(saved + q.Data("受信箱.bak"), "内")) << saved;
}

TEST(AltEditor, AMemoWhoseFileWentAwayIsNotWrittenTo) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0));
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.SelectFile(L"受信箱"));
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(editor.HoldsMemo(q, "行き先なし"));
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDYES, IDOK});
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdDeleteFile));
  ASSERT_TRUE(q.Until([&] { return q.Files().size() == 2; }));
  ASSERT_TRUE(Editor::Release(q));
  const auto told = [&] {
    for (const testsupport::MessageBoxInfo& box : boxes.Answered())
      if (Contains(box.text, "外部エディタで編集していたメモはもうありません")) return true;
    return false;
  };
  EXPECT_TRUE(q.Until(told, 10000));
  // The box counts as answered before it has gone: an exit posted meanwhile reaches the program
  // while the box is still up, and is not taken.
  ASSERT_TRUE(q.Until([&] { return testsupport::VisibleDialogs(q.program.ProcessId()).empty(); }))
      << "the box went";
  ASSERT_TRUE(q.Exit());
  EXPECT_FALSE(Contains(q.Data("仕事.txt"), "行き先なし"));
}

TEST(AltEditor, TheMemoOutInTheEditorIsNotMovedToTheTrash) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(editor.HoldsMemo(q, "外"));
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  // Deleted, or dragged onto the trash: refused alike.
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.Child(ids::idcMemoList)));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
  HWND memos = q.Child(ids::idcMemoList), files = q.Child(ids::idcFileList);
  RECT from{}, to{};
  testsupport::ListViewItemRect(memos, 0, from, LVIR_LABEL);
  testsupport::ListViewItemRect(files, 1, to, LVIR_BOUNDS);
  POINT target = Centre(to);
  MapWindowPoints(files, memos, &target, 1);
  ASSERT_TRUE(testsupport::Drag(memos, Centre(from), target, testsupport::kNone,
                                testsupport::Steps::Apart));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 2; }));
  for (const testsupport::MessageBoxInfo& box : boxes.Answered())
    EXPECT_EQ(box.text, qx::kMemoInAltEditorMessage);
  EXPECT_EQ(q.Memos().size(), 2u);
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(q.Data("受信箱.txt"), "\t外\r\n"); }, 10000));
  ASSERT_TRUE(q.Exit());
  EXPECT_EQ(q.Data("trash_.txt"), "");
}

TEST(AltEditor, AWholeFileIsReadAgainAndWrittenInTheProgramsOwnForm) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(0));  // the edit window holds a memo of the file
  editor.Does("memo:外部メモ");
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdEditFile));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 3; }, 10000));
  // The memo the edit window is given now belongs to the reloaded list.
  ASSERT_TRUE(q.SecondStart(L"-a 再読込後"));
  ASSERT_TRUE(q.Exit());
  const std::string inbox = q.Data("受信箱.txt");
  EXPECT_TRUE(Contains(inbox, "2024/05/05 05:05 外部メモ\r\n")) << inbox;
  EXPECT_TRUE(Contains(inbox, "\t再読込後\r\n")) << inbox;
  EXPECT_TRUE(q.folder.ReadDataFile("受信箱.bak"));
}

TEST(AltEditor, AfterAWholeFileIsReadAgainGoingBackStepsOverItsMemosThatWent) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(q, editor.Settings(0, "[FileOrder]\r\nOrder0=受信箱.txt\r\nOrder1=仕事.txt\r\n"));
  q.folder.WriteDataFile("仕事.txt", Memo("2024/02/01 08:00", "会議"));
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(q.ClickMemo(0));  // the history: 電話, 買い物, 電話
  editor.Does("hold:2024/06/06 06:06 保留メモ");
  ASSERT_TRUE(q.Command(ids::cmdFocusFileList));
  ASSERT_TRUE(q.Command(ids::cmdEditFile));
  const std::string inbox = q.folder.DataFolder() + "受信箱.txt";
  ASSERT_TRUE(q.Until([&] { return Contains(Peek(inbox), "保留メモ"); }, 10000));
  // Meanwhile the user goes on in the other file; then the editor ends and the file is read
  // again: its memos of before are gone.
  ASSERT_TRUE(q.SelectFile(L"仕事"));
  ASSERT_EQ(q.Memos(), Strings{"会議"});
  ASSERT_TRUE(Editor::ReleaseFile(q, "受信箱.txt"));
  ASSERT_TRUE(q.Until([&] { return q.folder.ReadDataFile("受信箱.bak").has_value(); }, 10000));
  ASSERT_TRUE(q.Idle());
  // Going back has nothing to go back to: every step before led to a memo that went. (The key
  // goes to the file list, which holds the focus since the whole file's edit began there.)
  ASSERT_TRUE(testsupport::Key(VK_LEFT, testsupport::kAlt, q.Child(ids::idcFileList)));
  ASSERT_TRUE(q.InputTaken(q.Child(ids::idcMemoList)));
  EXPECT_EQ(q.SelectedFile(), 1);
  EXPECT_EQ(q.SelectedMemo(), 0);
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), " 保留メモ\r\n"));
}

// --- The menu of the icon in the notification area

// Tray mode, with keys for two actions of every pane: F6 focuses the file list, F11 exits.
std::string TrayKeys(const std::string& more = "") {
  return "[General]\r\nUseTaskTray=1\r\n[HotKeys]\r\nactFocusFileList=F6\r\nactExit=F11\r\n" + more;
}

// Opens the menu of the program's icon with the right button, as the user does, and chooses
// the item of the mnemonic; true once the menu has gone. The clicks land at two points in turn,
// farther apart than a double click's: a double click opens no menu.
bool ChooseFromTheTrayMenu(const Quirnel& q, UINT mnemonic) {
  static int clicks = 0;
  HWND icon = nullptr;
  if (!q.Until([&] { return (icon = testsupport::ShownTrayIcons()["Quirnel"]) != nullptr; }))
    return false;
  POINT at = testsupport::ClientCentre(icon);
  at.x += (clicks++ % 2 ? 1 : -1) * (GetSystemMetrics(SM_CXDOUBLECLK) / 2 + 1);
  return testsupport::Click(icon, at, testsupport::MouseButton::Right) &&
         q.Until([&] { return q.ShownMenu() != nullptr; }) && testsupport::Key(mnemonic) &&
         q.Until([&] { return q.ShownMenu() == nullptr; });
}

bool ShownInFront(const Quirnel& q) {
  return q.Until([&] { return IsWindowVisible(q.main) && GetForegroundWindow() == q.main; });
}

// The window hides in tray mode.
bool HideToTheTray(const Quirnel& q) {
  q.Send(WM_CLOSE);
  return q.Until([&] { return !IsWindowVisible(q.main); });
}

// The icon's menu brings the hidden window to the foreground for itself. Its ウィンドウを表示
// then gives the focus to the pane that had it, as a click on the icon does: the keys of that
// pane act at once.
TEST(TrayMenu, TheWindowItShowsGivesTheFocusToThePaneThatHadIt) {
  Quirnel q;
  SeedInbox(q, TrayKeys());
  ASSERT_TRUE(q.Start());
  HWND memoList = q.Child(ids::idcMemoList), fileList = q.Child(ids::idcFileList);
  ASSERT_TRUE(q.ShowFromTheIcon());
  ASSERT_TRUE(q.Until([&] { return q.Focus() == memoList; }));
  ASSERT_TRUE(HideToTheTray(q));
  ASSERT_TRUE(ChooseFromTheTrayMenu(q, 'V'));
  ASSERT_TRUE(ShownInFront(q));
  EXPECT_TRUE(q.Until([&] { return q.Focus() == memoList; }));
  ASSERT_TRUE(testsupport::Key(VK_F6, testsupport::kNone, q.main));
  EXPECT_TRUE(q.Until([&] { return q.Focus() == fileList; })) << "F6 did not act";
  // Hidden, and shown from the menu again: back in the file list.
  ASSERT_TRUE(HideToTheTray(q));
  ASSERT_TRUE(ChooseFromTheTrayMenu(q, 'V'));
  ASSERT_TRUE(ShownInFront(q));
  EXPECT_TRUE(q.Until([&] { return q.Focus() == fileList; }));
  ASSERT_TRUE(testsupport::Key(VK_F11, testsupport::kNone, q.main));
  EXPECT_TRUE(q.Ended()) << "F11 did not act";
}

// The icon's menu's exit with a memo out in the editor is refused with the box, which leaves
// the hidden window the active one. A click on the icon then shows it with the focus in the pane
// that had it, and the keys act: F6, and F11 once the editor has ended.
TEST(TrayMenu, AfterAnExitItRefusedTheWindowShownFromTheIconTakesTheKeys) {
  Quirnel q;
  Editor editor(q);
  SeedInbox(
      q, TrayKeys("[AltTools]\r\nAltEditorPath=\"" + editor.path + "\"\r\nAltEditorMethod=0\r\n"));
  ASSERT_TRUE(q.Start());
  HWND memoList = q.Child(ids::idcMemoList), fileList = q.Child(ids::idcFileList);
  ASSERT_TRUE(q.ShowFromTheIcon());
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(editor.HoldsMemo(q, "トレイから"));
  ASSERT_TRUE(HideToTheTray(q));
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  ASSERT_TRUE(ChooseFromTheTrayMenu(q, 'X'));
  ASSERT_TRUE(q.Until([&] { return boxes.Count() == 1; }));
  EXPECT_EQ(boxes.Answered()[0].text, qx::kMemoInAltEditorMessage);
  ASSERT_TRUE(q.BoxGone());
  EXPECT_FALSE(IsWindowVisible(q.main));
  // A click on the icon as the shell reports it, the program left in the foreground (Wine's
  // notification area takes the foreground at a real click, and the program's activation then
  // gives the focus back by itself).
  HWND iconWindow = testsupport::FindTopLevel(q.program.ProcessId(), L"TQxTrayIconWindow");
  ASSERT_NE(iconWindow, nullptr);
  PostMessageW(iconWindow, ids::kMsgTrayIcon, 1, WM_LBUTTONDOWN);
  PostMessageW(iconWindow, ids::kMsgTrayIcon, 1, WM_LBUTTONUP);
  ASSERT_TRUE(ShownInFront(q));
  EXPECT_TRUE(q.Until([&] { return q.Focus() == memoList; }));
  ASSERT_TRUE(testsupport::Key(VK_F6, testsupport::kNone, q.main));
  EXPECT_TRUE(q.Until([&] { return q.Focus() == fileList; })) << "F6 did not act";
  ASSERT_TRUE(Editor::Release(q));
  ASSERT_TRUE(q.Until([&] { return Contains(EditorText(q), "トレイから"); }, 10000))
      << EditorText(q);
  ASSERT_TRUE(testsupport::Key(VK_F11, testsupport::kNone, q.main));
  ASSERT_TRUE(q.Ended()) << "F11 did not act";
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "\tabcdef\r\n\tトレイから\r\n"));
  EXPECT_EQ(boxes.Count(), 1);
}

// --- Plug-ins

TEST(Plugins, TheScanRunsEachLibraryOnceAndKeepsNoneLoaded) {
  Quirnel q;
  Plugins plugins(q);
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  Strings scan = plugins.Lines();
  // Each library that loads is asked and freed; the one without entry points is skipped.
  for (const char* v : {"1", "2", "3"}) {
    const std::string attach = std::string(v) + " attach", info = std::string(v) + " info",
                      detach = std::string(v) + " detach";
    const auto a = std::find(scan.begin(), scan.end(), attach);
    const auto i = std::find(scan.begin(), scan.end(), info);
    const auto d = std::find(scan.begin(), scan.end(), detach);
    EXPECT_TRUE(a < i && i < d && d != scan.end()) << v;
  }
  EXPECT_EQ(std::count(scan.begin(), scan.end(), "4 info"), 0);

  // A run: loaded, initialised, executed, freed.
  plugins.Clear();
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(q.Command(cmdOverflow));
  EXPECT_EQ(plugins.Lines(), (Strings{"3 attach", "3 init", "3 execute 30", "3 detach"}));
  // Of two commands with one id, the later library's runs.
  const bool secondLater =
      std::find(scan.begin(), scan.end(), "2 info") > std::find(scan.begin(), scan.end(), "1 info");
  plugins.Clear();
  ASSERT_TRUE(q.Command(cmdDup));
  EXPECT_TRUE(Contains(plugins.Lines().at(2), secondLater ? "execute 20" : "execute 10"));
  ASSERT_TRUE(q.Exit());
}

TEST(Plugins, TheExportedFunctionsAnswerForLiveObjectsOnly) {
  Quirnel q;
  Plugins plugins(q);
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  ASSERT_TRUE(q.ClickMemo(0));
  plugins.Clear();
  ASSERT_TRUE(q.Command(cmdInspect));
  EXPECT_EQ(plugins.Line("mainform"), "mainform 1");
  EXPECT_EQ(plugins.Line("fileinfo"), "fileinfo -1 " + q.folder.DataFolder() + "受信箱.txt 0");
  EXPECT_EQ(plugins.Line("memoinfo"), "memoinfo -1 電話 45293.4167 1 8");
  EXPECT_EQ(plugins.Line("text"), "text 8 [abcdef\r");
  EXPECT_EQ(plugins.Line("cut"), "cut 3 [abc]");
  EXPECT_EQ(plugins.Line("negative"), "negative 0 #");
  EXPECT_EQ(plugins.Line("nullbuffer"), "nullbuffer 0");
  EXPECT_EQ(plugins.Line("nullinfo"), "nullinfo 0 0");
  EXPECT_EQ(plugins.Line("nulltext"), "nulltext 0");
  EXPECT_EQ(plugins.Line("invalid"), "invalid 0 0 0 0");

  ASSERT_TRUE(q.Command(cmdChange));
  EXPECT_EQ(plugins.Line("settext"), "settext -1");
  EXPECT_EQ(plugins.Line("setnan"), "setnan 0");
  EXPECT_EQ(plugins.Line("setinfo"), "setinfo -1");

  // A handle kept from an earlier run, of a memo freed since, reaches nothing.
  const Strings memos = q.Memos();
  const auto other = std::find(memos.begin(), memos.end(), "買い物");
  ASSERT_NE(other, memos.end());
  ASSERT_TRUE(q.ClickMemo(static_cast<int>(other - memos.begin())));
  ASSERT_TRUE(q.Command(cmdRemember));
  ASSERT_TRUE(testsupport::Key(VK_DELETE, testsupport::kNone, q.Child(ids::idcMemoList)));
  ASSERT_TRUE(q.Until([&] { return q.Memos().size() == 1; }));
  ASSERT_TRUE(q.SelectFile(L"trash_"));
  {
    MessageBoxAnswerer yes(q.program.ProcessId(), {IDYES});
    ASSERT_TRUE(q.Command(ids::cmdEmptyTrash));
  }
  ASSERT_TRUE(q.SecondStart(L"-m * 新しい"));
  ASSERT_TRUE(q.Command(cmdStale));
  EXPECT_EQ(plugins.Line("stale"), "stale 0 0 0");
  ASSERT_TRUE(q.Exit());
  const std::string inbox = q.Data("受信箱.txt");
  EXPECT_TRUE(
      Contains(inbox, "2020/01/01 12:00 付箋: プラグイン題\r\n\tプラグイン本文\r\n\t二行目\r\n"))
      << inbox;
}

// A plug-in is foreign code: one that changes a memo and then faults ends the program, but what
// the user typed before is on disk already.
TEST(Plugins, ACommandThatFaultsLeavesWhatTheUserTypedOnDisk) {
  Quirnel q;
  Plugins plugins(q);
  SeedInbox(q);
  ASSERT_TRUE(q.Start());
  // Typed into one memo, and taken into it by going to the other: not yet in its file.
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(TypeIntoEditor(q, L"打鍵"));
  ASSERT_TRUE(q.ClickMemo(1));
  ASSERT_TRUE(q.Idle());
  ASSERT_FALSE(Contains(q.Data("受信箱.txt"), "打鍵"));
  plugins.Clear();
  PostMessageW(q.main, WM_COMMAND, cmdFault, 0);
  DWORD code = 0;
  ASSERT_TRUE(q.program.WaitForExit(10000, code)) << "the plug-in's fault did not end the program";
  EXPECT_EQ(code, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  EXPECT_EQ(plugins.Line("settext"), "settext -1");
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "打鍵")) << q.Data("受信箱.txt");
}

// A plug-in runs only over what is on disk: while the memo file cannot be written (another
// program holds it open) every command says so with the save's own box and leaves the library
// unloaded; the edit is written once the file is let go.
TEST(Plugins, ACommandWaitsForTheSaveThatWouldLeaveTheEditOnDisk) {
  Quirnel q;
  Plugins plugins(q);
  SeedInbox(q);
  const std::string before = q.Data("受信箱.txt");
  ASSERT_TRUE(q.Start());
  HeldFile held(q, "受信箱.txt");
  ASSERT_TRUE(held.Held());
  ASSERT_TRUE(q.ClickMemo(0));
  ASSERT_TRUE(TypeIntoEditor(q, L"打鍵"));
  plugins.Clear();
  MessageBoxAnswerer boxes(q.program.ProcessId(), {IDOK});
  for (size_t run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    PostMessageW(q.main, WM_COMMAND, cmdFault, 0);
    ASSERT_TRUE(q.Until([&] { return boxes.Count() == run; }, 10000)) << "no box";
    EXPECT_EQ(boxes.Answered().back().text,
              "ファイルの保存に失敗しました。\r\n" + q.folder.DataFolder() + "受信箱.txt");
    // The box's own loop ends at the next message the program gets.
    PostMessageW(q.main, WM_NULL, 0, 0);
    ASSERT_TRUE(q.Until([&] {
      return !q.program.Running() || (IsWindowEnabled(q.main) &&
                                      testsupport::VisibleDialogs(q.program.ProcessId()).empty());
    }));
    ASSERT_TRUE(q.program.Running())
        << "the plug-in ran: " << ::testing::PrintToString(plugins.Lines());
  }
  ASSERT_TRUE(q.Idle());
  EXPECT_EQ(plugins.Lines(), Strings{}) << "the library was loaded";
  EXPECT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(held.Bytes(), before);

  held.LetGo();
  ASSERT_TRUE(q.Exit());
  EXPECT_TRUE(Contains(q.Data("受信箱.txt"), "打鍵")) << q.Data("受信箱.txt");
}

}  // namespace
