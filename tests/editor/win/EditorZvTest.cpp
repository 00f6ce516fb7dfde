// The memo editor in a real window: keyword, hit-bar and mark pixels, link events under the
// mouse, TAB indenting, the double click, its pop-up menu and its ruler.
#include "EditorTestSupport.h"
#include "ExceptionLog.h"
#include "editor/ZvFountain.h"
#include "editor/win/EditorPopupMenu.h"
#include "editor/win/EditorZv.h"

using namespace edtest;
using namespace qx::editor;

namespace {

// These colours are set on the editor and then counted as exact pixel matches in captures of its
// client area.
constexpr COLORREF kYellow = RGB(255, 255, 0), kCyan = RGB(0, 255, 255),
                   kMagenta = RGB(255, 0, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
                   kGreen = RGB(0, 160, 0), kWhite = RGB(255, 255, 255);

TColor C(COLORREF c) {
  return static_cast<TColor>(c);
}

// The memo editor with a colouring scheme that finds URLs, mail addresses and local files. The
// form owns the scheme and hands the editor a raw pointer to it.
struct ZvForm : EditorForm<TEditorZv> {
  std::unique_ptr<TZvFountain> scheme = TFountain::Create<TZvFountain>();
  ZvForm() {
    scheme->SetUrl(true);
    scheme->SetMail(true);
    scheme->SetLocalFile(true);
    Zv().SetFountain(scheme.get());
  }
  // The destructor body runs before scheme and the base's editor are destroyed, so the editor is
  // detached while both still exist.
  ~ZvForm() { Zv().SetFountain(nullptr); }
  TZvEditorModel& Zv() { return editor.Model(); }
  // Counts pixels of colour c in one cell's box, one column wide and one row high, at the cell's
  // scrolled position.
  int InCell(const qx::TBitmap& b, int row, int col, COLORREF c) {
    const POINT p = Cell(row, col);
    return CountColor(b, p.x, p.y, p.x + Model().ColWidth(), p.y + Model().RowHeight(), c);
  }
  // Keywords refer to colour classes by the index they were added at, so the first class is 0.
  void AddClass(COLORREF fg, COLORREF bg, bool transparent = false) {
    auto c = std::make_unique<qx::TZvKeywordColor>();
    c->FwColor = C(fg);
    c->BgColor = C(bg);
    c->Transparent = transparent;
    Zv().KeywordColors().Add(std::move(c));
  }
  void AddKeyword(const char* word, int colorClass, bool line = false) {
    auto k = std::make_unique<qx::TZvKeyword>();
    k->Word = word;
    k->Color = colorClass;
    k->Line = line;
    Zv().Keywords().Add(std::move(k));
  }
};

// Row 0 puts foo at columns 2 to 4 and 8 to 10, and qux at 12 to 14. Yellow must fill the foo
// cells and stay out of the blanks, a and qux.
TEST(MemoEditor, KeywordsInTheirClassesTheFirstWinning) {
  testsupport::ExceptionLog log;
  ZvForm f;
  // The editor is found as the form's child by its window class name, the way another program
  // would find it.
  EXPECT_EQ(FindWindowExW(f.form.Handle(), nullptr, L"TEditorZv", nullptr), f.Ed());
  f.AddClass(RGB(0, 0, 128), kYellow);
  f.AddClass(RGB(0, 0, 0), kCyan);
  f.AddClass(RGB(0, 0, 0), kMagenta);
  f.AddKeyword("foo", 0);
  f.AddKeyword("bar", 1, true);  // the whole row
  f.AddKeyword("foo", 2);        // drawn first, under the first keyword
  f.AddKeyword("qux", 7);        // a class the editor does not have: left out
  f.Zv().SetStrongKeywords(true);
  f.SetText("a foo b foo qux\r\nx bar\r\nplain");
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  // A cell's area, one column by one font height. More than a third of it painted counts as
  // emphasised.
  const int cell = f.Model().ColWidth() * f.Model().FontHeight();
  for (int col : {2, 3, 4, 8, 10}) EXPECT_GT(f.InCell(shot, 0, col, kYellow), cell / 3) << col;
  for (int col : {0, 1, 5, 12}) EXPECT_EQ(f.InCell(shot, 0, col, kYellow), 0) << col;
  // The second foo's class never shows anywhere, because the first matching keyword decides the
  // colour.
  EXPECT_EQ(CountColor(shot, 0, 0, shot.Width(), shot.Height(), kMagenta), 0);
  // The whole-row keyword fills its row to the right edge.
  EXPECT_GT(f.InCell(shot, 1, 0, kCyan), cell / 3);
  // Column 30 lies past the end of the text in row 1. Cyan there shows the row is filled to the
  // right edge and not only under the text.
  EXPECT_GT(f.InCell(shot, 1, 30, kCyan), cell / 2);
  EXPECT_EQ(f.InCell(shot, 2, 30, kCyan), 0);
  EXPECT_TRUE(log.Empty());
  // Off: nothing is emphasised.
  f.Zv().SetStrongKeywords(false);
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_EQ(CountColor(shot, 0, 0, shot.Width(), shot.Height(), kYellow), 0);
}

// The search for FIND must mark both Find at columns 0 to 3 and find at 7 to 10, whatever their
// case.
TEST(MemoEditor, BarsUnderTheLastSearchedTextAndMarksOnBlanks) {
  ZvForm f;
  f.Zv().View().Colors().Hit().SetBkColor(C(kRed));
  f.SetText("Find x find\r\nno");
  f.Zv().Search("FIND", sfForward);
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  const POINT p = f.Cell(0, 0);
  // The bar's lower edge lies the font height plus the underline margin below the row's top.
  const int bottom = p.y + f.Model().FontHeight() + f.Model().Margin().Underline;
  const int cw = f.Model().ColWidth();
  // Both occurrences, two pixels high at the row's bottom.
  EXPECT_GT(CountColor(shot, f.Cell(0, 0).x, bottom - 2, f.Cell(0, 4).x, bottom, kRed), 4 * cw);
  EXPECT_GT(CountColor(shot, f.Cell(0, 7).x, bottom - 2, f.Cell(0, 11).x, bottom, kRed), 4 * cw);
  // Column 5 holds x, which is no hit, so it has no bar. The next check keeps the bar within its
  // two pixel rows.
  EXPECT_EQ(CountColor(shot, f.Cell(0, 5).x, bottom - 2, f.Cell(0, 6).x, bottom, kRed), 0);
  EXPECT_EQ(CountColor(shot, f.Cell(0, 7).x, p.y, f.Cell(0, 11).x, bottom - 2, kRed), 0);

  // Marks: a frame in a space, an arrow in a TAB, a double frame in a full-width space; the
  // trail byte of "ａ" and the "@" after it are no full-width space.
  TEditorZvMarks marks;
  marks.SpaceMark.SetColor(C(kRed));
  marks.SpaceMark.SetVisible(true);
  marks.TabMark.SetColor(C(kGreen));
  marks.TabMark.SetVisible(true);
  marks.WideSpaceMark.SetColor(C(kBlue));
  marks.WideSpaceMark.SetVisible(true);
  f.Zv().SetZvMarks(marks);
  // An empty search removes the bars, so red can only come from the space mark.
  f.Zv().Search("", sfForward);
  f.SetText("a b\tc　dａ@");
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_GT(f.InCell(shot, 0, 1, kRed), 4);
  EXPECT_EQ(f.InCell(shot, 0, 0, kRed), 0);
  EXPECT_GT(f.InCell(shot, 0, 3, kGreen), 4);
  // After the TAB, the full-width space takes columns 9 and 10, so the blue frame is counted
  // across both.
  EXPECT_GT(f.InCell(shot, 0, 9, kBlue) + f.InCell(shot, 0, 10, kBlue), 4);
  for (int col = 11; col < 16; ++col) EXPECT_EQ(f.InCell(shot, 0, col, kBlue), 0) << col;
}

// The first link takes columns 4 to 20 and the second 26 to 42, and end takes 44 to 46.
TEST(MemoEditor, LinkEventsFollowTheMouse) {
  ZvForm f;
  f.SetText("see http://a.example/ and http://b.example/ end");
  std::vector<std::string> events;
  f.Zv().OnUrlEnter = [&](TZvEditorModel&, const std::string& url) {
    events.push_back("enter " + url);
  };
  f.Zv().OnUrlExit = [&](TZvEditorModel&) { events.push_back("exit"); };
  // What the click opens may show a box or pump messages: by then the editor has let go of the
  // mouse.
  f.Zv().OnUrlClick = [&](TZvEditorModel&, const std::string& url, bool textSelected) {
    events.push_back("click " + url + (textSelected ? " selected" : "") +
                     (GetCapture() == f.Ed() ? " captured" : "") +
                     (f.Zv().ButtonHeld() ? " held" : ""));
  };
  MouseMove(f.Ed(), f.CellCentre(0, 6));
  MouseMove(f.Ed(), f.CellCentre(0, 8));   // the same link
  MouseMove(f.Ed(), f.CellCentre(0, 30));  // straight to the other
  MouseMove(f.Ed(), f.CellCentre(0, 46));  // a word
  testsupport::Click(f.Ed(), f.CellCentre(0, 10));
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 5; }))
      << "five link events; there are " << events.size();
  // Moving from one link straight to another gives a second enter without an exit. The click
  // records neither captured nor held, so the editor let go of the mouse before calling
  // OnUrlClick.
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter http://a.example/", "enter http://b.example/", "exit",
                                      "enter http://a.example/", "click http://a.example/"}));
  // A click on a link inside the selection: its release lets the selection go, but the click was
  // made while text was selected.
  events.clear();
  // Select everything, then click the second link inside that selection.
  f.Model().SelectAll();
  testsupport::Click(f.Ed(), f.CellCentre(0, 32));
  ASSERT_TRUE(PumpUntil([&] { return !events.empty() && events.back().starts_with("click"); }))
      << "the click on the selected link";
  EXPECT_EQ(events.back(), "click http://b.example/ selected");
  EXPECT_FALSE(f.Model().Selected()) << "the release let the selection go";
}

// Ctrl+Home, two Shift+Down and Shift+End select all three lines, from the start of l1 to the end
// of l3.
TEST(MemoEditor, TabIndentsTheSelectedLinesAndADoubleClickSelectsAWord) {
  ZvForm f;
  f.SetText("l1\r\nl2\r\nl3");
  testsupport::Key(VK_HOME, testsupport::kCtrl);
  testsupport::Key(VK_DOWN, testsupport::kShift);
  testsupport::Key(VK_DOWN, testsupport::kShift);
  testsupport::Key(VK_END, testsupport::kShift);
  testsupport::Key(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() != "l1\r\nl2\r\nl3"; }))
      << "the TAB's indent; the text is " << f.Text();
  EXPECT_EQ(f.Text(), "\tl1\r\n\tl2\r\n\tl3");
  // The indent keeps the selection, so Shift+TAB acts on the same three lines.
  EXPECT_TRUE(f.Model().Selected());
  testsupport::Key(VK_TAB, testsupport::kShift);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() == "l1\r\nl2\r\nl3"; }))
      << "the Shift+TAB's unindent; the text is " << f.Text();
  // Without a selection TAB is typed.
  testsupport::Key(VK_END, testsupport::kCtrl);
  // Ctrl+End moved the caret to the end and dropped the selection, so this TAB is typed as a
  // character.
  testsupport::Key(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return f.Text() != "l1\r\nl2\r\nl3"; }))
      << "the TAB typed; the text is " << f.Text();
  EXPECT_EQ(f.Text(), "l1\r\nl2\r\nl3\t");

  f.SetText("hello world again");
  // Column 8 is inside world, which takes columns 6 to 10.
  testsupport::DoubleClick(f.Ed(), f.CellCentre(0, 8));
  ASSERT_TRUE(PumpUntil([&] { return f.Model().Selected(); }))
      << "the word selected by the double click";
  EXPECT_EQ(f.Model().GetSelText(), "world");
}

// Items are read by position. Items 3 and 7 must carry no shortcut text, while items 9 and 14 show
// Ctrl+B and Ctrl+K.
TEST(MemoEditor, ItsMenuLeavesTheShortcutsToTheProgram) {
  ZvForm f;
  auto* menu = f.editor.EditorPopupMenu();
  ASSERT_NE(menu, nullptr);
  menu->UpdateItems();
  menu->Items().Refresh();
  auto text = [&](HMENU m, UINT i) {
    wchar_t buffer[128] = {};
    // The buffer takes at most 127 characters plus the terminating zero.
    GetMenuStringW(m, i, buffer, 127, MF_BYPOSITION);
    return std::wstring(buffer);
  };
  EXPECT_EQ(text(menu->Handle(), 3), L"元に戻す(&U)");
  EXPECT_EQ(text(menu->Handle(), 7), L"コピー(&C)");
  EXPECT_EQ(text(menu->Handle(), 9), L"Box貼り付け(&B)\tCtrl+B");
  EXPECT_EQ(text(menu->Handle(), 14), L"Box選択モード(&K)\tCtrl+K");
  EXPECT_EQ(text(GetSubMenu(menu->Handle(), 0), 3), L"3");
  f.SetText("abc");
  // EM_SETSEL 3, 3 puts the caret after abc with nothing selected, and WM_CHAR types x there.
  SendMessageW(f.Ed(), EM_SETSEL, 3, 3);
  SendMessageW(f.Ed(), WM_CHAR, 'x', 1);
  testsupport::Key('Z', testsupport::kCtrl);
  Pump();
  EXPECT_EQ(f.Text(), "abcx");  // Ctrl+Z is the program's key here
  // Ctrl+K, which the menu shows, still acts in the editor and switches to box selection.
  testsupport::Key('K', testsupport::kCtrl);
  ASSERT_TRUE(PumpUntil([&] { return f.Model().SelectionMode() == TSelectionMode::Box; }))
      << "the box selection mode";
}

// With a wrap width of 20, the ruler is cyan up to column 20 but stops before column 24.
TEST(MemoEditor, TheRulerEndsALittleAfterTheWrapWidth) {
  ZvForm f;
  auto& m = f.Model();
  m.Ruler().SetBkColor(C(kCyan));
  m.Ruler().SetVisible(true);
  m.WrapOption().SetWrapByte(20);
  m.SetWordWrap(true);
  f.SetText("abc");
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  const int left = m.LeftMargin(), cw = m.ColWidth();
  // Over columns 0 to 20, above the ruler's last two pixel rows, at least ten columns' width of
  // pixels must be cyan.
  EXPECT_GT(CountColor(shot, left, 0, left + 20 * cw, m.RulerHeight() - 2, kCyan), 10 * cw);
  EXPECT_EQ(CountColor(shot, left + 24 * cw, 0, left + 40 * cw, m.RulerHeight(), kCyan), 0);
  // Columns 24 to 40 span 16 columns, and nearly all their ruler pixels above the last row are
  // white.
  EXPECT_GT(CountColor(shot, left + 24 * cw, 0, left + 40 * cw, m.RulerHeight(), kWhite),
            15 * cw * (m.RulerHeight() - 1));
  // Without word wrap the ruler runs past column 24 again.
  m.SetWordWrap(false);
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_GT(CountColor(shot, left + 24 * cw, 0, left + 40 * cw, m.RulerHeight() - 2, kCyan),
            10 * cw);
}

}  // namespace
