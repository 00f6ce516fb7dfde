/*
 * Window-free models of three list pages of the settings dialog: the fixed memo-icon rules, the
 * keyword list and the toolbar list. Each keeps a selected row, -1 for none, and after a move or
 * an add the selection follows the row. TMemoIconRows works on a copy that Load fills from the
 * config and Store writes back. The keyword and toolbar editors change the caller's list in place
 * at once, so that list must outlive the editor.
 */
#include "app/core/settings/ListEditors.h"

#include <utility>

#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {

std::string MemoIconImageCaption(int32_t Index) {
  return Format("アイコン%d", Index);
}

std::string MemoIconHelpText() {
  return "F2 でキーワード設定。\r\n" + Format("%d個まで設定できます。", kMemoIconRuleCount);
}

void TMemoIconRows::Load(const TConfig& Config) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i] = {Config.MemoIcons[i].Key, Config.MemoIcons[i].Index};
  }
  // Loading always selects the first row.
  selected_ = 0;
}

void TMemoIconRows::Store(TConfig& Config) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::string& caption = rows_[i].Caption;
    // The cut lands on a character boundary before kMemoIconKeyMax bytes, so an over-long caption
    // never ends in half a character.
    Config.MemoIcons[i].Key = caption.substr(0, CharBoundaryBefore(caption, kMemoIconKeyMax));
    Config.MemoIcons[i].Index = rows_[i].ImageIndex;
  }
}

void TMemoIconRows::Select(int32_t Row) {
  // A row out of range clears the selection rather than clamping it.
  selected_ = Row >= 0 && Row < kMemoIconRuleCount ? Row : -1;
}

bool TMemoIconRows::Swap(int32_t A, int32_t B) {
  // Nothing is bounds-checked here; MoveUp and MoveDown reach Swap only after CanMoveUp or
  // CanMoveDown passes.
  std::swap(rows_[static_cast<size_t>(A)], rows_[static_cast<size_t>(B)]);
  selected_ = B;
  return true;
}

bool TMemoIconRows::MoveUp() {
  return CanMoveUp() && Swap(selected_, selected_ - 1);
}

bool TMemoIconRows::MoveDown() {
  return CanMoveDown() && Swap(selected_, selected_ + 1);
}

bool TMemoIconRows::SetImage(int32_t ImageIndex) {
  // While the rows are disabled or nothing is selected, edits are refused and nothing changes.
  if (!enabled_ || selected_ < 0) return false;
  rows_[static_cast<size_t>(selected_)].ImageIndex = ImageIndex;
  return true;
}

bool TMemoIconRows::Rename(std::string Caption) {
  if (!enabled_ || selected_ < 0) return false;
  rows_[static_cast<size_t>(selected_)].Caption = std::move(Caption);
  return true;
}

TKeywordListEditor::TKeywordListEditor(TZvKeywordList& List) : list_(List) {
  // A non-empty list starts with its first keyword selected.
  selected_ = list_.Count() > 0 ? 0 : -1;
}

void TKeywordListEditor::Select(int32_t Row) {
  selected_ = Row >= 0 && Row < list_.Count() ? Row : -1;
}

TZvKeyword* TKeywordListEditor::Current() {
  return selected_ >= 0 ? &list_[selected_] : nullptr;
}

const TZvKeyword* TKeywordListEditor::SelectedKeyword() const {
  return selected_ >= 0 ? &list_[selected_] : nullptr;
}

int32_t TKeywordListEditor::Add() {
  const int32_t at = selected_ >= 0 ? selected_ : 0;
  // The list appends only: append, then move the new keyword up to its place.
  list_.Add(std::make_unique<TZvKeyword>());
  // With 5 keywords and row 2 selected, the new keyword is appended at 5 and swapped down to 2,
  // and old rows 2..4 move to 3..5; with no selection it goes to the top.
  for (int32_t i = list_.Count() - 1; i > at; --i) std::swap(list_[i], list_[i - 1]);
  selected_ = at;
  return at;
}

bool TKeywordListEditor::EndEdit(int32_t Row, const std::string& Caption) {
  // An empty caption is refused, so an edit never leaves a keyword without its word; Row need not
  // be the selected row.
  if (Row < 0 || Row >= list_.Count() || Caption.empty()) return false;
  list_[Row].Word = Caption;
  return true;
}

bool TKeywordListEditor::Delete() {
  if (selected_ < 0) return false;
  list_.Delete(selected_);
  // Deleting the last row selects the new last row, and deleting the only row gives 0 - 1 = -1, no
  // selection.
  selected_ = std::min(selected_, list_.Count() - 1);
  return true;
}

bool TKeywordListEditor::Swap(int32_t A, int32_t B) {
  std::swap(list_[A], list_[B]);
  selected_ = B;
  return true;
}

bool TKeywordListEditor::MoveUp() {
  return selected_ > 0 && Swap(selected_, selected_ - 1);
}

bool TKeywordListEditor::MoveDown() {
  return selected_ >= 0 && selected_ < list_.Count() - 1 && Swap(selected_, selected_ + 1);
}

bool TKeywordListEditor::SetColor(int32_t ColorClass) {
  TZvKeyword* k = Current();
  // Only color classes 0 through 9 are accepted.
  if (!k || ColorClass < 0 || ColorClass > 9) return false;
  k->Color = ColorClass;
  return true;
}

bool TKeywordListEditor::SetWholeWord(bool Value) {
  TZvKeyword* k = Current();
  // The comma expression stores the value and then yields true; with no selection it yields false
  // and stores nothing.
  return k && (k->WholeWord = Value, true);
}

bool TKeywordListEditor::SetLine(bool Value) {
  TZvKeyword* k = Current();
  return k && (k->Line = Value, true);
}

bool TKeywordListEditor::SetCaseSensitive(bool Value) {
  TZvKeyword* k = Current();
  return k && (k->CaseSensitive = Value, true);
}

bool TKeywordListEditor::SetRegExpr(bool Value) {
  TZvKeyword* k = Current();
  return k && (k->RegExpr = Value, true);
}

const char* const kToolBarSeparatorCaption = "----------";

TToolBarListEditor::TToolBarListEditor(TStringList& ToolBar, const TActionCategoryList& Actions)
    : toolBar_(ToolBar), actions_(Actions) {}

std::vector<TToolBarListEditor::TRow> TToolBarListEditor::Rows() const {
  std::vector<TRow> rows;
  for (int i = 0; i < toolBar_.Count(); ++i) {
    const TActionItem* a = actions_.FindActionByName(toolBar_[i]);
    // Any entry that names no known action, "-" included, shows as a separator row.
    rows.push_back(a ? TRow{ActionItemCaption(*a), a} : TRow{kToolBarSeparatorCaption, nullptr});
  }
  return rows;
}

void TToolBarListEditor::Select(int32_t Row) {
  selected_ = Row >= 0 && Row < toolBar_.Count() ? Row : -1;
}

bool TToolBarListEditor::Add(const TActionItem* Command) {
  if (!CanAdd(Command)) return false;
  // The command goes to the end and becomes the selected row.
  toolBar_.Add(Command->Name);
  selected_ = toolBar_.Count() - 1;
  return true;
}

void TToolBarListEditor::AddSeparator() {
  toolBar_.Add("-");
  selected_ = toolBar_.Count() - 1;
}

bool TToolBarListEditor::Delete() {
  if (!CanDelete()) return false;
  toolBar_.Delete(selected_);
  selected_ = std::min(selected_, toolBar_.Count() - 1);
  return true;
}

bool TToolBarListEditor::MoveUp() {
  if (!CanMoveUp()) return false;
  // The string list swaps the two entries, and the selection moves with the entry.
  toolBar_.Exchange(selected_, selected_ - 1);
  --selected_;
  return true;
}

bool TToolBarListEditor::MoveDown() {
  if (!CanMoveDown()) return false;
  toolBar_.Exchange(selected_, selected_ + 1);
  ++selected_;
  return true;
}

}  // namespace qx
