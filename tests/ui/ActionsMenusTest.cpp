// Actions in real windows: shortcut keys through the application's loop, WM_COMMAND, the idle
// update and its clients, menus that follow their actions, pop-up menus from the mouse and the
// keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Input.h"
#include "UiTestSupport.h"
#include "rtl/ShortCut.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace {

using qx::scCtrl;
using qx::ShortCut;
using ui::TAction;
using uitest::PumpUntil;
using uitest::Settle;

// A shown, active form with an action list and a focused edit.
struct ActionForm {
  // Members are built in the order declared, so the form exists before the edit that is created
  // inside it, and the edit is destroyed first.
  ui::TForm form{"TQxActionsTestForm"};
  ui::TActionList actions;
  uitest::TTestEdit edit;

  // The action list is attached before the window is created. The edit is created as a child of
  // the form only after the form has its bounds. Focus arrives through queued messages, so the
  // last step pumps until the edit holds it.
  ActionForm() {
    form.AddActionList(actions);
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBoundsRect({100, 100, 400, 300});
    form.CreateForm("アクション", 300, 200);
    edit.SetBounds(10, 10, 200, 24);
    edit.Create(form);
    form.Show();
    form.BringToForeground();
    edit.SetFocus();
    // A fatal assertion cannot be used in a constructor, so a missing focus is recorded as a
    // failure and the test still runs.
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == edit.Handle(); })) << "the focus on the edit";
  }
};

// The text, state and id of each item of a menu, as an outside program reads them.
struct ItemView {
  std::string text;
  bool separator, disabled, checked;
  UINT id;
};

// Items are read by position, which includes separators, whose text comes back empty. Each text is
// cut to 127 characters plus the terminator of the 128-wide buffer.
std::vector<ItemView> ReadMenu(HMENU menu) {
  std::vector<ItemView> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
    mii.dwTypeData = text;
    mii.cch = 128;
    // The result is not checked: if the call fails, the item keeps an empty text and the zeroed
    // fields of mii.
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
    items.push_back({ui::FromWide(text), (mii.fType & MFT_SEPARATOR) != 0,
                     (mii.fState & MFS_DISABLED) != 0, (mii.fState & MFS_CHECKED) != 0, mii.wID});
  }
  return items;
}

// Waits on a thread of its own for a pop-up menu of this process, notes the foreground window
// while it is up, and picks its first item with the keyboard.
class MenuPicker {
 public:
  // The thread polls every 10 ms, at most 500 times (about five seconds), for a visible window of
  // the class Windows gives pop-up menus. The first one it sees is the one it records and drives.
  MenuPicker()
      : thread_([this] {
          for (int i = 0; i < 500 && !found_; ++i) {
            HWND menu = FindWindowW(L"#32768", nullptr);
            if (menu && IsWindowVisible(menu)) {
              foreground_ = GetForegroundWindow();
              // Down highlights the first item and Return chooses it. The keys are posted so that
              // the menu's own modal loop, running on the test thread, handles them.
              PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
              PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
              found_ = true;
            }
            Sleep(10);
          }
        }) {}
  // Joining makes the end of the picker's scope wait for the thread, up to the whole polling time
  // when no menu ever shows.
  ~MenuPicker() { thread_.join(); }
  bool Found() const { return found_; }
  HWND Foreground() const { return foreground_; }

 private:
  // Both fields are atomic because the picker thread writes them while the test thread reads them.
  std::atomic<bool> found_{false};
  std::atomic<HWND> foreground_{nullptr};
  // Declared last so that the thread starts only after found_ and foreground_ are initialised.
  std::thread thread_;
};

// While the action is disabled, Ctrl+K passes on to the edit's key handler. Once the action is
// enabled, it runs and the edit never sees the key.
TEST(Actions, ADisabledActionDoesNotEatItsKey) {
  ActionForm f;
  std::vector<std::string> seen;
  bool enabled = false;
  TAction& act = f.actions.Add("actDeleteLine");
  act.SetShortCut(ShortCut('K', scCtrl));
  // Execute asks the update handler first, so the state at the moment of the key counts.
  act.OnUpdate = [&](TAction& a) { a.SetEnabled(enabled); };
  act.OnExecute = [&](TAction&) { seen.push_back("action"); };
  f.edit.OnKeyDown = [&](ui::TWinControl&, WORD& key, ui::TShiftState shift) {
    if (key == 'K' && (shift & ui::ssCtrl)) seen.push_back("control");
  };

  ASSERT_TRUE(testsupport::Key('K', testsupport::kCtrl, f.edit.Handle()));
  ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
  // Letting the remaining messages drain means a second receiver of the same key would also land
  // in seen before the comparison.
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"control"});

  enabled = true;
  seen.clear();
  ASSERT_TRUE(testsupport::Key('K', testsupport::kCtrl, f.edit.Handle()));
  ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
  Settle();
  EXPECT_EQ(seen, std::vector<std::string>{"action"}) << "an action that ran consumes its key";
}

TEST(Actions, WmCommandRunsTheActionOfItsId) {
  ActionForm f;
  int ran = 0;
  bool enabled = true;
  TAction& act = f.actions.Add("actNewMemo");
  act.OnUpdate = [&](TAction& a) { a.SetEnabled(enabled); };
  act.OnExecute = [&](TAction&) { ++ran; };
  const HWND form = f.form.Handle();

  // The low word of wParam carries the action's id and a zero high word marks a menu command. A
  // sent message runs the action before SendMessageW returns.
  SendMessageW(form, WM_COMMAND, MAKEWPARAM(act.Id(), 0), 0);
  EXPECT_EQ(ran, 1);
  // As another program sends it, through the queue.
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(act.Id(), 0), 0);
  EXPECT_TRUE(PumpUntil([&] { return ran == 2; }));
  enabled = false;
  SendMessageW(form, WM_COMMAND, MAKEWPARAM(act.Id(), 0), 0);
  EXPECT_EQ(ran, 2) << "a disabled action does not run from its command either";

  // An action of a list the form does not serve, and a menu item without an action.
  ui::TActionList other;
  int otherRan = 0;
  other.Add("actElsewhere").OnExecute = [&](TAction&) { ++otherRan; };
  // Ids resolve even for a list the form was never given, and a plain menu item's Command id
  // reaches its OnClick.
  SendMessageW(form, WM_COMMAND, MAKEWPARAM(other[0].Id(), 0), 0);
  EXPECT_EQ(otherRan, 1);
  ui::TPopupMenu menu;
  int clicked = 0;
  menu.Items().Add("プラグイン").OnClick = [&](ui::TMenuItem&) { ++clicked; };
  SendMessageW(form, WM_COMMAND, MAKEWPARAM(menu.Items()[0].Command(), 0), 0);
  EXPECT_EQ(clicked, 1);
}

// Posting WM_NULL wakes the loop so the idle update runs. dock has its own OnUpdate, while plain
// gets its state from the list's OnDefaultUpdate. Links report to their clients only when an
// action's state changes.
TEST(Actions, IdleUpdatesReachTheActionsAndTheirClients) {
  ActionForm f;
  int updates = 0;
  bool docked = false;
  TAction& dock = f.actions.Add("actToggleEditorDocking");
  dock.OnUpdate = [&](TAction& a) { ++updates, a.SetChecked(docked); };
  TAction& plain = f.actions.Add("actPlain");
  bool busy = false;
  f.actions.OnDefaultUpdate = [&](TAction& a) { a.SetEnabled(!busy); };
  // A toolbar button's view of the two actions.
  std::vector<std::string> pushed;
  ui::TActionLink button([&](TAction& a) {
    pushed.push_back(a.Name() + (a.Checked() ? " down" : " up") + (a.Enabled() ? "" : " off"));
  });
  ui::TActionLink second(
      [&](TAction& a) { pushed.push_back(a.Name() + (a.Enabled() ? "" : " off")); });
  button.SetAction(&dock);
  second.SetAction(&plain);
  // Linking may report the current state at once, so the record is cleared and only changes made
  // by idle updates count.
  pushed.clear();

  PostMessageW(f.form.Handle(), WM_NULL, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return updates > 0; })) << "no idle update";
  EXPECT_TRUE(pushed.empty()) << "nothing changed, nothing pushed";

  docked = true;
  busy = true;
  PostMessageW(f.form.Handle(), WM_NULL, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return dock.Checked() && !plain.Enabled(); }));
  // Both changes arrive from a single idle pass, in the order the actions were added to the list.
  EXPECT_EQ(pushed, (std::vector<std::string>{"actToggleEditorDocking down", "actPlain off"}));
}

// WM_INITMENUPOPUP rebuilds the items from their actions. A caption gains a tab and the shortcut
// text, and a hidden action drops out. So 7 items added become 6: copy, separator, paste, wrap,
// その他, サブ.
TEST(Menus, ItemsFollowTheirActionsWhenTheMenuOpens) {
  ActionForm f;
  TAction& copy = f.actions.Add("actEdCopy", "コピー(&C)");
  copy.SetShortCut(ShortCut('C', scCtrl));
  TAction& paste = f.actions.Add("actEdPaste", "貼り付け(&P)");
  bool canPaste = false;
  paste.OnUpdate = [&](TAction& a) { a.SetEnabled(canPaste); };
  TAction& wrap = f.actions.Add("actWrap", "折り返し");
  wrap.SetChecked(true);
  TAction& later = f.actions.Add("actLater", "後で");
  later.SetVisible(false);

  ui::TPopupMenu popup;
  popup.Items().AddAction(copy);
  popup.Items().Add("-");
  popup.Items().AddAction(paste);
  popup.Items().AddAction(wrap).SetRadioItem(true);
  popup.Items().AddAction(later);
  popup.Items().Add("その他");
  ui::TMenuItem& sub = popup.Items().Add("サブ(&S)");
  sub.AddAction(copy);
  // Sending WM_INITMENUPOPUP to the form stands for Windows opening this menu.
  const HMENU menu = popup.Handle();
  const HWND form = f.form.Handle();

  SendMessageW(form, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  std::vector<ItemView> items = ReadMenu(menu);
  ASSERT_EQ(items.size(), 6u) << "the invisible action's item is left out";
  EXPECT_EQ(items[0].text, "コピー(&C)\tCtrl+C");
  EXPECT_EQ(items[0].id, static_cast<UINT>(copy.Id()));
  EXPECT_TRUE(items[1].separator);
  EXPECT_EQ(items[2].text, "貼り付け(&P)");
  EXPECT_TRUE(items[2].disabled) << "the update handler ran when the menu opened";
  EXPECT_TRUE(items[3].checked);
  EXPECT_EQ(items[4].text, "その他");
  EXPECT_EQ(items[5].text, "サブ(&S)");
  // The submenu sits at position 5, not 6, because the hidden item before it is left out.
  const HMENU subMenu = GetSubMenu(menu, 5);
  ASSERT_NE(subMenu, nullptr);
  EXPECT_EQ(ReadMenu(subMenu).at(0).text, "コピー(&C)\tCtrl+C");

  // Changed actions and an item appended while the program runs show at the next opening.
  canPaste = true;
  copy.SetCaption("複写(&C)");
  // A zero shortcut removes both the tab and the key text from the caption.
  copy.SetShortCut(0);
  wrap.SetChecked(false);
  later.SetVisible(true);
  TAction& added = f.actions.Add("actPluginCommand", "追加コマンド");
  popup.Items().AddAction(added);
  SendMessageW(form, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  items = ReadMenu(menu);
  // 8 items: later now shows at position 4, which pushes その他 and サブ to 5 and 6, with the appended
  // action last at 7.
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0].text, "複写(&C)");
  EXPECT_FALSE(items[2].disabled);
  EXPECT_FALSE(items[3].checked);
  EXPECT_EQ(items[4].text, "後で");
  EXPECT_EQ(items[7].text, "追加コマンド");
  EXPECT_EQ(items[7].id, static_cast<UINT>(added.Id()));
}

TEST(Menus, AFormsMainMenuRunsItsActions) {
  ActionForm f;
  int ran = 0;
  TAction& exit = f.actions.Add("actExit", "終了(&X)");
  exit.OnExecute = [&](TAction&) { ++ran; };
  ui::TMainMenu bar;
  bar.Items().Add("ファイル(&F)").AddAction(exit);
  // Attaching the bar makes its handle the window's menu, as GetMenu confirms.
  f.form.SetMenu(&bar);
  EXPECT_EQ(GetMenu(f.form.Handle()), bar.Handle());
  std::vector<ItemView> top = ReadMenu(bar.Handle());
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].text, "ファイル(&F)");
  const HMENU file = GetSubMenu(bar.Handle(), 0);
  SendMessageW(f.form.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  ASSERT_EQ(ReadMenu(file).size(), 1u);
  // The id is read back from the menu, as Windows would report it, rather than taken from the
  // action.
  const UINT id = ReadMenu(file)[0].id;
  SendMessageW(f.form.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(ran, 1);
}

TEST(Menus, PopupBringsItsOwnerForwardAndRunsTheChosenItem) {
  ActionForm f;
  std::vector<std::string> ran;
  ui::TPopupMenu popup;
  TAction& first = f.actions.Add("actFirst", "最初");
  first.OnExecute = [&](TAction&) { ran.push_back("first"); };
  popup.Items().AddAction(first);
  popup.Items().Add("二番目").OnClick = [&](ui::TMenuItem&) { ran.push_back("second"); };
  int popups = 0;
  popup.OnPopup = [&](ui::TPopupMenu&) { ++popups; };
  // The owner window is the one expected in the foreground while the menu is up.
  popup.SetOwnerWindow(f.form.Handle());
  {
    MenuPicker picker;
    popup.Popup(150, 150);
    ASSERT_TRUE(PumpUntil([&] { return picker.Found(); }, 2000)) << "no pop-up menu appeared";
    EXPECT_EQ(picker.Foreground(), f.form.Handle());
  }
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST(Menus, AControlShowsItsPopupMenuFromTheMouseAndTheKeyboard) {
  ActionForm f;
  ui::TPopupMenu popup;
  std::vector<std::string> ran;
  popup.Items().Add("項目").OnClick = [&](ui::TMenuItem&) { ran.push_back("item"); };
  f.edit.SetPopupMenu(&popup);
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const Way ways[] = {
      {"right click",
       [&] {
         testsupport::Click(f.edit.Handle(), {20, 10}, testsupport::MouseButton::Right);
       }},
      {"Shift+F10", [&] { testsupport::Key(VK_F10, testsupport::kShift, f.edit.Handle()); }},
      {"the menu key", [&] { testsupport::Key(VK_APPS, testsupport::kNone, f.edit.Handle()); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    ran.clear();
    // Cleared before each way so that the final check shows this way, not an earlier one, set the
    // component.
    popup.SetPopupComponent(nullptr);
    // The picker is made before the menu opens, so it is already polling when the menu shows. It
    // joins at the end of each pass.
    MenuPicker picker;
    w.open();
    // The edit's own menu would not know our item: choosing the first item runs ours.
    EXPECT_TRUE(PumpUntil([&] { return !ran.empty(); }, 3000));
    EXPECT_EQ(ran, std::vector<std::string>{"item"});
    EXPECT_EQ(popup.PopupComponent(), &f.edit);
  }
}

}  // namespace
