// The edit window's text commands, settings, wrap modes, focus moves, docking and the find
// dialog, in real windows driven by keys and messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "Capture.h"
#include "EditWindowScene.h"
#include "Input.h"
#include "TextFit.h"
#include "WindowFinder.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/EditorSettingsMap.h"
#include "app/core/edit/TextCommands.h"
#include "app/core/edit/WrapWidth.h"
#include "app/edit/EditorCommandHandlers.h"
#include "app/edit/EditorFindFrm.h"
#include "core/EditorActionRows.h"
#include "memo-store/MemoFile.h"
#include "rtl/DateUtils.h"
#include "ui/Colors.h"
#include "ui/WinText.h"

namespace edittest {
namespace {

namespace ids = qx::ids;
using qx::editor::TZvEditorModel;
using testsupport::TextOf;

// The fixture resets the shared scene before each test and loads memo 0 into the edit window, so
// every test starts from the same three-line text. Offsets in these tests count two bytes for each
// Japanese character: for example, Select(0, 6) selects the whole of "一行目".
class EditCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene().Reset();
    edit().SetMemo(Scene().Memo(0));
  }
  // The scene is shared by every test, and this dereferences its edit window without a check.
  app::TEditForm& edit() { return *Scene().edit; }
  TZvEditorModel& model() { return edit().EditorModel(); }
  HWND editor() { return Scene().Child(ids::idcEditor); }
  // The selection is set in the editor's own offsets, which are bytes. In "一行目\r\nsecond
  // line\r\n三行目", that makes 8 the start of "second" (6 + 2).
  void Select(int start, int end) {
    SendMessageW(editor(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  }
  // Runs the command through the host's action table, as a menu or key would. A missing id fails
  // the test but returns only from this helper. Settle() then pumps messages so the edit's effects
  // are visible before the caller checks them.
  void Run(uint16_t command) {
    ui::TAction* action = Scene().host.actions.FindById(command);
    ASSERT_NE(action, nullptr);
    action->Execute();
    Settle();
  }
};

// Quoted copy puts "> " before each line and keeps the line ends. Quoted paste also ends its last
// line with CRLF, although the clipboard text "x\r\ny" has none, so the old first line moves down
// intact.
TEST_F(EditCommands, QuotedCopyAndPaste) {
  Scene().FocusEditor();
  // "一行目" CR LF "second line" CR LF: the first two lines.
  Select(0, 21);
  Run(ids::cmdEdCopyQuoted);
  EXPECT_EQ(ClipboardText(), "> 一行目\r\n> second line\r\n");

  SetClipboardText("x\r\ny");
  Select(0, 0);
  Run(ids::cmdEdPasteQuoted);
  EXPECT_EQ(Scene().EditorText(), "> x\r\n> y\r\n一行目\r\nsecond line\r\n三行目\r\n");
  EXPECT_TRUE(Scene().Memo(0)->Modified());
}

// The paste is enabled at idle time; the clipboard may be emptied before the command runs.
TEST_F(EditCommands, AQuotedPasteWithoutClipboardTextLeavesTheSelection) {
  // The enable check runs while the clipboard holds text. The command is then run directly, which
  // skips that check, after the clipboard is emptied. The text, the selection and the memo's
  // modified flag must all stay as they were, and the command must now report itself disabled.
  Scene().FocusEditor();
  SetClipboardText("x");
  Select(0, 6);
  ASSERT_TRUE(edit().EditorCommandEnabled(ids::cmdEdPasteQuoted));
  EmptyTheClipboard();
  edit().RunEditorCommand(ids::cmdEdPasteQuoted);
  EXPECT_EQ(Scene().EditorText(), "一行目\r\nsecond line\r\n三行目\r\n");
  EXPECT_EQ(model().GetSelText(), "一行目");
  EXPECT_FALSE(Scene().Memo(0)->Modified());
  EXPECT_FALSE(edit().EditorCommandEnabled(ids::cmdEdPasteQuoted));
}

// Another program's text with a lone surrogate (half of a pair it cut in two): both pastes put
// "?" in its place and keep every character after it, and the memo file holds no NUL; a whole
// pair is "??", as the system converts it. Text the program copied itself keeps its bytes
// without a character.
TEST_F(EditCommands, APastedLoneSurrogateBecomesAQuestionMarkAndTheRestFollows) {
  // Each row pairs UTF-16 clipboard text, with one or two surrogate units at index 2, with the
  // text the editor should show for it.
  const struct {
    std::wstring text;
    std::string read;
  } texts[] = {
      {L"ab\xDC00"
       L"cd",
       "ab?cd"},
      {L"ab\xDC41"
       L"cd",
       "ab?cd"},
      {L"ab\xDC81"
       L"cd",
       "ab?cd"},
      {L"ab\xDC0A"
       L"cd",
       "ab?cd"},
      {L"ab\xD83D"
       L"cd",
       "ab?cd"},
      {L"ab\xD83D\xDE00"
       L"cd",
       "ab??cd"},
  };
  // For each paste command, the expected memo lines are built from the read text. A plain paste
  // joins it to the existing line. A quoted paste adds "> " and a line end, so the old text
  // becomes a second line.
  const struct {
    uint16_t command;
    std::function<std::vector<std::string>(const std::string& read)> body;
  } pastes[] = {
      {ids::cmdEdPaste,
       [](const std::string& read) { return std::vector<std::string>{read + "一行目"}; }},
      {ids::cmdEdPasteQuoted,
       [](const std::string& read) {
         return std::vector<std::string>{"> " + read, "一行目"};
       }},
  };
  Scene().FocusEditor();
  for (const auto& paste : pastes)
    for (const auto& t : texts) {
      // This is only a trace label: the hex value of the unit at index 2, plus " pair" for the
      // six-unit row. Sixteen bytes hold the longest label.
      char units[16];
      std::snprintf(units, sizeof units, "U+%04X%s", static_cast<unsigned>(t.text[2]),
                    t.text.size() > 5 ? " pair" : "");
      SCOPED_TRACE(std::string(qx::FindActionInfo(paste.command)->Name) + " " + units);
      // Each round starts again from the single line "一行目" with the caret at its start, so the
      // rounds do not depend on each other.
      SetWindowTextW(editor(), L"一行目");
      SetClipboardWide(t.text);
      Select(0, 0);
      Run(paste.command);
      const std::vector<std::string> body = paste.body(t.read);
      std::string shown;
      // The expected lines are joined with CRLF to give the text the editor should show.
      for (const std::string& line : body) shown += (shown.empty() ? "" : "\r\n") + line;
      EXPECT_EQ(Scene().EditorText(), shown);
      // The memo is committed and the host saves it. The file is then read back twice: once as raw
      // bytes, to look for a NUL, and once through TMemoFile, to compare its first memo's lines.
      edit().SaveMemo();
      Scene().host.SaveModifiedFiles();
      const std::string file = Scene().ReadFile("memo.txt");
      EXPECT_EQ(file.find('\0'), std::string::npos) << "a NUL in the memo file";
      qx::TMemoFile disk(&Scene().config);
      disk.LoadFromFile(Scene().FilePath());
      EXPECT_EQ(disk.Items[0]->Lines, body);
    }

  // This part covers text the program copied itself. Select(0, 2) copies "a" and the byte after
  // it, and pasting at offset 4, after the CRLF, must reproduce those same two bytes.
  SetWindowTextW(editor(), ui::ToWide("a\x81\r\n").c_str());
  Select(0, 2);
  Run(ids::cmdEdCopy);
  Select(4, 4);
  Run(ids::cmdEdPaste);
  EXPECT_EQ(Scene().EditorText(), "a\x81\r\na\x81");
}

// F5 replaces the six-byte selection with the date. Reading the clock before and after the key
// lets the test accept either day's text, in case midnight passes between them.
TEST_F(EditCommands, DatesGoWhereTheSelectionWas) {
  Scene().FocusEditor();
  Select(0, 6);
  const qx::TDateTime before = qx::Now();
  PressKey(VK_F5);
  const qx::TDateTime after = qx::Now();
  const std::string text = Scene().EditorText();
  const std::string date = text.substr(0, 10);
  EXPECT_TRUE(date == qx::InsertDateText(before, false) || date == qx::InsertDateText(after, false))
      << text;
  EXPECT_EQ(text.substr(10), "\r\nsecond line\r\n三行目\r\n");
  // The ten-byte date from the first step is selected, so Shift+F5 replaces it. The result must be
  // a date and time of 16 characters followed by the old line end.
  Select(0, 10);
  PressKey(VK_F5, testsupport::kShift);
  const std::string withTime = Scene().EditorText().substr(0, 16);
  EXPECT_TRUE(std::regex_match(withTime, std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2})")))
      << withTime;
  EXPECT_EQ(Scene().EditorText().substr(16, 2), "\r\n");
}

// The date command is enabled only while the editor has the focus. Giving the focus to the memo
// list turns it off.
TEST_F(EditCommands, TheDatesNeedTheFocusInTheEditor) {
  Scene().memoList.SetFocus();
  Settle();
  EXPECT_FALSE(edit().EditorCommandEnabled(ids::cmdEdInsertDate));
  Scene().FocusEditor();
  EXPECT_TRUE(edit().EditorCommandEnabled(ids::cmdEdInsertDate));
}

// Offset 9 falls inside "second line", so Ctrl+D removes that whole line with its line end. One
// undo and one redo must each restore the matching text exactly.
TEST_F(EditCommands, LineCommandsUndoAndRedo) {
  Scene().FocusEditor();
  SendMessageW(editor(), EM_SETSEL, 9, 9);  // on "second line"
  PressKey('D', testsupport::kCtrl);        // cut the line
  EXPECT_EQ(Scene().EditorText(), "一行目\r\n三行目\r\n");
  PressKey('Z', testsupport::kCtrl);
  EXPECT_EQ(Scene().EditorText(), "一行目\r\nsecond line\r\n三行目\r\n");
  PressKey('Y', testsupport::kCtrl);
  EXPECT_EQ(Scene().EditorText(), "一行目\r\n三行目\r\n");
}

// The edits the editor does itself, each run through its action from the same caret or
// selection: a handler crossed with another's gives another text or clipboard.
TEST_F(EditCommands, EachEditorEditRunsItsOwnEdit) {
  // In each row, a null text means the text stays unchanged. Every round first puts "clip" on the
  // clipboard, so only copy and cut replace it. For example, delete-to-start-of-line at offset 14
  // (8 + 6, just after "second") leaves " line".
  const std::string text = "一行目\r\nsecond line\r\n三行目\r\n";
  const struct {
    uint16_t command;
    int start, end;  // the selection, in bytes: 8 is the start of "second line"
    const char* text;
    const char* clipboard;
    const char* selected;
  } cases[] = {
      {ids::cmdEdCopy, 8, 14, nullptr, "second", "second"},
      {ids::cmdEdCut, 8, 14, "一行目\r\n line\r\n三行目\r\n", "second", ""},
      {ids::cmdEdPaste, 8, 14, "一行目\r\nclip line\r\n三行目\r\n", "clip", ""},
      {ids::cmdEdSelectAll, 9, 9, nullptr, "clip", text.c_str()},
      {ids::cmdEdDoubleLine, 9, 9, "一行目\r\nsecond line\r\nsecond line\r\n三行目\r\n", "clip",
       ""},
      {ids::cmdEdDeleteToStartOfLine, 14, 14, "一行目\r\n line\r\n三行目\r\n", "clip", ""},
      {ids::cmdEdDeleteToEndOfLine, 14, 14, "一行目\r\nsecond\r\n三行目\r\n", "clip", ""},
  };
  Scene().FocusEditor();
  for (const auto& c : cases) {
    SCOPED_TRACE(qx::FindActionInfo(c.command)->Name);
    SetWindowTextW(editor(), ui::ToWide(text).c_str());
    SetClipboardText("clip");
    Select(c.start, c.end);
    Run(c.command);
    EXPECT_EQ(Scene().EditorText(), c.text ? c.text : text);
    EXPECT_EQ(ClipboardText(), c.clipboard);
    EXPECT_EQ(model().GetSelText(), c.selected);
  }
}

// A memo held for the external editor's result is shown read-only: the commands that would change
// its text are off (the menus show them greyed) and do nothing when run all the same; copying
// still works. Once the hold ends they work again.
TEST_F(EditCommands, AHeldMemoTakesNoEditFromAnyCommand) {
  // Deleting bytes 8..14 removes "second" and the first delete is not undone, while deleting the
  // first character is undone. This leaves the undo history and the redo history both non-empty,
  // so undo and redo are both enabled before the hold.
  Scene().FocusEditor();
  SetWindowTextW(editor(), L"一行目\r\nsecond line\r\n三行目\r\n");
  // Two edits, the second undone: something to undo and something to redo.
  Select(8, 14);
  PressKey(VK_DELETE, testsupport::kNone);
  Select(0, 0);
  PressKey(VK_DELETE, testsupport::kNone);
  PressKey('Z', testsupport::kCtrl);
  const std::string text = "一行目\r\n line\r\n三行目\r\n";
  ASSERT_EQ(Scene().EditorText(), text);
  ASSERT_TRUE(model().CanUndo() && model().CanRedo());
  SetClipboardText("clip");
  Select(8, 10);
  // These are the commands that can change the text. Each must be enabled with the selection 8..10
  // and the clipboard text in place, so that the later "disabled" results come from the hold
  // alone.
  const uint16_t writers[] = {ids::cmdEdCut,
                              ids::cmdEdPaste,
                              ids::cmdEdPasteQuoted,
                              ids::cmdEdInsertDate,
                              ids::cmdEdInsertDateTime,
                              ids::cmdEdUndo,
                              ids::cmdEdRedo,
                              ids::cmdEdDoubleLine,
                              ids::cmdEdDeleteLine,
                              ids::cmdEdDeleteToStartOfLine,
                              ids::cmdEdDeleteToEndOfLine};
  for (const uint16_t command : writers)
    EXPECT_TRUE(edit().EditorCommandEnabled(command)) << qx::FindActionInfo(command)->Name;

  // Making the host hold this memo and refreshing the read-only state puts the editor into the
  // held state. Each command must then report itself disabled and must leave the text unchanged
  // even when run directly.
  Scene().host.heldMemo = edit().Memo();
  edit().UpdateReadOnly();
  for (const uint16_t command : writers) {
    SCOPED_TRACE(qx::FindActionInfo(command)->Name);
    EXPECT_FALSE(edit().EditorCommandEnabled(command));
    edit().RunEditorCommand(command);
    Settle();
    EXPECT_EQ(Scene().EditorText(), text);
  }
  // Its keys too: undo and redo the editor's own way.
  PressKey('Z', testsupport::kCtrl);
  PressKey('Y', testsupport::kCtrl);
  EXPECT_EQ(Scene().EditorText(), text);
  // Copy stays enabled, and the clipboard still holds "clip", which shows that no blocked cut or
  // paste reached it.
  EXPECT_TRUE(edit().EditorCommandEnabled(ids::cmdEdCopy));
  EXPECT_EQ(ClipboardText(), "clip");

  // Releasing the hold brings the editing back. The redo that was kept through the hold deletes
  // the first character again, which shows that the hold did not clear the redo history.
  Scene().host.heldMemo = nullptr;
  edit().UpdateReadOnly();
  EXPECT_TRUE(edit().EditorCommandEnabled(ids::cmdEdUndo));
  Run(ids::cmdEdRedo);
  EXPECT_EQ(Scene().EditorText(), "行目\r\n line\r\n三行目\r\n");
}

// The main window runs each editor row through the edit window's handlers, one each.
TEST(EditorCommandHandlers, EveryEditorRowOfTheActionTableHasExactlyOneHandler) {
  // The shared check matches the handler list against the editor rows of the action table. The
  // loop also requires each handler to have a function to run, and reports the command id when one
  // is missing.
  qx::ExpectOneEntryPerEditorRow(app::EditorCommandHandlers());
  for (const app::TEditorCommandHandler& handler : app::EditorCommandHandlers())
    EXPECT_NE(handler.Run, nullptr) << handler.Command;
}

// ---- focus moves, docking -------------------------------------------------------------------

TEST_F(EditCommands, CtrlTabCommitsAndMovesTheFocus) {
  // Ctrl+Tab commits the typed "!" into the memo's last line and counts one edit at the host
  // before the focus moves to the file list. Ctrl+Shift+Tab moves the focus the other way, to the
  // memo list.
  TypeAtEnd(L"!");
  PressKey(VK_TAB, testsupport::kCtrl);
  EXPECT_EQ(GetFocus(), Scene().fileList.Handle());
  EXPECT_EQ(Scene().Memo(0)->Lines.back(), "三行目!");
  EXPECT_EQ(Scene().host.memoEdited, 1);

  Scene().FocusEditor();
  PressKey(VK_TAB, testsupport::kCtrl | testsupport::kShift);
  EXPECT_EQ(GetFocus(), Scene().memoList.Handle());

  // With the file list hidden the text is committed but the focus stays.
  Scene().leftPanel.Hide();
  TypeAtEnd(L"?");
  PressKey(VK_TAB, testsupport::kCtrl);
  EXPECT_EQ(Scene().Memo(0)->Lines.back(), "三行目!?");
  EXPECT_EQ(GetFocus(), editor());
  Scene().leftPanel.Show();
}

TEST_F(EditCommands, DockedAndFloatingTheEditorKeepsTheFocus) {
  // The edit window's status bar shows only while the window floats. A floating window's parent is
  // the desktop, and typing must still reach the editor. "浮" takes two bytes, so it fills the
  // first two bytes of the text.
  HWND status = Scene().Child(ids::idcEditStatusBar);
  EXPECT_FALSE(IsWindowVisible(status));
  Scene().FocusEditor();
  Scene().Float();
  Settle();
  EXPECT_EQ(GetAncestor(edit().Handle(), GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetFocus(), editor());
  EXPECT_TRUE(IsWindowVisible(status));
  TypeText(L"浮");
  EXPECT_EQ(Scene().EditorText().substr(0, 2), "浮");
  Scene().Dock();
  Settle();
  EXPECT_EQ(GetParent(edit().Handle()), Scene().dockPanel.Handle());
  EXPECT_EQ(GetFocus(), editor());
  EXPECT_FALSE(IsWindowVisible(status));
  // Floating, losing the activation commits and saves.
  Scene().Float();
  Scene().FocusEditor();
  ASSERT_TRUE(testsupport::BringToFront(Scene().main.Handle())) << "the stand-in in front";
  Scene().memoList.SetFocus();
  ASSERT_TRUE(PumpUntil([] { return Scene().host.saves > 0; }))
      << "the save on the loss of the activation";
  EXPECT_EQ(Scene().Memo(0)->Lines.front(), "浮一行目");
  Scene().Dock();
}

// ---- settings -------------------------------------------------------------------------------

TEST_F(EditCommands, SettingsReachTheEditor) {
  // Every setting is given a value that can be told apart, and then ApplySettings is called once.
  // Each check is stored with its name so that a failure says which setting did not reach the
  // editor. The last two rows check values this test does not set.
  qx::TConfig& c = Scene().config;
  c.EditorFontName = "ＭＳ ゴシック";
  c.EditorFontSize = 12;
  c.TabWidth = 4;
  c.EditorLineHeight = 3;
  c.CharMargin = 1;
  c.EofMark = true;
  c.RetMark = false;
  c.Underline = true;
  c.SpaceMark = true;
  c.TabMark = false;
  c.WideSpaceMark = true;
  c.ShowLeftbar = false;
  c.ShowRuler = true;
  c.StrongKeywords = true;
  c.Keywords.Clear();
  c.Keywords.Add(std::make_unique<qx::TZvKeyword>());
  c.EditorColors[qx::EditorColorRow::Normal].BgColor = 0x00204060;
  c.EditorColors[qx::EditorColorRow::Normal].FwColor = 0x00E0E0E0;
  edit().ApplySettings();

  TZvEditorModel& m = model();
  const struct {
    const char* name;
    bool ok;
  } checks[] = {
      {"font name", edit().MemoEditor().Font().Name() == "ＭＳ ゴシック"},
      {"font size", edit().MemoEditor().Font().Size() == 12},
      {"font colour", edit().MemoEditor().Font().Color() == 0x00E0E0E0},
      {"tab width", m.Caret().TabSpaceCount() == 4},
      {"line margin", m.Margin().Line() == 3},
      {"character margin", m.Margin().Character() == 1},
      {"EOF mark", m.Marks().EofMark.Visible()},
      {"return mark", !m.Marks().RetMark.Visible()},
      {"underline", m.Marks().Underline.Visible()},
      {"space mark", m.ZvMarks().SpaceMark.Visible()},
      {"tab mark", !m.ZvMarks().TabMark.Visible()},
      {"full-width space mark", m.ZvMarks().WideSpaceMark.Visible()},
      {"line numbers", !m.Leftbar().Visible()},
      {"ruler", m.Ruler().Visible()},
      {"strong keywords", m.StrongKeywords()},
      {"keywords", m.Keywords().Count() == 1},
      {"keyword colours", m.KeywordColors().Count() == 10},
      {"undo depth", m.UndoListMax() == 64},
  };
  for (const auto& check : checks) EXPECT_TRUE(check.ok) << check.name;
}

// The colours on screen: the editor's background and the information panel, which follows the
// focus.
TEST_F(EditCommands, TheEditorAndThePanelShowTheirColours) {
  // The three colours are distinct, so each pixel tells which row is painted. Turning the ruler
  // off and showing the one-line memo 2 leaves the lower-right area of the editor as plain
  // background.
  qx::TConfig& c = Scene().config;
  const qx::TColor normal = 0x00336699, info = 0x0000C0FF, active = 0x00FFC000;
  c.EditorColors[qx::EditorColorRow::Normal].BgColor = normal;
  c.Colors[qx::ColorRow::Info].BgColor = info;
  c.Colors[qx::ColorRow::InfoActive].BgColor = active;
  c.ShowRuler = false;
  edit().ApplySettings();
  edit().SetMemo(Scene().Memo(2));  // one short line: the lower right is background
  Scene().memoList.SetFocus();
  HWND panel = Scene().Child(ids::idcTopPanel);
  // The panel pixel is taken near its lower-left corner and the editor pixel 30 pixels in from its
  // lower-right corner. Painting is asynchronous, so each check pumps messages for up to two
  // seconds until the colour appears.
  auto panelPixel = [&] {
    const qx::TBitmap shot = testsupport::CaptureClient(panel);
    return shot.Pixel(4, shot.Height() - 4);
  };
  auto editorPixel = [&] {
    const qx::TBitmap shot = testsupport::CaptureClient(editor());
    return shot.Pixel(shot.Width() - 30, shot.Height() - 30);
  };
  EXPECT_TRUE(PumpUntil([&] { return panelPixel() == info; }, 2000)) << std::hex << panelPixel();
  EXPECT_TRUE(PumpUntil([&] { return editorPixel() == normal; }, 2000))
      << std::hex << editorPixel();
  // The panel uses the InfoActive colour only while the editor has the focus, and it returns to
  // the Info colour when the focus leaves.
  Scene().FocusEditor();
  EXPECT_TRUE(PumpUntil([&] { return panelPixel() == active; }, 2000)) << std::hex << panelPixel();
  Scene().memoList.SetFocus();
  EXPECT_TRUE(PumpUntil([&] { return panelPixel() == info; }, 2000)) << std::hex << panelPixel();
}

// ---- wrap modes -----------------------------------------------------------------------------

TEST_F(EditCommands, TheThreeWrapModesAndTheWidthOnResize) {
  // WrapCount is the fixed width used by the plain wrap mode. Each row gives a mode's wrap flag,
  // the one button that must be down, and its scroll bars. Wrapping at the window edge keeps only
  // the vertical bar.
  qx::TConfig& c = Scene().config;
  c.WrapCount = 20;
  const struct {
    uint16_t command;
    bool wrap;
    int downButton;
    qx::editor::TScrollStyle bars;
  } modes[] = {
      {ids::cmdWrap, true, ids::idcWrapButton, qx::editor::TScrollStyle::ssBoth},
      {ids::cmdWrapRight, true, ids::idcWrapRightButton, qx::editor::TScrollStyle::ssVertical},
      {ids::cmdNoWrap, false, ids::idcNoWrapButton, qx::editor::TScrollStyle::ssBoth},
  };
  for (const auto& m : modes) {
    Run(m.command);
    EXPECT_EQ(model().WordWrap(), m.wrap);
    EXPECT_EQ(model().ScrollBars(), m.bars);
    for (int id : {ids::idcNoWrapButton, ids::idcWrapButton, ids::idcWrapRightButton}) {
      auto* button = static_cast<ui::TSpeedButton*>(ui::TWinControl::FromHandle(Scene().Child(id)));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Down(), id == m.downButton) << m.command << " " << id;
    }
    if (m.command == ids::cmdWrap) {
      EXPECT_EQ(model().WrapOption().WrapByte(), 20);
    }
  }

  // At the window edge the wrap width follows the editor's width.
  Run(ids::cmdWrapRight);
  // The expected width is recomputed from the editor's current width, margin, character width and
  // vertical scroll bar. It therefore tracks each resize, and .value() requires that a width can
  // be computed at all.
  auto expected = [&] {
    qx::TWrapWidthInput in;
    in.EditorWidth = edit().MemoEditor().Width();
    in.LeftMargin = model().LeftMargin();
    in.CharWidth = model().ColWidth();
    in.VerticalScrollBar = true;
    in.ScrollBarWidth = GetSystemMetrics(SM_CYVSCROLL);
    in.WrapMarkVisible = model().Marks().WrapMark.Visible();
    return qx::AdjustedWrapByte(in).value();
  };
  ASSERT_GT(model().ColWidth(), 0);
  const int wide = model().WrapOption().WrapByte();
  EXPECT_EQ(wide, expected());
  // The main window is made narrower by 160 pixels, which must shrink the wrap width. Restoring
  // the width must give back exactly the first value. The final NoWrap leaves the shared scene
  // unwrapped.
  Scene().main.SetWidth(Scene().main.Width() - 160);
  Settle();
  EXPECT_EQ(model().WrapOption().WrapByte(), expected());
  EXPECT_LT(model().WrapOption().WrapByte(), wide);
  Scene().main.SetWidth(Scene().main.Width() + 160);
  Settle();
  EXPECT_EQ(model().WrapOption().WrapByte(), wide);
  Run(ids::cmdNoWrap);
}

// A new wrap mode, by its key or by its button, leaves the caret at its place in the text (not
// at the start of its row) and in view.
TEST_F(EditCommands, ANewWrapModeKeepsTheCaretAtItsPlaceInTheText) {
  Scene().config.WrapCount = 20;
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i) + std::string(60, '-'));
  lines[30] = std::string(50, 'x') + "表yz" + std::string(40, 'w');
  Scene().Memo(1)->Lines = lines;
  edit().SetMemo(Scene().Memo(1));
  Scene().FocusEditor();
  PressKey('1', testsupport::kCtrl);
  ASSERT_FALSE(model().WordWrap());
  int offset = 0;
  for (int i = 0; i < 30; ++i) offset += static_cast<int>(lines[i].size()) + 2;
  const int byte = static_cast<int>(lines[30].find("yz")) + 1;  // between y and z
  Select(offset + byte, offset + byte);
  SendMessageW(editor(), EM_SCROLLCARET, 0, 0);
  // The place is measured as the caret's line and its byte within that line, both mapped from the
  // row and column. This makes it comparable whether or not wrapping is on.
  auto place = [&] {
    return std::make_pair(model().RowToLine(model().Row()),
                          model().LineCharIndex(model().Row(), model().Col()));
  };
  ASSERT_EQ(place(), std::make_pair(30, byte));
  auto inView = [&] {
    return model().Row() >= model().TopRow() &&
           model().Row() < model().TopRow() + model().VisibleRows();
  };
  const struct {
    const char* how;
    std::function<void()> change;
    bool wrap;
  } steps[] = {
      {"Ctrl+2", [] { PressKey('2', testsupport::kCtrl); }, true},
      {"Ctrl+3", [] { PressKey('3', testsupport::kCtrl); }, true},
      {"Ctrl+1", [] { PressKey('1', testsupport::kCtrl); }, false},
      {"the wrap button",
       [] {
         testsupport::Click(Scene().Child(ids::idcWrapButton), {8, 8});
       },
       true},
      {"the no-wrap button",
       [] {
         testsupport::Click(Scene().Child(ids::idcNoWrapButton), {8, 8});
       },
       false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    step.change();
    ASSERT_TRUE(PumpUntil([&] { return model().WordWrap() == step.wrap; }, 2000));
    Settle();
    EXPECT_EQ(place(), std::make_pair(30, byte));
    EXPECT_TRUE(inView()) << model().Row() << " from " << model().TopRow();
  }
}

// "A page per notch" (0xFFFFFFFF) scrolls three rows, as any setting below 1 does.
TEST_F(EditCommands, TheWheelScrollsBySystemLinesAndThreeForAPage) {
  // The user's wheel setting is read first and written back at the end, because the test changes
  // it for the whole system.
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back("row " + std::to_string(i));
  Scene().Memo(1)->Lines = lines;
  edit().SetMemo(Scene().Memo(1));
  UINT saved = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
  const struct {
    UINT setting;
    int rows;
  } cases[] = {{5, 5}, {0, 3}, {WHEEL_PAGESCROLL, 3}};
  // Each case starts at top row 10. One notch down (a negative delta) must scroll by the expected
  // number of rows, and one notch up must return to 10. The mouse position is given in screen
  // coordinates, 40 pixels inside the editor.
  for (const auto& c : cases) {
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, c.setting, nullptr, 0);
    model().SetTopRow(10);
    RECT r;
    GetWindowRect(editor(), &r);
    SendMessageW(editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                 MAKELPARAM(r.left + 40, r.top + 40));
    EXPECT_EQ(model().TopRow(), 10 + c.rows) << c.setting;
    SendMessageW(editor(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                 MAKELPARAM(r.left + 40, r.top + 40));
    EXPECT_EQ(model().TopRow(), 10) << c.setting;
  }
  SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0);
}

// ---- the find dialog ------------------------------------------------------------------------

class FindDialog : public EditCommands {
 protected:
  // This is null until the edit window has created its find dialog.
  HWND dialog() { return edit().FindForm() ? edit().FindForm()->Handle() : nullptr; }
  HWND box() { return testsupport::FindChild(dialog(), ids::idcFindText); }
  std::string Selected() { return model().GetSelText(); }
};

// The dialog opens with an empty box that has the focus. Enter searches down from the caret, so
// the hits are row 0 and then row 1, and the previous button goes back to row 0. Row 2 ("xyz") has
// no hit, so F3 from row 1 goes on to row 3.
TEST_F(FindDialog, SearchesForwardAndBackwardFromTheDialogAndWithF3) {
  Scene().Memo(1)->Lines = {"abc one", "abc two", "xyz", "abc three"};
  edit().SetMemo(Scene().Memo(1));
  Scene().FocusEditor();
  // F3 before any search opens the dialog.
  PressKey(VK_F3);
  ASSERT_NE(dialog(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dialog()) && GetFocus() == box(); }));
  EXPECT_EQ(TextOf(box()), "");
  TypeText(L"abc");
  PressKey(VK_RETURN);  // the default button searches down
  EXPECT_TRUE(IsWindowVisible(dialog()));
  EXPECT_EQ(Selected(), "abc");
  EXPECT_EQ(model().Row(), 0);
  PressKey(VK_RETURN);
  EXPECT_EQ(model().Row(), 1);
  // "上を検索" goes back.
  SendMessageW(testsupport::FindChild(dialog(), ids::idcFindPrev), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(model().Row(), 0);
  // Esc hides the dialog; F3 goes on with the same text without showing it.
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(dialog()));
  Scene().FocusEditor();
  PressKey(VK_F3);
  EXPECT_EQ(model().Row(), 1);
  PressKey(VK_F3);
  EXPECT_EQ(model().Row(), 3);
  EXPECT_EQ(Selected(), "abc");
  PressKey(VK_F3, testsupport::kShift);
  EXPECT_EQ(model().Row(), 1);
  EXPECT_FALSE(IsWindowVisible(dialog()));
  // Alt+F3 removes the hit bars.
  ASSERT_EQ(model().HitString(), "ABC");
  PressKey(VK_F3, testsupport::kAlt);
  EXPECT_EQ(model().HitString(), "");
}

// On reopening, the box holds the last search text with all of it selected. EM_GETSEL must give 0
// to 6, the length of "second". The start and end are set to 1 and 0 beforehand, so a message that
// filled nothing in would fail.
TEST_F(FindDialog, CtrlFOpensWithTheLastTextSelectedAndPastingGoesToTheDialog) {
  Scene().FocusEditor();
  PressKey('F', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return dialog() && GetFocus() == box(); }));
  TypeText(L"second");
  PressKey(VK_RETURN);
  EXPECT_EQ(Selected(), "second");
  PressKey(VK_ESCAPE);

  Scene().FocusEditor();
  PressKey('F', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == box(); }));
  EXPECT_EQ(TextOf(box()), "second");
  DWORD start = 1, end = 0;
  SendMessageW(box(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);

  // While the dialog is active the editor's paste is off, so Ctrl+V reaches the box.
  SetClipboardText("三行");
  const std::string before = Scene().EditorText();
  PressKey('V', testsupport::kCtrl);
  EXPECT_EQ(TextOf(box()), "三行");
  EXPECT_EQ(Scene().EditorText(), before);
  SendMessageW(testsupport::FindChild(dialog(), ids::idcFindClose), BM_CLICK, 0, 0);
  Settle();
  EXPECT_FALSE(IsWindowVisible(dialog()));
}

// The text is typed key by key into a box narrower than the text, so the box has to scroll. The
// whole text must still arrive, and the search must select all of it on row 1.
TEST_F(FindDialog, ATextWiderThanTheBoxIsTypedWholeAndFound) {
  // 62 characters: far wider than the box.
  const std::string wide = "abcdefghijklmnopqrstuvwxyz 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXY";
  Scene().Memo(1)->Lines = {"before", wide + " after"};
  edit().SetMemo(Scene().Memo(1));
  Scene().FocusEditor();
  PressKey('F', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return dialog() && GetFocus() == box(); }));
  TypeText(ui::ToWide(wide));
  EXPECT_EQ(TextOf(box()), wide);
  PressKey(VK_RETURN);
  EXPECT_EQ(Selected(), wide);
  EXPECT_EQ(model().Row(), 1);
  PressKey(VK_ESCAPE);
}

// The dialog is built with no owner, at 9 points and then at 12. TextFitFaults lists the controls
// whose text does not fit, so an empty result means every text shows whole.
TEST(FindDialogLayout, EveryTextShowsWholeInTheDialogsFontAndInALargerOne) {
  for (int points : {9, 12}) {
    SCOPED_TRACE(points);
    ui::TFont font;
    font.SetSize(points);
    app::TEditorFindForm dialog(nullptr, font);
    EXPECT_EQ(testsupport::Lines(testsupport::TextFitFaults(dialog.Handle())), "");
  }
}

}  // namespace
}  // namespace edittest
