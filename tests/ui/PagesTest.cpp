// Page controls in a real form: pages switched from code without events and by clicks with
// them, hidden tabs, and a sheet's show event whenever it comes to the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Form.h"
#include "ui/PageControl.h"

namespace {

using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::ShowActive;

// SetUp builds a page control with three sheets and appends every show, hide, changing and change
// event to log as a string, so tests can compare the order of events.
class PageForm : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeForm(form, {60, 60, 460, 400}, "ページ");
    pages.SetBounds(10, 10, 400, 300);
    pages.Create(form);
    const char* names[] = {"一般", "表示", "色"};
    for (int i = 0; i < 3; ++i) {
      pages.AddSheet(sheets[i], names[i]);
      // i is captured by value, so each sheet logs its own number.
      sheets[i].OnShow = [this, i](ui::TTabSheet&) { log.push_back("show" + std::to_string(i)); };
      sheets[i].OnHide = [this, i](ui::TTabSheet&) { log.push_back("hide" + std::to_string(i)); };
    }
    pages.OnChanging = [this](ui::TTabControl&, bool& allow) {
      log.push_back("changing");
      // Copying allowChange into allow lets a test refuse a page change from a click.
      allow = allowChange;
    };
    pages.OnChange = [this](ui::TTabControl&) {
      // Logs the index after the switch, such as "change2".
      log.push_back("change" + std::to_string(pages.ActivePageIndex()));
    };
  }

  // Lets the system's show and hide reports arrive.
  std::vector<std::string> Settle() {
    uitest::Settle();
    // Returns what was logged since the last call and empties the log, so each check sees only the
    // events of the step before it.
    std::vector<std::string> seen = log;
    log.clear();
    return seen;
  }

  // The log outlives the sheets, whose end may show another sheet.
  std::vector<std::string> log;
  bool allowChange = true;
  ui::TForm form{"TQxPageTestForm"};
  ui::TPageControl pages;
  // The sheets are declared last, so they are destroyed before the page control and the form.
  ui::TTabSheet sheets[3];
};

TEST_F(PageForm, CodeSwitchesPagesQuietlyAndClicksTellTheControl) {
  EXPECT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(pages.ActivePage(), &sheets[0]);
  EXPECT_EQ(pages.TabCount(), 3);
  EXPECT_EQ(sheets[2].PageIndex(), 2);
  ShowActive(form);
  // The first added sheet is active from the start, but its show event comes only when the form is
  // shown.
  EXPECT_EQ(Settle(), std::vector<std::string>{"show0"}) << "the first page comes with its form";

  pages.SetActivePage(&sheets[1]);
  // A switch from code gives the new sheet's show before the old one's hide, with no changing or
  // change entries.
  EXPECT_EQ(Settle(), (std::vector<std::string>{"show1", "hide0"}));
  EXPECT_EQ(pages.TabIndex(), 1);
  EXPECT_TRUE(sheets[1].Showing());
  EXPECT_FALSE(sheets[0].Showing());
  EXPECT_EQ(sheets[1].BoundsRect(), pages.AlignRect()) << "a sheet fills the area under the tabs";

  const ui::TRect tab = pages.TabRect(2);
  testsupport::Click(pages.Handle(), {(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2});
  // Waits for all four entries: changing, the new sheet's show, the old one's hide, and change.
  ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }, 2000))
      << "the change of page told; told " << log.size();
  EXPECT_EQ(Settle(), (std::vector<std::string>{"changing", "show2", "hide1", "change2"}));

  // With allowChange false the click is asked about and refused, so only "changing" is logged and
  // sheet 2 stays active.
  allowChange = false;
  const ui::TRect first = pages.TabRect(0);
  testsupport::Click(pages.Handle(),
                     {(first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2});
  ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }, 2000)) << "the change asked for";
  EXPECT_EQ(Settle(), std::vector<std::string>{"changing"});
  EXPECT_EQ(pages.ActivePage(), &sheets[2]);
}

TEST_F(PageForm, HiddenTabsLeaveTheWholeControlToThePages) {
  sheets[1].SetTabVisible(false);
  EXPECT_EQ(pages.TabCount(), 2);
  pages.SetActivePage(&sheets[2]);
  // Tab indexes skip sheets with hidden tabs, so sheet 2 maps to tab 1.
  EXPECT_EQ(pages.TabIndex(), 1) << "the third sheet has the second tab";
  for (auto& s : sheets) s.SetTabVisible(false);
  EXPECT_EQ(pages.TabCount(), 0);
  // With no tab visible, the area for the pages is the whole client rectangle.
  EXPECT_EQ(pages.AlignRect(), pages.ClientRect());
  pages.SetActivePage(&sheets[1]);
  ShowActive(form);
  Settle();
  EXPECT_TRUE(sheets[1].Showing()) << "a page without a tab is shown from code";
  EXPECT_EQ(sheets[1].BoundsRect(), pages.ClientRect());
  sheets[0].SetTabVisible(true);
  EXPECT_EQ(pages.TabCount(), 1);
  // Sheet 0's tab makes one tab, yet TabIndex is -1 because the active sheet 1 still has no tab.
  EXPECT_EQ(pages.TabIndex(), -1) << "the active page still has no tab";
}

TEST_F(PageForm, ASheetShowsWhenItComesToTheScreenByAnyWay) {
  // A page control on the third sheet, with two sheets of its own.
  ui::TPageControl inner;
  inner.SetBounds(5, 5, 300, 200);
  inner.Create(sheets[2]);
  ui::TTabSheet innerSheets[2];
  for (int i = 0; i < 2; ++i) {
    inner.AddSheet(innerSheets[i], i ? "色" : "一般");
    innerSheets[i].OnShow = [this, i](ui::TTabSheet&) {
      log.push_back("inner show" + std::to_string(i));
    };
    innerSheets[i].OnHide = [this, i](ui::TTabSheet&) {
      log.push_back("inner hide" + std::to_string(i));
    };
  }
  inner.SetActivePage(&innerSheets[1]);
  // The inner selection is made before the form is shown, so no show event is logged for it.
  EXPECT_TRUE(Settle().empty()) << "nothing is on the screen yet";

  ShowActive(form);
  EXPECT_EQ(Settle(), std::vector<std::string>{"show0"});
  pages.SetActivePage(&sheets[2]);
  // Showing sheet 2 also brings its inner active sheet to the screen, and both shows come before
  // sheet 0's hide.
  EXPECT_EQ(Settle(), (std::vector<std::string>{"show2", "inner show1", "hide0"}));

  form.Hide();
  auto hidden = Settle();
  // The hide reports are sorted, so only which events came is checked, not their order.
  std::sort(hidden.begin(), hidden.end());
  EXPECT_EQ(hidden, (std::vector<std::string>{"hide2", "inner hide1"}));
  form.Show();
  auto shown = Settle();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"inner show1", "show2"})) << "shown again";

  pages.Hide();
  // While the control is hidden, switching away and back logs nothing; showing it again brings
  // sheet 2 and its inner sheet.
  pages.SetActivePage(&sheets[0]);
  Settle();
  pages.SetActivePage(&sheets[2]);
  EXPECT_TRUE(Settle() == std::vector<std::string>{}) << "a hidden control shows nothing";
  pages.Show();
  auto back = Settle();
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, (std::vector<std::string>{"inner show1", "show2"}));
}

TEST_F(PageForm, SheetsAndTheirControlEndInEitherOrder) {
  {
    ui::TTabSheet extra;
    pages.AddSheet(extra, "一時");
    // The extra sheet is destroyed at the end of this block while it is the active page; it leaves
    // the control, and another page becomes active.
    pages.SetActivePage(&extra);
    EXPECT_EQ(pages.PageCount(), 4);
  }
  EXPECT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(pages.TabCount(), 3);
  EXPECT_NE(pages.ActivePage(), nullptr) << "another page takes over";
  // The sheet outlives its control: once shortLived ends, the sheet belongs to no control and has
  // index -1, and it can still be destroyed afterwards.
  auto lonely = std::make_unique<ui::TTabSheet>();
  {
    ui::TPageControl shortLived;
    shortLived.Create(form);
    shortLived.AddSheet(*lonely, "x");
  }
  EXPECT_EQ(lonely->PageControl(), nullptr);
  EXPECT_EQ(lonely->PageIndex(), -1);
  lonely.reset();
}

}  // namespace
