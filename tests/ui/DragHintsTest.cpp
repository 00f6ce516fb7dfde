// Dragging between controls with the real mouse, and the hint window showing control and
// action hints.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Input.h"
#include "Pump.h"
#include "UiTestSupport.h"
#include "ui/Buttons.h"
#include "ui/DragDrop.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/Hints.h"
#include "ui/StdCtrls.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace {

using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::Settle;
using uitest::ShowActive;

class TMemoDragObject : public ui::TDragObject {
 public:
  using TDragObject::TDragObject;
  // A value the targets check through dynamic_cast, which shows they receive the object created in
  // OnStartDrag.
  int memo = 42;
};

// Presses the left button at from (client point of window), moves to to, presses Esc and then
// releases the button: the key comes while the drag runs.
void DragAndEsc(HWND window, POINT from, POINT to) {
  // SendInput goes to whatever is under the cursor, so the window must be in front before the
  // input is sent.
  ASSERT_TRUE(testsupport::BringToFront(window)) << "the drag's window in front";
  ClientToScreen(window, &from);
  ClientToScreen(window, &to);
  using testsupport::KeyInput;
  using testsupport::MouseAt;
  // The cursor moves to from before the press, so the button goes down at from.
  std::vector<INPUT> inputs{MouseAt(MOUSEEVENTF_MOVE, from), MouseAt(MOUSEEVENTF_LEFTDOWN, from)};
  // Eight steps along the line. For example, from (0,0) to (80,40), step 1 is (10,5), and step 8
  // lands exactly on to.
  for (int i = 1; i <= 8; ++i)
    inputs.push_back(MouseAt(MOUSEEVENTF_MOVE,
                             {from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}));
  // Esc goes down and up before the button is released, so it arrives while the drag is still
  // running.
  inputs.push_back(KeyInput(VK_ESCAPE, false));
  inputs.push_back(KeyInput(VK_ESCAPE, true));
  inputs.push_back(MouseAt(MOUSEEVENTF_LEFTUP, to));
  // All the events are queued in one call, so no other input can come between them.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

POINT Centre(const ui::TWinControl& c) {
  return {c.ClientWidth() / 2, c.ClientHeight() / 2};
}

// A point of to in the client coordinates of from.
POINT PointIn(const ui::TWinControl& from, const ui::TWinControl& to, POINT p) {
  // The panels sit 120 pixels apart at the same height, so (30,40) in the accepting panel maps to
  // (150,40) in the source panel.
  MapWindowPoints(to.Handle(), from.Handle(), &p, 1);
  return p;
}

class DragForm : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeForm(form, {40, 40, 560, 300}, "ドラッグ");
    int x = 10;
    // The four 100-pixel panels are placed left to right at x = 10, 130, 250 and 370.
    for (ui::TPanel* p : {&source, &accepting, &refusing, &plain}) {
      p->SetBounds(x, 20, 100, 100);
      p->Create(form);
      x += 120;
    }
    drag = std::make_unique<ui::TDragSource>(source);
    acceptTarget = std::make_unique<ui::TDragTarget>(accepting);
    refuseTarget = std::make_unique<ui::TDragTarget>(refusing);
    source.OnMouseDown = [this](ui::TWinControl&, ui::TMouseButton b, ui::TShiftState, int, int) {
      // The drag starts on the press, but the click test shows that a press without movement
      // yields only a click and no "start".
      if (b == ui::TMouseButton::mbLeft) drag->BeginDrag(false);
    };
    source.OnClick = [this](ui::TWinControl&) { log.push_back("click"); };
    drag->OnStartDrag = [this](ui::TWinControl&, std::unique_ptr<ui::TDragObject>& object) {
      auto o = std::make_unique<TMemoDragObject>(source);
      // AllowCopy makes a drop with Ctrl show the copy cursor.
      o->AllowCopy = true;
      object = std::move(o);
      log.push_back("start");
    };
    drag->OnEndDrag = [this](ui::TWinControl&, ui::TWinControl* target, int, int) {
      log.push_back(target == &accepting ? "end accepting" : target ? "end other" : "end none");
    };
    auto over = [this](const char* name, bool accept) {
      return [this, name, accept](ui::TWinControl&, ui::TDragObject& object, int, int,
                                  ui::TDragState state, bool& accepted) {
        // The names are indexed by the state's integer value.
        static const char* states[] = {"enter", "leave", "move"};
        const std::string entry = std::string(name) + " " + states[static_cast<int>(state)];
        // Repeats of the same entry are merged, so any number of moves over one target logs one
        // "move".
        if (log.empty() || log.back() != entry) log.push_back(entry);
        EXPECT_EQ(dynamic_cast<TMemoDragObject&>(object).memo, 42);
        // The refusing target sets accepted to false; the accepting target leaves it as it came
        // in.
        if (!accept) accepted = false;
        // onMove runs on every move over a target while it is set; the capture test uses it to
        // take the mouse away in the middle of the drag.
        if (state == ui::TDragState::dsDragMove && onMove) onMove();
      };
    };
    acceptTarget->OnDragOver = over("accepting", true);
    refuseTarget->OnDragOver = over("refusing", false);
    acceptTarget->OnDragDrop = [this](ui::TWinControl& sender, ui::TDragObject& object, int x,
                                      int y) {
      log.push_back("drop");
      dropAt = {x, y};
      // The cursor is asked for as if the drop were accepted, with Ctrl in whatever state it is at
      // the drop.
      dropCursor = object.DragCursor(true, 0, 0);
      EXPECT_EQ(object.Source(), &source);
      EXPECT_EQ(&sender, &accepting);
    };
    refuseTarget->OnDragDrop = [this](ui::TWinControl&, ui::TDragObject&, int, int) {
      log.push_back("drop on the refusing one");
    };
    ShowActive(form);
  }

  // Clears the log, sends the input, and pumps messages for up to 3 seconds until the last entry
  // starts with last (rfind at 0 is a prefix test). The returned log is taken after Settle.
  std::vector<std::string> Run(const std::function<void()>& input, const char* last) {
    log.clear();
    input();
    EXPECT_TRUE(PumpUntil([&] { return !log.empty() && log.back().rfind(last, 0) == 0; }, 3000))
        << "the drag's last event, " << last << "; the last was "
        << (log.empty() ? std::string("none") : log.back());
    Settle();
    return log;
  }

  ui::TForm form{"TQxDragTestForm"};
  ui::TPanel source, accepting, refusing, plain;
  std::unique_ptr<ui::TDragSource> drag;
  std::unique_ptr<ui::TDragTarget> acceptTarget, refuseTarget;
  std::vector<std::string> log;
  std::function<void()> onMove;
  POINT dropAt{};
  ui::TCursor dropCursor = ui::crDefault;
};

TEST_F(DragForm, ADropOnATargetThatAcceptsReachesItAndEndsAtIt) {
  const POINT to = PointIn(source, accepting, {30, 40});
  const auto seen = Run([&] { testsupport::Drag(source.Handle(), Centre(source), to); }, "end");
  // The target hears "leave" before "drop". dropAt is in the target's own client coordinates, the
  // same (30,40) that was mapped above.
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "accepting enter", "accepting move",
                                            "accepting leave", "drop", "end accepting"}));
  EXPECT_EQ(dropAt.x, 30);
  EXPECT_EQ(dropAt.y, 40);
  EXPECT_EQ(dropCursor, ui::crDrag) << "no Ctrl: a move";
  EXPECT_FALSE(ui::TDragSource::Dragging());

  Run([&] { testsupport::Drag(source.Handle(), Centre(source), to, testsupport::kCtrl); }, "end");
  EXPECT_EQ(dropCursor, ui::crCopyDrag) << "Ctrl with a copy allowed";
}

TEST_F(DragForm, RefusedOrMissedDropsEndWithoutATarget) {
  EXPECT_EQ(
      Run(
          [&] {
            testsupport::Drag(source.Handle(), Centre(source), PointIn(source, refusing, {50, 50}));
          },
          "end"),
      (std::vector<std::string>{"start", "refusing enter", "refusing move", "refusing leave",
                                "end none"}));
  EXPECT_EQ(
      Run(
          [&] {
            testsupport::Drag(source.Handle(), Centre(source), PointIn(source, plain, {50, 50}));
          },
          "end"),
      (std::vector<std::string>{"start", "end none"}));
}

TEST_F(DragForm, APressWithoutMovingIsAClick) {
  EXPECT_EQ(Run([&] { testsupport::Click(source.Handle(), Centre(source)); }, "click"),
            std::vector<std::string>{"click"});
  EXPECT_FALSE(ui::TDragSource::Dragging());
}

TEST_F(DragForm, EscAndALostCaptureCancel) {
  // Esc while over the accepting target: it hears the drag leave, and nothing drops. (Whether
  // moves come between is the system's affair: it may merge them.)
  std::vector<std::string> seen = Run(
      [&] {
        DragAndEsc(source.Handle(), Centre(source), PointIn(source, accepting, {50, 50}));
      },
      "end");
  // Moves are dropped from the log because the system may merge them, so how many appear before
  // the Esc is not fixed.
  seen.erase(std::remove(seen.begin(), seen.end(), "accepting move"), seen.end());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"start", "accepting enter", "accepting leave", "end none"}));
  // Another window taking the mouse ends the drag the same way.
  onMove = [this] {
    // onMove clears itself, so the capture is taken only once.
    onMove = nullptr;
    SetCapture(plain.Handle());
  };
  EXPECT_EQ(Run(
                [&] {
                  testsupport::Drag(source.Handle(), Centre(source),
                                    PointIn(source, accepting, {50, 50}));
                },
                "end"),
            (std::vector<std::string>{"start", "accepting enter", "accepting move",
                                      "accepting leave", "end none"}));
  // The capture that plain took is released here so it does not reach the next test.
  ReleaseCapture();
  EXPECT_FALSE(ui::TDragSource::Dragging());
}

TEST(DragObject, TheCursorFollowsAcceptanceCopyingAndCtrl) {
  ui::TForm form("TQxDragCursorForm");
  MakeForm(form, {40, 40, 200, 200});
  ui::TDragObject object(form);
  BYTE keys[256];
  // The keyboard state is saved, each case sets only the Ctrl bit (0x80 means down) on a copy, and
  // the saved state is put back afterwards.
  GetKeyboardState(keys);
  struct Case {
    bool accepted, allowCopy, ctrl;
    ui::TCursor cursor;
  };
  const Case cases[] = {
      {false, true, true, ui::crNoDrop},   {true, false, true, ui::crDrag},
      {true, true, false, ui::crDrag},     {true, true, true, ui::crCopyDrag},
      {false, false, false, ui::crNoDrop},
  };
  // Copy is shown only when the drop is accepted, a copy is allowed and Ctrl is down. Without
  // acceptance the cursor is always the no-drop one.
  for (const Case& c : cases) {
    BYTE state[256];
    std::copy(std::begin(keys), std::end(keys), state);
    state[VK_CONTROL] = c.ctrl ? 0x80 : 0;
    SetKeyboardState(state);
    object.AllowCopy = c.allowCopy;
    EXPECT_EQ(object.DragCursor(c.accepted, 0, 0), c.cursor) << c.accepted << c.allowCopy << c.ctrl;
  }
  SetKeyboardState(keys);
}

// The text of the tooltip that is showing now, once it shows.
std::string ShownHint(HWND tooltip) {
  // If the tooltip never shows, a visible marker string is returned, so the failed comparison
  // prints it.
  if (!PumpUntil([&] { return IsWindowVisible(tooltip) != FALSE; }, 4000)) return "(none shown)";
  wchar_t text[256] = {};
  SendMessageW(tooltip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return ui::FromWide(text);
}

// The controls of a form show their hints in the form's own hint window, whenever the hint
// was set, and a control whose ShowHint is off shows none.
TEST(Hints, ControlsAndActionsShowTheirHintsOnSeveralLines) {
  ui::TForm form("TQxHintTestForm");
  MakeForm(form, {40, 40, 400, 300});
  ui::TActionList actions;
  ui::TAction& save = actions.Add("actSave", "保存");
  // Only the part before the bar is expected in the tooltip.
  save.SetHint("保存します|詳しい説明");
  ui::TButton button;
  button.SetBounds(10, 10, 100, 30);
  button.SetAction(&save);
  button.Create(form);
  // The hint comes after the window.
  ui::TEdit edit;
  edit.SetBounds(10, 100, 200, 24);
  edit.Create(form);
  edit.SetHint("一行目\r\n二行目");
  ui::TEdit quiet;
  quiet.SetBounds(10, 160, 200, 24);
  quiet.SetHint("見せないヒント");
  quiet.SetShowHint(false);
  // ShowHint is turned off before the window exists.
  quiet.Create(form);
  EXPECT_TRUE(button.ShowHint());
  ShowActive(form);
  ui::THintWindow* hints = form.HintWindow();
  ASSERT_NE(hints, nullptr);
  // Moves the mouse to an empty spot of the form and waits for the hint to hide, so the next move
  // shows a fresh hint.
  auto away = [&] {
    testsupport::MoveMouse(form.Handle(), {300, 250});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(hints->Handle()); }, 2000))
        << "the hint hidden once the mouse went away";
  };

  testsupport::MoveMouse(button.Handle(), {50, 15});
  EXPECT_EQ(ShownHint(hints->Handle()), "保存します") << "the part before the bar";
  RECT oneLine{};
  GetWindowRect(hints->Handle(), &oneLine);

  away();
  testsupport::MoveMouse(edit.Handle(), {20, 12});
  EXPECT_EQ(ShownHint(hints->Handle()), "一行目\r\n二行目");
  RECT twoLines{};
  GetWindowRect(hints->Handle(), &twoLines);
  // A second line should make the window more than half again as tall as the one-line hint.
  EXPECT_GT(twoLines.bottom - twoLines.top, (oneLine.bottom - oneLine.top) * 3 / 2)
      << "a line break makes a second line";

  // The action's hint as it is when the hint shows again; a character whose second byte is
  // the bar's does not end it.
  save.SetHint("名前を付けてエクスポート|詳しい説明");
  away();
  testsupport::MoveMouse(button.Handle(), {50, 15});
  EXPECT_EQ(ShownHint(hints->Handle()), "名前を付けてエクスポート");

  // A hint shows the tooltip's first delay after the move that reached its control: a timer
  // started once the move is handled, for as long, fires after the tooltip's would have.
  away();
  testsupport::MoveMouse(quiet.Handle(), {20, 12});
  Settle();
  // The tooltip's own initial delay, in milliseconds. Pumping past it shows that no hint appeared
  // for the quiet edit within that time.
  const auto initial =
      static_cast<DWORD>(SendMessageW(hints->Handle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  ASSERT_TRUE(testsupport::PumpPastTimer(initial));
  Settle();
  EXPECT_FALSE(IsWindowVisible(hints->Handle())) << "ShowHint off";
  // Turned on, it shows.
  quiet.SetShowHint(true);
  away();
  testsupport::MoveMouse(quiet.Handle(), {20, 12});
  EXPECT_EQ(ShownHint(hints->Handle()), "見せないヒント");
  // The mouse is left on an empty part of the form so no hint stays up after the test.
  testsupport::MoveMouse(form.Handle(), {300, 250});
  Settle();
}

}  // namespace
