// Lists in a real form: list box, combo boxes (owner-drawn ones measured while they are made),
// the extended combo box with pictures and the tree view, each with the events of a user's
// choice and none for a choice from code.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/ListBoxes.h"
#include "ui/TreeView.h"

namespace {

using uitest::Focus;
using uitest::MakeForm;
using uitest::PumpUntil;
using uitest::Settle;
using uitest::ShowActive;

// Focuses a control whose focus goes to a window inside it (a combo box's edit).
void FocusInside(ui::TWinControl& control) {
  // SetFocus on a combo box with an edit puts the focus on that inner edit, so the wait checks
  // IsChild of the focused window; the shared Focus helper compares the focused window with the
  // control's own handle and would time out here.
  control.SetFocus();
  EXPECT_TRUE(PumpUntil([&] { return IsChild(control.Handle(), GetFocus()) != FALSE; }, 2000))
      << "the focus inside the control";
}

// Each test gets a fresh form from SetUp, and the controls declared in a test body are destroyed
// before the fixture's form.
class ListForm : public ::testing::Test {
 protected:
  void SetUp() override { MakeForm(form, {60, 60, 460, 400}, "リスト"); }
  ui::TForm form{"TQxListTestForm"};
};

TEST_F(ListForm, ListBoxChoicesByTheUserClickAndFromCodeDoNot) {
  ui::TListBox list;
  list.SetBounds(10, 10, 150, 120);
  list.SetItemHeight(12);
  list.Create(form);
  list.SetItems({"F1", "F2", "Ins", "Home"});
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.ItemHeight(), 12);
  EXPECT_EQ(list.Item(2), "Ins");
  EXPECT_EQ(list.IndexOf("Home"), 3);
  int clicks = 0;
  list.OnClick = [&](ui::TWinControl&) { ++clicks; };
  // A selection made from code leaves clicks at 0; only the user's click below raises OnClick.
  list.SetItemIndex(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(clicks, 0);

  ShowActive(form);
  RECT r{};
  // LB_GETITEMRECT fills r with item 3's rectangle in the list's client coordinates. With 12-pixel
  // rows and no scrolling that is 36 to 48, so the click lands at y 42 on "Home", 5 pixels in from
  // the left.
  SendMessageW(list.Handle(), LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
  testsupport::Click(list.Handle(), {r.left + 5, (r.top + r.bottom) / 2});
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }, 2000));
  EXPECT_EQ(list.ItemIndex(), 3);

  list.SetItem(3, "End");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"F1", "F2", "Ins", "End"}));
  EXPECT_EQ(list.ItemIndex(), 3) << "replacing the selected item keeps it selected";
  // After deleting "F1" the list holds three items, and inserting at 0 puts "F0" in front of them.
  list.Delete(0);
  list.Insert(0, "F0");
  EXPECT_EQ(list.Item(0), "F0");
}

// createReturned stays false until Create returns, so every OnMeasureItem call made during
// creation passes the EXPECT_FALSE and any later call fails it.
TEST_F(ListForm, AnOwnerDrawnComboIsMeasuredWhileItIsMadeAndDrawsEachItem) {
  ui::TComboBox combo;
  combo.SetStyle(ui::TComboBoxStyle::csOwnerDrawFixed);
  combo.SetBounds(10, 10, 200, 24);
  combo.SetDropDownCount(5);
  std::vector<int> measured;
  bool createReturned = false;
  combo.OnMeasureItem = [&](ui::TComboBox&, int index, int& height) {
    EXPECT_FALSE(createReturned);
    measured.push_back(index);
    // Every item is measured at 20 pixels, so ItemHeight reads 20 and the dropped-down list's
    // height is checked in steps of 20.
    height = 20;
  };
  std::set<int> drawn;
  combo.OnDrawItem = [&](ui::TComboBox& sender, int index, ui::TCanvas& canvas,
                         const ui::TRect& rect, ui::TOwnerDrawState) {
    drawn.insert(index);
    canvas.FillRect(rect, ui::clWindow);
    ui::TRect text = rect;
    canvas.DrawText(sender.Item(index), text, DT_SINGLELINE);
  };
  combo.Create(form);
  createReturned = true;
  EXPECT_FALSE(measured.empty()) << "measured inside its own creation";
  EXPECT_EQ(combo.ItemHeight(), 20);
  // Ten items with a drop-down count of 5 means the open list cannot show them all at once.
  for (int i = 0; i < 10; ++i) combo.Add("キーワード強調" + std::to_string(i + 1));

  std::vector<std::string> events;
  combo.OnSelect = [&](ui::TComboBox&) { events.push_back("select"); };
  combo.OnChange = [&](ui::TComboBox&) { events.push_back("change"); };
  // Index 2 is the third item, whose text ends in 3 because the names count from 1; a choice from
  // code raises neither OnSelect nor OnChange.
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(combo.Text(), "キーワード強調3");
  EXPECT_TRUE(events.empty());

  ShowActive(form);
  Focus(combo);
  // CB_SHOWDROPDOWN opens the list without any input. The drawn indexes go into a set, so an item
  // painted more than once is counted once.
  SendMessageW(combo.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(PumpUntil([&] { return drawn.size() >= 5; }, 2000))
      << "the dropped-down list's items drawn; drawn " << drawn.size();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo.Handle(), &info));
  RECT list{};
  GetClientRect(info.hwndList, &list);
  // Five 20-pixel rows need a client height of at least 100, and a height under 120 leaves no room
  // for a sixth row.
  EXPECT_GE(list.bottom, 5 * 20) << "five items show without scrolling";
  EXPECT_LT(list.bottom, 6 * 20);
  EXPECT_GE(drawn.size(), 5u) << "each visible item drawn by its owner";
  EXPECT_TRUE(drawn.count(2)) << "the selected item among them";
  SendMessageW(combo.Handle(), CB_SHOWDROPDOWN, FALSE, 0);

  // The down arrow on the closed combo moves the selection from 2 to 3, and the user's choice
  // raises OnSelect before OnChange.
  testsupport::Key(VK_DOWN, testsupport::kNone, combo.Handle());
  EXPECT_TRUE(PumpUntil([&] { return events.size() == 2; }, 2000));
  EXPECT_EQ(events, (std::vector<std::string>{"select", "change"}));
  EXPECT_EQ(combo.ItemIndex(), 3);
}

TEST_F(ListForm, AComboWithAnEditReportsTyping) {
  ui::TComboBox combo;
  combo.SetBounds(10, 10, 200, 24);
  combo.Create(form);
  combo.SetItems({"Shift+Ctrl", "Shift+Alt", "Ctrl+Alt"});
  int data = 7;
  // The data pointer is stored with the item at index 3, while the items from SetItems carry
  // nullptr.
  combo.Add("なし", &data);
  EXPECT_EQ(combo.Data(3), &data);
  EXPECT_EQ(combo.Data(0), nullptr);
  std::vector<std::string> changes;
  combo.OnChange = [&](ui::TComboBox& sender) { changes.push_back(sender.Text()); };
  combo.SetText("Ctrl");
  EXPECT_EQ(combo.Text(), "Ctrl");
  ShowActive(form);
  FocusInside(combo);
  // End moves the caret past "Ctrl", so the typed "+X" is appended and the edit reads "Ctrl+X".
  testsupport::Key(VK_END);
  testsupport::TypeText(L"+X");
  // Each typed character may report on its own, so the wait looks only at the last reported text.
  EXPECT_TRUE(PumpUntil([&] { return !changes.empty() && changes.back() == "Ctrl+X"; }, 2000));
}

TEST_F(ListForm, TheExtendedComboShowsItemsWithPictures) {
  ui::TImageList images(16, 16);
  // A 48-by-16 strip is three 16-by-16 pictures wide, one for each of the three items added below
  // with image indexes 0 to 2.
  qx::TBitmap strip(48, 16, qx::pf24bit);
  images.Add(strip);
  ui::TComboBoxEx combo;
  combo.SetBounds(10, 10, 200, 24);
  combo.SetImages(&images);
  combo.SetDropDownCount(15);
  combo.Create(form);
  for (int i = 0; i < 3; ++i) combo.Add("アイコン" + std::to_string(i), i);
  EXPECT_EQ(combo.Count(), 3);
  EXPECT_EQ(combo.Item(1), "アイコン1");
  EXPECT_EQ(combo.ImageIndex(2), 2);
  // CBEM_GETIMAGELIST returning the list's handle shows that SetImages, called before Create,
  // reached the window.
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(combo.Handle(), CBEM_GETIMAGELIST, 0, 0)),
            images.Handle());
  int selects = 0;
  combo.OnSelect = [&](ui::TComboBoxEx&) { ++selects; };
  combo.SetItemIndex(0);
  EXPECT_EQ(selects, 0);
  ShowActive(form);
  FocusInside(combo);
  // The focus is on the inner combo box of the extended one.
  testsupport::Key(VK_DOWN, testsupport::kNone, GetFocus());
  EXPECT_TRUE(PumpUntil([&] { return selects == 1; }, 2000));
  EXPECT_EQ(combo.ItemIndex(), 1);
}

// Unlike the list and combo boxes, the tree also reports a selection made from code.
TEST_F(ListForm, TheTreeReportsEverySelectionChange) {
  ui::TTreeView tree;
  tree.SetBounds(10, 10, 250, 250);
  tree.Create(form);
  int general = 1, editor = 2;
  ui::TTreeNode* file = tree.Add(nullptr, "ファイル");
  ui::TTreeNode* newFile = tree.Add(file, "新規作成", &general);
  ui::TTreeNode* edit = tree.Add(nullptr, "エディタ");
  ui::TTreeNode* find = tree.Add(edit, "検索", &editor);
  // FullExpand makes the child nodes visible, so "検索" has an on-screen rectangle to click.
  tree.FullExpand();
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(tree.Roots(), (std::vector<ui::TTreeNode*>{file, edit}));
  EXPECT_EQ(file->Children(), std::vector<ui::TTreeNode*>{newFile});
  EXPECT_EQ(newFile->Level(), 1);
  EXPECT_EQ(edit->Level(), 0);
  EXPECT_EQ(find->Data(), &editor);

  std::vector<ui::TTreeNode*> changes;
  tree.OnChange = [&](ui::TTreeView&, ui::TTreeNode* node) { changes.push_back(node); };
  tree.SetSelected(newFile);
  EXPECT_EQ(changes, std::vector<ui::TTreeNode*>{newFile}) << "a selection from code reports";
  EXPECT_EQ(tree.Selected(), newFile);

  ShowActive(form);
  // TVM_GETITEMRECT takes the item in the rectangle's place.
  RECT r{};
  const HTREEITEM item = find->Handle();
  // memcpy writes the HTREEITEM into the first bytes of r. With wParam TRUE the control returns
  // only the label's rectangle, so a click 3 pixels into it lands on the text.
  std::memcpy(&r, &item, sizeof item);
  SendMessageW(tree.Handle(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  testsupport::Click(tree.Handle(), {r.left + 3, (r.top + r.bottom) / 2});
  EXPECT_TRUE(PumpUntil([&] { return changes.size() == 2; }, 2000));
  EXPECT_EQ(changes.back(), find);
  EXPECT_EQ(tree.Selected(), find);

  // The selected node's branch goes: the selection moves, and OnChange tells where.
  tree.Delete(edit);
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_EQ(tree.Roots(), std::vector<ui::TTreeNode*>{file});
  // Deleting the selected branch must report at least one more change, and the last report names
  // the new selection.
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes.back(), tree.Selected());
  tree.Clear();
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_EQ(tree.Selected(), nullptr);
  // Lets the messages set off by the deletions run while the tree and form still exist.
  Settle();
}

}  // namespace
