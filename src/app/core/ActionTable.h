#pragma once
// Every action of the program as data: name, category, caption, hint, pane mask, image and
// command id, from which the windows build their action lists, menus and toolbar. Default
// shortcuts are not repeated here: they are the settings' default table's.
// An action's Tag is its pane mask (PaneMasks.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/core/PaneMasks.h"
#include "app/core/settings/KeyAssignment.h"

namespace qx {

struct TPluginCommand;

enum class TActionOwner : uint8_t {
  kMainWindow,  // the main window's action list
  kEditWindow,  // the edit window's drop menu
};

struct TActionInfo {
  const char* Name;
  const char* Category;
  const char* Caption;
  const char* Hint;  // for the actions shown by picture only
  int32_t Tag;
  int32_t ImageIndex;  // in "MainActionIcons.bmp"; -1 none
  uint16_t CommandId;  // ids::cmd...
  TActionOwner Owner;
  bool AutoCheck;      // the check mark flips on every run
  int32_t GroupIndex;  // radio group, 0 none
};

// The 62 built-in actions: the main window's in the order of its action list, then the edit
// window's three.
std::span<const TActionInfo> ActionTable();
// Looked up by the exact name, or by command id; none when absent.
const TActionInfo* FindActionInfo(std::string_view name);
const TActionInfo* FindActionInfo(uint16_t commandId);
// The default shortcut text of an action from the settings' default table ("" when none).
std::string DefaultShortCutText(std::string_view name);
// The facts the settings pages and the shortcut logic need.
TActionItem ActionItemOf(const TActionInfo& action);

// Plug-in commands become actions of this category, with this picture.
inline constexpr const char* kPluginCategory = "プラグイン";
inline constexpr int32_t kPluginImageIndex = 0;
TActionItem PluginActionItem(const TPluginCommand& command);

// ---- menus ----------------------------------------------------------------------------------
struct TMenuItemInfo {
  int32_t Level;        // 0 the menu bar's entries; 1 their items; 2 items of a sub-menu
  const char* Action;   // the action the item runs; nullptr for a sub-menu or a separator
  const char* Caption;  // a sub-menu's caption, "-" for a separator; nullptr for an action
  const char* Name;     // a sub-menu the program finds again (the plug-in menu), else nullptr
};
inline constexpr const char* kPluginMenuName = "MainMenuPlugin";

std::span<const TMenuItemInfo> MainMenuItems();
std::span<const TMenuItemInfo> TabMenuItems();
std::span<const TMenuItemInfo> TrayMenuItems();
std::span<const TMenuItemInfo> MemoListMenuItems();
std::span<const TMenuItemInfo> FileListMenuItems();
// The edit window's editor menu, bound to the main window's editing actions.
std::span<const TMenuItemInfo> EditorMenuItems();

}  // namespace qx
