// The plain pages of the settings dialog, made from the binding table: each bound control is
// laid out on its page in the table's order, filled from the working copy and writes its
// changes back through the table.
#include <algorithm>
#include <cstdlib>

#include "app/components/FontNameComboBox.h"
#include "app/core/ProgramIds.h"
#include "app/settings/ConfigFrm.h"
#include "app/settings/ConfigPages.h"
#include "rtl/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/ListBoxes.h"
#include "ui/StdCtrls.h"

namespace app {

namespace {

using qx::TBindingKind;

// Design lengths, for the default font (TConfigParts::U).
constexpr int kLeft = 12;
// The rows are kRow design units apart; each control is kControlHeight high, so 4 of every row is
// gap.
constexpr int kRow = 26;
constexpr int kControlHeight = 22;

// Boxes around neighbouring bindings of a page.
struct TGroup {
  // The first binding of the group in the table; it also names the group.
  const char* First;
  // The group runs through the table entries up to and including this control.
  const char* Last;
  const char* Caption;
  // Other bindings in the group each take a whole row.
  int Columns;  // of check boxes
};
// A group is recognised only by its first control and then takes the table's entries in order up
// to Last.
constexpr TGroup kGroups[] = {
    {"chkEdTabMark", "chkEdUnderline", "特殊マークの表示", 3},
    {"chkEdShowRuler", "chkEdShowLeftbar", "行番号・ルーラー", 2},
    {"chkEdShowUrl", "chkEdShowFile", "リンク", 3},
    {"edtEdLineCommenter", "edtEdBlockComment2Right", "コメント", 1},
};

const TGroup* GroupStartingAt(const qx::TConfigBinding& b) {
  for (const TGroup& g : kGroups) {
    // Only a group's first control matches, so a binding in the middle of a group starts none.
    if (std::string_view(g.First) == b.Control) return &g;
  }
  return nullptr;
}

// The edit of a pair's right half ("～") goes on the row of its left half.
bool ContinuesRow(const qx::TConfigBinding& b) {
  // Such a binding's caption is the "～" itself; BuildBinding draws it between the two halves.
  return std::string_view(b.Caption) == "～";
}

// A binding shown as a caption before its control.
bool Labelled(const qx::TConfigBinding& b) {
  // Check boxes and radio groups carry their caption themselves, and memos have none. The right
  // half of a pair sits after its left half, so none of these takes a place in the caption column.
  return b.Kind != TBindingKind::Check && b.Kind != TBindingKind::Radio &&
         b.Kind != TBindingKind::Lines && !ContinuesRow(b);
}

void DropDownList(ui::TComboBox& c) {
  // Each combo given this setup only takes a choice from its list, never typed text, so its item
  // index is its value.
  c.SetStyle(ui::TComboBoxStyle::csDropDownList);
}

// The filter alternates a description and its pattern: executables first, then all files.
const char* const kExecutableFilter = "実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*";

}  // namespace

// Build returns the y below the last control, which the caller can use for the page's height.
int TBoundPages::Build(const std::string& page, ui::TWinControl& sheet) {
  const int left = parts_.U(kLeft);
  int y = left;
  const auto& bindings = qx::ConfigBindings();
  // The bindings of the page, each group of them as one item.
  std::vector<std::pair<size_t, size_t>> items;  // first and last binding
  for (size_t i = 0; i < bindings.size(); ++i) {
    // The page's bindings are found by their page name wherever they are in the table.
    if (page != bindings[i].Page) continue;
    size_t last = i;
    if (const TGroup* group = GroupStartingAt(bindings[i])) {
      // The run goes on to the binding named Last. If the table has no such entry after the first,
      // the run ends at the table's last entry.
      while (last + 1 < bindings.size() && std::string_view(group->Last) != bindings[last].Control)
        ++last;
    }
    items.emplace_back(i, last);
    // i jumps to the group's last member, so no member of the group is listed again as an item of
    // its own.
    i = last;
  }
  // Captions before their controls take one column, as wide as the widest of them.
  const auto column = [&](size_t first, size_t last) {
    int width = 0;
    for (size_t i = first; i <= last; ++i) {
      if (Labelled(bindings[i]))
        width = std::max(width, parts_.TextWidth(qx::BindingCaption(bindings[i])));
    }
    return width > 0 ? width + parts_.U(4) : 0;
  };
  int pageColumn = 0;
  for (const auto& [first, last] : items) {
    // The page's caption column counts only the ungrouped bindings; each group box works out its
    // own.
    if (first == last) pageColumn = std::max(pageColumn, column(first, last));
  }
  for (const auto& [first, last] : items) {
    // A group of a single binding is built like any other binding, without a box.
    const TGroup* group = first == last ? nullptr : GroupStartingAt(bindings[first]);
    if (!group) {
      BuildBinding(bindings[first], sheet, y, pageColumn);
      continue;
    }
    // A group box around the bindings from its first to its last; check boxes share rows,
    // each column as wide as its widest caption needs.
    auto& box = parts_.Make<ui::TGroupBox>("", sheet, left - parts_.U(4), y,
                                           sheet.ClientWidth() - 2 * left + parts_.U(8), 40);
    box.SetCaption(group->Caption);
    const int inner = parts_.U(8);
    // The columns first split the box evenly: a 400 wide box with U(8) margins and 3 columns gives
    // 128 each.
    int columnWidth = (box.Width() - 2 * inner) / group->Columns;
    std::vector<ui::TCheckBox*> checks;
    const int groupColumn = column(first, last);
    // The first row starts U(20) down, below the box caption.
    int gy = parts_.U(20);
    int at = 0;
    for (size_t i = first; i <= last; ++i) {
      const qx::TConfigBinding& m = bindings[i];
      if (m.Kind == TBindingKind::Check) {
        auto& c = parts_.Make<ui::TCheckBox>(m.Control, box, inner, gy, 10, parts_.U(20));
        c.SetCaption(qx::BindingCaption(m));
        // m refers to the entry in the table ConfigBindings returns, and the handler keeps that
        // reference.
        c.OnClick = [this, &m](auto&&...) { Changed(m); };
        columnWidth = std::max(columnWidth, c.FitWidth() + parts_.U(4));
        checks.push_back(&c);
        // After Columns check boxes the next one starts a new row.
        if (++at == group->Columns) {
          at = 0;
          gy += parts_.U(kRow);
        }
      } else {
        // A binding that is not a check box starts on a fresh row when the check row before it is
        // only partly filled. BuildBinding then moves gy on by its own row.
        if (at) gy += parts_.U(kRow);
        at = 0;
        BuildBinding(m, box, gy, groupColumn);
      }
    }
    // A partly filled last row of check boxes still takes its height.
    if (at) gy += parts_.U(kRow);
    // Once every caption has been measured, the check boxes are placed with the final column
    // width. The k-th box goes to column k % Columns, so with 3 columns of 130 at the default font
    // they start at 8, 138 and 268.
    for (size_t k = 0; k < checks.size(); ++k) {
      ui::TCheckBox& c = *checks[k];
      c.SetBounds(inner + static_cast<int>(k % static_cast<size_t>(group->Columns)) * columnWidth,
                  c.Top(), columnWidth - parts_.U(4), c.Height());
    }
    // The box is wide enough for every column and for each child's right edge plus the inner
    // margin.
    int boxWidth = std::max(box.Width(), group->Columns * columnWidth + 2 * inner);
    for (const ui::TWinControl* c : box.Controls())
      boxWidth = std::max(boxWidth, c->Left() + c->Width() + inner);
    box.SetBounds(box.Left(), box.Top(), std::max(boxWidth, box.FitWidth()), gy + parts_.U(4));
    // The next item starts U(12) below the box, whose height is gy + U(4).
    y += gy + parts_.U(12);
  }
  // The extra buttons are added after the bindings, because they are placed from controls the
  // bindings made.
  if (page == "メモリスト 一般") {
    // The automatic line height beside its up-down.
    ui::TWinControl& upDown = parts_.Get<ui::TUpDown>("udMemoListLineHeight");
    // One pixel above the up-down lines the button up with the edit row.
    auto& button = parts_.Make<ui::TButton>("btnSetMemoListLineHeight", sheet,
                                            upDown.Left() + upDown.Width() + parts_.U(10),
                                            upDown.Top() - 1, 10, parts_.U(23));
    button.SetAction(&parts_.Action("actSetMemoListLineHeight"));
    button.SetWidth(std::max(parts_.U(90), button.FitWidth()));
  }
  if (page == "外部ツール") {
    for (const auto& [edit, name, action] :
         {std::tuple{"edtAltEditorPath", "btnBrowseAltEditor", "actBrowseAltEditor"},
          std::tuple{"edtWebBrowserPath", "btnBrowseWebBrowser", "actBrowseWebBrowser"}}) {
      ui::TWinControl& e = parts_.Get<ui::TEdit>(edit);
      auto& b = parts_.Make<ui::TButton>(name, sheet, 0, e.Top() - 1, 10, parts_.U(23));
      b.SetAction(&parts_.Action(action));
      const int w = std::max(parts_.U(80), b.FitWidth());
      // The edit gives up the button's width and U(10), but keeps at least U(100): a 300 wide edit
      // and an 80 wide button leave 210.
      e.SetWidth(std::max(parts_.U(100), e.Width() - w - parts_.U(10)));
      // The button goes U(6) after the shortened edit.
      b.SetBounds(e.Left() + e.Width() + parts_.U(6), b.Top(), w, b.Height());
    }
  }
  if (qx::PageNeedsRestartNote(page)) {
    // What the mark "(*)" of the page's captions means.
    auto& note = parts_.Make<ui::TLabel>("", sheet, left, y + parts_.U(4), 10, 10);
    note.SetCaption(qx::kRestartNote);
    // The note moves y down, so the returned height includes it.
    y = note.Top() + note.Height() + parts_.U(8);
  }
  return y;
}

// Each binding adds kRow to y at the end. Taller kinds first add their extra height, and the right
// half of a pair first takes one row back.
void TBoundPages::BuildBinding(const qx::TConfigBinding& b, ui::TWinControl& parent, int& y,
                               int labelColumn) {
  // Inside a group box the controls keep to its inner margin.
  const bool boxed = dynamic_cast<ui::TGroupBox*>(&parent) != nullptr;
  const int left = boxed ? parts_.U(8) : parts_.U(kLeft);
  // The row is the parent's client width less the margin on both sides.
  const int width = parent.ClientWidth() - 2 * left;
  const int height = parts_.U(kControlHeight);
  const std::string caption = qx::BindingCaption(b);
  // Label and control on one row; returns the control's place.
  auto labelled = [&](int controlWidth) {
    if (ContinuesRow(b)) {
      // After the left half: "～" and the right half.
      ui::TWinControl& before = *parts_.Find(
          qx::ConfigBindings()[static_cast<size_t>(&b - &qx::ConfigBindings()[0]) - 1].Control);
      const int x = before.Left() + before.Width() + parts_.U(4);
      auto& tilde = parts_.Make<ui::TLabel>("", parent, x, before.Top(), 10, 10);
      tilde.SetCaption(caption);
      tilde.SetTop(before.Top() + (before.Height() - tilde.Height()) / 2);
      y -= parts_.U(kRow);
      const int cx = tilde.Left() + tilde.Width() + parts_.U(4);
      return ui::TRect{cx, before.Top(), cx + controlWidth, before.Top() + height};
    }
    auto& label = parts_.Make<ui::TLabel>("", parent, left, y, 10, 10);
    label.SetCaption(caption);
    label.SetTop(y + (height - label.Height()) / 2);
    labels_[b.Control] = &label;
    // The control starts at the caption column, or after its own caption when that caption is
    // wider than the column.
    const int x = left + std::max(labelColumn, label.Width() + parts_.U(4));
    return ui::TRect{x, y, x + controlWidth, y + height};
  };
  auto focusFrom = [&](ui::TWinControl& control) {
    auto it = labels_.find(b.Control);
    if (it != labels_.end()) it->second->SetFocusControl(&control);
  };
  // What is left of the row after the caption column.
  const int rest = std::max(width - labelColumn, parts_.U(100));
  switch (b.Kind) {
    case TBindingKind::Check: {
      auto& c = parts_.Make<ui::TCheckBox>(b.Control, parent, left, y, 10, parts_.U(20));
      c.SetCaption(caption);
      c.SetWidth(std::max(width, c.FitWidth()));
      c.OnClick = [this, &b](auto&&...) { Changed(b); };
      break;
    }
    case TBindingKind::Text:
    case TBindingKind::Delimiter: {
      // A delimiter, or a text with a byte limit, takes a short edit of U(90); other texts fill
      // the rest of the row.
      const bool narrow = b.Kind == TBindingKind::Delimiter || b.MaxBytes > 0;
      const ui::TRect r = labelled(narrow ? parts_.U(90) : rest);
      auto& e = parts_.Make<ui::TEdit>(b.Control, parent, r.Left, r.Top, r.Width(), r.Height());
      if (b.Kind == TBindingKind::Delimiter) e.SetMaxLength(1);
      // When MaxBytes is set it replaces the one-character limit of a delimiter.
      if (b.MaxBytes > 0) e.SetMaxLength(b.MaxBytes);
      e.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(e);
      break;
    }
    case TBindingKind::FontName: {
      const ui::TRect r = labelled(parts_.U(220));
      auto& c = parts_.Make<TFontNameComboBox>(b.Control, parent, r.Left, r.Top, r.Width(),
                                               parts_.U(300), [&](TFontNameComboBox& f) {
                                                 if (b.FixedPitch)
                                                   f.SetExclusiveFilters(qx::fnfFixedPitch);
                                               });
      c.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(c);
      break;
    }
    case TBindingKind::UpDown: {
      const ui::TRect r = labelled(parts_.U(60));
      auto& e = parts_.Make<ui::TEdit>(b.Control, parent, r.Left, r.Top, r.Width(), r.Height());
      e.SetNumbersOnly(true);
      // The up-down is named by Buddy and stands right after the edit. Its range is the binding's
      // Min to Max, and the edit shows its position.
      auto& u = parts_.Make<ui::TUpDown>(b.Buddy, parent, r.Right, r.Top, parts_.U(17), r.Height());
      u.SetRange(b.Min, b.Max);
      u.Associate(e);
      focusFrom(e);
      break;
    }
    case TBindingKind::Combo: {
      const ui::TRect r = labelled(parts_.U(160));
      auto& c = parts_.Make<ui::TComboBox>(b.Control, parent, r.Left, r.Top, r.Width(),
                                           parts_.U(200), DropDownList);
      // The choices are added in the table's order, so the item index is the stored value.
      for (const char* item : b.Choices) c.Add(item);
      c.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(c);
      break;
    }
    case TBindingKind::Radio: {
      const int rows = static_cast<int>(b.Choices.size());
      const int row = parts_.U(22);
      // The box has room for its caption and one U(22) row per choice: 3 choices give U(24) + 66,
      // which is 90 at the default font.
      auto& box =
          parts_.Make<ui::TGroupBox>(b.Control, parent, left, y, 10, parts_.U(24) + rows * row);
      box.SetCaption(caption);
      // The box is at most U(300) wide unless its caption or a button needs more.
      int boxWidth = std::max(std::min(width, parts_.U(300)), box.FitWidth());
      for (int i = 0; i < rows; ++i) {
        auto& r =
            parts_.Make<ui::TRadioButton>(b.Choices[static_cast<size_t>(i)], box, parts_.U(12),
                                          parts_.U(20) + i * row, 10, parts_.U(20));
        r.SetCaption(b.ChoiceCaptions[static_cast<size_t>(i)]);
        r.SetWidth(std::max(parts_.U(270), r.FitWidth()));
        boxWidth = std::max(boxWidth, r.Left() + r.Width() + parts_.U(12));
        r.OnClick = [this, &b](auto&&...) { Changed(b); };
      }
      box.SetWidth(boxWidth);
      // y moves on by the box height less the row added at the end, plus U(8) of gap.
      y += box.Height() - parts_.U(kRow) + parts_.U(8);
      break;
    }
    case TBindingKind::HotKey: {
      const ui::TRect r = labelled(parts_.U(200));
      const std::string name = b.Control;
      // A hot key is two combos named from Control with "Mod" and "Key" added; Show and Changed
      // find them by the same names.
      auto& mod = parts_.Make<ui::TComboBox>(name + "Mod", parent, r.Left, r.Top, parts_.U(110),
                                             parts_.U(200), DropDownList);
      for (const char* m : qx::kHotKeyModifiers) mod.Add(m);
      auto& plus = parts_.Make<ui::TLabel>("", parent, mod.Left() + mod.Width() + parts_.U(4),
                                           r.Top, 10, 10);
      plus.SetCaption("+");
      plus.SetTop(r.Top + (mod.Height() - plus.Height()) / 2);
      auto& key =
          parts_.Make<ui::TComboBox>(name + "Key", parent, plus.Left() + plus.Width() + parts_.U(4),
                                     r.Top, parts_.U(70), parts_.U(300), DropDownList);
      for (const char* k : qx::kHotKeyKeys) key.Add(k);
      mod.OnChange = [this, &b](auto&&...) { Changed(b); };
      key.OnChange = [this, &b](auto&&...) { Changed(b); };
      // The caption focuses the modifier combo, the first of the two.
      focusFrom(mod);
      break;
    }
    case TBindingKind::Lines: {
      // The memo is U(150) high and indented U(20). It has no change handler, because its text is
      // read at OK.
      const int lines = parts_.U(150);
      parts_.Make<ui::TMemo>(b.Control, parent, left + parts_.U(20), y, width - parts_.U(20),
                             lines);
      y += lines - parts_.U(kRow) + parts_.U(4);
      break;
    }
  }
  y += parts_.U(kRow);
}

void TBoundPages::Show(const qx::TConfigBinding& b) {
  // The value's alternative depends on the kind: bool for check boxes, a string for texts, fonts
  // and memos, an int32 for the rest.
  const qx::TBindingValue v = qx::ReadBinding(b, parts_.Working);
  switch (b.Kind) {
    case TBindingKind::Check:
      // Fires the click, so the controls the box enables follow.
      parts_.Get<ui::TCheckBox>(b.Control).SetChecked(std::get<bool>(v));
      break;
    case TBindingKind::Text:
    case TBindingKind::Delimiter:
      parts_.Get<ui::TEdit>(b.Control).SetText(std::get<std::string>(v));
      break;
    case TBindingKind::FontName: {
      // A face the list lacks (not installed, or proportional for the editor) becomes the
      // first listed one, in the copy too, so OK stores a face the dialog showed.
      auto& c = parts_.Get<TFontNameComboBox>(b.Control);
      c.SetValue(std::get<std::string>(v));
      qx::WriteBinding(b, parts_.Working, c.Value());
      break;
    }
    case TBindingKind::UpDown:
      parts_.Get<ui::TUpDown>(b.Buddy).SetPosition(std::get<int32_t>(v));
      break;
    case TBindingKind::Combo:
      parts_.Get<ui::TComboBox>(b.Control).SetItemIndex(std::get<int32_t>(v));
      break;
    case TBindingKind::Radio:
      for (size_t i = 0; i < b.Choices.size(); ++i) {
        parts_.Get<ui::TRadioButton>(b.Choices[i])
            .SetChecked(static_cast<int32_t>(i) == std::get<int32_t>(v));
      }
      break;
    case TBindingKind::HotKey: {
      const qx::THotKeyComboSelection s =
          qx::HotKeyComboSelection(static_cast<qx::TShortCut>(std::get<int32_t>(v)));
      parts_.Get<ui::TComboBox>(std::string(b.Control) + "Mod").SetItemIndex(s.ModIndex);
      parts_.Get<ui::TComboBox>(std::string(b.Control) + "Key").SetItemIndex(s.KeyIndex);
      break;
    }
    case TBindingKind::Lines:
      parts_.Get<ui::TMemo>(b.Control).SetText(std::get<std::string>(v));
      break;
  }
}

void TBoundPages::Fill() {
  // While filling_ is set, the change handlers write nothing back except check boxes, and enabling
  // is not recomputed for each control. It is computed once at the end.
  filling_ = true;
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) Show(b);
  filling_ = false;
  UpdateEnabling();
}

void TBoundPages::Changed(const qx::TConfigBinding& b) {
  qx::TConfig& c = parts_.Working;
  switch (b.Kind) {
    case TBindingKind::Check:
      // A check box is written even while filling; the value written is the one just read.
      qx::WriteBinding(b, c, parts_.Get<ui::TCheckBox>(b.Control).Checked());
      if (!filling_) UpdateEnabling();
      // The hook runs on every click, including those from Fill.
      if (OnCheckChanged) OnCheckChanged(b.Control);
      return;
    case TBindingKind::Text:
    case TBindingKind::Delimiter: {
      if (filling_) return;
      auto& e = parts_.Get<ui::TEdit>(b.Control);
      // A refused value puts back the kept text under filling_, so the SetText's own change event
      // returns at once.
      if (!qx::WriteBinding(b, c, e.Text())) {
        // Refused (a delimiter of more than one byte): the edit shows what is kept.
        filling_ = true;
        e.SetText(std::get<std::string>(qx::ReadBinding(b, c)));
        filling_ = false;
      }
      return;
    }
    case TBindingKind::FontName:
      if (!filling_) qx::WriteBinding(b, c, parts_.Get<TFontNameComboBox>(b.Control).Value());
      return;
    case TBindingKind::Combo:
      if (!filling_) qx::WriteBinding(b, c, parts_.Get<ui::TComboBox>(b.Control).ItemIndex());
      return;
    case TBindingKind::Radio:
      if (filling_) return;
      // The index of the checked button is written. A click that only unchecks writes the index of
      // the button that is checked.
      for (size_t i = 0; i < b.Choices.size(); ++i) {
        if (parts_.Get<ui::TRadioButton>(b.Choices[i]).Checked())
          qx::WriteBinding(b, c, static_cast<int32_t>(i));
      }
      return;
    case TBindingKind::HotKey: {
      if (filling_) return;
      const std::string name = b.Control;
      const auto hotKey = qx::HotKeyFromCombos(parts_.Get<ui::TComboBox>(name + "Mod").ItemIndex(),
                                               parts_.Get<ui::TComboBox>(name + "Key").ItemIndex());
      // A pair of combos the core cannot turn into a key leaves the copy unchanged.
      if (hotKey) qx::WriteBinding(b, c, static_cast<int32_t>(*hotKey));
      return;
    }
    case TBindingKind::UpDown:
    case TBindingKind::Lines:
      return;  // taken at OK
  }
}

void TBoundPages::UpdateEnabling() {
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    for (const char* name : b.Enables) {
      // Each control some binding enables follows the copy. Names not found among the made
      // controls are skipped.
      if (ui::TWinControl* c = parts_.Find(name))
        c->SetEnabled(qx::BindingEnabled(name, parts_.Working));
    }
  }
}

void TBoundPages::StoreAtOk() {
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    // Memos and up-downs have no change handlers, so OK is where their values reach the copy.
    if (b.Kind == TBindingKind::Lines) {
      qx::WriteBinding(b, parts_.Working, parts_.Get<ui::TMemo>(b.Control).Text());
    } else if (b.Kind == TBindingKind::UpDown) {
      const int32_t position = parts_.Get<ui::TUpDown>(b.Buddy).Position();
      // The edit is rewritten from the position, so it shows the number that is stored.
      parts_.Get<ui::TEdit>(b.Control).SetText(qx::IntToStr(position));
      qx::WriteBinding(b, parts_.Working, position);
    }
  }
}

void TBoundPages::MakeActions() {
  parts_.AddAction("actSetMemoListLineHeight", "自動設定(&A)", qx::ids::cmdCfgSetMemoListLineHeight,
                   [this] {
                     // The font height may be negative, so its size is used: a height of -12 gives
                     // 12 * 2 / 3 = 8.
                     const int height = std::abs(parts_.Form.Font().Height());
                     parts_.Get<ui::TUpDown>("udMemoListLineHeight").SetPosition(height * 2 / 3);
                   });
  parts_.AddAction("actBrowseAltEditor", "参照(&B)", qx::ids::cmdCfgBrowseAltEditor,
                   [this] { BrowseExecutable("edtAltEditorPath"); });
  parts_.AddAction("actBrowseWebBrowser", "参照(&R)", qx::ids::cmdCfgBrowseWebBrowser,
                   [this] { BrowseExecutable("edtWebBrowserPath"); });
}

void TBoundPages::BrowseExecutable(const char* edit) {
  ui::TOpenDialog dialog;
  dialog.Filter = kExecutableFilter;
  // When the dialog is cancelled the edit keeps its text.
  if (dialog.Execute(parts_.Form.Handle())) parts_.Get<ui::TEdit>(edit).SetText(dialog.FileName);
}

}  // namespace app
