#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/main/HotKeys.h"
#include "app/core/main/PaneShortCuts.h"
#include "app/core/main/ToolBarLayout.h"
#include "memo-store/ZvCommonFuncs.h"
#include "memo-store/settings/Cfg.h"
#include "memo-store/settings/DefaultTables.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"

using namespace qx;

// The settings store one shortcut key per built-in action: the table and the settings' default
// table name the same 62 actions, and every default text names a key.
TEST(ActionTable, TheSettingsActions) {
  std::set<std::string> table, settings;
  for (const TActionInfo& a : ActionTable()) EXPECT_TRUE(table.insert(a.Name).second) << a.Name;
  for (const THotKeyDefault& d : kHotKeyDefaults) {
    settings.insert(d.ActionName);
    const std::string text = DefaultShortCutText(d.ActionName);
    EXPECT_EQ(text, d.ShortCut);
    if (!text.empty()) {
      EXPECT_NE(TextToShortCut(text), 0) << d.ActionName;
    }
  }
  EXPECT_EQ(table, settings);
  EXPECT_EQ(DefaultShortCutText("actLockTab"), "Alt+Z");
  EXPECT_EQ(DefaultShortCutText("actFilter"), "");
  EXPECT_EQ(DefaultShortCutText("actPlugin_x"), "");
}

TEST(ActionTable, IdsMasksAndCategories) {
  const std::set<int32_t> masks{maskEverywhere, maskNotInEditor, maskMemoListAndEditor, maskEditor,
                                maskMemoList,   maskFileList,    maskEditorUnlisted,    maskNever};
  std::set<uint16_t> ids;
  TActionCategoryList categories;
  std::vector<TActionItem> items;
  for (const TActionInfo& a : ActionTable()) items.push_back(ActionItemOf(a));
  for (const TActionItem& item : items) categories.AddAction(item);
  for (const TActionInfo& a : ActionTable()) {
    EXPECT_TRUE(masks.count(a.Tag)) << a.Name;
    EXPECT_TRUE(ids.insert(a.CommandId).second) << a.Name;
    EXPECT_LT(a.CommandId, ids::cmdFirstPlugin);
    EXPECT_EQ(FindActionInfo(a.CommandId), &a);
    EXPECT_EQ(FindActionInfo(a.Name), &a);
    // Every action has a text for lists and menus.
    EXPECT_FALSE(ActionCaption(a.Caption, a.Hint).empty()) << a.Name;
    EXPECT_EQ(a.Owner == TActionOwner::kEditWindow,
              a.Tag == maskNever && a.Category == std::string("エディタ"))
        << a.Name;
  }
  EXPECT_EQ(FindActionInfo("actfilter"), nullptr);  // names compare exactly
  EXPECT_EQ(FindActionInfo(uint16_t{999}), nullptr);

  // A listed action that no settings page shows could never get a key: every one is in the key
  // page's tree, and those with a picture in the toolbar page's but the editor's.
  size_t listed = 0, inKeyTree = 0;
  for (const TActionInfo& a : ActionTable()) listed += (a.Tag & paneListed) != 0;
  for (const TCommandRoot& root : CommandTree(categories, kKeyPageCategories))
    inKeyTree += root.Commands.size();
  EXPECT_EQ(inKeyTree, listed);
  EXPECT_EQ(categories.Count(), 8);
  EXPECT_EQ(categories.Items(0).Name, "ファイル");
  EXPECT_EQ(categories.Items(7).Name, "エディタ");
}

// Two actions with the same default key must never both hold it in one pane, or the key would
// run the first of them where the user meant the second.
TEST(ActionTable, SharedDefaultKeysLiveInDifferentPanes) {
  std::map<std::string, std::vector<const TActionInfo*>> byKey;
  for (const TActionInfo& a : ActionTable()) {
    const std::string text = DefaultShortCutText(a.Name);
    if (!text.empty()) byKey[text].push_back(&a);
  }
  int shared = 0;
  for (const auto& [key, actions] : byKey) {
    for (size_t i = 0; i < actions.size(); ++i)
      for (size_t j = i + 1; j < actions.size(); ++j) {
        ++shared;
        EXPECT_EQ(TagsConflict(actions[i]->Tag, actions[j]->Tag), 0)
            << key << ": " << actions[i]->Name << " " << actions[j]->Name;
      }
  }
  EXPECT_EQ(shared, 2);  // Ctrl+Tab and Shift+Ctrl+Tab
}

// The image index of an action is its picture's position in the strip the build draws.
TEST(ActionTable, ImagesMatchThePictureStrip) {
  const std::string source =
      ReadFileBytes(Utf8ToCp932(QX_TEST_SOURCE_DIR) + "/tools/pictures/action_icons.py");
  const size_t list = source.find("ACTION_ICONS = [");
  ASSERT_NE(list, std::string::npos);
  std::vector<std::string> strip;
  const std::regex entry("\n    \\('(\\w+)'");
  for (std::sregex_iterator
           it(source.begin() + static_cast<std::ptrdiff_t>(list), source.end(), entry),
       end;
       it != end; ++it)
    strip.push_back((*it)[1]);
  ASSERT_GT(strip.size(), 32u);
  EXPECT_EQ(strip[kPluginImageIndex], "plugin");
  for (const TActionInfo& a : ActionTable()) {
    const auto at = std::find(strip.begin(), strip.end(), a.Name);
    const int32_t position = at == strip.end() ? -1 : static_cast<int32_t>(at - strip.begin());
    EXPECT_EQ(a.ImageIndex, position) << a.Name;
  }
  EXPECT_EQ(FindActionInfo("actNoWrap")->ImageIndex, 29);
  EXPECT_EQ(FindActionInfo("actWrapRight")->ImageIndex, 31);
}

TEST(ActionTable, MenusAndTheDefaultToolBar) {
  for (auto menu : {MainMenuItems(), TabMenuItems(), TrayMenuItems(), MemoListMenuItems(),
                    FileListMenuItems(), EditorMenuItems()}) {
    int32_t level = -1;
    for (const TMenuItemInfo& item : menu) {
      EXPECT_LE(item.Level, level + 1);  // a sub-menu's items follow it
      level = item.Level;
      EXPECT_NE(item.Action == nullptr, item.Caption == nullptr);
      if (!item.Action) continue;
      const TActionInfo* a = FindActionInfo(item.Action);
      ASSERT_NE(a, nullptr) << item.Action;
      EXPECT_EQ(a->Owner, TActionOwner::kMainWindow);
    }
  }
  int plugin = 0;
  for (const TMenuItemInfo& item : MainMenuItems())
    plugin += item.Name && std::string(item.Name) == kPluginMenuName;
  EXPECT_EQ(plugin, 1);
  for (const char* name : kToolBarDefaults) {
    if (std::string(name) == "-") continue;
    ASSERT_NE(FindActionInfo(name), nullptr) << name;
    EXPECT_GE(FindActionInfo(name)->ImageIndex, 0) << name;
  }
}

TEST(PaneShortCuts, FirstTextIsTheShortCutTheRestSecondary) {
  const int32_t memoList = PaneMaskOf(TFocusPane::kMemoList);
  struct Case {
    int32_t tag;
    int32_t pane;
    const char* texts;
    TActionShortCuts expected;
  };
  const TShortCut ctrlTab = TextToShortCut("Ctrl+Tab"), ctrlPgDn = TextToShortCut("Ctrl+PgDn");
  const TShortCut del = TextToShortCut("Del"), f2 = TextToShortCut("F2");
  const Case cases[] = {
      {maskNotInEditor, memoList, "Ctrl+Tab|Ctrl+PgDn", {ctrlTab, {ctrlPgDn}}},
      {maskNotInEditor, paneEditor, "Ctrl+Tab|Ctrl+PgDn", {}},
      {maskEditorUnlisted, paneEditor, "Ctrl+Tab", {ctrlTab, {}}},
      {maskEditorUnlisted, memoList, "Ctrl+Tab", {}},
      {maskMemoList, memoList, "Del", {del, {}}},
      {maskMemoList, paneEditor, "Del", {}},  // in the editor Del deletes characters
      {maskMemoList, paneSearchBox, "Del", {}},
      {maskFileList, paneFileList, "Del|F2|nonsense||Del", {del, {f2, del}}},
      {maskEverywhere, paneSearchBox, "|F2", {0, {f2}}},
      {maskEverywhere, paneSearchBox, "", {}},
      {maskEverywhere, 0, "F2", {}},  // no pane focused
      {maskNever, memoList, "F2", {}},
      // A plug-in command's tag: its panes with the listed bits.
      {paneFileList | paneListedBits,
       paneFileList,
       "Ctrl+Alt+P",
       {TextToShortCut("Ctrl+Alt+P"), {}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortCutsForPane(c.tag, c.pane, c.texts), c.expected) << c.texts << " " << c.pane;
  EXPECT_EQ(PaneMaskOf(TFocusPane::kMemoList), paneMemoList | paneMemoTabs);
  EXPECT_EQ(PaneMaskOf(TFocusPane::kFileList), 4);
  EXPECT_EQ(PaneMaskOf(TFocusPane::kSearchBox), 64);
  EXPECT_EQ(PaneMaskOf(TFocusPane::kEditor), 16);
  EXPECT_EQ(PaneMaskOf(TFocusPane::kNone), 0);
}

// The whole table with the default keys: a key belongs to the action of the focused pane.
TEST(PaneShortCuts, OneKeyTwoActionsInTwoPanes) {
  TConfig settings;
  settings.Load();  // no file: every default
  std::vector<TActionItem> actions;
  for (const TActionInfo& a : ActionTable()) actions.push_back(ActionItemOf(a));
  auto owner = [&](TFocusPane pane, const char* key) {
    const auto keys = PaneShortCuts(actions, PaneMaskOf(pane), settings.HotKeys);
    const int32_t i = ShortCutOwner(keys, TextToShortCut(key));
    return i < 0 ? std::string("-") : actions[static_cast<size_t>(i)].Name;
  };
  EXPECT_EQ(owner(TFocusPane::kMemoList, "Ctrl+Tab"), "actNextTab");
  EXPECT_EQ(owner(TFocusPane::kEditor, "Ctrl+Tab"), "actEdNextCtrl");
  EXPECT_EQ(owner(TFocusPane::kEditor, "Shift+Ctrl+Tab"), "actEdPrevCtrl");
  EXPECT_EQ(owner(TFocusPane::kSearchBox, "Shift+Ctrl+Tab"), "actPrevTab");
  EXPECT_EQ(owner(TFocusPane::kMemoList, "Del"), "actDeleteMemo");
  EXPECT_EQ(owner(TFocusPane::kEditor, "Del"), "-");
  EXPECT_EQ(owner(TFocusPane::kFileList, "Del"), "-");
  EXPECT_EQ(owner(TFocusPane::kEditor, "Ctrl+C"), "actEdCopy");
  EXPECT_EQ(owner(TFocusPane::kMemoList, "Ctrl+C"), "-");
  EXPECT_EQ(owner(TFocusPane::kFileList, "Ctrl+N"), "actNewMemo");
  EXPECT_EQ(owner(TFocusPane::kNone, "Ctrl+N"), "-");
  // Two keys joined by "|" both run the action.
  settings.HotKeys.SetValue("actDeleteMemo", "Del|Ctrl+D");
  EXPECT_EQ(owner(TFocusPane::kMemoList, "Ctrl+D"), "actDeleteMemo");
  EXPECT_EQ(owner(TFocusPane::kMemoList, "Del"), "actDeleteMemo");
  EXPECT_EQ(owner(TFocusPane::kEditor, "Ctrl+D"), "actEdDeleteLine");
}

TEST(ToolBarLayout, ButtonsFromNames) {
  TStringList names;
  for (const char* n : {"actNewFile", "-", "actnewmemo", "actPlugin_x", "gone", "actConfig"})
    names.Add(n);
  const auto buttons = ToolBarButtons(
      names, [](std::string_view n) { return FindActionInfo(n) != nullptr || n == "actPlugin_x"; });
  const std::vector<TToolBarButton> expected{{false, "actNewFile"},  {}, {},
                                             {false, "actPlugin_x"}, {}, {false, "actConfig"}};
  EXPECT_EQ(buttons, expected);
  TStringList stored;
  stored.Add("old");
  StoreToolBar(buttons, stored);
  EXPECT_EQ(stored.Text(), "actNewFile\r\n-\r\n-\r\nactPlugin_x\r\n-\r\nactConfig\r\n");
  EXPECT_EQ(ActionCaption(FindActionInfo("actEditAlt")->Caption, ""), "外部エディタで開く");
  EXPECT_EQ(ActionCaption(FindActionInfo("actWrap")->Caption, FindActionInfo("actWrap")->Hint),
            "指定桁で折り返し");
}

TEST(HotKeys, Registration) {
  EXPECT_EQ(HotKeyRegistration(TextToShortCut("Ctrl+Alt+M")),
            (THotKeyRegistration{kHotKeyModControl | kHotKeyModAlt, 'M'}));
  EXPECT_EQ(HotKeyRegistration(TextToShortCut("Shift+F5")),
            (THotKeyRegistration{kHotKeyModShift, 0x74}));
  EXPECT_EQ(HotKeyRegistration(0), THotKeyRegistration{});
}

// The tray menu hot key without a notification area (no taskbar, as under Wine) pops the menu
// up at the cursor: the rectangle of a missing window would put it off-screen.
TEST(HotKeys, Decisions) {
  const TShortCut openTray = TextToShortCut("Ctrl+Alt+M");
  const TShortCut trayMenu = TextToShortCut("Shift+Ctrl+T");
  const uint32_t open = kHotKeyModControl | kHotKeyModAlt;
  const uint32_t menu = kHotKeyModShift | kHotKeyModControl;
  const QxRect area{1700, 1040, 1900, 1080};
  const TPopupPoint cursor{300, 400};
  using D = THotKeyDecision;
  struct Case {
    uint32_t mods, key;
    TShortCut openTray, trayMenu;
    bool active;
    std::optional<QxRect> area;
    D expected;
  };
  const Case cases[] = {
      {open, 'M', openTray, trayMenu, true, area, {D::kCloseMainWindow}},
      {open, 'M', openTray, trayMenu, false, area, {D::kShowWindow}},
      {menu, 'T', openTray, trayMenu, false, area, {D::kPopupTrayMenu, 1900, 1040 - 3 * 19}},
      {menu, 'T', openTray, trayMenu, true, std::nullopt, {D::kPopupTrayMenu, 300, 400}},
      {open, 'T', openTray, trayMenu, false, area, {}},
      {menu, 'T', openTray, 0, false, area, {}},
      {0, 0, 0, 0, false, area, {}},  // no hot key configured matches nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideHotKey(c.mods, c.key, c.openTray, c.trayMenu, c.active, c.area, cursor, 3, 19),
              c.expected)
        << c.mods << " " << c.key;
}
