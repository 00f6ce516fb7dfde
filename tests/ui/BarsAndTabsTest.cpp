// The tab control, the toolbar, the status bar and the splitter in small forms: tab moves and
// selections from code without events, user clicks with a changing and a change event, owner
// drawing and the hosted child; toolbar buttons following their actions; status panels; a
// splitter dragged by the mouse.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "ui/TabControl.h"
#include "ui/ToolBar.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace {

using uitest::PumpUntil;
using uitest::Settle;

struct TestForm {
  ui::TForm form;
  explicit TestForm(const char* className, int width = 400, int height = 300) : form(className) {
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBoundsRect({60, 60, 60 + width, 60 + height});
    form.CreateForm("テスト", width, height);
  }
  void Show() {
    form.Show();
    form.BringToForeground();
    Settle();
  }
};

std::vector<std::string> Captions(const ui::TTabControl& tabs) {
  std::vector<std::string> r;
  for (int i = 0; i < tabs.TabCount(); ++i) r.push_back(tabs.TabCaption(i));
  return r;
}

struct TabForm : TestForm {
  ui::TTabControl tabs;
  ui::TPanel hosted;
  std::vector<std::string> events;

  TabForm() : TestForm("TQxTabTestForm") {
    tabs.SetAlign(ui::TAlign::alClient);
    tabs.Create(form);
    for (const char* c : {"すべて", "仕事", "家", "/c 買い物"}) tabs.AddTab(c);
    hosted.SetAlign(ui::TAlign::alClient);
    hosted.Create(tabs);
    tabs.OnChanging = [this](ui::TTabControl& t, bool&) {
      events.push_back("changing from " + std::to_string(t.TabIndex()));
    };
    tabs.OnChange = [this](ui::TTabControl& t) {
      events.push_back("change to " + std::to_string(t.TabIndex()));
    };
    Show();
  }
  void ClickTab(int index) {
    const ui::TRect r = tabs.TabRect(index);
    ASSERT_TRUE(
        testsupport::Click(tabs.Handle(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  }
};

TEST(TabControl, TabsSelectedMovedAndDeletedFromCodeFireNoEvent) {
  TabForm f;
  f.tabs.SetTabIndex(2);
  EXPECT_EQ(f.tabs.TabIndex(), 2);
  f.tabs.MoveTab(1, 3);
  EXPECT_EQ(Captions(f.tabs), (std::vector<std::string>{"すべて", "家", "/c 買い物", "仕事"}));
  EXPECT_EQ(f.tabs.TabIndex(), 2) << "a move keeps the selected index";
  f.tabs.MoveTab(3, 1);
  EXPECT_EQ(Captions(f.tabs), (std::vector<std::string>{"すべて", "仕事", "家", "/c 買い物"}));
  f.tabs.InsertTab(1, "新");
  f.tabs.DeleteTab(1);
  f.tabs.SetTabCaption(3, "買い物");
  EXPECT_EQ(f.tabs.TabCaption(3), "買い物");
  f.tabs.MoveTab(0, 9);  // out of range: nothing
  f.tabs.DeleteTabsFrom(2);
  EXPECT_EQ(Captions(f.tabs), (std::vector<std::string>{"すべて", "仕事"}));
  Settle();
  EXPECT_TRUE(f.events.empty());
}

TEST(TabControl, AClickAsksThenChangesAndARefusalKeepsTheTab) {
  TabForm f;
  f.tabs.SetTabIndex(0);
  f.ClickTab(2);
  ASSERT_TRUE(PumpUntil([&] { return f.events.size() >= 2; }));
  EXPECT_EQ(f.events, (std::vector<std::string>{"changing from 0", "change to 2"}));
  EXPECT_EQ(f.tabs.IndexOfTabAt(f.tabs.TabRect(3).Left + 3, f.tabs.TabRect(3).Top + 3), 3);
  EXPECT_EQ(f.tabs.IndexOfTabAt(5, f.tabs.DisplayRect().Top + 20), -1);

  f.events.clear();
  f.tabs.OnChanging = [&](ui::TTabControl&, bool& allow) {
    f.events.push_back("refused");
    allow = false;
  };
  f.ClickTab(1);
  ASSERT_TRUE(PumpUntil([&] { return !f.events.empty(); }));
  Settle();
  EXPECT_EQ(f.events, std::vector<std::string>{"refused"});
  EXPECT_EQ(f.tabs.TabIndex(), 2);
}

// The arrow keys in the tab strip, then clicks: each click selects its tab.
TEST(TabControl, AClickSelectsItsTabAfterTheArrowKeysChoseOthers) {
  TabForm f;
  f.ClickTab(1);
  ASSERT_TRUE(PumpUntil([&] { return f.tabs.TabIndex() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == f.tabs.Handle(); }));
  const struct {
    UINT key;  // 0: a click
    int tab;   // the tab clicked, or the one the key selects
  } steps[] = {{VK_RIGHT, 2}, {0, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {0, 3}, {VK_LEFT, 2}, {0, 1}};
  // Each click is on another tab than the click before, far from it: no two make a double click.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key ? "key" : "click");
    if (step.key)
      ASSERT_TRUE(testsupport::Key(step.key));
    else
      f.ClickTab(step.tab);
    EXPECT_TRUE(PumpUntil([&] { return f.tabs.TabIndex() == step.tab; }, 1500))
        << f.tabs.TabIndex() << " selected, not " << step.tab;
  }
}

TEST(TabControl, TheHostedChildFillsTheDisplayAreaAsTabRowsChange) {
  TabForm f;
  const ui::TRect display = f.tabs.DisplayRect();
  EXPECT_EQ(f.hosted.BoundsRect(), display);
  EXPECT_GT(display.Top, 0) << "the tabs are above the display area";

  for (int i = 0; i < 12; ++i) f.tabs.AddTab("長いタブの見出し " + std::to_string(i));
  f.tabs.SetMultiLine(true);
  Settle();
  EXPECT_GT(f.tabs.DisplayRect().Top, display.Top) << "more rows of tabs";
  EXPECT_EQ(f.hosted.BoundsRect(), f.tabs.DisplayRect());
}

// What the tabs take of the control's height is what lies outside its display area while the
// control is tall, more with more rows of tabs, and the same while a short form squeezes it.
TEST(TabControl, TheTabRowsTakeTheSameHeightHoweverShortTheControl) {
  TabForm f;
  const int oneRow = f.tabs.TabRowsHeight();
  EXPECT_EQ(oneRow, f.tabs.ClientHeight() - f.tabs.DisplayRect().Height());
  EXPECT_GT(oneRow, f.tabs.DisplayRect().Top);

  for (int i = 0; i < 12; ++i) f.tabs.AddTab("長いタブの見出し " + std::to_string(i));
  f.tabs.SetMultiLine(true);
  Settle();
  const int rows = f.tabs.TabRowsHeight();
  EXPECT_GT(rows, oneRow);
  EXPECT_EQ(rows, f.tabs.ClientHeight() - f.tabs.DisplayRect().Height());

  f.form.SetBoundsRect({60, 60, 460, 110});
  Settle();
  ASSERT_LT(f.tabs.ClientHeight(), rows);
  EXPECT_EQ(f.tabs.TabRowsHeight(), rows);
}

TEST(TabControl, OwnerDrawnTabsArePaintedByTheOwner) {
  TestForm f("TQxOwnerTabTestForm");
  ui::TTabControl tabs;
  tabs.SetOwnerDraw(true);
  tabs.SetAlign(ui::TAlign::alClient);
  tabs.Create(f.form);
  std::vector<std::pair<int, bool>> drawn;
  tabs.OnDrawTab = [&](ui::TTabControl&, int index, ui::TCanvas& canvas, const ui::TRect& r,
                       bool active) {
    drawn.emplace_back(index, active);
    canvas.FillRect(r, RGB(0, 0, 255));
  };
  for (const char* c : {"すべて", "仕事", "家"}) tabs.AddTab(c);
  tabs.SetTabIndex(1);
  f.Show();
  tabs.Invalidate();
  tabs.Update();
  Settle();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(1, true)), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(2, false)), drawn.end());
  EXPECT_EQ(tabs.TabCaption(2), "家") << "owner-drawn tabs keep their captions";
}

TEST(TabControl, WithPicturesEveryTabHasRoomForOneBeforeItsWholeCaption) {
  // The longest caption a search gives a tab: 255 bytes.
  std::string longest = "会議録";
  while (longest.size() + 7 <= 255) longest += " 会議録";
  for (int points : {9, 14}) {
    SCOPED_TRACE(points);
    TestForm f("TQxPictureTabTestForm", 600, 120);
    ui::TTabControl tabs;
    tabs.SetOwnerDraw(true);
    tabs.SetAlign(ui::TAlign::alClient);
    ui::TFont font;
    font.SetSize(points);
    tabs.SetFont(font);
    ui::TImageList pictures(16, 16);
    tabs.SetImages(pictures.Handle());
    tabs.Create(f.form);
    for (const std::string& c : {std::string("すべて"), std::string("家"), longest}) tabs.AddTab(c);
    for (int i = 0; i < tabs.TabCount(); ++i) {
      const int text =
          ui::MeasureText(tabs.Font(), tabs.TabCaption(i), 0, DT_SINGLELINE | DT_NOPREFIX).Width();
      EXPECT_GE(tabs.TabRect(i).Width(), pictures.Width() + text + 12) << i << ": " << text;
    }
  }
}

// Owner-drawn tabs in rows, the selected one in the front row, which the system draws raised
// over the row behind it: every caption shows whole where its owner draws it, in rows that
// follow the tabs' font.
TEST(TabControl, OwnerDrawnCaptionsShowWholeInEveryRow) {
  constexpr int kMargin = 4;
  for (int points : {9, 14}) {
    SCOPED_TRACE(points);
    TestForm f("TQxRowsTabTestForm", 300, 200);
    ui::TTabControl tabs;
    tabs.SetOwnerDraw(true);
    tabs.SetMultiLine(true);
    tabs.SetCaptionMargin(kMargin);
    ui::TImageList pictures(16, 16);
    tabs.SetImages(pictures.Handle());
    tabs.SetAlign(ui::TAlign::alClient);
    tabs.Create(f.form);
    std::map<int, ui::TRect> drawn;
    tabs.OnDrawTab = [&](ui::TTabControl&, int index, ui::TCanvas& canvas, const ui::TRect& r,
                         bool) {
      drawn[index] = r;
      canvas.FillRect(r, ui::clBtnFace);
      canvas.SetTextColor(ui::clWindowText);
      canvas.TextOut(r.Left + 6, r.Top + kMargin, tabs.TabCaption(index));
    };
    for (const char* c :
         {"すべて", "仕事 gjpqy", "家 gjpqy", "買い物 gjpqy", "会議録 gjpqy", "電話 gjpqy"})
      tabs.AddTab(c);
    // The font of a control already made.
    ui::TFont font;
    font.SetSize(points);
    tabs.SetFont(font);
    tabs.SetTabIndex(0);
    f.Show();
    std::set<int> rowTops;
    for (int i = 0; i < tabs.TabCount(); ++i) rowTops.insert(tabs.TabRect(i).Top);
    ASSERT_GE(rowTops.size(), 3u) << "the tabs fill three rows";

    ASSERT_TRUE(PumpUntil([&] { return static_cast<int>(drawn.size()) == tabs.TabCount(); }));
    const int textHeight = ui::MeasureText(font, "").Height();
    const qx::TBitmap shot = testsupport::CaptureClient(tabs.Handle());
    for (int i = 0; i < tabs.TabCount(); ++i) {
      const std::string caption = tabs.TabCaption(i);
      SCOPED_TRACE(caption);
      const ui::TRect r = drawn[i];
      EXPECT_GE(r.Height(), kMargin + textHeight + kMargin);
      const int ink =
          testsupport::DarkPixels(testsupport::TextAlone(font.Handle(), ui::ToWide(caption)));
      ASSERT_GT(ink, 0);
      EXPECT_EQ(testsupport::DarkPixels(shot, ui::ToRECT(r)), ink) << "of the caption's ink";
    }
  }
}

// A tab wider than the strip added while the window shows, and a strip narrowed until its tabs
// no longer fit: the scroll arrows show at once, with the pointer nowhere near them.
TEST(TabControl, TheScrollArrowsShowWheneverTabsAreOutOfSight) {
  std::string wide = "会議録";
  while (wide.size() < 200) wide += " 会議録";
  const struct {
    const char* what;
    std::vector<std::string> tabs;  // after "すべて"
    bool narrowed;
  } cases[] = {
      {"a wide tab added", {wide}, false},
      {"the strip narrowed", {"仕事", "家", "/c 買い物", "会議録"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    TestForm f("TQxArrowTabTestForm", 400, 120);
    ui::TTabControl tabs;
    tabs.SetAlign(ui::TAlign::alClient);
    tabs.Create(f.form);
    tabs.AddTab("すべて");
    if (c.narrowed)
      for (const std::string& t : c.tabs) tabs.AddTab(t);
    f.Show();
    ASSERT_LE(tabs.TabRect(tabs.TabCount() - 1).Right, tabs.ClientWidth()) << "every tab in sight";
    if (c.narrowed)
      f.form.SetBoundsRect({60, 60, 60 + 200, 60 + 120});
    else
      for (const std::string& t : c.tabs) tabs.AddTab(t);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::TabScrollArrowsShow(tabs.Handle()); }));
  }
}

// --- Toolbar

struct ToolForm : TestForm {
  ui::TActionList actions;
  ui::TToolBar bar;
  ui::TAction* newMemo;
  ui::TAction* deleteMemo;
  int newMemoRuns = 0, deleteMemoRuns = 0;
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 4, 0);

  ToolForm() : TestForm("TQxToolBarTestForm") {
    form.AddActionList(actions);
    newMemo = &actions.Add("actNewMemo", "新規メモ(&N)");
    deleteMemo = &actions.Add("actDeleteMemo", "メモの削除(&D)");
    newMemo->OnExecute = [this](ui::TAction&) { ++newMemoRuns; };
    deleteMemo->OnExecute = [this](ui::TAction&) { ++deleteMemoRuns; };
    bar.SetAlign(ui::TAlign::alTop);
    bar.SetImages(images);
    bar.Create(form);
    Show();
  }
  ~ToolForm() { ImageList_Destroy(images); }
  LRESULT State(int index) {
    return SendMessageW(bar.Handle(), TB_GETSTATE, static_cast<WPARAM>(bar.ButtonCommand(index)),
                        0);
  }
  ui::TRect ButtonRect(int index) {
    RECT r{};
    SendMessageW(bar.Handle(), TB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&r));
    return ui::FromRECT(r);
  }
  std::string Tip(int index) {
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = static_cast<UINT_PTR>(bar.ButtonCommand(index));
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(bar.Handle(), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? ui::FromWide(info.lpszText) : std::string();
  }
};

TEST(ToolBar, ButtonsInsertedAtTheFrontKeepTheOrderOfTheList) {
  ToolForm f;
  // Built from the last name to the first, each at the front.
  f.bar.InsertActionButton(0, *f.deleteMemo, "メモの削除");
  f.bar.InsertSeparator(0);
  f.bar.InsertActionButton(0, *f.newMemo, "新規メモ");
  ASSERT_EQ(f.bar.ButtonCount(), 3);
  EXPECT_EQ(SendMessageW(f.bar.Handle(), TB_BUTTONCOUNT, 0, 0), 3);
  EXPECT_EQ(f.bar.ButtonAction(0), f.newMemo);
  EXPECT_TRUE(f.bar.IsSeparator(1));
  EXPECT_EQ(f.bar.ButtonAction(2), f.deleteMemo);
  EXPECT_EQ(f.ButtonRect(0).Left, ui::TToolBar::kIndent);
  EXPECT_EQ(f.ButtonRect(1).Width(), ui::TToolBar::kSeparatorWidth);
  EXPECT_EQ(f.Tip(0), "新規メモ");
  EXPECT_EQ(f.Tip(2), "メモの削除");
  EXPECT_GE(f.bar.Height(), f.ButtonRect(0).Height());

  f.bar.DeleteAll();
  EXPECT_EQ(f.bar.ButtonCount(), 0);
  EXPECT_EQ(SendMessageW(f.bar.Handle(), TB_BUTTONCOUNT, 0, 0), 0);
}

TEST(ToolBar, ButtonsFollowTheirActionsAndRunThem) {
  ToolForm f;
  f.bar.InsertActionButton(0, *f.deleteMemo, "メモの削除");
  f.bar.InsertActionButton(0, *f.newMemo, "新規メモ");

  f.deleteMemo->SetEnabled(false);
  f.newMemo->SetChecked(true);
  EXPECT_FALSE(f.State(1) & TBSTATE_ENABLED);
  EXPECT_TRUE(f.State(0) & TBSTATE_CHECKED);
  f.newMemo->SetChecked(false);
  EXPECT_FALSE(f.State(0) & TBSTATE_CHECKED);

  const ui::TRect b0 = f.ButtonRect(0), b1 = f.ButtonRect(1);
  ASSERT_TRUE(
      testsupport::Click(f.bar.Handle(), {(b0.Left + b0.Right) / 2, (b0.Top + b0.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return f.newMemoRuns == 1; }));
  ASSERT_TRUE(
      testsupport::Click(f.bar.Handle(), {(b1.Left + b1.Right) / 2, (b1.Top + b1.Bottom) / 2}));
  Settle();
  EXPECT_EQ(f.deleteMemoRuns, 0) << "a disabled action's button does nothing";

  f.deleteMemo->SetEnabled(true);
  EXPECT_TRUE(f.State(1) & TBSTATE_ENABLED);
  ASSERT_TRUE(
      testsupport::Click(f.bar.Handle(), {(b1.Left + b1.Right) / 2, (b1.Top + b1.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return f.deleteMemoRuns == 1; }));

  // An action that goes away leaves its button without an action.
  f.actions.Remove(*f.deleteMemo);
  EXPECT_EQ(f.bar.ButtonAction(1), nullptr);
}

// --- Status bar and splitter

TEST(StatusBar, PanelsTakeTheirWidthsAndTextsAndTheLastReachesTheEnd) {
  TestForm f("TQxStatusBarTestForm");
  ui::TStatusBar bar;
  bar.SetAlign(ui::TAlign::alBottom);
  bar.Create(f.form);
  int resized = 0;
  bar.OnResize = [&](ui::TWinControl&) { ++resized; };
  bar.SetPanels({300, 100});
  bar.SetPanelText(0, "保存しました");
  bar.SetPanelText(1, "アイテム数: 3/10");
  f.Show();

  int edges[2] = {};
  ASSERT_EQ(SendMessageW(bar.Handle(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 300);
  EXPECT_EQ(edges[1], -1);
  wchar_t text[64] = {};
  SendMessageW(bar.Handle(), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(ui::FromWide(text), "アイテム数: 3/10");
  EXPECT_EQ(bar.PanelText(0), "保存しました");
  EXPECT_EQ(bar.BoundsRect().Bottom, f.form.ClientHeight());
  EXPECT_GT(bar.TextWidth("アイテム数: 3/10"), bar.TextWidth("3/10"));

  bar.SetPanelWidth(0, 120);
  SendMessageW(bar.Handle(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  EXPECT_EQ(edges[0], 120);

  resized = 0;
  f.form.SetBounds(60, 60, 500, 300);
  Settle();
  EXPECT_GT(resized, 0);
  EXPECT_EQ(bar.Width(), f.form.ClientWidth());

  bar.SetSimpleText("リンク");
  bar.SetSimplePanel(true);
  // The simple text is set as part 255 and read back as part 0.
  SendMessageW(bar.Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(ui::FromWide(text), "リンク");
}

// A form 500 wide: a pane on the left, its splitter, and a client-aligned pane.
struct SplitterForm : TestForm {
  ui::TPanel left, right;
  ui::TSplitter splitter;
  int moved = 0;
  SplitterForm(const char* className, int leftWidth, bool givesWay, SIZE rightLeast)
      : TestForm(className, 500, 300) {
    left.SetAlign(ui::TAlign::alLeft);
    left.SetWidth(leftWidth);
    left.SetGivesWay(givesWay);
    left.Create(form);
    splitter.SetAlign(ui::TAlign::alLeft);
    splitter.Create(form);
    right.SetAlign(ui::TAlign::alClient);
    right.SetLeastSize(rightLeast);
    right.Create(form);
    splitter.OnMoved = [this](ui::TSplitter&) { ++moved; };
    Show();
  }
};

TEST(Splitter, DraggingResizesTheNeighbourWithinTheMinimum) {
  SplitterForm sf("TQxSplitterTestForm", 150, false, {0, 0});
  ui::TPanel &left = sf.left, &right = sf.right;
  ui::TSplitter& splitter = sf.splitter;
  int& moved = sf.moved;
  ASSERT_EQ(splitter.Neighbour(), &left);
  EXPECT_EQ(splitter.Left(), 150);

  const POINT grip{1, splitter.Height() / 2};
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x + 60, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 1; }));
  EXPECT_EQ(left.Width(), 210);
  EXPECT_EQ(splitter.Left(), 210);
  EXPECT_EQ(right.Left(), 213);

  // Far to the left (the pointer stays on the screen): the neighbour keeps its minimum.
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x - 195, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 2; }));
  EXPECT_EQ(left.Width(), splitter.MinSize());
  // Far to the right (still over the form): the others keep theirs.
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x + 440, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 3; }));
  EXPECT_EQ(right.Width(), splitter.MinSize());

  // A minimum set as the drag starts holds for that drag (the pointer still over the form).
  splitter.OnStartDrag = [](ui::TSplitter& s) { s.SetMinSize(80); };
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x - left.Width() + 40, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 4; }));
  EXPECT_EQ(left.Width(), 80);

  left.Hide();
  EXPECT_EQ(splitter.Neighbour(), nullptr);
}

// A pane whose size is the user's gives way in a narrow form, so the client keeps its least
// width and the splitter its own; a drag leaves the client that least width, and a neighbour
// below its minimum (its content grew) takes the minimum at a drag either way.
TEST(Splitter, TheClientKeepsItsLeastSizeAndTheNeighbourItsMinimumAtEveryDrag) {
  SplitterForm sf("TQxSplitterLeastTestForm", 450, true, {300, 0});
  ui::TPanel &left = sf.left, &right = sf.right;
  ui::TSplitter& splitter = sf.splitter;
  const int& moved = sf.moved;
  const int room = sf.form.ClientWidth();
  EXPECT_EQ(right.Width(), 300);
  EXPECT_EQ(splitter.Width(), 3);
  EXPECT_EQ(left.Width(), room - 303);
  EXPECT_EQ(left.OwnBounds().Width(), 450);

  const POINT grip{1, splitter.Height() / 2};
  // Back to the left: the neighbour shrinks from what the form shows of it.
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x - 50, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 1; }));
  EXPECT_EQ(left.Width(), room - 353);
  EXPECT_EQ(right.Width(), 350);
  // Far to the right (still over the form): the client keeps its least width.
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x + 100, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 2; }));
  EXPECT_EQ(right.Width(), 300);
  // What the drag gave the neighbour is what the form shows of it, no more.
  EXPECT_EQ(left.OwnBounds().Width(), left.Width());

  // A minimum above the neighbour's width: a small drag either way brings it to the minimum.
  left.SetWidth(40);
  splitter.SetMinSize(80);
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x - 10, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 3; }));
  EXPECT_EQ(left.Width(), 80);
  left.SetWidth(40);
  ASSERT_TRUE(testsupport::Drag(splitter.Handle(), grip, {grip.x + 10, grip.y}));
  ASSERT_TRUE(PumpUntil([&] { return moved == 4; }));
  EXPECT_EQ(left.Width(), 80);
}

}  // namespace
