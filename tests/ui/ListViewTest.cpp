// The list view in a small form: caption editing, overlays, item geometry and custom drawing in
// icon mode; row counts, texts and select events in report mode with owner data.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "UiTestSupport.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/WinText.h"

namespace {

using uitest::PumpUntil;
using uitest::Settle;

// An image list of solid 32 x 32 tiles, the last two made overlays 0 and 1.
HIMAGELIST MakeIcons() {
  HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR24 | ILC_MASK, 4, 0);
  HDC screen = GetDC(nullptr);
  const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 128, 0), RGB(255, 0, 0), RGB(255, 255, 0)};
  for (COLORREF c : colours) {
    HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(c);
    RECT r{0, 0, 32, 32};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_AddMasked(list, bmp, RGB(255, 0, 255));
    DeleteObject(bmp);
  }
  ReleaseDC(nullptr, screen);
  ImageList_SetOverlayImage(list, 2, 1);
  ImageList_SetOverlayImage(list, 3, 2);
  return list;
}

struct IconListForm {
  ui::TForm form{"TQxListViewTestForm"};
  ui::TListView list;
  HIMAGELIST icons = MakeIcons();

  IconListForm() {
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBoundsRect({80, 80, 480, 400});
    form.CreateForm("一覧", 400, 320);
    list.SetViewStyle(ui::TViewStyle::vsIcon);
    list.SetAlign(ui::TAlign::alClient);
    list.SetLargeImages(icons);
    list.Create(form);
    for (const char* name : {"受信箱", "仕事", "ごみ箱"}) list.AddItem(name, 0);
    form.Show();
    form.BringToForeground();
    Settle();
  }
  ~IconListForm() { ImageList_Destroy(icons); }
};

TEST(ListView, CaptionEditingEndsInTheEditedEventOrTheCancelledOne) {
  IconListForm f;
  std::vector<std::string> events;
  f.list.OnEditing = [&](ui::TListView&, int index, bool& allow) {
    events.push_back("editing " + std::to_string(index));
    allow = index != 2;
  };
  f.list.OnEdited = [&](ui::TListView&, int index, std::string& text, bool& accept) {
    events.push_back("edited " + std::to_string(index) + " " + text);
    text += ".txt";  // the handler decides what the caption becomes
    accept = true;
  };
  f.list.OnEditCancelled = [&](ui::TListView&, int index) {
    events.push_back("cancelled " + std::to_string(index));
  };

  f.list.EditCaption(1);
  ASSERT_TRUE(PumpUntil([&] { return f.list.IsEditing(); }));
  EXPECT_EQ(f.list.EditingItem(), 1);
  HWND edit = reinterpret_cast<HWND>(SendMessageW(f.list.Handle(), LVM_GETEDITCONTROL, 0, 0));
  SetWindowTextW(edit, ui::ToWide("計画").c_str());
  ASSERT_TRUE(testsupport::Key(VK_RETURN, testsupport::kNone, edit));
  ASSERT_TRUE(PumpUntil([&] { return !f.list.IsEditing(); }));
  EXPECT_EQ(f.list.ItemCaption(1), "計画.txt");

  f.list.EditCaption(0);
  ASSERT_TRUE(PumpUntil([&] { return f.list.IsEditing(); }));
  f.list.CancelEditCaption();
  EXPECT_FALSE(f.list.IsEditing());
  EXPECT_EQ(f.list.EditingItem(), -1);
  EXPECT_EQ(f.list.ItemCaption(0), "受信箱");

  f.list.EditCaption(2);  // refused by OnEditing
  Settle();
  EXPECT_FALSE(f.list.IsEditing());

  EXPECT_EQ(events, (std::vector<std::string>{"editing 1", "edited 1 計画", "editing 0",
                                              "cancelled 0", "editing 2"}));
}

// The caption box in the list's client area, and the width its text takes in the box's font.
struct TCaptionBox {
  RECT rect{};     // in the list's client area
  int client = 0;  // the box's client width
  int text = 0;    // the whole text's width, with the box's margins
  std::wstring typed;
};

TCaptionBox CaptionBoxOf(HWND list) {
  TCaptionBox b;
  HWND box = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
  if (!box) return b;
  GetWindowRect(box, &b.rect);
  MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&b.rect), 2);
  RECT client{};
  GetClientRect(box, &client);
  b.client = client.right;
  wchar_t text[256] = {};
  GetWindowTextW(box, text, 256);
  b.typed = text;
  HDC dc = GetDC(box);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  const LRESULT margins = SendMessageW(box, EM_GETMARGINS, 0, 0);
  b.text = extent.cx + LOWORD(margins) + HIWORD(margins);
  return b;
}

TEST(ListView, TheCaptionBoxHoldsItsWholeTextAndGrowsWithTypingInsideTheList) {
  for (int points : {9, 14}) {
    SCOPED_TRACE(points);
    ui::TForm form("TQxNarrowListForm");
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBoundsRect({80, 80, 240, 400});
    form.CreateForm("一覧", 160, 320);
    ui::TListView list;
    list.SetViewStyle(ui::TViewStyle::vsIcon);
    list.SetAlign(ui::TAlign::alClient);
    ui::TFont font;
    font.SetSize(points);
    list.SetFont(font);
    list.Create(form);
    list.AddItem("あいうえお", 0);
    list.AddItem("仕事", 0);
    form.Show();
    form.BringToForeground();
    Settle();
    RECT area{};
    GetClientRect(list.Handle(), &area);
    const auto inside = [&](const RECT& r) {
      return r.left >= 0 && r.top >= 0 && r.right <= area.right && r.bottom <= area.bottom;
    };
    list.EditCaption(0);
    ASSERT_TRUE(PumpUntil([&] { return list.IsEditing(); }));
    Settle();
    TCaptionBox box = CaptionBoxOf(list.Handle());
    EXPECT_EQ(box.typed, L"あいうえお");
    EXPECT_TRUE(inside(box.rect)) << box.rect.left << ".." << box.rect.right << " in "
                                  << area.right;
    EXPECT_GE(box.client, box.text);
    // Typing at the end: the box grows with its text until it is as wide as the list.
    HWND edit = reinterpret_cast<HWND>(SendMessageW(list.Handle(), LVM_GETEDITCONTROL, 0, 0));
    SendMessageW(edit, EM_SETSEL, 5, 5);
    int width = box.rect.right - box.rect.left;
    for (const wchar_t* more : {L"かき", L"くけこ", L"さしすせそたちつてと"}) {
      ASSERT_TRUE(testsupport::TypeText(more, edit));
      const size_t length = box.typed.size() + wcslen(more);
      ASSERT_TRUE(PumpUntil([&] { return CaptionBoxOf(list.Handle()).typed.size() == length; }));
      Settle();
      box = CaptionBoxOf(list.Handle());
      SCOPED_TRACE(ui::FromWide(box.typed));
      EXPECT_TRUE(inside(box.rect)) << box.rect.left << ".." << box.rect.right;
      const int now = box.rect.right - box.rect.left;
      EXPECT_GE(now, width);
      EXPECT_TRUE(box.client >= box.text || now == area.right) << now << " " << box.text;
      width = now;
    }
    EXPECT_EQ(width, area.right) << "a text wider than the list takes the list's width";
    list.CancelEditCaption();
  }
}

TEST(ListView, OverlaysMarkOneItemAndCanBeCleared) {
  IconListForm f;
  f.list.SetItemOverlay(2, 1);
  f.list.SetItemOverlay(0, 0);
  EXPECT_EQ(f.list.ItemOverlay(0), 0);
  EXPECT_EQ(f.list.ItemOverlay(1), -1);
  EXPECT_EQ(f.list.ItemOverlay(2), 1);
  // The list view keeps the overlay in the item's state, as INDEXTOOVERLAYMASK(n + 1).
  EXPECT_EQ(SendMessageW(f.list.Handle(), LVM_GETITEMSTATE, 2, LVIS_OVERLAYMASK),
            static_cast<LRESULT>(INDEXTOOVERLAYMASK(2)));
  f.list.SetItemOverlay(2, -1);
  EXPECT_EQ(f.list.ItemOverlay(2), -1);
}

TEST(ListView, ItemRectanglesAndHitTestsAgree) {
  IconListForm f;
  for (int i = 0; i < 3; ++i) {
    const ui::TRect icon = f.list.ItemRect(i, ui::TItemRectPart::irIcon);
    const ui::TRect label = f.list.ItemRect(i, ui::TItemRectPart::irLabel);
    ASSERT_GT(icon.Width(), 0);
    EXPECT_GE(label.Top, icon.Top) << "the label of an icon sits under it";
    EXPECT_EQ(f.list.ItemAt((icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2), i);
  }
  EXPECT_EQ(f.list.ItemAt(390, 300), -1);
  EXPECT_EQ(f.list.ItemRect(3, ui::TItemRectPart::irBounds), ui::TRect{});
}

TEST(ListView, AMovePastTheDragDistanceFromAnItemBeginsItsDrag) {
  IconListForm f;
  std::vector<int> begun;
  f.list.OnBeginDrag = [&](ui::TListView&, int index) { begun.push_back(index); };
  const ui::TRect icon = f.list.ItemRect(1, ui::TItemRectPart::irIcon);
  const POINT from{(icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2};
  ASSERT_TRUE(testsupport::Drag(f.list.Handle(), from, {from.x, from.y + 120}));
  ASSERT_TRUE(PumpUntil([&] { return !begun.empty(); }));
  Settle();
  EXPECT_EQ(begun, std::vector<int>{1});
  // A click without a move is no drag. It lands on the icon away from the drag's press, or the
  // two would make a double click.
  begun.clear();
  const POINT beside{from.x + 4 * GetSystemMetrics(SM_CXDOUBLECLK), from.y};
  ASSERT_EQ(f.list.ItemAt(beside.x, beside.y), 1);
  ASSERT_TRUE(testsupport::Click(f.list.Handle(), beside));
  Settle();
  EXPECT_TRUE(begun.empty());
}

TEST(ListView, CustomDrawingReplacesTheItemsPaint) {
  IconListForm f;
  std::vector<std::pair<int, bool>> drawn;
  f.list.SelectItem(1);
  f.list.OnCustomDrawItem = [&](ui::TListView& lv, int index, ui::TCanvas& canvas,
                                const ui::TItemDrawState& state, bool& defaultDraw) {
    drawn.emplace_back(index, state.Selected);
    if (index == 1) {
      canvas.FillRect(lv.ItemRect(index, ui::TItemRectPart::irBounds), RGB(255, 0, 255));
      defaultDraw = false;
    }
  };
  f.list.Invalidate();
  f.list.Update();
  Settle();
  ASSERT_FALSE(drawn.empty());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(1, true)), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(0, false)), drawn.end());

  const ui::TRect r = f.list.ItemRect(1, ui::TItemRectPart::irIcon);
  const qx::TBitmap shot = testsupport::CaptureClient(f.list.Handle());
  ASSERT_FALSE(shot.Empty());
  const qx::TColor centre = shot.Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(centre, qx::TColor(RGB(255, 0, 255))) << "item 1 shows only what the handler drew";
}

struct ReportForm {
  ui::TForm form{"TQxListViewReportTestForm"};
  ui::TListView list;
  std::vector<std::pair<int, bool>> selections;
  int textRequests = 0;

  explicit ReportForm(bool multiSelect = false) {
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBoundsRect({80, 80, 480, 400});
    form.CreateForm("メモ", 400, 320);
    list.SetViewStyle(ui::TViewStyle::vsReport);
    list.SetOwnerData(true);
    list.SetReadOnly(true);
    list.SetMultiSelect(multiSelect);
    list.SetHideSelection(false);
    list.SetAlign(ui::TAlign::alClient);
    list.Create(form);
    list.SetRowSelect(true);
    list.AddColumn("タイトル - 概要", 250);
    list.AddColumn("日付", 70);
    list.OnGetItemText = [this](ui::TListView&, int index, int column, std::string& text) {
      ++textRequests;
      text = (column == 0 ? "メモ " : "日付 ") + std::to_string(index);
    };
    list.OnSelectItem = [this](ui::TListView&, int index, bool selected) {
      selections.emplace_back(index, selected);
    };
    form.Show();
    form.BringToForeground();
    Settle();
  }
};

std::string ItemText(HWND list, int index, int column) {
  wchar_t buffer[128] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 128;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return ui::FromWide(item.pszText);
}

TEST(ListView, OwnerDataRowsAreACountWhoseTextsTheOwnerSupplies) {
  ReportForm f;
  f.list.SetItemCount(1000);
  EXPECT_EQ(f.list.ItemCount(), 1000);
  EXPECT_EQ(f.list.ColumnCount(), 2);
  EXPECT_EQ(f.list.ColumnWidth(1), 70);
  EXPECT_EQ(ItemText(f.list.Handle(), 5, 0), "メモ 5");
  EXPECT_EQ(ItemText(f.list.Handle(), 999, 1), "日付 999");
  EXPECT_GT(f.textRequests, 0);

  f.list.EnsureVisible(900);
  EXPECT_GT(f.list.TopItem(), 800);
  f.list.RedrawItem(5000);  // beyond the rows: nothing
  f.list.SetItemCount(3);
  EXPECT_EQ(f.list.ItemCount(), 3);
  EXPECT_EQ(f.list.ItemRect(3, ui::TItemRectPart::irBounds), ui::TRect{});
  f.list.Clear();
  EXPECT_EQ(f.list.ItemCount(), 0);
}

// What a report list needs to show a row: its column header and a row as high as its font and
// its small pictures make them, told the same while the list has no row to measure, while it has
// rows, and while a short form leaves it no room.
TEST(ListView, RowAndHeaderHeightsAreTheSameEmptyFullAndSqueezed) {
  // Pictures taller than the font's rows, as the memo list sets its row height; the test owns
  // them.
  HIMAGELIST pictures = ImageList_Create(1, 60, ILC_COLOR24, 1, 0);
  ASSERT_TRUE(ImageList_SetImageCount(pictures, 1));
  {
    ReportForm f;
    ui::TFont font;
    font.SetName("ＭＳ Ｐゴシック");
    font.SetSize(20);
    f.list.SetFont(font);
    f.list.SetSmallImages(pictures);
    Settle();
    const int emptyRow = f.list.RowHeight(), emptyHeader = f.list.ColumnHeaderHeight();
    // The measurement of the empty list leaves the pictures alive.
    int width = 0, height = 0;
    EXPECT_TRUE(ImageList_GetIconSize(pictures, &width, &height));
    EXPECT_EQ(height, 60);
    EXPECT_EQ(ImageList_GetImageCount(pictures), 1);
    f.list.SetItemCount(3);
    const ui::TRect row = f.list.ItemRect(0, ui::TItemRectPart::irBounds);
    EXPECT_GE(row.Height(), 60);
    EXPECT_EQ(emptyRow, row.Height());
    EXPECT_EQ(f.list.RowHeight(), row.Height());
    EXPECT_EQ(emptyHeader, row.Top) << "the first row starts below the header";
    EXPECT_GT(emptyHeader, 20);

    f.form.SetBoundsRect({80, 80, 480, 100});
    Settle();
    EXPECT_EQ(f.list.Height(), 0);
    EXPECT_EQ(f.list.RowHeight(), row.Height());
    EXPECT_EQ(f.list.ColumnHeaderHeight(), emptyHeader);
    // The list's border: its client edge, above and below.
    EXPECT_EQ(f.list.FrameSize().cy, 2 * GetSystemMetrics(SM_CYEDGE));
  }
  // Neither the list's end nor the measurement took the pictures from their owner.
  EXPECT_TRUE(ImageList_Destroy(pictures));
}

// Counts the list views this thread makes while it lives.
class ListViewsMade {
 public:
  ListViewsMade() {
    count_ = 0;
    hook_ = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  }
  ~ListViewsMade() { UnhookWindowsHookEx(hook_); }
  ListViewsMade(const ListViewsMade&) = delete;
  ListViewsMade& operator=(const ListViewsMade&) = delete;
  bool Hooked() const { return hook_ != nullptr; }
  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    wchar_t name[64] = {};
    if (code == HCBT_CREATEWND &&
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, static_cast<int>(std::size(name))) &&
        std::wstring(name) == WC_LISTVIEWW)
      ++count_;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int count_ = 0;
  HHOOK hook_ = nullptr;
};

// An empty list is measured on a hidden list once for its font and pictures, not at every
// change of its size (its owner asks at each step of a splitter's drag); a new font, pictures of
// another size (the list of pictures the same) and other pictures are measured anew.
TEST(ListView, AnEmptyListsRowIsMeasuredOncePerFontAndPictures) {
  ui::TImageList pictures(1, 30);
  ReportForm f;
  f.list.SetSmallImages(pictures.Handle());
  Settle();
  ListViewsMade made;
  ASSERT_TRUE(made.Hooked());
  const int first = f.list.RowHeight();
  EXPECT_GE(first, 30);
  EXPECT_EQ(made.Count(), 1);
  for (int height = 300; height > 20; height -= 20) {
    f.form.SetBoundsRect({80, 80, 480, 80 + height});
    EXPECT_EQ(f.list.RowHeight(), first) << height;
  }
  EXPECT_EQ(made.Count(), 1) << "resizes measure nothing anew";

  ui::TFont font;
  font.SetName("ＭＳ Ｐゴシック");
  font.SetSize(40);
  f.list.SetFont(font);
  const int large = f.list.RowHeight();
  EXPECT_GT(large, first);
  EXPECT_EQ(made.Count(), 2);
  pictures.SetSize(1, 100);
  EXPECT_GE(f.list.RowHeight(), 100);
  EXPECT_EQ(made.Count(), 3) << "the pictures' new size";
  ui::TImageList others(1, 120);
  f.list.SetSmallImages(others.Handle());
  EXPECT_GE(f.list.RowHeight(), 120);
  EXPECT_EQ(f.list.RowHeight(), f.list.RowHeight());
  EXPECT_EQ(made.Count(), 4);
  f.list.SetSmallImages(nullptr);
}

TEST(ListView, SelectEventsComeFromCodeClicksAndKeys) {
  ReportForm f;
  f.list.SetItemCount(20);
  f.list.SelectItem(3);
  EXPECT_EQ(f.list.Selected(), 3);
  EXPECT_EQ(f.list.ItemFocused(), 3);
  ASSERT_FALSE(f.selections.empty());
  EXPECT_EQ(f.selections.back(), std::make_pair(3, true));

  f.selections.clear();
  const ui::TRect row5 = f.list.ItemRect(5, ui::TItemRectPart::irLabel);
  ASSERT_TRUE(testsupport::Click(f.list.Handle(), {row5.Left + 10, (row5.Top + row5.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return f.list.Selected() == 5; }));
  Settle();
  // The old row is let go (one row, or all rows as -1), then the new one is selected.
  ASSERT_GE(f.selections.size(), 2u);
  EXPECT_FALSE(f.selections.front().second);
  EXPECT_TRUE(f.selections.front().first == 3 || f.selections.front().first == -1);
  EXPECT_EQ(f.selections.back(), std::make_pair(5, true));

  f.selections.clear();
  ASSERT_TRUE(testsupport::Key(VK_DOWN, testsupport::kNone, f.list.Handle()));
  ASSERT_TRUE(PumpUntil([&] { return f.list.Selected() == 6; }));
  Settle();
  ASSERT_FALSE(f.selections.empty());
  EXPECT_EQ(f.selections.back(), std::make_pair(6, true));

  f.selections.clear();
  f.list.SelectItem(-1);
  EXPECT_EQ(f.list.Selected(), -1);
  ASSERT_FALSE(f.selections.empty());
  EXPECT_FALSE(f.selections.back().second);
}

TEST(ListView, ARangeOfOwnerDataRowsReportsItsFirstRow) {
  ReportForm f(true);
  f.list.SetItemCount(20);
  const ui::TRect row1 = f.list.ItemRect(1, ui::TItemRectPart::irLabel);
  const ui::TRect row4 = f.list.ItemRect(4, ui::TItemRectPart::irLabel);
  ASSERT_TRUE(testsupport::Click(f.list.Handle(), {row1.Left + 10, (row1.Top + row1.Bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return f.list.Selected() == 1; }));
  f.selections.clear();
  ASSERT_TRUE(testsupport::KeyDown(VK_SHIFT));
  ASSERT_TRUE(testsupport::Click(f.list.Handle(), {row4.Left + 10, (row4.Top + row4.Bottom) / 2}));
  ASSERT_TRUE(testsupport::KeyUp(VK_SHIFT));
  ASSERT_TRUE(PumpUntil([&] { return f.list.IsSelected(4); }));
  Settle();
  EXPECT_TRUE(f.list.IsSelected(2));
  EXPECT_TRUE(f.list.IsSelected(3));
  bool rangeReported = false;
  for (const auto& [index, selected] : f.selections)
    if (selected && index >= 1 && index <= 4) rangeReported = true;
  EXPECT_TRUE(rangeReported);
}

TEST(ListView, HeaderClicksReachTheOwnerOnlyWhenAllowed) {
  ReportForm f;
  f.list.SetItemCount(5);
  std::vector<int> columns;
  f.list.OnColumnClick = [&](ui::TListView&, int column) { columns.push_back(column); };
  HWND header = reinterpret_cast<HWND>(SendMessageW(f.list.Handle(), LVM_GETHEADER, 0, 0));
  RECT r{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  // Each click on the column's header lands away from the one before, at a third of its width
  // or at two thirds, or the two would make a double click.
  const POINT third{r.left + (r.right - r.left) / 3, (r.top + r.bottom) / 2};
  const POINT twoThirds{r.left + (r.right - r.left) * 2 / 3, third.y};
  ASSERT_TRUE(testsupport::Click(header, third));
  ASSERT_TRUE(PumpUntil([&] { return !columns.empty(); }));
  EXPECT_EQ(columns, std::vector<int>{1});

  f.list.SetColumnClick(false);
  columns.clear();
  ASSERT_TRUE(testsupport::Click(header, twoThirds));
  Settle();
  EXPECT_TRUE(columns.empty());

  // Allowed again after the list was made.
  f.list.SetColumnClick(true);
  ASSERT_TRUE(testsupport::Click(header, third));
  EXPECT_TRUE(PumpUntil([&] { return columns == std::vector<int>{1}; }));
}

}  // namespace
