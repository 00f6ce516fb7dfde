// The notification-area icon with the real shell: Wine's tray shows each visible icon in a window
// of its own whose tooltip holds the icon's tip, so what the shell shows is read from there, and
// clicks go to that window as the user's would.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExceptionLog.h"
#include "Input.h"
#include "PopupMenus.h"
#include "Pump.h"
#include "RemoteBuffer.h"
#include "Taskbar.h"
#include "WindowFinder.h"
#include "app/components/TrayIcon.h"
#include "app/core/ProgramIds.h"
#include "ui/Menus.h"

namespace {

using namespace testsupport;

// The texts of the balloons the shell shows now (each a balloon tooltip of the shell's).
std::vector<std::string> ShownBalloons() {
  std::vector<std::string> texts;
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  DWORD shell = 0;
  if (!tray || !GetWindowThreadProcessId(tray, &shell)) return texts;
  for (HWND tooltip : TopLevelWindows(shell, L"tooltips_class32")) {
    if (!IsWindowVisible(tooltip) || !(GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON)) continue;
    for (const ToolTipTool& tool : ToolTipTools(tooltip)) texts.push_back(tool.text);
  }
  return texts;
}

bool Shown(const std::string& tip) {
  return ShownTrayIcons().count(tip) != 0;
}

bool WaitShown(const std::string& tip, bool shown = true) {
  return WaitUntil([&] { return Shown(tip) == shown; }, 3000);
}

// The shell's record of an icon: its window and id, nothing else.
NOTIFYICONDATAW Identity(HWND window, UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = window;
  data.uID = id;
  return data;
}

// The shell still holds the icon (a change of nothing is accepted only for an icon it knows).
bool Registered(HWND window, UINT id) {
  NOTIFYICONDATAW data = Identity(window, id);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}
bool Registered(const app::TTrayIcon& tray) {
  return Registered(tray.Window(), tray.Id());
}

// Adds or deletes an icon of the same identity behind the component's back, as a taskbar that
// restarts (it forgets every icon) or another holder of the id would.
bool ShellAdd(const app::TTrayIcon& tray, const wchar_t* tip) {
  NOTIFYICONDATAW data = Identity(tray.Window(), tray.Id());
  data.uFlags = NIF_TIP | NIF_ICON;
  data.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  lstrcpynW(data.szTip, tip, 64);
  return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void ShellDelete(const app::TTrayIcon& tray) {
  NOTIFYICONDATAW data = Identity(tray.Window(), tray.Id());
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void TaskbarCreated(const app::TTrayIcon& tray) {
  SendMessageW(tray.Window(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
}

void Report(const app::TTrayIcon& tray, UINT message) {
  SendMessageW(tray.Window(), qx::ids::kMsgTrayIcon, tray.Id(), message);
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(TrayIcon, IsAddedHiddenAndShownAgainAsTheSameIcon) {
  ExceptionLog errors;
  std::unique_ptr<app::TTrayIcon> tray = std::make_unique<app::TTrayIcon>();
  EXPECT_EQ(tray->TipHelp(), "TipHelp");
  tray->SetTipHelp("Quirnel メモ");
  EXPECT_FALSE(tray->Visible());
  EXPECT_FALSE(Shown("Quirnel メモ"));

  ASSERT_TRUE(tray->SetVisible(true));
  EXPECT_TRUE(WaitShown("Quirnel メモ"));
  tray->SetVisible(false);
  EXPECT_TRUE(WaitShown("Quirnel メモ", false));
  EXPECT_TRUE(tray->Added());
  EXPECT_TRUE(Registered(*tray)) << "hidden by state, the icon stays with the shell";
  ASSERT_TRUE(tray->SetVisible(true));
  EXPECT_TRUE(WaitShown("Quirnel メモ"));

  tray->SetTipHelp("予定");
  EXPECT_TRUE(WaitShown("予定"));
  EXPECT_FALSE(Shown("Quirnel メモ"));

  HWND window = tray->Window();
  UINT id = tray->Id();
  tray.reset();
  EXPECT_TRUE(WaitShown("予定", false));
  EXPECT_FALSE(Registered(window, id)) << "the icon ends with the component";
  EXPECT_TRUE(errors.Empty());
}

TEST(TrayIcon, TipsAreCutOnACharacterBoundary) {
  struct Case {
    std::string tip, shown;
  } cases[] = {
      {std::string(70, 'A'), std::string(63, 'A')},
      // 1 + 80 bytes: the 63rd byte ends a character.
      {"a" + Repeat("あ", 40), "a" + Repeat("あ", 31)},
      // 2 + 80 bytes: the 63rd byte is the first half of a character, which must not be shown.
      {"ab" + Repeat("あ", 40), "ab" + Repeat("あ", 30)},
      {"短い", "短い"},
  };
  app::TTrayIcon tray;
  ASSERT_TRUE(tray.SetVisible(true));
  for (const Case& c : cases) {
    tray.SetTipHelp(c.tip);
    EXPECT_TRUE(WaitShown(c.shown)) << c.shown;
  }
  // Balloon texts go through the same cut at 255 bytes ("cd" and 253 bytes of "本文": the
  // 255th byte is the first half of a character); titles are cut by the same code. The shell
  // shows a balloon a moment (about 2 s under Wine) after it was asked for.
  const std::string cut = "cd" + Repeat("本文", 63);
  tray.SetBalloonTitle("b" + Repeat("題", 40));
  tray.SetBalloonText("cd" + Repeat("本文", 80));
  ASSERT_NO_THROW(tray.ShowBalloon());
  EXPECT_TRUE(WaitUntil([&] { return ShownBalloons() == std::vector<std::string>{cut}; }, 5000));
  EXPECT_NO_THROW(tray.HideBalloon());
  EXPECT_TRUE(WaitUntil([] { return ShownBalloons().empty(); }, 5000));
  // The shell shows no balloon for an empty text: a balloon without one shows a blank.
  tray.SetBalloonText("");
  ASSERT_NO_THROW(tray.ShowBalloon());
  EXPECT_TRUE(WaitUntil([] { return !ShownBalloons().empty(); }, 5000));
  EXPECT_NO_THROW(tray.HideBalloon());
}

TEST(TrayIcon, IsAddedAgainWhenTheTaskbarComesBack) {
  app::TTrayIcon shown, hidden;
  shown.SetTipHelp("見える");
  hidden.SetTipHelp("隠れた");
  ASSERT_TRUE(shown.SetVisible(true));
  ASSERT_TRUE(hidden.SetVisible(true));
  hidden.SetVisible(false);
  ASSERT_TRUE(WaitShown("見える"));

  // The taskbar restarted: it knows no icon any more, and says so to every top-level window.
  ShellDelete(shown);
  ShellDelete(hidden);
  ASSERT_TRUE(WaitShown("見える", false));
  TaskbarCreated(shown);
  EXPECT_TRUE(WaitShown("見える"));
  EXPECT_TRUE(shown.Added());
  EXPECT_FALSE(Shown("隠れた"));
  EXPECT_FALSE(Registered(hidden));
  ASSERT_TRUE(hidden.SetVisible(true));
  EXPECT_TRUE(WaitShown("隠れた"));
}

TEST(TrayIcon, ARefusedAddIsReportedToTheOwnerNotThrown) {
  ExceptionLog errors;
  app::TTrayIcon tray;
  tray.SetTipHelp("拒否");
  // The shell refuses an icon whose identity it already holds.
  ASSERT_TRUE(ShellAdd(tray, L"先客"));
  bool added = true;
  EXPECT_NO_THROW(added = tray.SetVisible(true));
  EXPECT_FALSE(added);
  EXPECT_TRUE(tray.Visible()) << "it still wants to be shown";
  EXPECT_FALSE(tray.Added());
  // When the taskbar comes back the icon is added after all.
  TaskbarCreated(tray);
  EXPECT_TRUE(WaitShown("拒否"));
  EXPECT_TRUE(tray.Added());
  EXPECT_TRUE(errors.Empty());
}

TEST(TrayIcon, ARefusedHideOrShowIsReportedToTheOwnerAsARefusedAddIs) {
  ExceptionLog errors;
  app::TTrayIcon tray;
  tray.SetTipHelp("状態");
  ASSERT_TRUE(tray.SetVisible(true));
  ASSERT_TRUE(WaitShown("状態"));
  // A taskbar that takes nothing: neither the hidden state nor the icon's removal.
  StandInTaskbar busy;
  ASSERT_TRUE(busy.Ready());
  busy.SetRefusing(true);
  bool answer = true;
  EXPECT_NO_THROW(answer = tray.SetVisible(false));
  EXPECT_FALSE(answer) << "the shell shows the icon still";
  EXPECT_GT(busy.Refused(), 0);
  EXPECT_TRUE(Shown("状態"));
  busy.SetRefusing(false);
  ASSERT_TRUE(tray.SetVisible(false));
  ASSERT_TRUE(WaitShown("状態", false));

  busy.SetRefusing(true);
  answer = true;
  EXPECT_NO_THROW(answer = tray.SetVisible(true));
  EXPECT_FALSE(answer) << "the shell hides the icon still";
  EXPECT_FALSE(Shown("状態"));
  EXPECT_TRUE(errors.Empty());
}

TEST(TrayIcon, AClickFiresOnceAfterTheDoubleClickTimeAndADoubleClickOnlyItsOwnEvent) {
  app::TTrayIcon tray;
  tray.SetTipHelp("クリック");
  ASSERT_TRUE(tray.SetVisible(true));
  ASSERT_TRUE(WaitShown("クリック"));
  HWND icon = ShownTrayIcons()["クリック"];
  int clicks = 0, doubleClicks = 0;
  DWORD clickedAt = 0;
  tray.OnClick = [&](app::TTrayIcon&) {
    ++clicks;
    clickedAt = GetTickCount();
  };
  tray.OnDblClick = [&](app::TTrayIcon&) { ++doubleClicks; };
  const DWORD wait = GetDoubleClickTime() + 50;

  DWORD start = GetTickCount();
  ASSERT_TRUE(Click(icon, ClientCentre(icon)));
  ASSERT_TRUE(WaitUntil([&] { return clicks == 1; }, wait + 2000));
  EXPECT_GE(clickedAt - start, GetDoubleClickTime()) << "a click is told only after the wait";

  // A click would be told by a timer that started at the release, for as long: a timer started
  // since has fired after it.
  ASSERT_TRUE(DoubleClick(icon, ClientCentre(icon)));
  ASSERT_TRUE(WaitUntil([&] { return doubleClicks == 1; }, 2000));
  ASSERT_TRUE(PumpPastTimer(wait));
  EXPECT_EQ(clicks, 1) << "a double click gives no click";

  int ups = 0;
  tray.OnMouseUp = [&](app::TTrayIcon&, ui::TMouseButton button, ui::TShiftState, int, int) {
    EXPECT_EQ(button, ui::TMouseButton::mbLeft);
    ++ups;
  };
  ASSERT_TRUE(Click(icon, ClientCentre(icon)));
  ASSERT_TRUE(WaitUntil([&] { return ups == 1; }, 2000));
  ASSERT_TRUE(PumpPastTimer(wait));
  EXPECT_EQ(clicks, 1) << "with OnMouseUp set a click is no click";
}

// A click is told the double-click time and 50 ms after the release: a timer started after the
// release for as long has fired after the click's.
TEST(TrayIcon, APendingClickEndsWithTheComponentOrWhenItIsDisabled) {
  const DWORD wait = GetDoubleClickTime() + 50;
  bool clicked = false;
  auto tray = std::make_unique<app::TTrayIcon>();
  tray->OnClick = [&](app::TTrayIcon&) { clicked = true; };
  Report(*tray, WM_LBUTTONDOWN);
  Report(*tray, WM_LBUTTONUP);
  tray.reset();
  ASSERT_TRUE(PumpPastTimer(wait));
  EXPECT_FALSE(clicked);

  app::TTrayIcon disabled;
  disabled.OnClick = [&](app::TTrayIcon&) { clicked = true; };
  Report(disabled, WM_LBUTTONUP);
  disabled.SetEnabled(false);
  Report(disabled, WM_LBUTTONUP);  // ignored while disabled
  disabled.SetEnabled(true);
  ASSERT_TRUE(PumpPastTimer(wait));
  EXPECT_FALSE(clicked);
  Report(disabled, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return clicked; }, GetDoubleClickTime() + 2000));
}

TEST(TrayIcon, AButtonPressPopsUpItsMenuOrReportsTheButton) {
  app::TTrayIcon tray;
  std::vector<ui::TMouseButton> downs;
  tray.OnMouseDown = [&](app::TTrayIcon&, ui::TMouseButton button, ui::TShiftState, int, int) {
    downs.push_back(button);
  };
  auto menu = std::make_unique<ui::TPopupMenu>();
  bool shown = false;
  menu->Items().Add("表示(&S)").OnClick = [&](ui::TMenuItem&) { shown = true; };
  menu->Items().Add("終了(&X)");
  tray.SetRBPopupMenu(menu.get());
  {
    PopupMenuWatcher watcher('S');
    Report(tray, WM_RBUTTONDOWN);
    ASSERT_TRUE(watcher.Seen());
    EXPECT_EQ(EnabledCaptions(watcher.Items()), (std::vector<std::string>{"表示(&S)", "終了(&X)"}));
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(downs.empty());

  Report(tray, WM_LBUTTONDOWN);  // no left menu
  tray.SetAutoPopup(false);
  Report(tray, WM_RBUTTONDOWN);
  Report(tray, WM_MBUTTONDOWN);
  tray.SetAutoPopup(true);
  menu.reset();  // a menu that has gone is not shown
  EXPECT_EQ(tray.RBPopupMenu(), nullptr);
  Report(tray, WM_RBUTTONDOWN);
  EXPECT_EQ(downs,
            (std::vector<ui::TMouseButton>{ui::TMouseButton::mbLeft, ui::TMouseButton::mbRight,
                                           ui::TMouseButton::mbMiddle, ui::TMouseButton::mbRight}));
}

TEST(TrayIcon, AtMostAHundredIconsInAProcess) {
  std::vector<std::unique_ptr<app::TTrayIcon>> icons;
  for (int i = 0; i < 100; ++i) icons.push_back(std::make_unique<app::TTrayIcon>());
  EXPECT_EQ(icons.back()->Id(), 100u);
  EXPECT_THROW(app::TTrayIcon(), app::ENotifyIconError);
  icons.erase(icons.begin() + 5);
  EXPECT_EQ(app::TTrayIcon().Id(), 101u) << "ids follow the last one in use";
  icons.clear();
  EXPECT_EQ(app::TTrayIcon().Id(), 1u);
}

}  // namespace
