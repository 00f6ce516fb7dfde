/*
 * Builds the data behind the key-assignment and keyboard pages. Actions are grouped into a
 * TActionCategoryList by category name, ignoring case, and CommandTree picks the listed actions of
 * the named categories in a fixed order. Each action's shortcuts live in the key map as one
 * "|"-joined value under the action's name, so every edit reads the whole list through
 * ShortCutsOf, changes it and writes it back through StoreShortCuts. Conflict lookups compare
 * converted shortcut values, not texts. The hot-key combos map a stored shortcut to a modifier
 * index and a letter index, and back.
 */
#include "app/core/settings/KeyAssignment.h"

#include <algorithm>

#include "memo-store/ZvCommonFuncs.h"
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"

namespace qx {

std::string ActionItemCaption(const TActionItem& Action) {
  return ActionCaption(Action.Caption, Action.Hint);
}

bool ListedOnSettingsPages(const TActionItem& Action) {
  return (Action.Tag & 1) != 0;
}

void TActionCategoryList::AddAction(const TActionItem& Action) {
  // IndexOf uses CompareText, so "Edit" and "edit" fall into one category, which keeps the
  // spelling of the first action that brought it.
  const int32_t i = IndexOf(Action.Category);
  if (i < 0) {
    // Only pointers are stored, so the caller's actions must outlive the list.
    categories_.push_back({Action.Category, {&Action}});
  } else {
    categories_[static_cast<size_t>(i)].Actions.push_back(&Action);
  }
}

int32_t TActionCategoryList::IndexOf(std::string_view Name) const {
  for (size_t i = 0; i < categories_.size(); ++i) {
    if (CompareText(categories_[i].Name, Name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

const TActionItem* TActionCategoryList::FindActionByName(std::string_view Name) const {
  const TActionItem* found = nullptr;
  for (const TActionCategory& c : categories_) {
    for (const TActionItem* a : c.Actions) {
      // The scan never stops early, so a later match overwrites an earlier one and the last action
      // with this exact, case-sensitive name is returned.
      if (a->Name == Name) found = a;
    }
  }
  return found;
}

const std::array<const char*, 9> kKeyPageCategories = {
    "ファイル", "編集", "表示", "ツール", "ヘルプ", "検索", "エディタ", "プラグイン", "その他"};
const std::array<const char*, 8> kToolBarPageCategories = {
    "ファイル", "編集", "表示", "ツール", "ヘルプ", "検索", "プラグイン", "その他"};

std::vector<TCommandRoot> CommandTree(const TActionCategoryList& Categories,
                                      std::span<const char* const> Order) {
  std::vector<TCommandRoot> roots;
  for (const char* name : Order) {
    const int32_t i = Categories.IndexOf(name);
    // A name with no category gives no root, but a category whose actions are all unlisted still
    // gives a root with no commands.
    if (i < 0) continue;
    const TActionCategory& c = Categories.Items(i);
    TCommandRoot root{c.Name, {}};
    for (const TActionItem* a : c.Actions) {
      if (ListedOnSettingsPages(*a)) root.Commands.push_back(a);
    }
    roots.push_back(std::move(root));
  }
  return roots;
}

const std::array<const char*, 55> kAssignableKeys = {
    "F1",   "F2",   "F3",  "F4",  "F5",  "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Ins", "Home",
    "PgDn", "PgUp", "Del", "End", "Tab", "1",  "2",  "3",  "4",  "5",   "6",   "7",   "8",   "9",
    "0",    "A",    "B",   "C",   "D",   "E",  "F",  "G",  "H",  "I",   "J",   "K",   "L",   "M",
    "N",    "O",    "P",   "Q",   "R",   "S",  "T",  "U",  "V",  "W",   "X",   "Y",   "Z"};

std::string ComposeKeyText(bool Ctrl, bool Shift, bool Alt, int32_t KeyIndex) {
  std::string text;
  auto add = [&](const char* part) {
    if (!text.empty()) text += "+";
    text += part;
  };
  if (Ctrl) add("Ctrl");
  if (Shift) add("Shift");
  if (Alt) add("Alt");
  // For example, Ctrl and Shift with index 29 ("A") give "Ctrl+Shift+A", while Ctrl with index -1
  // gives just "Ctrl".
  if (KeyIndex >= 0 && KeyIndex < static_cast<int32_t>(kAssignableKeys.size())) {
    add(kAssignableKeys[static_cast<size_t>(KeyIndex)]);
  }
  return text;
}

int32_t TagsConflict(int32_t TagA, int32_t TagB) {
  // Clearing bits 0 and 1 drops the listed flag. Tags 5 and 6 give 4 & 4 = 4, a conflict; tags 5
  // and 9 give 4 & 8 = 0.
  return (TagA & ~3) & (TagB & ~3);
}

std::vector<std::string> ShortCutsOf(TAssocArrayString& KeyMap, std::string_view ActionName) {
  TStringList lines;
  // Turning each "|" into CR LF lets the string list split the value, one part per line.
  lines.SetText(StringReplace(KeyMap.GetValue(ActionName), "|", "\r\n", rfReplaceAll));
  std::vector<std::string> v;
  for (int i = 0; i < lines.Count(); ++i) v.push_back(lines[i]);
  return v;
}

void StoreShortCuts(TAssocArrayString& KeyMap, std::string_view ActionName,
                    const std::vector<std::string>& ShortCuts) {
  std::string joined;
  for (size_t i = 0; i < ShortCuts.size(); ++i) {
    // The separator goes only between entries, so ["Ctrl+A", "F2"] becomes "Ctrl+A|F2".
    if (i) joined += "|";
    joined += ShortCuts[i];
  }
  KeyMap.SetValue(ActionName, std::move(joined));
}

void AddShortCut(TAssocArrayString& KeyMap, std::string_view ActionName, std::string_view Text) {
  std::vector<std::string> keys = ShortCutsOf(KeyMap, ActionName);
  // Neither the text nor a repeat of it is checked.
  keys.emplace_back(Text);
  StoreShortCuts(KeyMap, ActionName, keys);
}

void DeleteShortCut(TAssocArrayString& KeyMap, std::string_view ActionName, int32_t Index) {
  std::vector<std::string> keys = ShortCutsOf(KeyMap, ActionName);
  // An index outside the list writes nothing back, so the map is left exactly as it was.
  if (Index < 0 || Index >= static_cast<int32_t>(keys.size())) return;
  keys.erase(keys.begin() + Index);
  StoreShortCuts(KeyMap, ActionName, keys);
}

std::vector<const TActionItem*> FindActionsWithShortCut(const TActionCategoryList& Categories,
                                                        TAssocArrayString& KeyMap,
                                                        TShortCut ShortCut) {
  std::vector<const TActionItem*> found;
  // A text that is no shortcut converts to 0 like every unconvertible stored text would.
  if (ShortCut == 0) return found;
  for (int32_t c = 0; c < Categories.Count(); ++c) {
    for (const TActionItem* a : Categories.Items(c).Actions) {
      if (!KeyMap.Contains(a->Name)) continue;  // looking must not add entries
      for (const std::string& text : ShortCutsOf(KeyMap, a->Name)) {
        // Comparing converted values lets different spellings of one key match, and the break
        // lists each action once even if it holds the key twice.
        if (TextToShortCut(text) == ShortCut) {
          found.push_back(a);
          break;
        }
      }
    }
  }
  return found;
}

const char* const kConflictsBeforeSelection = "ショートカットの衝突:\r\nなし";

std::string ConflictReport(const TActionCategoryList& Categories, TAssocArrayString& KeyMap,
                           const TActionItem* Selected, std::string_view ComposedText) {
  std::string report;
  for (const TActionItem* a :
       FindActionsWithShortCut(Categories, KeyMap, TextToShortCut(ComposedText))) {
    // Only a different action that shares a pane bit with the selected one is marked "×". The
    // selected action itself, and every holder when nothing is selected, shows "○".
    const bool blocked = Selected && a != Selected && TagsConflict(Selected->Tag, a->Tag) != 0;
    report += Format(blocked ? "×%s: %s\r\n" : "○%s: %s\r\n", a->Category.c_str(),
                     ActionItemCaption(*a).c_str());
  }
  // No holder at all still yields a one-line body.
  if (report.empty()) report = "○なし";
  return "ショートカットの衝突(○割当可／×割当不可):\r\n" + report;
}

const std::array<const char*, 3> kHotKeyModifiers = {"Shift+Ctrl", "Shift+Alt", "Ctrl+Alt"};
const std::array<const char*, 27> kHotKeyKeys = {"なし", "A", "B", "C", "D", "E", "F", "G", "H",
                                                 "I",    "J", "K", "L", "M", "N", "O", "P", "Q",
                                                 "R",    "S", "T", "U", "V", "W", "X", "Y", "Z"};

THotKeyComboSelection HotKeyComboSelection(TShortCut HotKey) {
  THotKeyComboSelection s;
  if (HotKey == 0) {
    s.KeyIndex = 0;
    return s;
  }
  const std::string text = ShortCutToText(HotKey);
  // A text shorter than two characters cannot hold "+" and a key, so both combos stay at -1.
  if (text.size() < 2) return s;
  // The last two characters, "+" and the key, are dropped: "Ctrl+Alt+Q" leaves "Ctrl+Alt", which
  // gives ModIndex 2.
  const std::string mods = text.substr(0, text.size() - 2);
  for (size_t i = 0; i < kHotKeyModifiers.size(); ++i) {
    if (mods == kHotKeyModifiers[i]) s.ModIndex = static_cast<int32_t>(i);
  }
  // The key is the last character after a "+": only the letters of the list.
  const char last = text.back();
  // Subtracting 64 ('A' is 65) makes 'A' 1, matching kHotKeyKeys, whose index 0 is "なし". For
  // example, "Shift+Ctrl+C" selects 0 and 3.
  if (text[text.size() - 2] == '+' && last >= 'A' && last <= 'Z') s.KeyIndex = last - 64;
  return s;
}

std::optional<TShortCut> HotKeyFromCombos(int32_t ModIndex, int32_t KeyIndex) {
  // "なし" gives no hot key even while the modifier combo selects nothing.
  if (KeyIndex == 0) return TShortCut{0};
  if (KeyIndex < 0 || KeyIndex >= static_cast<int32_t>(kHotKeyKeys.size()) || ModIndex < 0 ||
      ModIndex >= static_cast<int32_t>(kHotKeyModifiers.size())) {
    return std::nullopt;
  }
  // For example, ModIndex 1 and KeyIndex 26 convert "Shift+Alt+Z".
  return TextToShortCut(std::string(kHotKeyModifiers[static_cast<size_t>(ModIndex)]) + "+" +
                        kHotKeyKeys[static_cast<size_t>(KeyIndex)]);
}

}  // namespace qx
