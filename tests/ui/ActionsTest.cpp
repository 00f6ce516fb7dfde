// Actions as commands, without a window: Execute's order and refusal, the lookups the key
// routing and WM_COMMAND use, command ids, and the clients that follow an action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/ShortCut.h"
#include "rtl/SysUtils.h"
#include "ui/core/Actions.h"

namespace {

using qx::scCtrl;
using qx::scShift;
using qx::ShortCut;
using ui::TAction;
using ui::TActionLink;
using ui::TActionList;

// Each case builds a fresh list and records the handlers in the order they run, so the expected
// string checks both which handlers ran and their order; Execute must return true only when
// OnExecute ran.
TEST(Action, ExecuteRunsTheUpdateFirstAndTheHandlerOnlyWhenEnabled) {
  struct Case {
    const char* name;
    bool ownUpdate;       // the action has an update handler
    bool listUpdate;      // the list has a default update handler
    bool enableInUpdate;  // what the update handler sets
    bool enabledBefore;
    bool hasExecute;
    bool ran;
    const char* calls;
  };
  // In "update disables", the action starts enabled but its update turns it off, so only "update"
  // is recorded and Execute returns false. This shows the update runs before the enabled check. In
  // the last case an enabled action with no OnExecute still returns false.
  const Case cases[] = {
      {"update enables", true, false, true, false, true, true, "update execute"},
      {"update disables", true, false, false, true, true, false, "update"},
      {"the list's update stands in", false, true, false, true, true, false, "default"},
      {"own update wins over the list's", true, true, true, false, true, true, "update execute"},
      {"no update, enabled", false, false, false, true, true, true, "execute"},
      {"no update, disabled", false, false, false, false, true, false, ""},
      {"enabled without a handler runs nothing", false, false, false, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TActionList list;
    std::string calls;
    // Names are joined by single spaces with no leading space, so the record compares exactly
    // against strings such as "update execute".
    auto add = [&](const char* what) { calls += calls.empty() ? what : std::string(" ") + what; };
    TAction& a = list.Add("actTest");
    a.SetEnabled(c.enabledBefore);
    if (c.ownUpdate)
      a.OnUpdate = [&](TAction& s) { add("update"), s.SetEnabled(c.enableInUpdate); };
    if (c.listUpdate)
      list.OnDefaultUpdate = [&](TAction& s) { add("default"), s.SetEnabled(c.enableInUpdate); };
    if (c.hasExecute) a.OnExecute = [&](TAction&) { add("execute"); };
    EXPECT_EQ(a.Execute(), c.ran);
    EXPECT_EQ(calls, c.calls);
  }
}

// With AutoCheck, Checked flips before OnExecute runs. The first Execute shows true inside the
// handler and the second shows false.
TEST(Action, AutoCheckFlipsBeforeTheHandlerAndGroupsKeepOneChecked) {
  TActionList list;
  TAction& dock = list.Add("actDock");
  dock.SetAutoCheck(true);
  bool checkedInHandler = false;
  dock.OnExecute = [&](TAction& s) { checkedInHandler = s.Checked(); };
  EXPECT_TRUE(dock.Execute());
  EXPECT_TRUE(checkedInHandler);
  EXPECT_TRUE(dock.Execute());
  EXPECT_FALSE(checkedInHandler);

  TAction& a = list.Add("actNoWrap");
  TAction& b = list.Add("actWrap");
  TAction& c = list.Add("actWrapRight");
  TAction& other = list.Add("actOther");
  // Only a, b and c share group index 1, so checking b unchecks a and leaves c unchecked. The
  // action named other was never put in group 1.
  for (TAction* x : {&a, &b, &c}) x->SetGroupIndex(1);
  other.SetChecked(true);
  a.SetChecked(true);
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_FALSE(c.Checked());
  EXPECT_TRUE(other.Checked()) << "an action outside the group keeps its check";
}

// Lookups must match the name exactly (case counts), and the shortcut must match including its
// modifiers; a secondary shortcut finds its action as the primary does.
TEST(ActionList, LooksUpByNameIdAndPrimaryOrSecondaryShortCut) {
  TActionList list;
  TAction& next = list.Add("actNextTab");
  next.SetShortCut(ShortCut(0x09, scCtrl));
  next.SetSecondaryShortCuts({ShortCut(0x22, scCtrl)});
  TAction& del = list.Add("actDeleteMemo");
  del.SetShortCut(ShortCut(0x2E, 0));

  EXPECT_EQ(list.Find("actNextTab"), &next);
  EXPECT_EQ(list.Find("actnexttab"), nullptr) << "names compare exactly";
  EXPECT_EQ(list.Find(""), nullptr);
  EXPECT_EQ(list.FindById(del.Id()), &del);
  EXPECT_EQ(list.FindByShortCut(ShortCut(0x09, scCtrl)), &next);
  EXPECT_EQ(list.FindByShortCut(ShortCut(0x22, scCtrl)), &next);
  EXPECT_EQ(list.FindByShortCut(ShortCut(0x09, scCtrl | scShift)), nullptr);
  EXPECT_EQ(list.FindByShortCut(0), nullptr) << "no shortcut matches actions without one";
}

// Both actions share one key. The first one added is disabled, so the second runs. Once both are
// disabled, ExecuteShortCut returns false so the caller can pass the key on.
TEST(ActionList, AShortCutRunsTheFirstEnabledActionAndIsLeftWhenNoneRan) {
  TActionList list;
  const qx::TShortCut key = ShortCut(0x09, scCtrl);
  std::string ran;
  TAction& inEditor = list.Add("actEdNextCtrl");
  TAction& inList = list.Add("actNextTab");
  for (TAction* a : {&inEditor, &inList}) {
    a->SetShortCut(key);
    a->OnExecute = [&](TAction& s) { ran = s.Name(); };
  }
  inEditor.SetEnabled(false);
  EXPECT_TRUE(list.ExecuteShortCut(key));
  EXPECT_EQ(ran, "actNextTab");

  inList.SetEnabled(false);
  ran.clear();
  EXPECT_FALSE(list.ExecuteShortCut(key)) << "a disabled action leaves its key to the control";
  EXPECT_EQ(ran, "");
  EXPECT_FALSE(list.ExecuteShortCut(0));
}

// An id set before Add is kept. Ids handed out automatically start at kFirstAutoCommandId and
// differ across lists, and the static FindAnyById searches every list.
TEST(ActionList, CommandIdsAreUniqueFixedOnesKeptAndCollisionsRefused) {
  TActionList main, editor;
  TAction& fixed = [&]() -> TAction& {
    auto a = std::make_unique<TAction>("actNewMemo");
    a->SetId(1200);
    return main.Add(std::move(a));
  }();
  TAction& auto1 = main.Add("actOne");
  TAction& auto2 = editor.Add("actTwo");
  EXPECT_EQ(fixed.Id(), 1200);
  EXPECT_GE(auto1.Id(), ui::kFirstAutoCommandId);
  EXPECT_NE(auto1.Id(), auto2.Id());
  EXPECT_EQ(TActionList::FindAnyById(auto2.Id()), &auto2);
  EXPECT_EQ(TActionList::FindAnyById(1200), &fixed);
  // SetId throws once the action belongs to a list, and adding an action whose id another list
  // already holds throws as well.
  EXPECT_THROW(fixed.SetId(1300), qx::Exception) << "an id is fixed only before the action joins";

  auto clash = std::make_unique<TAction>("actClash");
  clash->SetId(1200);
  EXPECT_THROW(editor.Add(std::move(clash)), qx::Exception);

  // Added while the program runs (a plug-in command): an id of its own at once.
  TAction& plugin = main.Add("actPlugin0", "プラグイン");
  EXPECT_EQ(main.FindById(plugin.Id()), &plugin);
  // Removing the plug-in action must leave the other actions' ids still found.
  main.Remove(plugin);
  EXPECT_EQ(TActionList::FindAnyById(auto1.Id()), &auto1);
}

// The list named gone is destroyed before UpdateAll, so its handler never runs and updates stays
// at 1. The default handler runs only for actPlain, because actOwn's own update wins, and it
// disables actPlain, which is a[1].
TEST(ActionList, UpdateAllUpdatesEveryLiveListWithItsDefaultHandler) {
  int updates = 0, defaults = 0;
  TActionList a;
  a.Add("actOwn").OnUpdate = [&](TAction&) { ++updates; };
  a.Add("actPlain");
  a.OnDefaultUpdate = [&](TAction& s) { ++defaults, s.SetEnabled(false); };
  {
    TActionList gone;
    gone.Add("actGone").OnUpdate = [&](TAction&) { ++updates; };
  }
  TActionList::UpdateAll();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(defaults, 1);
  EXPECT_FALSE(a[1].Enabled());
}

// How the update count moves: the first idle pass fails once (1) and the second skips the action.
// The failing Execute asks again (2) and throws. The working Execute succeeds (3), and the next
// idle pass runs the update once more (4).
TEST(ActionList, AFailingIdleUpdateIsReportedOnceAndItsActionDisabledUntilItWorks) {
  TActionList list;
  bool failing = true;
  int updates = 0, ran = 0;
  TAction& a = list.Add("actEdPaste");
  a.OnUpdate = [&](TAction& s) {
    ++updates;
    if (failing) throw qx::Exception("クリップボードを開けません");
    s.SetChecked(true);
  };
  a.OnExecute = [&](TAction&) { ++ran; };
  std::vector<std::string> reports;
  // The report rethrows the exception_ptr only to read the qx::Exception message it holds.
  auto report = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const qx::Exception& x) {
      reports.push_back(x.Message());
    }
  };
  list.UpdateActions(report);
  list.UpdateActions(report);
  EXPECT_EQ(reports, std::vector<std::string>{"クリップボードを開けません"});
  EXPECT_EQ(updates, 1) << "the idle pass leaves the failed update alone";
  EXPECT_FALSE(a.Enabled());
  EXPECT_THROW(a.Execute(), qx::Exception) << "Execute asks again and fails to its caller";
  EXPECT_EQ(ran, 0);

  failing = false;
  EXPECT_TRUE(a.Execute()) << "an update that works again enables the action";
  EXPECT_EQ(ran, 1);
  list.UpdateActions(report);
  EXPECT_EQ(updates, 4) << "and the idle pass takes it up again";
}

// SetAction tells the client straight away (the first entry). After that, a client is told only of
// real changes to what it shows, so the repeated SetEnabled(false) and SetTag add nothing.
TEST(ActionLink, ClientsFollowChangesAndSurviveEitherEnd) {
  auto list = std::make_unique<TActionList>();
  TAction& a = list->Add("actCopy", "コピー(&C)");
  std::vector<std::string> seen;
  TActionLink button(
      [&](TAction& s) { seen.push_back(s.Caption() + (s.Enabled() ? "" : " off")); });
  button.SetAction(&a);
  a.SetEnabled(false);
  a.SetEnabled(false);  // no change, no news
  a.SetCaption("複写(&C)");
  a.SetTag(16);  // not shown by clients
  EXPECT_EQ(seen, (std::vector<std::string>{"コピー(&C)", "コピー(&C) off", "複写(&C) off"}));

  {
    // When shortLived is destroyed at the end of its block, it lets go of the action, so
    // SetChecked tells button alone.
    TActionLink shortLived([&](TAction&) { seen.push_back("short"); });
    shortLived.SetAction(&a);
  }
  seen.clear();
  a.SetChecked(true);
  EXPECT_EQ(seen.size(), 1u) << "a client that has gone is not told";

  // A client that lets go of the action while it is told, and one told after it.
  TActionLink second;
  // While first is being told of a change, it unlinks second, so second's OnChange never runs.
  // Only button's entry is recorded.
  TActionLink first([&](TAction&) { second.SetAction(nullptr); });
  second.OnChange = [&](TAction&) { seen.push_back("second"); };
  first.SetAction(&a);
  second.SetAction(&a);
  seen.clear();
  a.SetVisible(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"複写(&C) off"}));

  // Destroying the list destroys its actions, and every link that followed one is left with a null
  // action.
  list.reset();
  EXPECT_EQ(button.Action(), nullptr) << "the action has gone with its list";
  EXPECT_EQ(first.Action(), nullptr);
}

}  // namespace
