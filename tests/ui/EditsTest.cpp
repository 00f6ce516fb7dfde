// The edits in a real form: change events typed and set from code, positions in UTF-16 units and
// in bytes, the length limit, which keys the form keeps, the colours per state, the multi-line
// edit's lines and the up-down control's clamping.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/WinText.h"

namespace {

using uitest::Focus;
using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::Settle;
using uitest::ShowActive;

constexpr ui::TColor kRed = qx::RGBToColor(255, 0, 0);
constexpr ui::TColor kBlue = qx::RGBToColor(0, 0, 255);

void Type(ui::TWinControl& control, const std::wstring& text) {
  // WM_CHAR is sent straight to the control's window, so it bypasses the input queue and does not
  // need focus. An lParam of 1 is a repeat count of one.
  for (wchar_t ch : text) SendMessageW(control.Handle(), WM_CHAR, ch, 1);
}

class EditForm : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeForm(form, {60, 60, 460, 360}, "エディット");
    edit.SetBounds(10, 10, 200, 24);
    edit.Create(form);
    memo.SetBounds(10, 40, 200, 80);
    memo.Create(form);
    // Both edits log their full text on each change, so the log shows both how many changes came
    // and what each one held.
    edit.OnChange = [&](ui::TCustomEdit& sender) { changes.push_back(sender.Text()); };
    memo.OnChange = [&](ui::TCustomEdit& sender) { changes.push_back(sender.Text()); };
  }

  ui::TForm form{"TQxEditTestForm"};
  ui::TEdit edit;
  ui::TMemo memo;
  std::vector<std::string> changes;
};

TEST_F(EditForm, TextSetFromCodeFiresOneChangeAsTypingDoes) {
  edit.SetText("あい");
  EXPECT_EQ(changes, std::vector<std::string>{"あい"});
  edit.SetText("あい");
  EXPECT_EQ(changes.size(), 2u) << "the same text set again is a change too";
  // SetSel(1, 0) puts the caret after "あ" without selecting anything, so the typed "x" goes
  // between the two characters.
  edit.SetSel(1, 0);
  Type(edit, L"x");
  EXPECT_EQ(changes.back(), "あxい");
  EXPECT_EQ(changes.size(), 3u);
  edit.SelectAll();
  edit.SetSelText("全部");
  EXPECT_EQ(changes.back(), "全部");
  EXPECT_EQ(changes.size(), 4u);

  // The multi-line edit gets no change notice of its own for text set from code.
  changes.clear();
  memo.SetLines({"一", "二"});
  // Setting the lines gives exactly one change, holding the lines joined with CRLF.
  EXPECT_EQ(changes, std::vector<std::string>{"一\r\n二"});
  memo.SetSel(0, 0);
  Type(memo, L"z");
  EXPECT_EQ(changes.back(), "z一\r\n二");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(EditForm, SelectionsInUnitsAndInBytes) {
  // "a" 1 byte, "あ" 2, "b" 1, "い" 2: units 0..3 start at bytes 0, 1, 3, 4.
  edit.SetText("aあbい");
  struct Case {
    int byteStart, byteLength;
    int unitStart, unitLength;
    int bytesBack, lengthBack;
  };
  // Example: a byte start of 2 falls inside あ, so it moves back to あ's start at unit 1, and the
  // selection then covers あ whole, which reads back as byte 1 with length 2. A start of 99 clamps
  // to the end, unit 4 or byte 6.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},  {1, 2, 1, 1, 1, 2}, {2, 1, 1, 1, 1, 2},   // inside あ: its start
      {3, 3, 2, 2, 3, 3},  {0, 6, 0, 4, 0, 6}, {4, 99, 3, 1, 4, 2},  // past the end: the end
      {99, 0, 4, 0, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byteStart);
    edit.SetSelBytes(c.byteStart, c.byteLength);
    EXPECT_EQ(edit.SelStart(), c.unitStart);
    EXPECT_EQ(edit.SelLength(), c.unitLength);
    EXPECT_EQ(edit.SelStartBytes(), c.bytesBack);
    EXPECT_EQ(edit.SelLengthBytes(), c.lengthBack);
  }
  edit.SetSel(1, 2);
  // SetSel takes UTF-16 units, so (1, 2) selects "あb".
  EXPECT_EQ(edit.SelText(), "あb");
}

TEST_F(EditForm, TheLengthLimitCountsCharacters) {
  // The limit counts characters, not bytes: 2 keeps "あい", which is 4 bytes. A limit of 0 removes
  // the limit.
  edit.SetMaxLength(2);
  Type(edit, L"あいう");
  EXPECT_EQ(edit.Text(), "あい");
  edit.SetMaxLength(0);
  Type(edit, L"う");
  EXPECT_EQ(edit.Text(), "あいう");
}

TEST_F(EditForm, TypingGoesOnPastTheBoxsWidthUpToTheLimit) {
  ShowActive(form);
  // Far more than the 200 pixels of the box show, typed as a user types.
  std::wstring typed;
  // 8 × 13 = 104 characters, far wider than the box.
  for (int i = 0; i < 8; ++i) typed += L"abcdefghijあいう";
  const struct {
    int limit;
    size_t kept;  // characters
  } cases[] = {{0, typed.size()}, {15, 15}, {40, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    edit.SetText("");
    edit.SetMaxLength(c.limit);
    Focus(edit);
    ASSERT_TRUE(testsupport::TypeText(typed, edit.Handle()));
    // Every key handled, those past the limit too (or they would type into the next case).
    ASSERT_TRUE(PumpUntil([&] { return ui::ToWide(edit.Text()).size() >= c.kept; }, 2000))
        << "the characters kept; the edit holds " << ui::ToWide(edit.Text()).size();
    // A zero high word means no key messages are left in the queue, so no key from this case can
    // reach the next one.
    ASSERT_TRUE(PumpUntil([] { return HIWORD(GetQueueStatus(QS_KEY)) == 0; }, 2000))
        << "every key taken";
    Settle();
    EXPECT_EQ(ui::ToWide(edit.Text()), typed.substr(0, c.kept));
  }
}

TEST_F(EditForm, TheMemosLinesAreSeparatedByCrLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A trailing CRLF adds no empty last line, an empty line in the middle is kept, and empty text
  // has no lines.
  const Case cases[] = {{"", {}},
                        {"a", {"a"}},
                        {"a\r\nb\r\n", {"a", "b"}},
                        {"a\r\n\r\nb", {"a", "", "b"}},
                        {"カテゴリ1\r\nカテゴリ2", {"カテゴリ1", "カテゴリ2"}}};
  for (const Case& c : cases) {
    memo.SetText(c.text);
    EXPECT_EQ(memo.Lines(), c.lines) << c.text;
  }
  memo.SetLines({"x", "", "y"});
  // The lines are joined with CRLF, with no CRLF after the last one.
  EXPECT_EQ(memo.Text(), "x\r\n\r\ny");
}

TEST_F(EditForm, EnterEscAndTabStayWithTheFormUnlessTheEditWantsThem) {
  uitest::TTestButton ok, cancel;
  ok.SetBounds(250, 10, 80, 24);
  cancel.SetBounds(250, 40, 80, 24);
  ok.Create(form);
  cancel.Create(form);
  form.SetDefaultButton(&ok);
  form.SetCancelButton(&cancel);
  std::vector<WORD> editKeys;
  // Only Enter and Esc are recorded, so the log shows whether those keys reached the edit at all.
  edit.OnKeyDown = [&](ui::TWinControl&, WORD& key, ui::TShiftState) {
    if (key == VK_RETURN || key == VK_ESCAPE) editKeys.push_back(key);
  };
  ShowActive(form);

  Focus(edit);
  testsupport::Key(VK_RETURN, testsupport::kNone, edit.Handle());
  EXPECT_TRUE(PumpUntil([&] { return ok.clicks == 1; }, 2000)) << "Enter presses the default";
  // Once the edit wants Enter and Esc, the edit keeps both keys: neither the default nor the
  // cancel button is pressed.
  edit.SetWantKeys(ui::wkReturn | ui::wkEscape);
  testsupport::Key(VK_RETURN, testsupport::kNone, edit.Handle());
  testsupport::Key(VK_ESCAPE, testsupport::kNone, edit.Handle());
  ASSERT_TRUE(PumpUntil([&] { return editKeys.size() == 2; }, 2000))
      << "Enter and Esc reaching the edit; it had " << editKeys.size();
  Settle();
  EXPECT_EQ(editKeys, (std::vector<WORD>{VK_RETURN, VK_ESCAPE}));
  EXPECT_EQ(ok.clicks, 1);
  EXPECT_EQ(cancel.clicks, 0);

  // The memo keeps Enter (a new line) but gives Esc and Tab to the form.
  Focus(memo);
  memo.SetText("");
  testsupport::Key(VK_RETURN, testsupport::kNone, memo.Handle());
  EXPECT_TRUE(PumpUntil([&] { return memo.Text() == "\r\n"; }, 2000));
  testsupport::Key(VK_ESCAPE, testsupport::kNone, memo.Handle());
  EXPECT_TRUE(PumpUntil([&] { return cancel.clicks == 1; }, 2000));
  testsupport::Key(VK_TAB, testsupport::kNone, memo.Handle());
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() != memo.Handle(); }, 2000));
  // Only Enter changed the memo's text. Esc pressed the cancel button and Tab moved the focus.
  EXPECT_EQ(memo.Text(), "\r\n");
  EXPECT_EQ(ok.clicks, 1);
}

TEST_F(EditForm, ColoursFollowTheFocus) {
  uitest::TTestEdit other;
  other.SetBounds(10, 150, 100, 24);
  other.Create(form);
  edit.SetStateColors(ui::TEditState::esNormal, kBlue, ui::clWindowText);
  edit.SetStateColors(ui::TEditState::esFocused, kRed, ui::clWindowText);
  ShowActive(form);
  // A pixel of the edit's own background, right of its (short) text.
  auto background = [&] {
    // A pixel 4 pixels in from the right edge, at mid-height, lies away from any text, so it shows
    // the state's background colour.
    const qx::TBitmap pixels = testsupport::CaptureClient(edit.Handle());
    return pixels.Pixel(pixels.Width() - 4, pixels.Height() / 2);
  };
  Focus(other);
  EXPECT_TRUE(PumpUntil([&] { return background() == kBlue; }, 2000));
  Focus(edit);
  EXPECT_TRUE(PumpUntil([&] { return background() == kRed; }, 2000));
  Focus(other);
  EXPECT_TRUE(PumpUntil([&] { return background() == kBlue; }, 2000));
}

TEST_F(EditForm, TheUpDownKeepsItsPositionInItsRange) {
  ui::TEdit buddy;
  ui::TUpDown upDown;
  buddy.SetBounds(10, 150, 60, 24);
  buddy.Create(form);
  upDown.SetRange(0, 100);
  upDown.Create(form);
  upDown.Associate(buddy);
  int buddyChanges = 0, steps = 0;
  buddy.OnChange = [&](ui::TCustomEdit&) { ++buddyChanges; };
  upDown.OnChange = [&](ui::TUpDown&) { ++steps; };

  struct Case {
    const char* name;
    std::function<void()> act;
    int position;
    std::string text;
  };
  // Positions set from code are clamped to the range and written to the buddy. Typed text outside
  // the range leaves the text as typed and clamps the position. Empty or non-numeric text keeps
  // the last position. A range change clamps the position and rewrites the text.
  const Case cases[] = {
      {"set within", [&] { upDown.SetPosition(42); }, 42, "42"},
      {"set above", [&] { upDown.SetPosition(150); }, 100, "100"},
      {"set below", [&] { upDown.SetPosition(-5); }, 0, "0"},
      {"typed within", [&] { buddy.SetText("57"); }, 57, "57"},
      {"typed above", [&] { buddy.SetText("500"); }, 100, "500"},
      {"typed nothing", [&] { buddy.SetText(""); }, 100, ""},
      {"typed no number", [&] { buddy.SetText("1a"); }, 100, "1a"},
      {"range raised past it", [&] { upDown.SetRange(20, 50); }, 50, "50"},
      {"range lowered", [&] { upDown.SetRange(60, 80); }, 60, "60"},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(upDown.Position(), c.position) << c.name;
    EXPECT_EQ(buddy.Text(), c.text) << c.name;
  }
  EXPECT_GT(buddyChanges, 0);

  // The arrows step from the buddy's number and stop at the end of the range.
  ShowActive(form);
  // 79 is one step below the top of the 60 to 80 range left by the last case.
  upDown.SetPosition(79);
  // An immediately invoked lambda lets r stay const.
  const RECT r = [&] {
    RECT rc;
    GetClientRect(upDown.Handle(), &rc);
    return rc;
  }();
  // Each click lands a quarter of the way down the control, in its upper half. Three clicks from
  // 79 stop at 80, the end of the range.
  for (int i = 0; i < 3; ++i)
    testsupport::Click(upDown.Handle(), {(r.right - r.left) / 2, (r.bottom - r.top) / 4});
  EXPECT_TRUE(PumpUntil([&] { return buddy.Text() == "80" && steps >= 1; }, 2000));
  Settle();
  EXPECT_EQ(upDown.Position(), 80);
}

}  // namespace
