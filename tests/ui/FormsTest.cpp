// Forms in real windows: where keys go, notifications reaching the control that sent them, the
// modal loop, docking into a panel and floating again, close actions, layout on resize, the
// caption's buttons as they are drawn, and the form's events and messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "UiTestSupport.h"
#include "rtl/ShortCut.h"
#include "rtl/SysUtils.h"
#include "ui/Cursors.h"
#include "ui/Form.h"
#include "ui/StdCtrls.h"
#include "ui/core/Actions.h"

namespace {

using qx::scCtrl;
using qx::ShortCut;
using ui::TAction;
using ui::TRect;
using uitest::App;
using uitest::Focus;
using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::Settle;
using uitest::ShowActive;

// MapWindowPoints with a count of 2 converts both corners of the RECT in place from screen
// coordinates to the parent's client coordinates. A null parent leaves them in screen coordinates,
// which the floating check relies on.
TRect WindowRectIn(HWND hwnd, HWND parent) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// Each case presses one key, with modifiers, in the first edit. It then checks which handlers ran,
// in order, and where the focus ended. The order under test is the action lists' shortcuts, then
// dialog keys such as Tab and Esc, then the form's key preview, then the focused control.
TEST(KeyRouting, ShortCutsThenDialogKeysThenThePreviewThenTheControl) {
  ui::TForm form("TQxKeyRoutingForm");
  ui::TActionList actions;
  form.AddActionList(actions);
  std::vector<std::string> seen;
  TAction& act = actions.Add("actDeleteLine");
  act.SetShortCut(ShortCut('K', scCtrl));
  act.OnExecute = [&](TAction&) { seen.push_back("action"); };
  MakeForm(form, {100, 100, 420, 300});
  uitest::TTestEdit first, second;
  uitest::TTestButton cancel;
  first.SetBounds(10, 10, 150, 24);
  second.SetBounds(10, 40, 150, 24);
  cancel.SetBounds(10, 80, 80, 24);
  cancel.SetCaption("キャンセル");
  first.Create(form);
  second.Create(form);
  cancel.Create(form);
  form.SetCancelButton(&cancel);
  cancel.OnClick = [&](ui::TWinControl&) { seen.push_back("cancel"); };
  // The key of the case at hand (the modifier keys before it go the same way).
  WORD caseKey = 0;
  form.SetKeyPreview(true);
  form.OnKeyDown = [&](ui::TWinControl&, WORD& key, ui::TShiftState) {
    // Filtering on caseKey keeps the modifier key-downs out of seen, so each case records only its
    // own key.
    if (key != caseKey) return;
    seen.push_back("preview");
    // Zeroing the key in the preview consumes F2, so that case expects "preview" alone and no
    // "control".
    if (key == VK_F2) key = 0;
  };
  first.OnKeyDown = [&](ui::TWinControl&, WORD& key, ui::TShiftState) {
    if (key == caseKey) seen.push_back("control");
  };
  ShowActive(form);

  struct Case {
    const char* name;
    WORD key;
    unsigned modifiers;
    std::vector<std::string> expected;
    HWND focusAfter;
  };
  const Case cases[] = {
      {"an action's shortcut runs the action only",
       'K',
       testsupport::kCtrl,
       {"action"},
       first.Handle()},
      {"a key without an action: the preview, then the control",
       'J',
       {VK_CONTROL},
       {"preview", "control"},
       first.Handle()},
      {"the preview may take the key", VK_F2, testsupport::kNone, {"preview"}, first.Handle()},
      {"Tab moves the focus before the preview sees it",
       VK_TAB,
       testsupport::kNone,
       {},
       second.Handle()},
      {"Esc presses the cancel button", VK_ESCAPE, testsupport::kNone, {"cancel"}, first.Handle()},
      {"Enter without a default button goes on",
       VK_RETURN,
       {},
       {"preview", "control"},
       first.Handle()},
  };
  // The focus and the record are reset for each case, so every case starts in the first edit with
  // nothing seen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(first);
    seen.clear();
    caseKey = c.key;
    ASSERT_TRUE(testsupport::Key(c.key, c.modifiers, first.Handle()));
    // The wait needs both the expected number of entries and the expected focus; for Tab, which
    // expects no entries, only the focus counts. Settle then lets later messages arrive, so an
    // extra entry would still fail the comparison.
    ASSERT_TRUE(PumpUntil(
        [&] { return seen.size() >= c.expected.size() && GetFocus() == c.focusAfter; }, 2000))
        << "the keys handled and the focus where it goes";
    Settle();
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(GetFocus(), c.focusAfter);
  }
}

TEST(KeyRouting, DockedFormsComeFirstAndTheMainFormsShortCutsStopAtAModalForm) {
  ui::TForm main("TQxRoutingMain"), docked("TQxRoutingDocked"), dialog("TQxRoutingDialog");
  ui::TActionList mainActions, dockedActions;
  main.AddActionList(mainActions);
  docked.AddActionList(dockedActions);
  std::vector<std::string> ran;
  for (auto* list : {&mainActions, &dockedActions}) {
    TAction& a = list->Add(list == &mainActions ? "main" : "docked");
    a.SetShortCut(ShortCut('L', scCtrl));
    // Both lists bind Ctrl+L to an action that records its own name, so ran shows which list
    // handled the key.
    a.OnExecute = [&](TAction& s) { ran.push_back(s.Name()); };
  }
  MakeForm(main, {50, 50, 450, 350});
  main.SetMainForm(true);
  ui::TPanel host;
  host.SetAlign(ui::TAlign::alClient);
  host.Create(main);
  MakeForm(docked, {0, 0, 200, 100});
  uitest::TTestEdit inDocked, inDialog;
  inDocked.SetBounds(5, 5, 100, 24);
  inDocked.Create(docked);
  docked.Dock(host);
  ShowActive(main);
  Focus(inDocked);

  testsupport::Key('L', testsupport::kCtrl, inDocked.Handle());
  ASSERT_TRUE(PumpUntil([&] { return !ran.empty(); }, 2000)) << "the shortcut's action run";
  EXPECT_EQ(ran, std::vector<std::string>{"docked"}) << "the docked form's list comes first";

  // From another form: the main form's shortcut still runs, unless a modal form is up.
  MakeForm(dialog, {200, 200, 400, 300});
  inDialog.SetBounds(5, 5, 100, 24);
  inDialog.Create(dialog);
  std::vector<std::string> reached;
  inDialog.OnKeyDown = [&](ui::TWinControl&, WORD& key, ui::TShiftState) {
    if (key == 'L') reached.push_back("dialog edit");
  };
  ran.clear();
  // The posted lambda runs inside ShowModal's loop. It focuses the dialog's edit, presses Ctrl+L
  // and then ends the loop with mrOk, so ShowModal returns only after the key has been routed. The
  // wait accepts either outcome, and the expectations after ShowModal decide which one happened.
  App().Post([&] {
    Focus(inDialog);
    testsupport::Key('L', testsupport::kCtrl, inDialog.Handle());
    EXPECT_TRUE(PumpUntil([&] { return !reached.empty() || !ran.empty(); }, 2000))
        << "the shortcut reaching the dialog or an action";
    dialog.SetModalResult(ui::TModalResult::mrOk);
  });
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::mrOk);
  EXPECT_TRUE(ran.empty()) << "the main form's action ran past the modal form";
  EXPECT_EQ(reached, std::vector<std::string>{"dialog edit"});

  // Shown without being modal, the dialog no longer blocks the main form. Having no action list of
  // its own, it lets Ctrl+L reach the main form's action, recorded as "main".
  dialog.Show();
  ShowActive(dialog);
  Focus(inDialog);
  testsupport::Key('L', testsupport::kCtrl, inDialog.Handle());
  ASSERT_TRUE(PumpUntil([&] { return !ran.empty(); }, 2000)) << "the shortcut's action run";
  EXPECT_EQ(ran, std::vector<std::string>{"main"});
  main.SetMainForm(false);
}

// An owner-drawn combo box: its WM_MEASUREITEM comes inside its own CreateWindowEx.
class TOwnerDrawCombo : public ui::TWinControl {
 public:
  // measured counts the WM_MEASUREITEM messages. handleKnownWhenMeasured starts true, so reading
  // false afterwards proves the message arrived before the wrapper had its handle.
  int measured = 0;
  bool handleKnownWhenMeasured = true;

 protected:
  // Using the system COMBOBOX class with a fixed-height owner-drawn drop-down list makes the combo
  // ask its parent for the item height with WM_MEASUREITEM while it is being created.
  void CreateParams(ui::TCreateParams& p) override {
    TWinControl::CreateParams(p);
    p.ClassName = L"COMBOBOX";
    p.SystemClass = true;
    p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
  }
  // The message reaches the combo by reflection from its parent panel. The height of 21 written
  // here is what CB_GETITEMHEIGHT returns later. Returning true with TRUE as the result marks the
  // message handled.
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (msg == WM_MEASUREITEM) {
      ++measured;
      handleKnownWhenMeasured = HandleAllocated();
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 21;
      result = TRUE;
      return true;
    }
    return TWinControl::Reflected(msg, wParam, lParam, result);
  }
};

// Records, in arrival order, the notifications reflected to this edit, and still passes each one
// on to the base class.
class TRecordingEdit : public uitest::TTestEdit {
 public:
  std::vector<std::string> got;

 protected:
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) got.push_back("EN_CHANGE");
    if (msg == WM_NOTIFY)
      got.push_back("WM_NOTIFY " + std::to_string(reinterpret_cast<NMHDR*>(lParam)->code));
    if (msg == WM_HSCROLL) got.push_back("WM_HSCROLL");
    return TTestEdit::Reflected(msg, wParam, lParam, result);
  }
};

// Messages are sent to the panel, the edit's parent, and must arrive at the edit's Reflected. The
// combo checks that reflection already works during the combo's own creation.
TEST(Reflection, NotificationsReachTheControlThatSentThem) {
  ui::TForm form("TQxReflectionForm");
  MakeForm(form, {100, 100, 400, 300});
  ui::TPanel panel;
  panel.SetBounds(0, 0, 300, 150);
  panel.Create(form);
  TRecordingEdit edit;
  edit.SetBounds(10, 10, 100, 24);
  edit.Create(panel);
  TOwnerDrawCombo combo;
  combo.SetControlId(1500);
  combo.SetBounds(10, 50, 100, 200);
  combo.Create(panel);

  // Setting the text makes the edit send EN_CHANGE to its parent in a WM_COMMAND, which is the
  // first entry expected.
  SetWindowTextW(edit.Handle(), L"変更");
  // hwndFrom names the edit, and that is what routes this WM_NOTIFY to it.
  const NMHDR nm{edit.Handle(), static_cast<UINT_PTR>(edit.ControlId()), 42};
  SendMessageW(panel.Handle(), WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
  // With the edit's handle in lParam the scroll message belongs to the edit. The following send,
  // with lParam 0, stays with the panel, so exactly one WM_HSCROLL entry is expected.
  SendMessageW(panel.Handle(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(edit.Handle()));
  SendMessageW(panel.Handle(), WM_HSCROLL, SB_LINERIGHT, 0);  // the panel's own bar: not reflected
  EXPECT_EQ(edit.got, (std::vector<std::string>{"EN_CHANGE", "WM_NOTIFY 42", "WM_HSCROLL"}));

  EXPECT_GE(combo.measured, 1);
  EXPECT_FALSE(combo.handleKnownWhenMeasured) << "measured before its handle was known";
  EXPECT_EQ(SendMessageW(combo.Handle(), CB_GETITEMHEIGHT, 0, 0), 21);

  // Colours of a system control answer its WM_CTLCOLOR*.
  edit.SetColor(qx::RGBToColor(255, 255, 0));
  // The panel answers WM_CTLCOLOREDIT for the edit with a solid brush of the edit's colour, and it
  // sets that colour as the DC's background. The handle comparison requires ui::SolidBrush to
  // return the same brush for the same colour.
  HDC dc = GetDC(edit.Handle());
  const LRESULT brush = SendMessageW(panel.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(edit.Handle()));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ui::SolidBrush(qx::RGBToColor(255, 255, 0)));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 0));
  ReleaseDC(edit.Handle(), dc);
}

TEST(Modal, TheLoopReturnsItsResultAndEnablesTheOwnerBeforeHiding) {
  ui::TForm owner("TQxModalOwner"), dialog("TQxModalDialog");
  MakeForm(owner, {50, 50, 400, 300});
  ShowActive(owner);
  dialog.SetOwnerForm(&owner);
  dialog.SetBorderStyle(ui::TBorderStyle::bsDialog);
  MakeForm(dialog, {120, 120, 320, 220}, "ダイアログ");
  bool ownerEnabledDuring = true, ownerEnabledAtHide = false;
  int depthDuring = 0;
  // Records whether the owner is already enabled at the moment the dialog hides.
  dialog.OnHide = [&](ui::TForm&) {
    ownerEnabledAtHide = IsWindowEnabled(owner.Handle()) != FALSE;
  };

  // Runs inside the modal loop: the owner must be disabled and the depth 1 there. Setting the
  // modal result is what ends the loop.
  App().Post([&] {
    ownerEnabledDuring = IsWindowEnabled(owner.Handle()) != FALSE;
    depthDuring = App().ModalDepth();
    dialog.SetModalResult(ui::TModalResult::mrOk);
  });
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::mrOk);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_EQ(depthDuring, 1);
  EXPECT_TRUE(ownerEnabledAtHide) << "the owner must be enabled before the dialog hides";
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
  EXPECT_EQ(App().ModalDepth(), 0);

  // Closing the dialog cancels it; a close query may refuse once.
  App().Post([&] { PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0); });
  // A WM_CLOSE posted into the loop ends it with mrCancel.
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::mrCancel);
  int queries = 0;
  // The first query refuses the posted mrOk and posts mrYes in its place. The second query
  // accepts, so ShowModal returns mrYes after two queries. This shows that setting a modal result
  // goes through OnCloseQuery.
  dialog.OnCloseQuery = [&](ui::TForm&, bool& canClose) {
    if (++queries == 1) {
      canClose = false;
      App().Post([&] { dialog.SetModalResult(ui::TModalResult::mrYes); });
    }
  };
  App().Post([&] { dialog.SetModalResult(ui::TModalResult::mrOk); });
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::mrYes);
  EXPECT_EQ(queries, 2);
  // The comma operator shows the dialog first and then calls ShowModal on the shown form, which
  // must throw qx::Exception. The dialog is hidden again afterwards.
  EXPECT_THROW((dialog.Show(), dialog.ShowModal()), qx::Exception) << "a shown form is not modal";
  dialog.Hide();
}

TEST(Docking, AFormDocksIntoAPanelAndFloatsAgainWithItsFocusAndActions) {
  ui::TForm main("TQxDockMain"), editForm("TQxDockEditForm");
  MakeForm(main, {40, 40, 640, 480});
  ui::TPanel host;
  host.SetBounds(0, 200, 500, 200);
  host.SetBevelOuter(ui::TBevelCut::bvLowered);
  host.SetBevelWidth(2);
  host.Create(main);
  ShowActive(main);

  ui::TActionList editActions;
  editForm.AddActionList(editActions);
  int ran = 0;
  TAction& act = editActions.Add("actEdDeleteLine");
  act.SetShortCut(ShortCut('L', scCtrl));
  act.OnExecute = [&](TAction&) { ++ran; };
  MakeForm(editForm, {0, 0, 200, 100}, "編集");
  uitest::TTestEdit editor;
  editor.SetBounds(5, 5, 150, 24);
  editor.Create(editForm);
  // Before docking, the form floats as a top-level window owned by main at the given screen
  // rectangle.
  editForm.Float(&main, {300, 300, 550, 450});
  ShowActive(editForm);
  Focus(editor);

  // Docking makes the form a WS_CHILD of the host that fills the host's AlignRect, the area inside
  // its bevel. The focus and the form's actions carry over.
  editForm.Dock(host);
  EXPECT_TRUE(editForm.Docked());
  EXPECT_EQ(GetParent(editForm.Handle()), host.Handle());
  EXPECT_TRUE(GetWindowLongW(editForm.Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(WindowRectIn(editForm.Handle(), host.Handle()), host.AlignRect());
  EXPECT_EQ(GetFocus(), editor.Handle()) << "the focus stays in the docked form";
  testsupport::Key('L', testsupport::kCtrl, editor.Handle());
  EXPECT_TRUE(PumpUntil([&] { return ran == 1; }, 2000)) << "the docked form's actions still run";
  // Resizing the host must lay out the docked form again to the host's new AlignRect.
  host.SetBounds(0, 150, 600, 250);
  EXPECT_EQ(WindowRectIn(editForm.Handle(), host.Handle()), host.AlignRect())
      << "it follows its host";
  // Closing a docked form, by WM_CLOSE or by Close, only hides it and keeps its window.
  SendMessageW(editForm.Handle(), WM_CLOSE, 0, 0);
  editForm.Close();
  EXPECT_TRUE(editForm.HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(editForm.Handle())) << "a docked form hides instead of closing";

  editForm.Show();
  Focus(editor);
  const TRect floating{320, 310, 560, 460};
  // Floating again makes the form top-level (its parent is the desktop) and owned by main, at
  // exactly the given screen rectangle, and it removes the form from the host's controls.
  editForm.Float(&main, floating);
  EXPECT_FALSE(editForm.Docked());
  EXPECT_EQ(GetAncestor(editForm.Handle(), GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetWindow(editForm.Handle(), GW_OWNER), main.Handle());
  EXPECT_EQ(WindowRectIn(editForm.Handle(), nullptr), floating);
  EXPECT_TRUE(PumpUntil([&] { return GetFocus() == editor.Handle(); }, 2000))
      << "the focus stays in the floating form";
  EXPECT_TRUE(host.Controls().empty());
  testsupport::Key('L', testsupport::kCtrl, editor.Handle());
  EXPECT_TRUE(PumpUntil([&] { return ran == 2; }, 2000));
  // Even caFree chosen in OnClose only hides a form that docks; its window stays.
  editForm.OnClose = [](ui::TForm&, ui::TCloseAction& a) { a = ui::TCloseAction::caFree; };
  editForm.Close();
  Settle();
  EXPECT_TRUE(editForm.HandleAllocated()) << "a form that docks is never freed by closing";
  EXPECT_FALSE(IsWindowVisible(editForm.Handle()));
}

// A form brought to the foreground while hidden (as a notification icon's menu does with its
// owner) can focus none of its controls, and the system leaves the focus on the form's own
// window. Once it shows it gives the focus back to its active control and reports its
// activation then, as a form activated after it shows does.
TEST(Activation, AFormActivatedWhileHiddenFocusesItsActiveControlOnceItShows) {
  // The second edit is made the form's active control before the form is hidden.
  ui::TForm form("TQxHiddenActiveForm");
  MakeForm(form, {60, 60, 360, 260});
  uitest::TTestEdit first, second;
  first.SetBounds(5, 5, 150, 24);
  first.Create(form);
  second.SetBounds(5, 40, 150, 24);
  second.Create(form);
  ShowActive(form);
  Focus(second);
  form.Hide();
  std::vector<std::string> activations;
  form.OnActivate = [&](ui::TForm&) {
    activations.push_back(std::string(IsWindowVisible(form.Handle()) ? "shown" : "hidden") +
                          (GetFocus() == second.Handle() ? ", in its control" : ""));
  };
  // Brought to the foreground while hidden, the form is activated with the focus on its own
  // window, and OnActivate records "hidden". Show then moves the focus to the second edit and
  // reports the activation a second time.
  SetForegroundWindow(form.Handle());
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == form.Handle(); }, 2000));
  EXPECT_EQ(GetFocus(), form.Handle());
  form.Show();
  EXPECT_EQ(GetFocus(), second.Handle());
  EXPECT_EQ(activations, (std::vector<std::string>{"hidden", "shown, in its control"}));
  // Shown as usual it is activated as it shows, and reports that once.
  form.Hide();
  // Showing first and then bringing the form forward must give exactly one activation record, with
  // the focus already in the control.
  activations.clear();
  form.Show();
  form.BringToForeground();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == form.Handle(); }, 2000));
  EXPECT_EQ(GetFocus(), second.Handle());
  EXPECT_EQ(activations, (std::vector<std::string>{"shown, in its control"}));
  form.Hide();
}

// Each case sets the close query's answer and the action OnClose picks, posts WM_CLOSE, and then
// checks whether the form still exists, is visible or is minimised. OnClose runs only when the
// query allows it, and the action it receives starts as caHide.
TEST(Closing, TheCloseActionDecidesWhatHappens) {
  struct Case {
    const char* name;
    bool canClose;
    ui::TCloseAction action;
    bool exists, visible, iconic;
  };
  const Case cases[] = {
      {"refused by the close query", false, ui::TCloseAction::caHide, true, true, false},
      {"caNone keeps it", true, ui::TCloseAction::caNone, true, true, false},
      {"caHide hides it", true, ui::TCloseAction::caHide, true, false, false},
      {"caMinimize minimises it", true, ui::TCloseAction::caMinimize, true, true, true},
      {"caFree destroys it", true, ui::TCloseAction::caFree, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for every case, since caFree destroys it.
    ui::TForm form("TQxClosingForm");
    bool closeEvent = false, destroyed = false;
    form.OnCloseQuery = [&](ui::TForm&, bool& canClose) { canClose = c.canClose; };
    form.OnClose = [&](ui::TForm&, ui::TCloseAction& a) {
      closeEvent = true;
      EXPECT_EQ(a, ui::TCloseAction::caHide) << "the default action";
      a = c.action;
    };
    form.OnDestroy = [&](ui::TForm&) { destroyed = true; };
    MakeForm(form, {100, 100, 300, 200});
    form.Show();
    PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
    // Settle processes the posted WM_CLOSE before anything is checked.
    Settle();
    EXPECT_EQ(closeEvent, c.canClose);
    EXPECT_EQ(form.HandleAllocated(), c.exists);
    EXPECT_EQ(destroyed, !c.exists);
    if (c.exists) {
      EXPECT_EQ(IsWindowVisible(form.Handle()) != FALSE, c.visible);
      EXPECT_EQ(IsIconic(form.Handle()) != FALSE, c.iconic);
    }
  }
}

TEST(Layout, ChildrenFollowTheirParentsSize) {
  ui::TForm form("TQxLayoutForm");
  MakeForm(form, {60, 60, 460, 360});
  ui::TPanel panel, top, left, rest, corner;
  panel.SetAlign(ui::TAlign::alClient);
  panel.SetBevelWidth(3);
  panel.Create(form);
  top.SetHeight(30);
  top.SetAlign(ui::TAlign::alTop);
  left.SetWidth(50);
  left.SetAlign(ui::TAlign::alLeft);
  rest.SetAlign(ui::TAlign::alClient);
  corner.SetAnchors(ui::akRight | ui::akBottom);
  // Left is created before top, yet check expects top to span the whole width with left below it.
  // The layout therefore follows the alignments, not the creation order.
  for (ui::TPanel* p : {&left, &top, &rest}) p->Create(panel);
  const TRect area = panel.AlignRect();
  // The corner panel sits 10 px inside the right and bottom edges of the align area (30 x 20
  // starting at Right - 40 and Bottom - 30). Being anchored right and bottom, it must keep those
  // distances whenever the panel resizes.
  corner.SetBounds(area.Right - 40, area.Bottom - 30, 30, 20);
  corner.Create(panel);
  form.Show();

  auto check = [&] {
    const TRect a = panel.AlignRect();
    // AlignRect is the client area inset on every side by the bevel width of 3.
    EXPECT_EQ(panel.AlignRect(), (TRect{3, 3, panel.ClientWidth() - 3, panel.ClientHeight() - 3}));
    EXPECT_EQ(WindowRectIn(top.Handle(), panel.Handle()),
              (TRect{a.Left, a.Top, a.Right, a.Top + 30}));
    EXPECT_EQ(WindowRectIn(left.Handle(), panel.Handle()),
              (TRect{a.Left, a.Top + 30, a.Left + 50, a.Bottom}));
    EXPECT_EQ(WindowRectIn(rest.Handle(), panel.Handle()),
              (TRect{a.Left + 50, a.Top + 30, a.Right, a.Bottom}));
    EXPECT_EQ(WindowRectIn(corner.Handle(), panel.Handle()),
              (TRect{a.Right - 40, a.Bottom - 30, a.Right - 10, a.Bottom - 10}));
  };
  check();
  form.SetBounds(60, 60, 520, 420);
  check();
  form.SetBounds(60, 60, 300, 200);
  check();
  // Hiding the top strip gives its height to the others, so left then starts at the top of the
  // align area.
  top.Hide();
  EXPECT_EQ(WindowRectIn(left.Handle(), panel.Handle()).Top, panel.AlignRect().Top)
      << "a hidden strip leaves its room to the others";
}

// A parent shrunk to nothing for a while: its children get no room, and take their own sizes
// again when it grows, beside a client-aligned sibling that fills what they leave.
TEST(Layout, ChildrenSqueezedToNothingComeBackAtTheirOwnSize) {
  // For the bottom case, for example, the child is 20 px high, so in the regrown 300 x 200 parent
  // it takes {0, 180, 300, 200} and the client-aligned sibling takes {0, 0, 300, 180}. Anchored
  // children are not aligned, so their sibling gets the whole parent.
  ui::TForm form("TQxSqueezeForm");
  MakeForm(form, {60, 60, 460, 360});
  form.Show();
  constexpr int kWidth = 300, kHeight = 200;
  struct Case {
    const char* name;
    ui::TAlign align;
    ui::TAnchors anchors;
    TRect own;
    TRect expected;  // in the grown parent
    TRect rest;      // what the client-aligned sibling gets there (all of it beside another)
  };
  using namespace ui;
  const Case cases[] = {
      {"top", TAlign::alTop, kDefaultAnchors, {0, 0, 10, 30}, {0, 0, 300, 30}, {0, 30, 300, 200}},
      {"bottom",
       TAlign::alBottom,
       kDefaultAnchors,
       {0, 0, 10, 20},
       {0, 180, 300, 200},
       {0, 0, 300, 180}},
      {"left", TAlign::alLeft, kDefaultAnchors, {0, 0, 50, 10}, {0, 0, 50, 200}, {50, 0, 300, 200}},
      {"right",
       TAlign::alRight,
       kDefaultAnchors,
       {0, 0, 40, 10},
       {260, 0, 300, 200},
       {0, 0, 260, 200}},
      {"client",
       TAlign::alClient,
       kDefaultAnchors,
       {0, 0, 10, 10},
       {0, 0, 300, 200},
       {0, 0, 300, 200}},
      {"anchored to all sides",
       TAlign::alNone,
       akLeft | akTop | akRight | akBottom,
       {20, 10, 280, 190},
       {20, 10, 280, 190},
       {0, 0, 300, 200}},
      {"anchored right and bottom",
       TAlign::alNone,
       akRight | akBottom,
       {250, 170, 290, 190},
       {250, 170, 290, 190},
       {0, 0, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::TPanel parent, child, rest;
    parent.SetBevelOuter(TBevelCut::bvNone);
    parent.SetBounds(10, 10, kWidth, kHeight);
    parent.Create(form);
    child.SetAlign(c.align);
    child.SetAnchors(c.anchors);
    child.SetBoundsRect(c.own);
    child.Create(parent);
    rest.SetAlign(TAlign::alClient);
    rest.Create(parent);
    // The parent is squeezed to 0 x 0 and then regrown to its former size. Only aligned children
    // must be empty while it is squeezed; anchored children are checked only after it grows again.
    parent.SetBounds(10, 10, 0, 0);
    const TRect squeezed = WindowRectIn(child.Handle(), parent.Handle());
    EXPECT_TRUE(c.align == TAlign::alNone || (squeezed.Width() == 0 && squeezed.Height() == 0))
        << "an aligned child gets no more room than there is";
    parent.SetBounds(10, 10, kWidth, kHeight);
    EXPECT_EQ(WindowRectIn(child.Handle(), parent.Handle()), c.expected);
    EXPECT_EQ(WindowRectIn(rest.Handle(), parent.Handle()), c.rest);
  }
}

// r grown to hold the pixel (x, y).
TRect Grown(const TRect& r, int x, int y) {
  // Right and Bottom are exclusive, so the pixel adds one to them: growing an inverted empty
  // rectangle by (5, 7) gives {5, 7, 6, 8}.
  return {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
          std::max(r.Bottom, y + 1)};
}

// The place of a caption button in window coordinates: where the window answers the hit test
// with code, along the caption's middle row and then along the button's middle column (empty
// when the row has no such place).
TRect HitArea(HWND hwnd, LRESULT code) {
  // The hit test takes screen coordinates, so the window-relative x and y are offset by the
  // window's top-left corner.
  RECT w{};
  GetWindowRect(hwnd, &w);
  auto hit = [&](int x, int y) {
    return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(w.left + x, w.top + y)) == code;
  };
  // The row runs through the caption's middle, below the sizing frame.
  const int row = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  // The rectangle starts inverted, so the first hit sets it outright. If it is still inverted
  // after the row scan, no pixel hit and an empty rectangle is returned.
  TRect area{w.right - w.left, row, 0, row};
  for (int x = 0; x < w.right - w.left; ++x) {
    if (hit(x, row)) area = Grown(area, x, row);
  }
  if (area.Right <= area.Left) return {};
  const int column = (area.Left + area.Right) / 2;
  // The column scan stops at 2 * row + 4 so that it stays near the caption.
  for (int y = 0; y < w.bottom - w.top && y < 2 * row + 4; ++y) {
    if (hit(column, y)) area = Grown(area, column, y);
  }
  return area;
}

// The glyph on a caption button: the pixels on its face that are darker than the face by a
// quarter of the way to the button-text colour or more (glyphs are drawn smoothed), cut to their
// bounding box. The pixels in the face colour bound the face, which leaves out the button's
// edges and the caption around it.
class TButtonGlyph {
 public:
  TButtonGlyph(const qx::TBitmap& shot, const TRect& button) {
    // Face pixels must match the button-face colour exactly. With a face level of 240 and a text
    // level of 0, inkLevel is 240 - 60 = 180, so any pixel whose level is below 180 counts as ink.
    const auto face = static_cast<qx::TColor>(GetSysColor(COLOR_BTNFACE));
    const int faceLevel = Level(face), textLevel = Level(GetSysColor(COLOR_BTNTEXT));
    const int inkLevel = faceLevel - (faceLevel - textLevel) / 4;
    // The face's bounds come from the face-coloured pixels; the rectangle starts inverted, like
    // the one in HitArea.
    TRect f{button.Right, button.Bottom, button.Left, button.Top};
    for (int y = button.Top; y < button.Bottom; ++y) {
      for (int x = button.Left; x < button.Right; ++x) {
        if (shot.Pixel(x, y) == face) f = Grown(f, x, y);
      }
    }
    // Ink is searched for only within the face, which keeps the button's edges and the caption out
    // of it.
    TRect ink{f.Right, f.Bottom, f.Left, f.Top};
    for (int y = f.Top; y < f.Bottom; ++y) {
      for (int x = f.Left; x < f.Right; ++x) {
        if (Level(shot.Pixel(x, y)) < inkLevel) ink = Grown(ink, x, y);
      }
    }
    width_ = std::max(0, ink.Right - ink.Left);
    height_ = std::max(0, ink.Bottom - ink.Top);
    // inked_ holds width_ * height_ flags, row by row.
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x)
        inked_.push_back(Level(shot.Pixel(ink.Left + x, ink.Top + y)) < inkLevel);
    }
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inked(int x, int y) const {
    // Positions outside the glyph read as not inked, so the corner and centre checks stay in range
    // even for glyphs narrower than 2 pixels.
    return x >= 0 && y >= 0 && x < width_ && y < height_ && inked_[y * width_ + x];
  }
  // Ink in each corner of the bounding box (a 2 x 2 block).
  bool CornersInked() const {
    for (int cy : {0, height_ - 2}) {
      for (int cx : {0, width_ - 2}) {
        if (!Inked(cx, cy) && !Inked(cx + 1, cy) && !Inked(cx, cy + 1) && !Inked(cx + 1, cy + 1))
          return false;
      }
    }
    return true;
  }
  bool CentreInked() const {
    // Two centre candidates cover even sizes: for a width of 10 they are x = 5 and x = 4.
    return Inked(width_ / 2, height_ / 2) || Inked((width_ - 1) / 2, (height_ - 1) / 2);
  }
  // The glyph is its own mirror image, left to right, but for a pixel in ten at most.
  bool Symmetric() const {
    int inked = 0, unmatched = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!Inked(x, y)) continue;
        ++inked;
        if (!Inked(width_ - 1 - x, y)) ++unmatched;
      }
    }
    // With 40 inked pixels, for example, up to 4 may lack their mirror.
    return unmatched * 10 <= inked;
  }
  std::string Picture() const {
    std::string rows;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) rows += Inked(x, y) ? '#' : '.';
      rows += '\n';
    }
    return rows;
  }

 private:
  // The level of a colour is the plain average of its three channels.
  static int Level(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }
  int width_ = 0, height_ = 0;
  std::vector<bool> inked_;
};

// The buttons show the symbols of the system's symbol face, not the letters and digits they are
// coded as in it ("r", "1", "0"), which the face that stands in for a missing one shows.
TEST(Caption, TheButtonsShowACrossAFrameAndABarNotTheLettersTheyAreCodedAs) {
  // Each case finds a button's area by hit testing and cuts its glyph from a single capture of the
  // shown form.
  ui::TForm form("TQxCaptionForm");
  MakeForm(form, {100, 100, 420, 260}, "見出し");
  ShowActive(form);
  const qx::TBitmap shot = testsupport::CaptureWindow(form.Handle());
  ASSERT_FALSE(shot.Empty());
  struct Case {
    const char* button;
    LRESULT hit;
    bool (*looksRight)(const TButtonGlyph&);
  };
  // A cross has ink in its corners and its centre, and a frame has ink in its corners but not its
  // centre; both must be symmetric. A bar must be at least twice as wide as it is high.
  const Case cases[] = {
      {"close: a cross", HTCLOSE,
       [](const TButtonGlyph& g) { return g.CornersInked() && g.CentreInked() && g.Symmetric(); }},
      {"maximise: a frame", HTMAXBUTTON,
       [](const TButtonGlyph& g) { return g.CornersInked() && !g.CentreInked() && g.Symmetric(); }},
      {"minimise: a bar", HTMINBUTTON,
       [](const TButtonGlyph& g) { return g.Width() >= 2 * g.Height(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const TRect area = HitArea(form.Handle(), c.hit);
    // An area no more than 8 px wide means the button was not found.
    ASSERT_GT(area.Width(), 8);
    const TButtonGlyph glyph(shot, area);
    ASSERT_GT(glyph.Width(), 0) << "no glyph";
    EXPECT_TRUE(c.looksRight(glyph)) << "\n" << glyph.Picture();
  }
}

TEST(FormEvents, ShowActivationMessagesPlacementAndCursors) {
  ui::TForm form("TQxEventsForm");
  std::vector<std::string> shows;
  // FirstShow is true during the first OnShow only, and it stays false afterwards.
  form.OnShow = [&](ui::TForm& f) { shows.push_back(f.FirstShow() ? "first" : "again"); };
  form.OnHide = [&](ui::TForm&) { shows.push_back("hidden"); };
  MakeForm(form, {100, 100, 400, 300});
  form.Show();
  form.Hide();
  form.Show();
  EXPECT_EQ(shows, (std::vector<std::string>{"first", "hidden", "again"}));
  EXPECT_FALSE(form.FirstShow());

  std::vector<std::string> app;
  App().OnActivate = [&](ui::TApplication&) { app.push_back("activate"); };
  App().OnDeactivate = [&](ui::TApplication&) { app.push_back("deactivate"); };
  SendMessageW(form.Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(App().Active());
  // The repeated FALSE must not be reported again: one "deactivate" is expected, then one
  // "activate".
  SendMessageW(form.Handle(), WM_ACTIVATEAPP, FALSE, 0);  // every top-level window gets it
  SendMessageW(form.Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(App().Active());
  EXPECT_EQ(app, (std::vector<std::string>{"deactivate", "activate"}));
  App().OnActivate = nullptr;
  App().OnDeactivate = nullptr;

  // The messages the program's main window answers.
  std::vector<std::string> got;
  // The handler is registered under the message number the system gives the name, which is the
  // number returned here.
  const UINT taskbar =
      form.SetRegisteredMessageHandler("TaskbarCreated", [&](ui::TForm&, WPARAM, LPARAM) {
        got.push_back("taskbar");
        return LRESULT{0};
      });
  EXPECT_EQ(taskbar, RegisterWindowMessageW(L"TaskbarCreated"));
  form.SetMessageHandler(WM_USER + 100, [&](ui::TForm&, WPARAM w, LPARAM) {
    got.push_back("rebuild " + std::to_string(w));
    return LRESULT{5};
  });
  form.OnCopyData = [&](ui::TForm&, ULONG_PTR tag, std::string_view data, LRESULT& answer) {
    // The string's terminating null is part of the data, so one is taken off the size before the
    // text is printed. Only tag 16160 is answered with 7; any other tag gets 0.
    got.push_back(std::to_string(tag) + " " + std::string(data.data(), data.size() - 1) + " " +
                  std::to_string(data.size()));
    answer = tag == 16160 ? 7 : 0;
  };
  form.OnHotKey = [&](ui::TForm&, int id, UINT mods, UINT key) {
    got.push_back("hotkey " + std::to_string(id) + " " + std::to_string(mods) + " " +
                  std::to_string(key));
  };
  form.OnQueryEndSession = [&](ui::TForm&, bool& canEnd) { canEnd = false; };
  form.OnEndSession = [&](ui::TForm&, bool ending) {
    got.push_back(ending ? "ending" : "not ending");
  };
  const HWND h = form.Handle();
  SendMessageW(h, taskbar, 0, 0);
  EXPECT_EQ(SendMessageW(h, WM_USER + 100, 3, 0), 5);
  char text[] = "-s#file:検索";
  // cbData is sizeof text, so the string's terminating null is sent along with it.
  COPYDATASTRUCT cds{16160, sizeof text, text};
  EXPECT_EQ(SendMessageW(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 7);
  cds.dwData = 1;
  EXPECT_EQ(SendMessageW(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
  // MOD_ALT is 1 and MOD_CONTROL is 2, so the modifiers arrive as 3, and 'M' as 77, giving "hotkey
  // 1 3 77".
  SendMessageW(h, WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'M'));
  // OnQueryEndSession refuses, so the form answers FALSE. The following WM_ENDSESSION with TRUE is
  // still reported as "ending".
  EXPECT_EQ(SendMessageW(h, WM_QUERYENDSESSION, 0, 0), FALSE);
  SendMessageW(h, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(got, (std::vector<std::string>{
                     "taskbar", "rebuild 3", "16160 -s#file:検索 " + std::to_string(sizeof text),
                     "1 -s#file:検索 " + std::to_string(sizeof text), "hotkey 1 3 77", "ending"}));

  ui::TWindowPlacement placement;
  placement.NormalBounds = {50, 60, 350, 260};
  placement.ShowCmd = SW_SHOWNORMAL;
  form.SetPlacement(placement);
  EXPECT_EQ(form.Placement().NormalBounds, placement.NormalBounds);
  EXPECT_EQ(form.Placement().ShowCmd, static_cast<UINT>(SW_SHOWNORMAL));
  form.SetTopMost(true);
  EXPECT_TRUE(form.TopMost());
  form.SetTopMost(false);
  EXPECT_FALSE(form.TopMost());

  // Cursors: a slot from the program's resources, a control's own cursor, the screen cursor.
  EXPECT_TRUE(ui::LoadCursorSlot(1, 101));
  // Slot 1 loads cursor resource 101 from the program. Slot 2 fails to load 9999 and stays empty,
  // and an empty slot hands out the arrow.
  EXPECT_FALSE(ui::LoadCursorSlot(2, 9999));
  EXPECT_EQ(ui::CursorHandle(2), LoadCursorW(nullptr, IDC_ARROW)) << "an empty slot is the arrow";
  ui::TPanel panel;
  panel.SetBounds(0, 0, 100, 100);
  panel.SetCursor(1);
  panel.Create(form);
  auto cursorOver = [&](HWND over) {
    SendMessageW(panel.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  // Clearing the cursor first means GetCursor shows only what the panel's WM_SETCURSOR set.
  SetCursor(nullptr);
  EXPECT_EQ(cursorOver(panel.Handle()), ui::CursorHandle(1));
  // A screen cursor overrides the control's own cursor until it is set back to crDefault.
  ui::SetScreenCursor(ui::crHourGlass);
  EXPECT_EQ(cursorOver(panel.Handle()), LoadCursorW(nullptr, IDC_WAIT));
  ui::SetScreenCursor(ui::crDefault);
  EXPECT_EQ(cursorOver(panel.Handle()), ui::CursorHandle(1));
}

// Last: the program ends here for the rest of this test program.
TEST(Termination, ClosingTheMainFormEndsAModalLoopAndTheMainLoop) {
  // The posted Close of the main form runs inside the dialog's modal loop. It terminates the
  // application, which ends the modal loop with mrCancel. Run then returns 0, and the main form's
  // window still exists.
  ui::TForm main("TQxTerminationMain"), dialog("TQxTerminationDialog");
  MakeForm(main, {50, 50, 300, 200});
  main.SetMainForm(true);
  ShowActive(main);
  MakeForm(dialog, {80, 80, 240, 160});
  App().Post([&] { main.Close(); });
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::mrCancel);
  EXPECT_TRUE(App().Terminated());
  EXPECT_TRUE(main.HandleAllocated()) << "the main form lives until its owner ends it";
  EXPECT_EQ(App().Run(), 0) << "the main loop sees the end too";
  main.SetMainForm(false);
}

}  // namespace
