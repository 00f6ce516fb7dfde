// The plain pages of the settings dialog, made from the binding table: each bound control is
// laid out on its page in the table's order, filled from the working copy and writes its
// changes back through the table.
#include <algorithm>
#include <cstdlib>

#include "app/ConfigFrm.h"
#include "app/ConfigPages.h"
#include "app/FontNameComboBox.h"
#include "app/core/ProgramIds.h"
#include "rtl/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/ListBoxes.h"
#include "ui/StdCtrls.h"

namespace app {

namespace {

using qx::TBindingKind;

// Left margin, row pitch and label-column width in pixels; each binding advances y by kRow unless
// its kind says otherwise.
constexpr int kLeft = 12;
constexpr int kRow = 26;
constexpr int kLabelWidth = 196;

// Boxes around neighbouring bindings of a page.
struct TGroup {
  // Control name of the first binding in the box; Build opens a box when it reaches a binding with
  // this name.
  const char* First;
  // Control name of the binding that closes the box. It must follow First on the same page,
  // because the inner loop stops only here or at the table's end.
  const char* Last;
  const char* Caption;
  // The check boxes of a group fill this many columns before wrapping to the next row; other kinds
  // take whole rows.
  int Columns;  // of check boxes
};
constexpr TGroup kGroups[] = {
    {"chkEdTabMark", "chkEdUnderline", "特殊マークの表示", 3},
    {"chkEdShowRuler", "chkEdShowLeftbar", "行番号・ルーラー", 2},
    {"chkEdShowUrl", "chkEdShowFile", "リンク", 3},
    {"edtEdLineCommenter", "edtEdBlockComment2Right", "コメント", 1},
};

// Returns null unless the binding is some group's first, so most bindings are laid out alone.
const TGroup* GroupStartingAt(const qx::TConfigBinding& b) {
  for (const TGroup& g : kGroups) {
    if (std::string_view(g.First) == b.Control) return &g;
  }
  return nullptr;
}

// The edit of a pair's right half ("～") goes on the row of its left half.
bool ContinuesRow(const qx::TConfigBinding& b) {
  return std::string_view(b.Caption) == "～";
}

// Passed to Make as setup; a drop-down list allows only the listed items.
void DropDownList(ui::TComboBox& c) {
  c.SetStyle(ui::TComboBoxStyle::csDropDownList);
}

const char* const kExecutableFilter = "実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*";

}  // namespace

// Returns the y below the last control. A group's inner loop advances the same i, so the outer ++i
// resumes after the group's Last binding.
int TBoundPages::Build(const std::string& page, ui::TWinControl& sheet) {
  int y = 12;
  const auto& bindings = qx::ConfigBindings();
  for (size_t i = 0; i < bindings.size(); ++i) {
    const qx::TConfigBinding& b = bindings[i];
    if (page != b.Page) continue;
    const TGroup* group = GroupStartingAt(b);
    if (!group) {
      BuildBinding(b, sheet, y);
      continue;
    }
    // A group box around the bindings from its first to its last; check boxes share rows.
    auto& box = parts_.Make<ui::TGroupBox>("", sheet, kLeft - 4, y,
                                           sheet.ClientWidth() - 2 * kLeft + 8, 40);
    box.SetCaption(group->Caption);
    // For a 400-wide sheet the box is 384 wide, so three columns are (384 − 16) / 3 = 122 each.
    const int columnWidth = (box.Width() - 16) / group->Columns;
    int gy = 20;
    int column = 0;
    for (; i < bindings.size(); ++i) {
      const qx::TConfigBinding& m = bindings[i];
      if (m.Kind == TBindingKind::Check) {
        auto& c = parts_.Make<ui::TCheckBox>(m.Control, box, 8 + column * columnWidth, gy,
                                             columnWidth - 4, 20);
        c.SetCaption(m.Caption);
        c.OnClick = [this, &m](auto&&...) { Changed(m); };
        if (++column == group->Columns) {
          column = 0;
          gy += kRow;
        }
      } else {
        // A non-check binding ends a partly filled row of check boxes and starts on a row of its
        // own.
        if (column) gy += kRow;
        column = 0;
        BuildBinding(m, box, gy);
      }
      if (std::string_view(group->Last) == m.Control) break;
    }
    // Closes a partly filled row. Example: three checks in three columns take gy from 20 to 46, so
    // the box is 50 high and y moves 58.
    if (column) gy += kRow;
    box.SetHeight(gy + 4);
    y += gy + 12;
  }
  // The extra buttons are placed from their edits' positions, so they are made after the loop has
  // built those edits.
  if (page == "メモリスト 一般") {
    // The automatic line height beside its up-down.
    ui::TWinControl& edit = parts_.Get<ui::TEdit>("edtMemoListLineHeight");
    auto& button = parts_.Make<ui::TButton>(
        "btnSetMemoListLineHeight", sheet, edit.Left() + edit.Width() + 28, edit.Top() - 1, 90, 23);
    button.SetAction(&parts_.Action("actSetMemoListLineHeight"));
  }
  if (page == "外部ツール") {
    for (const auto& [edit, button, action] :
         {std::tuple{"edtAltEditorPath", "btnBrowseAltEditor", "actBrowseAltEditor"},
          std::tuple{"edtWebBrowserPath", "btnBrowseWebBrowser", "actBrowseWebBrowser"}}) {
      ui::TWinControl& e = parts_.Get<ui::TEdit>(edit);
      // Narrows the edit by 90, which leaves room for the 6-pixel gap and the 80-wide button with
      // 4 to spare.
      e.SetWidth(e.Width() - 90);
      auto& b =
          parts_.Make<ui::TButton>(button, sheet, e.Left() + e.Width() + 6, e.Top() - 1, 80, 23);
      b.SetAction(&parts_.Action(action));
    }
  }
  return y;
}

void TBoundPages::BuildBinding(const qx::TConfigBinding& b, ui::TWinControl& parent, int& y) {
  // Inside a group box the controls keep to its inner margin.
  const bool boxed = dynamic_cast<ui::TGroupBox*>(&parent) != nullptr;
  const int left = boxed ? 8 : kLeft;
  const int width = parent.ClientWidth() - 2 * left;
  // Label and control on one row.
  auto labelled = [&](int controlWidth, int height = 22) {
    // The left half is taken as the table entry just before b, so a "～" binding must directly
    // follow its left half, and b must refer into ConfigBindings.
    if (ContinuesRow(b)) {
      // After the left half: "～" and the right half.
      ui::TWinControl& left =
          *parts_.Find(qx::ConfigBindings()[&b - &qx::ConfigBindings()[0] - 1].Control);
      const int x = left.Left() + left.Width() + 4;
      auto& tilde = parts_.Make<ui::TLabel>("", parent, x, left.Top() + 3, 16, 16);
      tilde.SetCaption(b.Caption);
      // Undoes the final += kRow, so the right half adds no row.
      y -= kRow;
      return ui::TRect{x + 18, left.Top(), x + 18 + controlWidth, left.Top() + height};
    }
    auto& label = parts_.Make<ui::TLabel>("", parent, left, y + 3, kLabelWidth, 16);
    label.SetCaption(b.Caption);
    // Only labelled rows are recorded, so focusFrom links the accelerator of the label to its
    // control; a right half has no label.
    labels_[b.Control] = &label;
    return ui::TRect{left + kLabelWidth, y, left + kLabelWidth + controlWidth, y + height};
  };
  auto focusFrom = [&](ui::TWinControl& control) {
    auto it = labels_.find(b.Control);
    if (it != labels_.end()) it->second->SetFocusControl(&control);
  };
  switch (b.Kind) {
    case TBindingKind::Check: {
      auto& c = parts_.Make<ui::TCheckBox>(b.Control, parent, left, y, width, 20);
      c.SetCaption(b.Caption);
      c.OnClick = [this, &b](auto&&...) { Changed(b); };
      break;
    }
    case TBindingKind::Text:
    case TBindingKind::Delimiter: {
      // Delimiters and byte-limited texts get a 90-wide edit; the others stretch to the right
      // margin. A delimiter edit accepts one character.
      const bool narrow = b.Kind == TBindingKind::Delimiter || b.MaxBytes > 0;
      const ui::TRect r = labelled(narrow ? 90 : width - kLabelWidth);
      auto& e = parts_.Make<ui::TEdit>(b.Control, parent, r.Left, r.Top, r.Width(), r.Height());
      if (b.Kind == TBindingKind::Delimiter) e.SetMaxLength(1);
      if (b.MaxBytes > 0) e.SetMaxLength(b.MaxBytes);
      e.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(e);
      break;
    }
    case TBindingKind::FontName: {
      const ui::TRect r = labelled(220, 22);
      auto& c = parts_.Make<TFontNameComboBox>(b.Control, parent, r.Left, r.Top, r.Width(), 300,
                                               [&](TFontNameComboBox& f) {
                                                 if (b.FixedPitch)
                                                   f.SetExclusiveFilters(qx::fnfFixedPitch);
                                               });
      c.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(c);
      break;
    }
    case TBindingKind::UpDown: {
      // The up-down, named after b.Buddy, sits at the edit's right edge and has no change handler:
      // its position is read only at OK.
      const ui::TRect r = labelled(60);
      auto& e = parts_.Make<ui::TEdit>(b.Control, parent, r.Left, r.Top, r.Width(), r.Height());
      e.SetNumbersOnly(true);
      auto& u = parts_.Make<ui::TUpDown>(b.Buddy, parent, r.Right, r.Top, 17, r.Height());
      u.SetRange(b.Min, b.Max);
      u.Associate(e);
      focusFrom(e);
      break;
    }
    case TBindingKind::Combo: {
      const ui::TRect r = labelled(160, 22);
      auto& c = parts_.Make<ui::TComboBox>(b.Control, parent, r.Left, r.Top, r.Width(), 200,
                                           DropDownList);
      for (const char* item : b.Choices) c.Add(item);
      c.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(c);
      break;
    }
    case TBindingKind::Radio: {
      const int rows = static_cast<int>(b.Choices.size());
      auto& box = parts_.Make<ui::TGroupBox>(b.Control, parent, left, y, std::min(width, 300),
                                             24 + rows * 22);
      box.SetCaption(b.Caption);
      for (int i = 0; i < rows; ++i) {
        auto& r = parts_.Make<ui::TRadioButton>(b.Choices[static_cast<size_t>(i)], box, 12,
                                                20 + i * 22, 270, 20);
        r.SetCaption(b.ChoiceCaptions[static_cast<size_t>(i)]);
        r.OnClick = [this, &b](auto&&...) { Changed(b); };
      }
      // After the closing += kRow, y moves by the box height plus 8; three choices make a 90-high
      // box and a 98 move.
      y += box.Height() - kRow + 8;
      break;
    }
    case TBindingKind::HotKey: {
      const ui::TRect r = labelled(120, 22);
      const std::string name = b.Control;
      // The two combos are named Control + "Mod" and Control + "Key"; Show and Changed find them
      // by those suffixes.
      auto& mod =
          parts_.Make<ui::TComboBox>(name + "Mod", parent, r.Left, r.Top, 110, 200, DropDownList);
      for (const char* m : qx::kHotKeyModifiers) mod.Add(m);
      auto& plus = parts_.Make<ui::TLabel>("", parent, r.Left + 114, r.Top + 3, 10, 16);
      plus.SetCaption("+");
      auto& key = parts_.Make<ui::TComboBox>(name + "Key", parent, r.Left + 128, r.Top, 70, 300,
                                             DropDownList);
      for (const char* k : qx::kHotKeyKeys) key.Add(k);
      mod.OnChange = [this, &b](auto&&...) { Changed(b); };
      key.OnChange = [this, &b](auto&&...) { Changed(b); };
      focusFrom(mod);
      break;
    }
    case TBindingKind::Lines: {
      auto& m = parts_.Make<ui::TMemo>(b.Control, parent, left + 20, y, width - 20, 150);
      // With the closing kRow, the 150-high memo moves y by 154.
      y += 150 - kRow + 4;
      (void)m;
      break;
    }
  }
  y += kRow;
}

void TBoundPages::Show(const qx::TConfigBinding& b) {
  // The value must hold the alternative that matches the kind: bool for checks, string for text,
  // font and lines, int32 otherwise; a mismatch makes std::get throw.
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
      // ModIndex and KeyIndex index kHotKeyModifiers and kHotKeyKeys, the lists the combos were
      // filled from.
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
  // While filling_ is set, the change handlers fired by the setters do not write back; only check
  // boxes still write, and enabling is updated once, at the end.
  filling_ = true;
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) Show(b);
  filling_ = false;
  UpdateEnabling();
}

void TBoundPages::Changed(const qx::TConfigBinding& b) {
  qx::TConfig& c = parts_.Working;
  switch (b.Kind) {
    case TBindingKind::Check:
      // Writes even during Fill, where the value equals what was read; OnCheckChanged is called in
      // both cases.
      qx::WriteBinding(b, c, parts_.Get<ui::TCheckBox>(b.Control).Checked());
      if (!filling_) UpdateEnabling();
      if (OnCheckChanged) OnCheckChanged(b.Control);
      return;
    case TBindingKind::Text:
    case TBindingKind::Delimiter: {
      if (filling_) return;
      auto& e = parts_.Get<ui::TEdit>(b.Control);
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
      // Writes the index of the checked button; if none is checked, the copy keeps its value.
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
      // An empty result from the two combos leaves the copy unchanged.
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
      // Names that have no control built on any page are skipped, since Find returns null for
      // them.
      if (ui::TWinControl* c = parts_.Find(name))
        c->SetEnabled(qx::BindingEnabled(name, parts_.Working));
    }
  }
}

// Must run before the working copy is taken at OK: the memo texts and up-down positions reach the
// copy only here.
void TBoundPages::StoreAtOk() {
  for (const qx::TConfigBinding& b : qx::ConfigBindings()) {
    if (b.Kind == TBindingKind::Lines) {
      qx::WriteBinding(b, parts_.Working, parts_.Get<ui::TMemo>(b.Control).Text());
    } else if (b.Kind == TBindingKind::UpDown) {
      const int32_t position = parts_.Get<ui::TUpDown>(b.Buddy).Position();
      // Rewrites the edit from the up-down, so the edit shows the value that is stored.
      parts_.Get<ui::TEdit>(b.Control).SetText(qx::IntToStr(position));
      qx::WriteBinding(b, parts_.Working, position);
    }
  }
}

void TBoundPages::MakeActions() {
  parts_.AddAction("actSetMemoListLineHeight", "自動設定(&A)", qx::ids::cmdCfgSetMemoListLineHeight,
                   [this] {
                     // abs because a font height may be negative; a height of −12 gives a line
                     // height of 12 * 2 / 3 = 8.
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
  // The edit changes only when a file is chosen; its text change then goes through Changed into
  // the copy.
  if (dialog.Execute(parts_.Form.Handle())) parts_.Get<ui::TEdit>(edit).SetText(dialog.FileName);
}

}  // namespace app
