// The editor control in a real window, driven as another program drives it: messages to the
// window found by its class name, keys and mouse through SendInput, text read back with
// WM_GETTEXT, pixels read from the screen.
#include "EditorTestSupport.h"

#include <imm.h>

#include <cstring>

using namespace edtest;
using qx::editor::TEditor;
using qx::editor::TEditorBorderStyle;
using qx::editor::TScrollStyle;
using qx::editor::TSelectionState;

namespace {

// Drives the editor control from outside, as another program would: it finds the window by class
// name, sends it edit and window messages, types through SendInput and the input method, and reads
// text, selection and caret back. EditorForm supplies the window and the model behind it. Text()
// and the caret read the model directly. UndoCount and Sel are shortcuts into the model's undo
// store and into EM_GETSEL with pointer arguments. Caret columns and edit-message offsets count
// code-page bytes: "aあ表ｱb" ends at column 7, because あ and 表 take two bytes each. Buffers handed
// over by text messages count wide characters.
int UndoCount(qx::editor::TEditorModel& m) {
  return m.Store().UndoObj().UndoCount();
}

// Both offsets start at -1, so an EM_GETSEL that wrote neither pointer shows up as (-1, -1).
std::pair<int32_t, int32_t> Sel(HWND ed) {
  int32_t s = -1, e = -1;
  SendMessageW(ed, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  return {s, e};
}

TEST(EditorWindow, IsFoundByItsClassNameAndCarriesUnicodeText) {
  EditorForm<> f;
  HWND found = FindWindowExW(f.form.Handle(), nullptr, L"TEditor", nullptr);
  ASSERT_EQ(found, f.Ed());
  EXPECT_TRUE(IsWindowUnicode(found));
  f.SetText("一行目\r\n二行目 ｶﾅ\r\nabc");
  EXPECT_EQ(f.Text(), "一行目\r\n二行目 ｶﾅ\r\nabc");
  EXPECT_EQ(SendMessageW(found, EM_GETLINECOUNT, 0, 0), 3);
  // The length counts UTF-16 units, not bytes: 3 + 2 + 6 (二行目 ｶﾅ) + 2 + 3 = 16, where the
  // code-page byte count would be 22.
  EXPECT_EQ(SendMessageW(found, WM_GETTEXTLENGTH, 0, 0), 16);
  // What the editor answers the dialog manager: every key it uses.
  const LRESULT code = SendMessageW(found, WM_GETDLGCODE, 0, 0);
  EXPECT_EQ(code, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTALLKEYS);
  // Turning tabs off drops only DLGC_WANTTAB, so the dialog manager takes Tab for focus moves
  // again.
  f.Model().SetWantTabs(false);
  EXPECT_EQ(SendMessageW(found, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
}

TEST(EditorWindow, EachTypedCharacterGoesInWholeAsOneUndoStep) {
  EditorForm<> f;
  // "é" has no CP932 form: nothing goes in for it.
  for (wchar_t c : std::wstring(L"aあ表ｱ\u00E9b")) SendMessageW(f.Ed(), WM_CHAR, c, 1);
  // Each typed character that went in is its own undo step (5 in all), so each EM_UNDO below peels
  // back exactly one character.
  EXPECT_EQ(f.Text(), "aあ表ｱb");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 7));
  EXPECT_EQ(UndoCount(f.Model()), 5);
  for (const char* expected : {"aあ表ｱ", "aあ表", "aあ", "a", ""}) {
    SendMessageW(f.Ed(), EM_UNDO, 0, 0);
    EXPECT_EQ(f.Text(), expected);
  }
}

TEST(EditorWindow, KeysTypedOnTheKeyboardGoInAndEditingKeysEdit) {
  EditorForm<> f;
  ASSERT_TRUE(testsupport::TypeText(L"xあ表ｶ", f.Ed()));
  // SendInput only queues the keys, so the text is read after pumping until the characters have
  // arrived, not right after TypeText returns.
  ASSERT_TRUE(PumpUntil([&] { return f.Text().size() >= 6; }))
      << "the typed text; it is " << f.Text();
  EXPECT_EQ(f.Text(), "xあ表ｶ");
  EXPECT_EQ(UndoCount(f.Model()), 4);
  // Enter keeps the indent; Backspace takes a whole character; Delete joins rows.
  f.SetText("  ab");
  testsupport::Key(VK_END);
  testsupport::Key(VK_RETURN);
  testsupport::TypeText(L"表");
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "  ab\r\n  表"; }))
      << "the indented line; the text is " << f.Text();
  // 表 is two bytes in its column, and one Backspace must remove both; "  ab\r\n  " shows no half
  // character is left behind.
  testsupport::Key(VK_BACK);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "  ab\r\n  "; }))
      << "the backspace; the text is " << f.Text();
  testsupport::Key(VK_UP);
  testsupport::Key(VK_END);
  // Up then End puts the caret at the end of "  ab", so Delete removes the line break and row 1's
  // indent joins row 0: "  ab" + "  ".
  testsupport::Key(VK_DELETE);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "  ab  "; }))
      << "the line joined; the text is " << f.Text();
}

TEST(EditorWindow, AnInputMethodResultGoesInOnce) {
  EditorForm<> f;
  f.SetText("ab");
  // Offset 1 is between 'a' and 'b', which is where the composition result must land.
  SendMessageW(f.Ed(), EM_SETSEL, 1, 1);
  HIMC imc = ImmGetContext(f.Ed());
  ASSERT_NE(imc, nullptr);
  const std::wstring composed = L"日本語ｶﾅ";
  ASSERT_TRUE(ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(composed.c_str()),
                                       static_cast<DWORD>(composed.size() * sizeof(wchar_t)),
                                       nullptr, 0));
  ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ImmReleaseContext(f.Ed(), imc);
  Pump();
  EXPECT_EQ(f.Text(), "a日本語ｶﾅb");
  EXPECT_EQ(UndoCount(f.Model()), 1);
  // The whole result is one undo step, and the caret follows it: 1 for 'a' + 6 for 日本語 + 2 for ｶﾅ
  // = column 9.
  EXPECT_EQ(f.Caret(), std::make_pair(0, 9));
  // A read-only editor takes no result, and none comes back as typed characters either.
  SendMessageW(f.Ed(), EM_SETREADONLY, TRUE, 0);
  imc = ImmGetContext(f.Ed());
  ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(composed.c_str()),
                           static_cast<DWORD>(composed.size() * sizeof(wchar_t)), nullptr, 0);
  ImmNotifyIME(imc, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ImmReleaseContext(f.Ed(), imc);
  Pump();
  EXPECT_EQ(f.Text(), "a日本語ｶﾅb");
}

TEST(EditorWindow, TheCandidateListHidesTheCaretOnlyWhileItIsOpen) {
  EditorForm<> f;
  f.SetText("abc");
  ASSERT_TRUE(f.Model().CaretShown());
  // Opened twice (the input method reopens it while paging), closed once.
  SendMessageW(f.Ed(), WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
  SendMessageW(f.Ed(), WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
  // Two opens and one close still leave the caret shown below, so the open state is a flag, not a
  // count of opens.
  EXPECT_FALSE(f.Model().CaretShown());
  SendMessageW(f.Ed(), WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
  EXPECT_TRUE(f.Model().CaretShown());
  // The focus leaves while the list is open: the caret is back when the focus returns.
  SendMessageW(f.Ed(), WM_IME_NOTIFY, IMN_OPENCANDIDATE, 1);
  SetFocus(f.form.Handle());
  Pump();
  f.Focus();
  EXPECT_TRUE(f.Model().CaretShown());
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &gti));
  // The shown caret is the system caret of this window, not only the model's flag, since the
  // thread's caret owner is the editor.
  EXPECT_EQ(gti.hwndCaret, f.Ed());
}

TEST(EditorWindow, NavigationKeysMoveTheCaretAndShiftSelects) {
  EditorForm<> f;
  f.SetText("abc\r\ndefg\r\nhi");
  testsupport::Key(VK_HOME, testsupport::kCtrl);
  testsupport::Key(VK_RIGHT);
  Pump();
  EXPECT_EQ(f.Caret(), std::make_pair(0, 1));
  testsupport::Key(VK_RIGHT, testsupport::kShift);
  testsupport::Key(VK_DOWN, testsupport::kShift);
  Pump();
  EXPECT_EQ(f.Caret(), std::make_pair(1, 2));
  // The anchor stays at offset 1; the caret moved to row 1, column 2, which is 5 ("abc\r\n") + 2 =
  // 7.
  EXPECT_EQ(Sel(f.Ed()), std::make_pair(1, 7));
  // A move without Shift lets the selection go.
  testsupport::Key(VK_END);
  Pump();
  EXPECT_EQ(Sel(f.Ed()), std::make_pair(9, 9));
  testsupport::Key(VK_END, testsupport::kCtrl | testsupport::kShift);
  Pump();
  EXPECT_EQ(f.Caret(), std::make_pair(2, 2));
  // Row 2 starts at 5 + 6 = 11, and "hi" ends it at 13; the anchor stays at the end of row 1, 9.
  EXPECT_EQ(Sel(f.Ed()), std::make_pair(9, 13));
}

TEST(EditorWindow, EditMessagesAnswerInBytesAndCarryUnicodeText) {
  EditorForm<> f;
  HWND ed = f.Ed();
  f.SetText("abc\r\n日本語\r\nxy");
  // Row 1 starts after "abc\r\n", byte 5; row 3 does not exist (rows 0 to 2), so its index is -1.
  EXPECT_EQ(SendMessageW(ed, EM_LINEINDEX, 1, 0), 5);
  EXPECT_EQ(SendMessageW(ed, EM_LINEINDEX, 3, 0), -1);
  EXPECT_EQ(SendMessageW(ed, EM_LINEFROMCHAR, 8, 0), 1);
  // Byte 6 lies inside 日本語 on row 1, whose six bytes give the length.
  EXPECT_EQ(SendMessageW(ed, EM_LINELENGTH, 6, 0), 6);
  // EM_GETLINE: the buffer's first word is its size in characters; no NUL is written.
  wchar_t line[8];
  std::fill(std::begin(line), std::end(line), L'#');
  line[0] = 2;
  EXPECT_EQ(SendMessageW(ed, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 2);
  // Only the two characters the size word allows are copied; the third slot keeps '#', showing no
  // NUL was written.
  EXPECT_EQ(std::wstring(line, 3), L"日本#");
  line[0] = 8;
  // With room for 8, the row's 3 wide characters come back: the count is in characters, although
  // offsets are in bytes.
  EXPECT_EQ(SendMessageW(ed, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 3);
  // Buffers and rows from outside are checked.
  EXPECT_EQ(SendMessageW(ed, EM_GETLINE, 1, 0), 0);
  line[0] = 8;
  EXPECT_EQ(SendMessageW(ed, EM_GETLINE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(line)),
            0);
  EXPECT_EQ(SendMessageW(ed, EM_GETLINE, 3, reinterpret_cast<LPARAM>(line)), 0);
  wchar_t sentinel = L'#';
  // A zero-size buffer gets nothing written at all, not even a NUL.
  EXPECT_EQ(SendMessageW(ed, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&sentinel)), 0);
  EXPECT_EQ(sentinel, L'#');
  wchar_t small[4];
  // Four characters of room take three characters and the NUL.
  EXPECT_EQ(SendMessageW(ed, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(small)), 3);
  EXPECT_EQ(std::wstring(small), L"abc");

  // A negative end is the text's end; (0, -1) is all; a negative start removes the selection.
  SendMessageW(ed, EM_SETSEL, 5, -1);
  // The text is 3 + 2 + 6 + 2 + 2 = 15 bytes, so the negative end becomes 15.
  EXPECT_EQ(Sel(ed), std::make_pair(5, 15));
  SendMessageW(ed, EM_SETSEL, 0, -1);
  EXPECT_EQ(Sel(ed), std::make_pair(0, 15));
  SendMessageW(ed, EM_SETSEL, static_cast<WPARAM>(-1), 3);
  EXPECT_FALSE(f.Model().Selected());
  // The unselected bytes of the selection's rows.
  SendMessageW(ed, EM_SETSEL, 1, 9);
  // The selection 1..9 runs from row 0 column 1 to after 日本 on row 1; the unselected bytes are 'a'
  // before it (1) and 語 after it (2).
  EXPECT_EQ(SendMessageW(ed, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 1 + 2);
  // With both pointers null, the answer packs start and end into one LONG, which holds only while
  // both fit in 16 bits.
  EXPECT_EQ(SendMessageW(ed, EM_GETSEL, 0, 0), MAKELONG(1, 9));

  // EM_REPLACESEL with Unicode text, and NULL as an empty text.
  SendMessageW(ed, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"ｶﾅ"));
  // The selection "bc\r\n日本" is replaced, so the rows join around the new text.
  EXPECT_EQ(f.Text(), "aｶﾅ語\r\nxy");
  SendMessageW(ed, EM_SETSEL, 0, 1);
  SendMessageW(ed, EM_REPLACESEL, TRUE, 0);
  EXPECT_EQ(f.Text(), "ｶﾅ語\r\nxy");
  SendMessageW(ed, WM_SETTEXT, 0, 0);
  EXPECT_EQ(f.Text(), "");
}

TEST(EditorWindow, OffsetsPastSixteenBitsComeExactThroughThePointers) {
  EditorForm<> f;
  std::string text;
  // 7000 rows of 10 bytes make 70000 bytes, so the offsets below pass 65535.
  for (int i = 0; i < 7000; ++i) text += "xxxxxxxx\r\n";
  f.SetText(text);
  SendMessageW(f.Ed(), EM_SETSEL, 66000, 66013);
  int32_t s = 0, e = 0;
  EXPECT_EQ(
      SendMessageW(f.Ed(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e)),
      -1);
  EXPECT_EQ(s, 66000);
  EXPECT_EQ(e, 66013);
  // The caret sits at the selection's end: 66013 / 10 = row 6601, and 66013 % 10 = column 3.
  EXPECT_EQ(f.Caret(), std::make_pair(6601, 3));
}

TEST(EditorWindow, PointsAndOffsetsAndTheCaretRectangle) {
  EditorForm<> f;
  HWND ed = f.Ed();
  f.SetText("abc\r\ndefg");
  // Offset 7 is row 1, column 2 ("abc\r\n" is 5 bytes, then "de").
  SendMessageW(ed, EM_SETSEL, 7, 7);
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  EXPECT_EQ(caret.x, f.Cell(1, 2).x);
  EXPECT_EQ(caret.y, f.Cell(1, 2).y);
  GUITHREADINFO gti{};
  gti.cbSize = sizeof gti;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &gti));
  EXPECT_EQ(gti.hwndCaret, ed);
  // The system caret is 2 pixels wide and one font height tall.
  EXPECT_EQ(gti.rcCaret.right - gti.rcCaret.left, 2);
  EXPECT_EQ(gti.rcCaret.bottom - gti.rcCaret.top, f.Model().FontHeight());
  const LRESULT pos = SendMessageW(ed, EM_POSFROMCHAR, 7, 0);
  // EM_POSFROMCHAR packs the client x into the low word and y into the high word.
  EXPECT_EQ(LOWORD(pos), f.Cell(1, 2).x);
  EXPECT_EQ(HIWORD(pos), f.Cell(1, 2).y);
  const POINT mid = f.CellCentre(1, 3);
  EXPECT_EQ(
      SendMessageW(ed, EM_CHARFROMPOS, 0, MAKELPARAM(mid.x - f.Model().ColWidth() / 2 + 1, mid.y)),
      MAKELONG(8, 1));
  EXPECT_EQ(SendMessageW(ed, EM_CHARFROMPOS, 0, MAKELPARAM(30000, 5)), -1);
  // A point on the border, inside the window but outside its client area, has no character.
  RECT client{};
  GetClientRect(ed, &client);
  // The last client pixel on row 0 lies past "abc", so it snaps to the row's end, 3.
  EXPECT_EQ(SendMessageW(ed, EM_CHARFROMPOS, 0, MAKELPARAM(client.right - 1, 5)), MAKELONG(3, 0));
  EXPECT_EQ(SendMessageW(ed, EM_CHARFROMPOS, 0, MAKELPARAM(client.right, 5)), -1);
  EXPECT_EQ(SendMessageW(ed, EM_CHARFROMPOS, 0, MAKELPARAM(5, client.bottom)), -1);
}

TEST(EditorWindow, ReadOnlyTakesNoTextButStillCopiesAndMovesTheCaret) {
  EditorForm<> f;
  HWND ed = f.Ed();
  f.SetText("abc");
  SendMessageW(ed, WM_CHAR, 'x', 1);
  SendMessageW(ed, EM_SETREADONLY, TRUE, 0);
  // An undo step exists from the 'x', but read-only refuses it, and EM_UNDO reports failure with
  // 0.
  EXPECT_EQ(SendMessageW(ed, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(ed, EM_UNDO, 0, 0), 0);
  SendMessageW(ed, WM_CHAR, 'y', 1);
  EXPECT_EQ(SendMessageW(ed, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new")), FALSE);
  EXPECT_EQ(f.Text(), "xabc");
  testsupport::Key(VK_END);
  Pump();
  // Navigation still works under read-only: End reaches the end of "xabc", column 4.
  EXPECT_EQ(f.Caret(), std::make_pair(0, 4));
}

// Stays held while the left button is down on the editor; cleared by whatever takes the button
// from it, also when the press was on the selection (to drag it, or with the manual drag mode
// to start a drag of the window's own).
TEST(EditorWindow, AButtonReleasedElsewhereDoesNotKeepTheKeysAway) {
  using qx::editor::TDragMode;
  auto cancelMode = [](EditorForm<>& f) { SendMessageW(f.Ed(), WM_CANCELMODE, 0, 0); };
  auto captureTaken = [](EditorForm<>& f) { SetCapture(f.form.Handle()); };
  struct Case {
    const char* name;
    bool onSelection;
    TDragMode mode;
    std::function<void(EditorForm<>&)> takeAway;
  } cases[] = {
      {"capture taken", false, TDragMode::dmAutomatic, captureTaken},
      {"cancel mode", false, TDragMode::dmAutomatic, cancelMode},
      {"focus lost", false, TDragMode::dmAutomatic,
       [](EditorForm<>& f) { SetFocus(f.form.Handle()); }},
      {"a drag, cancel mode", true, TDragMode::dmAutomatic, cancelMode},
      {"a manual press on the selection, capture taken", true, TDragMode::dmManual, captureTaken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorForm<> f;
    // The drag mode is set before the press, because it decides whether a press on the selection
    // starts the editor's own drag.
    f.Model().Caret().SelDragMode = c.mode;
    f.SetText("abc");
    if (c.onSelection) SendMessageW(f.Ed(), EM_SETSEL, 0, 2);
    MouseDown(f.Ed(), f.CellCentre(0, 1));
    // Only the automatic mode begins a drag on the move; the manual case stops after the press.
    if (c.onSelection && c.mode == TDragMode::dmAutomatic) {
      MouseMove(f.Ed(), f.CellCentre(0, 2));
      ASSERT_EQ(f.Model().DragState(), qx::editor::TDragState::Dragging);
    }
    // Each case needs the editor to hold the capture before it takes the button away, or the test
    // would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == f.Ed(); }, 1000));
    SendMessageW(f.Ed(), WM_CHAR, 'x', 1);
    // Typing is ignored while the button is held.
    EXPECT_EQ(f.Text(), "abc");  // dropped while the button is held
    c.takeAway(f);
    Pump();
    // After the button is taken away, the held flag must clear, or keys would stay locked out.
    EXPECT_FALSE(f.Model().ButtonHeld());
    f.Focus();
    SendMessageW(f.Ed(), EM_SETSEL, 1, 1);
    SendMessageW(f.Ed(), WM_CHAR, 'y', 1);
    EXPECT_EQ(f.Text(), "aybc");
    // Releasing the physical button and the capture keeps one case from leaking into the next.
    MouseUp();
    ReleaseCapture();
  }
}

TEST(EditorWindow, ANewBorderMakesTheWindowAgainAndKeepsEverything) {
  EditorForm<> f;
  f.SetText("abc\r\ndef\r\n");
  SendMessageW(f.Ed(), EM_SETSEL, 6, 6);
  SendMessageW(f.Ed(), WM_CHAR, 'x', 1);
  // Mark bit 3 on row 1, so 1 << 3 must come back after the window is made again.
  f.Model().PutRowMark(1, 3);
  SendMessageW(f.Ed(), EM_SETMODIFY, TRUE, 0);
  HWND before = f.Ed();
  ASSERT_TRUE(GetWindowLongW(before, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // A change of border style needs a new window, so the handle changes and the old one is
  // destroyed.
  f.editor.SetBorderStyle(TEditorBorderStyle::bsNone);
  HWND after = f.Ed();
  ASSERT_NE(after, before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_FALSE(GetWindowLongW(after, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(FindWindowExW(f.form.Handle(), nullptr, L"TEditor", nullptr), after);
  // Offset 6 is row 1, column 1, so 'x' went in after 'd'; the caret after it is (1, 2).
  EXPECT_EQ(f.Text(), "abc\r\ndxef\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(1, 2));
  EXPECT_EQ(f.Model().Store().GetRowMarks(1), 1 << 3);
  EXPECT_EQ(SendMessageW(after, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_EQ(GetFocus(), after);
  // The undo history lives on in the new window: one undo removes the 'x'.
  EXPECT_EQ(SendMessageW(after, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(f.Text(), "abc\r\ndef\r\n");
}

TEST(EditorWindow, ScrollBarsCoverTheRowsAndTheColumns) {
  EditorForm<> f;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "row\r\n";
  f.SetText(text);
  f.editor.SetScrollBars(TScrollStyle::ssBoth);
  auto& m = f.Model();
  const int rows = m.VisibleRows(), cols = m.VisibleCols();
  ASSERT_GT(rows, 2);
  // The columns leave room for the vertical bar's width.
  RECT wr;
  GetWindowRect(f.Ed(), &wr);
  // The columns are the window width less the left margin, half a column and the vertical bar,
  // divided by the column width.
  EXPECT_EQ(cols, (wr.right - wr.left - m.LeftMargin() - m.ColWidth() / 2 -
                   GetSystemMetrics(SM_CXVSCROLL)) /
                      m.ColWidth());
  SCROLLINFO v{};
  v.cbSize = sizeof v;
  v.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(f.Ed(), SB_VERT, &v));
  EXPECT_EQ(v.nMin, 0);
  // The range reaches 50 + rows - 1, so the thumb can still move down to the 50th row with a full
  // page below.
  EXPECT_EQ(v.nMax, 50 + rows - 1);
  EXPECT_EQ(static_cast<int>(v.nPage), rows);
  SCROLLINFO h{};
  h.cbSize = sizeof h;
  h.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(f.Ed(), SB_HORZ, &h));
  // The horizontal range is a fixed 1000 columns past half a page: with 80 columns, nMax is 1040
  // and SB_RIGHT gives TopCol 960.
  EXPECT_EQ(h.nMax, cols / 2 + 1000);
  EXPECT_EQ(static_cast<int>(h.nPage), cols);
  SendMessageW(f.Ed(), WM_VSCROLL, SB_PAGEDOWN, 0);
  // One page down scrolls by exactly the visible row count, and the bar's position follows.
  EXPECT_EQ(SendMessageW(f.Ed(), EM_GETFIRSTVISIBLELINE, 0, 0), rows);
  ASSERT_TRUE(GetScrollInfo(f.Ed(), SB_VERT, &v));
  EXPECT_EQ(v.nPos, rows);
  SendMessageW(f.Ed(), WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(m.TopCol(), 1000 - cols / 2);
}

TEST(EditorWindow, AWindowOfOneRowStillPages) {
  EditorForm<> f(300, 30);
  f.SetText("a\r\nb\r\nc\r\nd\r\ne\r\n");
  // A 30-pixel-high window shows at most two rows; paging must still move by at least one row each
  // time.
  ASSERT_LE(f.Model().VisibleRows(), 2);
  testsupport::Key(VK_NEXT);
  testsupport::Key(VK_NEXT);
  Pump();
  EXPECT_GE(f.Caret().first, 2);
}

TEST(EditorWindow, TwoEditorsShowOneText) {
  EditorForm<> f;
  auto second = std::make_unique<TEditor>();
  second->SetBounds(10, 200, 200, 80);
  second->Create(f.form);
  int changes1 = 0, changes2 = 0;
  f.Model().OnChange = [&](qx::editor::TEditorModel&) { ++changes1; };
  second->Model().OnChange = [&](qx::editor::TEditorModel&) { ++changes2; };
  // Sharing with itself changes nothing.
  f.SetText("shared");
  // Sharing an editor's strings with itself must not drop or reset the text.
  f.editor.ShareStrings(f.editor);
  EXPECT_EQ(f.Text(), "shared");
  second->ShareStrings(f.editor);
  EXPECT_EQ(Text(second->Handle()), "shared");
  SendMessageW(f.Ed(), EM_SETSEL, 6, 6);
  SendMessageW(f.Ed(), WM_CHAR, L'!', 1);
  EXPECT_EQ(Text(second->Handle()), "shared!");
  // An edit in one editor fires each sharer's OnChange exactly once.
  EXPECT_EQ(changes1, 1);
  EXPECT_EQ(changes2, 1);
  EXPECT_EQ(SendMessageW(second->Handle(), EM_GETMODIFY, 0, 0), TRUE);
  // Undo from the other editor; the text outlives the editor that made it.
  EXPECT_EQ(SendMessageW(second->Handle(), EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(f.Text(), "shared");
  auto first = std::make_unique<TEditor>();
  first->Create(f.form);
  first->ShareStrings(*second);
  // The shared text stays alive for the editors still holding it after the second editor is
  // destroyed.
  second.reset();
  EXPECT_EQ(Text(first->Handle()), "shared");
}

}  // namespace
