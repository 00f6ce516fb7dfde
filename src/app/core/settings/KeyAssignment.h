// The key-assignment page of the settings dialog without its window: actions grouped by
// category, the command tree, the shortcut composed from the modifier boxes and the key list,
// the conflict report with its exact texts, and the key list of a command as the key map
// stores it. Also the two hot-key combo pairs of the keyboard page. The actions come from the
// caller (main window, edit window and plug-ins), as the few facts these pages need.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/settings/Assocary.h"
#include "rtl/ShortCut.h"

namespace qx {

struct TActionItem {
  std::string Name;
  std::string Category;
  std::string Caption;
  std::string Hint;
  int32_t Tag = 0;  // bit 0: listed on the key and toolbar pages; above bit 1: the pane mask
};

// The caption without its "(&X)" part, or the hint's when there is no caption.
std::string ActionItemCaption(const TActionItem& Action);
bool ListedOnSettingsPages(const TActionItem& Action);

struct TActionCategory {
  std::string Name;
  std::vector<const TActionItem*> Actions;
};

// Actions grouped by category in the order of first appearance; category names that differ
// only in the case of Latin letters are one category. Holds pointers to the caller's actions.
class TActionCategoryList {
 public:
  void AddAction(const TActionItem& Action);
  int32_t IndexOf(std::string_view Name) const;
  int32_t Count() const { return static_cast<int32_t>(categories_.size()); }
  const TActionCategory& Items(int32_t Index) const {
    return categories_.at(static_cast<size_t>(Index));
  }
  // The last action (over every category) whose name is Name exactly, or none.
  const TActionItem* FindActionByName(std::string_view Name) const;

 private:
  std::vector<TActionCategory> categories_;
};

// The roots of the two command trees, in this order, where such a category exists.
extern const std::array<const char*, 9> kKeyPageCategories;
extern const std::array<const char*, 8> kToolBarPageCategories;

struct TCommandRoot {
  std::string Text;                          // the category name
  std::vector<const TActionItem*> Commands;  // the listed actions, in the category's order
};
std::vector<TCommandRoot> CommandTree(const TActionCategoryList& Categories,
                                      std::span<const char* const> Order);

// The 55 entries of the key list.
extern const std::array<const char*, 55> kAssignableKeys;

// Checked modifiers in the order Ctrl, Shift, Alt joined by "+", then "+" and the selected key
// (the key alone without modifiers). A key index outside the list selects no key.
std::string ComposeKeyText(bool Ctrl, bool Shift, bool Alt, int32_t KeyIndex);

// "×" where the pane masks share a pane: (A and not 3) and (B and not 3).
int32_t TagsConflict(int32_t TagA, int32_t TagB);

// Every action (listed or not) one of whose stored shortcut texts is ShortCut, each once, in
// the category list's order. No shortcut (0) is held by nobody.
std::vector<const TActionItem*> FindActionsWithShortCut(const TActionCategoryList& Categories,
                                                        TAssocArrayString& KeyMap,
                                                        TShortCut ShortCut);

extern const char* const kConflictsBeforeSelection;  // "ショートカットの衝突:\r\nなし"

// The report for the composed text while Selected (or no command) is chosen.
std::string ConflictReport(const TActionCategoryList& Categories, TAssocArrayString& KeyMap,
                           const TActionItem* Selected, std::string_view ComposedText);

// The shortcut texts of a command, one per entry of the key map's "|"-joined value.
std::vector<std::string> ShortCutsOf(TAssocArrayString& KeyMap, std::string_view ActionName);
// Stores the list back joined by "|" (an empty list stores "").
void StoreShortCuts(TAssocArrayString& KeyMap, std::string_view ActionName,
                    const std::vector<std::string>& ShortCuts);
// Assign and remove; duplicates are allowed, conflicts only reported.
void AddShortCut(TAssocArrayString& KeyMap, std::string_view ActionName, std::string_view Text);
void DeleteShortCut(TAssocArrayString& KeyMap, std::string_view ActionName, int32_t Index);

// The two hot-key combo pairs of the keyboard page.
extern const std::array<const char*, 3> kHotKeyModifiers;  // "Shift+Ctrl", "Shift+Alt", "Ctrl+Alt"
extern const std::array<const char*, 27> kHotKeyKeys;      // "なし", "A" .. "Z"

struct THotKeyComboSelection {
  int32_t ModIndex = -1;  // -1 selects nothing
  int32_t KeyIndex = -1;
  bool operator==(const THotKeyComboSelection&) const = default;
};
// What the two combos show for a stored hot key. A key that is no letter (a hand-edited
// "Ctrl+Alt+F1") or modifiers not in the list select nothing; no hot key shows "なし".
THotKeyComboSelection HotKeyComboSelection(TShortCut HotKey);
// The hot key the combos give: none (0) for "なし"; nothing to store while either combo
// selects nothing.
std::optional<TShortCut> HotKeyFromCombos(int32_t ModIndex, int32_t KeyIndex);

}  // namespace qx
