// The three list editors of the settings dialog: the ten memo icon rules, the emphasis
// keywords and the main toolbar's buttons. The lists show what the editors of ListEditors.h
// hold; every command goes through them, so a command without a selected row does nothing.
#include <algorithm>

#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "app/settings/ConfigFrm.h"
#include "app/settings/ConfigPages.h"
#include "rtl/ShortCut.h"
#include "rtl/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/Canvas.h"
#include "ui/ListBoxes.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"

namespace app {

namespace {

// F2 belongs to the rename or edit action only while that action's list has the focus. Each list's
// OnEnter assigns this key and ClearF2 takes it back on exit, so F2 pressed in the other controls
// of the dialog starts no caption edit.
const qx::TShortCut kF2 = qx::TextToShortCut("F2");

// A button as wide as its caption needs and at least width (a design length).
ui::TButton& MakeButton(TConfigParts& parts, const char* name, const char* action,
                        ui::TWinControl& sheet, int left, int top, int width = 80) {
  // The width starts at 10 and is only fitted after the action is set. These buttons never get a
  // caption of their own, so the text to fit comes with the action.
  auto& b = parts.Make<ui::TButton>(name, sheet, left, top, 10, parts.U(25));
  b.SetAction(&parts.Action(action));
  // The width is the design width scaled by U, or the caption's need if that is larger. With the
  // default 80, a caption that needs 95 pixels at U(80) = 80 gives a 95 wide button.
  b.SetWidth(std::max(parts.U(width), b.FitWidth()));
  return b;
}

// The action of the selected node of a command tree: none for a category or no selection.
const qx::TActionItem* SelectedCommand(const ui::TTreeView& tree) {
  // Category nodes are added in Fill with no data, so for them Data() is null. A null result then
  // means a category is selected, or nothing is.
  const ui::TTreeNode* node = tree.Selected();
  return node ? static_cast<const qx::TActionItem*>(node->Data()) : nullptr;
}

}  // namespace

// --- Building

void TListPages::BuildMemoIcons(ui::TWinControl& sheet, int top) {
  TConfigParts& p = parts_;
  // The list fills the page below top, keeping a U(12) bottom margin, but is never lower than
  // U(120) on a short page.
  auto& list = p.MakeReportList("lvMemoIconList", sheet, p.U(30), top, p.U(250),
                                std::max(sheet.ClientHeight() - top - p.U(12), p.U(120)),
                                "アイコンとキーワード", p.U(220), true, true);
  list.OnSelectItem = [this](ui::TListView&, int index, bool selected) {
    // Deselect events are skipped, and so are the events raised while ShowMemoIcons refills the
    // list (showing_). That keeps a refill from feeding its own selection back into the editor.
    if (!selected || showing_) return;
    memoIcons_.Select(index);
    // The image combo follows the row just selected. Its item index equals the image index because
    // LoadMemoIcons adds item i with image i.
    const int image = memoIcons_.Rows()[static_cast<size_t>(index)].ImageIndex;
    parts_.Get<ui::TComboBoxEx>("cbIconImageList").SetItemIndex(image);
  };
  list.OnEdited = [this](ui::TListView&, int index, std::string& text, bool& accept) {
    // Rename works on the editor's selection, so the edited row is selected first. A refused name
    // sets accept to false.
    memoIcons_.Select(index);
    accept = memoIcons_.Rename(text);
  };
  list.OnCustomDrawItem = [this](ui::TListView& l, int index, ui::TCanvas& canvas,
                                 const ui::TItemDrawState& state, bool& defaultDraw) {
    // The row is drawn entirely by DrawMemoIcon, with the editor's rows as the source rather than
    // the list's own items.
    defaultDraw = false;
    DrawMemoIcon(l, index, canvas, state);
  };
  list.OnEnter = [this](ui::TWinControl&) { parts_.Action("actRenameMemoIcon").SetShortCut(kF2); };
  list.OnExit = [this](ui::TWinControl&) { ClearF2(); };

  // The controls beside the list share one column, U(12) to the right of the list.
  const int x = list.Left() + list.Width() + p.U(12);
  auto& images = p.Make<ui::TComboBoxEx>("cbIconImageList", sheet, x, top, p.U(130), p.U(300));
  images.SetDropDownCount(15);
  images.OnSelect = [this](auto&&...) {
    if (showing_) return;
    const int image = parts_.Get<ui::TComboBoxEx>("cbIconImageList").ItemIndex();
    // A picked image reaches the list only when the editor takes it. ItemIndex -1 (nothing picked)
    // is ignored.
    if (image >= 0 && memoIcons_.SetImage(image)) {
      parts_.Get<ui::TListView>("lvMemoIconList").SetItemImage(memoIcons_.Selected(), image);
    }
  };
  MakeButton(p, "btnUpMemoIcon", "actUpMemoIcon", sheet, x, top + p.U(34));
  auto& down = MakeButton(p, "btnDownMemoIcon", "actDownMemoIcon", sheet, x, top + p.U(64));
  // The help lines, broken at the room beside the list and as high as they come out.
  const int helpWidth = std::max(sheet.ClientWidth() - x - p.U(12), p.U(140));
  auto& help =
      p.Make<ui::TLabel>("MemoIconHelpLabel", sheet, x, down.Top() + down.Height() + p.U(10),
                         helpWidth, 10, [](ui::TLabel& l) {
                           // With auto size off the label keeps helpWidth and wraps its text
                           // inside it.
                           l.SetAutoSize(false);
                           l.SetWordWrap(true);
                         });
  help.SetCaption(qx::MemoIconHelpText());
  // The height is measured with the same font, width and word break the label uses, so every
  // wrapped line of the help text shows.
  help.SetHeight(ui::MeasureText(p.Font, help.Caption(), helpWidth, DT_WORDBREAK).Height());
}

void TListPages::BuildKeywords(ui::TWinControl& sheet, int top) {
  TConfigParts& p = parts_;
  // The keyword list is as high as the page allows, but at least U(120). The order of its rows is
  // the drawing priority, as the hint says.
  auto& list = p.MakeReportList("lvEdKwKeywordList", sheet, p.U(12), top, p.U(230),
                                std::max(sheet.ClientHeight() - top - p.U(12), p.U(120)),
                                "キーワード", p.U(200), false, true);
  list.SetHint("上にあるものほど優先的に描画されます");
  list.OnSelectItem = [this](ui::TListView& l, int, bool) {
    if (showing_) return;
    // The list's current selection is passed rather than the event's index. A deselect therefore
    // hands over whatever is left selected, and ShowKeyword then shows that keyword or clears the
    // controls.
    keywords_.Select(l.Selected());
    ShowKeyword();
  };
  list.OnEdited = [this](ui::TListView&, int index, std::string& text, bool& accept) {
    // An empty word keeps the previous one: saved, it would end the list for the next start.
    accept = keywords_.EndEdit(index, text);
  };
  list.OnEnter = [this](ui::TWinControl&) { parts_.Action("actEditKeyword").SetShortCut(kF2); };
  list.OnExit = [this](ui::TWinControl&) { ClearF2(); };

  const int x = list.Left() + list.Width() + p.U(12);
  auto& colorLabel = p.Make<ui::TLabel>("", sheet, x, top, 10, 10);
  colorLabel.SetCaption("色(&C): ");
  // Owner-drawn items are at least U(18) high, or the font's line height plus 4 when that is more.
  // A 16 pixel line gives 20 against U(18) = 18 at the default font, so 20.
  const int itemHeight = std::max(p.U(18), p.LineHeight() + 4);
  const int colorLeft = x + colorLabel.Width() + p.U(4);
  auto& color = p.Make<ui::TComboBox>("cbEdKwColor", sheet, colorLeft, top,
                                      std::max(sheet.ClientWidth() - colorLeft - p.U(12), p.U(120)),
                                      p.U(300), [itemHeight](ui::TComboBox& c) {
                                        c.SetStyle(ui::TComboBoxStyle::csOwnerDrawFixed);
                                        c.SetItemHeight(itemHeight);
                                      });
  // The caption is centred on the combo's height: a 24 high combo and a 15 high label put the
  // label 4 below top.
  colorLabel.SetTop(top + (color.Height() - colorLabel.Height()) / 2);
  color.SetDropDownCount(10);
  // The ten items have indices 0 to 9, the same range DrawKeywordColor accepts and SetColor
  // receives as the colour.
  for (int i = 1; i <= 10; ++i) color.Add(qx::Format("キーワード強調%d", i));
  colorLabel.SetFocusControl(&color);
  color.OnDrawItem = [this](ui::TComboBox&, int index, ui::TCanvas& canvas, const ui::TRect& rect,
                            ui::TOwnerDrawState) { DrawKeywordColor(index, canvas, rect); };
  color.OnChange = [this](auto&&...) {
    if (!showing_) keywords_.SetColor(parts_.Get<ui::TComboBox>("cbEdKwColor").ItemIndex());
  };
  int y = color.Top() + color.Height() + p.U(8);
  // which picks the setter in the click handler: 0 whole word, 1 line, 2 case, 3 regular
  // expression.
  for (const auto& [name, caption, which] :
       {std::tuple{"chkEdKwWordOnly", "単語のみ強調(&W)", 0},
        std::tuple{"chkEdKwStrongLine", "行の強調(&L)", 1},
        std::tuple{"chkEdKwCaseSensitive", "大文字小文字を区別する(&S)", 2},
        std::tuple{"chkEdKwRegExpr", "正規表現(&X)", 3}}) {
    auto& c = p.Make<ui::TCheckBox>(name, sheet, x, y, 10, p.U(20));
    c.SetCaption(caption);
    c.SetWidth(std::max(p.U(200), c.FitWidth()));
    // which is copied into the handler by an init-capture, so each box keeps its own value after
    // the loop ends.
    c.OnClick = [this, which = which](ui::TWinControl& sender) {
      if (showing_) return;
      const bool on = static_cast<ui::TCheckBox&>(sender).Checked();
      switch (which) {
        case 0:
          keywords_.SetWholeWord(on);
          break;
        case 1:
          keywords_.SetLine(on);
          break;
        case 2:
          keywords_.SetCaseSensitive(on);
          break;
        default:
          keywords_.SetRegExpr(on);
          break;
      }
    };
    y += p.U(24);
  }
  y += p.U(8);
  for (const auto& [name, action] :
       {std::pair{"btnAddKeyword", "actAddKeyword"}, std::pair{"btnEditKeyword", "actEditKeyword"},
        std::pair{"btnDeleteKeyword", "actDeleteKeyword"},
        std::pair{"btnUpKeyword", "actUpKeyword"}, std::pair{"btnDownKeyword", "actDownKeyword"}}) {
    MakeButton(p, name, action, sheet, x, y);
    y += p.U(30);
  }
}

void TListPages::BuildToolBar(ui::TWinControl& sheet) {
  TConfigParts& p = parts_;
  const int margin = p.U(12);
  const int height = sheet.ClientHeight();
  auto& commandsLabel = p.Make<ui::TLabel>("", sheet, margin, p.U(8), 10, 10);
  commandsLabel.SetCaption("コマンド(&M)");
  const int top = commandsLabel.Top() + commandsLabel.Height() + p.U(4);
  auto& tree =
      p.Make<ui::TTreeView>("tvMainToolBar", sheet, margin, top, p.U(180), height - top - margin);
  commandsLabel.SetFocusControl(&tree);
  // Any change in the tree re-evaluates the actions' enabled states, so Add follows whether a
  // command or a category is selected.
  tree.OnChange = [this](auto&&...) { parts_.Actions.UpdateActions(); };

  // The buttons between the tree and the toolbar's list, as wide as the widest caption.
  std::vector<ui::TButton*> buttons;
  // The buttons start one button-row below the tree's top, and their column is at least 84 design
  // units wide.
  int y = top + p.U(34), buttonsWidth = p.U(84);
  for (const auto& [name, action] :
       {std::pair{"btnMainToolBarAdd", "actMainToolBarAdd"},
        std::pair{"btnMainToolBarSeparator", "actMainToolBarSeparator"},
        std::pair{"btnMainToolBarDelete", "actMainToolBarDelete"},
        std::pair{"btnMainToolBarUp", "actMainToolBarUp"},
        std::pair{"btnMainToolBarDown", "actMainToolBarDown"}}) {
    buttons.push_back(
        &MakeButton(p, name, action, sheet, tree.Left() + tree.Width() + p.U(8), y, 84));
    buttonsWidth = std::max(buttonsWidth, buttons.back()->Width());
    y += p.U(30);
  }
  // A second pass gives all five buttons the widest one's width, so the column is even.
  for (ui::TButton* b : buttons) b->SetWidth(buttonsWidth);

  // The toolbar list starts past the tree, the button column and U(8) of space on each side of
  // that column.
  const int x = tree.Left() + tree.Width() + buttonsWidth + p.U(16);
  auto& buttonsLabel = p.Make<ui::TLabel>("", sheet, x, p.U(8), 10, 10);
  buttonsLabel.SetCaption("ツールバー(&T)");
  auto& list = p.MakeReportList("lvMainToolBar", sheet, x, top,
                                std::max(sheet.ClientWidth() - x - p.U(8), p.U(150)),
                                height - top - margin, "ボタン", p.U(150), false, false);
  buttonsLabel.SetFocusControl(&list);
  list.OnSelectItem = [this](ui::TListView& l, int, bool) {
    if (showing_) return;
    toolBar_.Select(l.Selected());
    // The toolbar editor's selection changes what Delete, Up and Down allow, so their states are
    // re-evaluated here.
    parts_.Actions.UpdateActions();
  };
}

void TListPages::MakeActions(const std::string& programFolder) {
  namespace ids = qx::ids;
  // The folder is kept for LoadMemoIcons, which reads the icon bitmap from it when the pages are
  // filled.
  programFolder_ = programFolder;
  // Memo icons.
  parts_.AddAction(
      "actUpMemoIcon", "上へ(&U)", ids::cmdCfgUpMemoIcon, [this] { MoveMemoIcon(true); },
      [this] { return memoIcons_.CanMoveUp(); });
  parts_.AddAction(
      "actDownMemoIcon", "下へ(&D)", ids::cmdCfgDownMemoIcon, [this] { MoveMemoIcon(false); },
      [this] { return memoIcons_.CanMoveDown(); });
  // The rename action has no caption and no button; only the F2 key given in OnEnter reaches it.
  parts_.AddAction(
      "actRenameMemoIcon", "", ids::cmdCfgRenameMemoIcon,
      [this] {
        if (memoIcons_.Selected() >= 0)
          parts_.Get<ui::TListView>("lvMemoIconList").EditCaption(memoIcons_.Selected());
      },
      [this] { return memoIconsEnabled_ && memoIcons_.Selected() >= 0; });
  // Keywords.
  parts_.AddAction("actAddKeyword", "追加(&A)", ids::cmdCfgAddKeyword, [this] {
    // The editor adds the row and returns its index. The list is refilled so that row exists, and
    // then its caption is opened for editing.
    const int row = keywords_.Add();
    ShowKeywords();
    parts_.Get<ui::TListView>("lvEdKwKeywordList").EditCaption(row);
  });
  parts_.AddAction(
      "actEditKeyword", "編集(F2)", ids::cmdCfgEditKeyword, [this] { EditKeyword(); },
      [this] { return keywords_.CanEdit(); });
  parts_.AddAction(
      "actDeleteKeyword", "削除(&D)", ids::cmdCfgDeleteKeyword,
      [this] {
        if (keywords_.Delete()) ShowKeywords();
      },
      [this] { return keywords_.Selected() >= 0; });
  parts_.AddAction(
      "actUpKeyword", "上へ(&U)", ids::cmdCfgUpKeyword,
      [this] {
        if (keywords_.MoveUp()) ShowKeywords();
      },
      [this] { return keywords_.Selected() > 0; });
  parts_.AddAction(
      "actDownKeyword", "下へ(&N)", ids::cmdCfgDownKeyword,
      [this] {
        if (keywords_.MoveDown()) ShowKeywords();
      },
      [this] {
        // Down needs a selection above the last keyword. With 5 keywords, row 3 may move (3 < 4)
        // but row 4 may not.
        return keywords_.Selected() >= 0 &&
               keywords_.Selected() < parts_.Working.Keywords.Count() - 1;
      });
  // Toolbar.
  parts_.AddAction(
      "actMainToolBarAdd", "追加(&A)", ids::cmdCfgMainToolBarAdd,
      [this] {
        // The selected command, or null for a category or no selection, goes to the editor. The
        // list is redrawn only when something was added.
        if (toolBar_.Add(SelectedCommand(parts_.Get<ui::TTreeView>("tvMainToolBar"))))
          ShowToolBar();
      },
      [this] {
        return toolBar_.CanAdd(SelectedCommand(parts_.Get<ui::TTreeView>("tvMainToolBar")));
      });
  parts_.AddAction("actMainToolBarSeparator", "区切り(&S)", ids::cmdCfgMainToolBarSeparator,
                   [this] {
                     // A separator is always added, so the list is always redrawn.
                     toolBar_.AddSeparator();
                     ShowToolBar();
                   });
  parts_.AddAction(
      "actMainToolBarDelete", "削除(&D)", ids::cmdCfgMainToolBarDelete,
      [this] {
        if (toolBar_.Delete()) ShowToolBar();
      },
      [this] { return toolBar_.CanDelete(); });
  parts_.AddAction(
      "actMainToolBarUp", "上へ(&U)", ids::cmdCfgMainToolBarUp,
      [this] {
        if (toolBar_.MoveUp()) ShowToolBar();
      },
      [this] { return toolBar_.CanMoveUp(); });
  parts_.AddAction(
      "actMainToolBarDown", "下へ(&N)", ids::cmdCfgMainToolBarDown,
      [this] {
        if (toolBar_.MoveDown()) ShowToolBar();
      },
      [this] { return toolBar_.CanMoveDown(); });
}

void TListPages::Fill() {
  // The memo icons load first, then the keywords, then the command tree and toolbar list. The tree
  // only needs the categories, not the other lists.
  LoadMemoIcons();
  ShowKeywords();
  auto& tree = parts_.Get<ui::TTreeView>("tvMainToolBar");
  // Clearing first keeps a second Fill from adding the categories twice.
  tree.Clear();
  for (const qx::TCommandRoot& root :
       qx::CommandTree(parts_.Categories, qx::kToolBarPageCategories)) {
    ui::TTreeNode* node = tree.Add(nullptr, root.Text);
    for (const qx::TActionItem* a : root.Commands) {
      // Each command node keeps a pointer to its action item in parts_.Categories, which
      // SelectedCommand reads back. The const_cast is only for storing it as node data; it is read
      // as const.
      tree.Add(node, qx::ActionItemCaption(*a), const_cast<qx::TActionItem*>(a));
    }
  }
  ShowToolBar();
}

void TListPages::StoreAtOk() {
  // Only the memo icons are written here. ShowKeywords reads the keywords straight from
  // parts_.Working, so the keyword editor's changes are already in the copy.
  memoIcons_.Store(parts_.Working);
}

std::vector<ui::TListView*> TListPages::EditableLists() const {
  // These are the two lists whose captions can be edited in place.
  return {&parts_.Get<ui::TListView>("lvMemoIconList"),
          &parts_.Get<ui::TListView>("lvEdKwKeywordList")};
}

void TListPages::ClearF2() {
  // F2 belongs to the list that has the focus.
  parts_.Action("actRenameMemoIcon").SetShortCut(0);
  parts_.Action("actEditKeyword").SetShortCut(0);
}

// --- Memo icons

void TListPages::LoadMemoIcons() {
  // The image list is cleared before loading so a refill does not append the bitmap's images
  // again.
  memoIconImages_.Clear();
  app::LoadImageListFromBitmap(memoIconImages_, programFolder_ + qx::MemoIconsFileName);
  auto& list = parts_.Get<ui::TListView>("lvMemoIconList");
  list.SetSmallImages(memoIconImages_.Handle());
  auto& images = parts_.Get<ui::TComboBoxEx>("cbIconImageList");
  images.SetImages(&memoIconImages_);
  images.Clear();
  // Combo item i shows image i, so an item index is an image index wherever the combo is read or
  // set.
  for (int i = 0; i < memoIconImages_.Count(); ++i) images.Add(qx::MemoIconImageCaption(i), i);
  // The rows are loaded after the images, so their image indices refer to the images just loaded.
  memoIcons_.Load(parts_.Working);
  ShowMemoIcons();
  parts_.Get<ui::TLabel>("MemoIconHelpLabel").SetCaption(qx::MemoIconHelpText());
}

void TListPages::ShowMemoIcons() {
  auto& list = parts_.Get<ui::TListView>("lvMemoIconList");
  // showing_ stays set across the clear, the adds and the selection, so OnSelectItem ignores every
  // event they raise.
  showing_ = true;
  list.Clear();
  for (const qx::TMemoIconRows::TRow& row : memoIcons_.Rows())
    list.AddItem(row.Caption, row.ImageIndex);
  const int selected = memoIcons_.Selected();
  list.SelectItem(selected);
  showing_ = false;
  // With no selected row the image combo keeps its last value.
  if (selected >= 0) {
    parts_.Get<ui::TComboBoxEx>("cbIconImageList")
        .SetItemIndex(memoIcons_.Rows()[static_cast<size_t>(selected)].ImageIndex);
  }
}

void TListPages::MemoIconsEnabled(bool enabled) {
  // With icons off the rows cannot be changed.
  memoIconsEnabled_ = enabled;
  memoIcons_.SetEnabled(enabled);
  // The rename action's enabled state depends on memoIconsEnabled_, so it is re-evaluated now.
  parts_.Actions.UpdateActions();
}

void TListPages::MoveMemoIcon(bool up) {
  // A refused move (first or last row, or icons off) leaves the list as it is.
  if (!(up ? memoIcons_.MoveUp() : memoIcons_.MoveDown())) return;
  ShowMemoIcons();
  // The focus goes back to the list, which also gives F2 back to the rename action through
  // OnEnter.
  parts_.Get<ui::TListView>("lvMemoIconList").SetFocus();
}

void TListPages::DrawMemoIcon(ui::TListView& list, int index, ui::TCanvas& canvas,
                              const ui::TItemDrawState& state) {
  const bool focused = list.Focused();
  ui::TColor back = ui::clWindow, text = ui::clWindowText;
  // A selected row is highlighted while the list has the focus and drawn on the inactive border
  // colour otherwise. Rows that are not selected use the window colours.
  if (state.Selected && focused) {
    back = ui::clHighlight;
    text = ui::clHighlightText;
  } else if (state.Selected) {
    back = ui::SystemColor(COLOR_INACTIVEBORDER);
  }
  const ui::TRect bounds = list.ItemRect(index, ui::TItemRectPart::irBounds);
  canvas.FillRect(bounds, back);
  const ui::TRect icon = list.ItemRect(index, ui::TItemRectPart::irIcon);
  // at() throws on a row the editor does not hold, rather than reading past its rows.
  const qx::TMemoIconRows::TRow& row = memoIcons_.Rows().at(static_cast<size_t>(index));
  // The image is centred in the icon rectangle: a 20 high rectangle and 16 high images start it 2
  // below the top.
  memoIconImages_.Draw(canvas.Handle(), icon.Left,
                       icon.Top + (icon.Height() - memoIconImages_.Height()) / 2, row.ImageIndex);
  ui::TRect label = list.ItemRect(index, ui::TItemRectPart::irLabel);
  label.Left += 2;
  canvas.SetFont(list.Font());
  canvas.SetTextColor(text);
  // The caption takes one line, ends in an ellipsis when too long, and shows & literally.
  canvas.DrawText(row.Caption, label, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The focus rectangle is drawn only for the selected row of the focused list, matching the
  // highlight above.
  if (state.Selected && focused) canvas.DrawFocusRect(bounds);
}

// --- Keywords

void TListPages::ShowKeywords() {
  auto& list = parts_.Get<ui::TListView>("lvEdKwKeywordList");
  showing_ = true;
  list.Clear();
  const qx::TZvKeywordList& words = parts_.Working.Keywords;
  // The rows are the copy's keywords, in their order.
  for (int i = 0; i < words.Count(); ++i) list.AddItem(words[i].Word);
  list.SelectItem(keywords_.Selected());
  showing_ = false;
  // The detail controls are filled after showing_ is cleared. ShowKeyword sets and clears it again
  // itself.
  ShowKeyword();
}

void TListPages::ShowKeyword() {
  const qx::TZvKeyword* k = keywords_.SelectedKeyword();
  showing_ = true;
  // With no keyword selected the colour combo shows nothing (-1) and all four boxes are off.
  parts_.Get<ui::TComboBox>("cbEdKwColor").SetItemIndex(k ? k->Color : -1);
  parts_.Get<ui::TCheckBox>("chkEdKwWordOnly").SetChecked(k && k->WholeWord);
  parts_.Get<ui::TCheckBox>("chkEdKwStrongLine").SetChecked(k && k->Line);
  parts_.Get<ui::TCheckBox>("chkEdKwCaseSensitive").SetChecked(k && k->CaseSensitive);
  parts_.Get<ui::TCheckBox>("chkEdKwRegExpr").SetChecked(k && k->RegExpr);
  showing_ = false;
  // The keyword actions depend on the selection, so they are re-evaluated after every refill.
  parts_.Actions.UpdateActions();
}

void TListPages::EditKeyword() {
  if (keywords_.CanEdit())
    parts_.Get<ui::TListView>("lvEdKwKeywordList").EditCaption(keywords_.Selected());
}

void TListPages::DrawKeywordColor(int index, ui::TCanvas& canvas, const ui::TRect& rect) {
  const qx::TConfig& c = parts_.Working;
  // Only the ten items of the colour combo are drawn; any other index draws nothing.
  if (index < 0 || index >= 10) return;
  const qx::TEditorColorEntry& e =
      c.EditorColors.at(static_cast<size_t>(qx::kFirstKeywordColorRow + index));
  // A transparent entry shows the background of colour row 0 instead of its own.
  canvas.FillRect(rect, e.Transparent ? c.EditorColors[0].BgColor : e.BgColor);
  // The combo's font is copied, so the style set next does not change the combo's own font.
  ui::TFont font = parts_.Get<ui::TComboBox>("cbEdKwColor").Font();
  font.SetStyles(qx::StylesOf(e.Bold, e.Italic, e.Underline));
  canvas.SetFont(font);
  canvas.SetTextColor(e.FwColor);
  ui::TRect r = rect;
  canvas.DrawText(qx::Format("キーワード強調%d", index + 1), r,
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// --- Toolbar

void TListPages::ShowToolBar() {
  auto& list = parts_.Get<ui::TListView>("lvMainToolBar");
  showing_ = true;
  list.Clear();
  for (const qx::TToolBarListEditor::TRow& row : toolBar_.Rows()) list.AddItem(row.Caption);
  // The editor's selection is put back after the refill, under showing_, so OnSelectItem does not
  // pass it back.
  list.SelectItem(toolBar_.Selected());
  showing_ = false;
  parts_.Actions.UpdateActions();
}

}  // namespace app
