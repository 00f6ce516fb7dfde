// The three list editors of the settings dialog without their windows: the ten memo icon
// rules, the emphasis keywords and the main toolbar's buttons. Each holds the list it edits
// (the working copy's) and the selected row; a command without a selected row does nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/settings/KeyAssignment.h"
#include "memo-store/settings/Cfg.h"

namespace qx {

// "アイコン%d", the entries of the image combo.
std::string MemoIconImageCaption(int32_t Index);
// "F2 でキーワード設定。\r\n10個まで設定できます。"
std::string MemoIconHelpText();

class TMemoIconRows {
 public:
  struct TRow {
    std::string Caption;  // the rule's category words
    int32_t ImageIndex = 0;
    bool operator==(const TRow&) const = default;
  };
  // The ten rules of the working copy; row 0 selected.
  void Load(const TConfig& Config);
  // At OK: captions cut to 255 bytes (at a character boundary) and image indexes.
  void Store(TConfig& Config) const;

  const std::array<TRow, kMemoIconRuleCount>& Rows() const { return rows_; }
  int32_t Selected() const { return selected_; }
  void Select(int32_t Row);
  // The list, the image combo and rename, up and down work only while icons are drawn.
  void SetEnabled(bool Enabled) { enabled_ = Enabled; }
  bool CanMoveUp() const { return enabled_ && selected_ > 0; }
  bool CanMoveDown() const {
    return enabled_ && selected_ >= 0 && selected_ < kMemoIconRuleCount - 1;
  }
  // Exchanges the selected row with its neighbour; the selection moves with it.
  bool MoveUp();
  bool MoveDown();
  bool SetImage(int32_t ImageIndex);
  bool Rename(std::string Caption);

 private:
  bool Swap(int32_t A, int32_t B);
  std::array<TRow, kMemoIconRuleCount> rows_{};
  int32_t selected_ = 0;
  bool enabled_ = true;
};

class TKeywordListEditor {
 public:
  // Edits List in place (the working copy's keywords); row 0 selected when there is one.
  explicit TKeywordListEditor(TZvKeywordList& List);

  int32_t Selected() const { return selected_; }
  void Select(int32_t Row);  // -1: none
  const TZvKeyword* SelectedKeyword() const;

  // A new keyword at the selected row (row 0 without one), selected; its row is returned so
  // that the window starts editing its caption.
  int32_t Add();
  bool CanEdit() const { return selected_ >= 0; }
  // The caption edit of Row ended: the keyword takes the text, but an empty text keeps the
  // previous word (an empty word would end the list when the settings are read again).
  bool EndEdit(int32_t Row, const std::string& Caption);
  // Removes the selected keyword and selects the row now at its place (or the last).
  bool Delete();
  bool MoveUp();
  bool MoveDown();
  // The side controls write into the selected keyword.
  bool SetColor(int32_t ColorClass);
  bool SetWholeWord(bool Value);
  bool SetLine(bool Value);
  bool SetCaseSensitive(bool Value);
  bool SetRegExpr(bool Value);

 private:
  TZvKeyword* Current();
  bool Swap(int32_t A, int32_t B);
  TZvKeywordList& list_;
  int32_t selected_ = -1;
};

extern const char* const kToolBarSeparatorCaption;  // "----------"

class TToolBarListEditor {
 public:
  // Edits ToolBar in place (the working copy's button list: action names, "-" separators).
  TToolBarListEditor(TStringList& ToolBar, const TActionCategoryList& Actions);

  struct TRow {
    std::string Caption;
    const TActionItem* Action = nullptr;  // none for a separator or a name no action has
  };
  std::vector<TRow> Rows() const;
  int32_t Selected() const { return selected_; }
  void Select(int32_t Row);

  bool CanAdd(const TActionItem* Command) const { return Command != nullptr; }
  bool CanDelete() const { return selected_ >= 0; }
  bool CanMoveUp() const { return selected_ > 0; }
  bool CanMoveDown() const { return selected_ >= 0 && selected_ < toolBar_.Count() - 1; }
  // Appends the command chosen in the command tree; the new last row is selected.
  bool Add(const TActionItem* Command);
  void AddSeparator();
  // Removes the selected row; selects the row now at its place, or the new last row.
  bool Delete();
  bool MoveUp();
  bool MoveDown();

 private:
  TStringList& toolBar_;
  const TActionCategoryList& actions_;
  int32_t selected_ = -1;
};

}  // namespace qx
