#pragma once
// A command that a plug-in library offers; the settings own one per plug-in action.
#include <cstdint>
#include <string>

namespace qx {

struct TPluginCommand {
  std::string Caption;      // action caption and menu text
  std::string LibraryName;  // file name of the library in the "plugins\" folder
  std::string ActionName;   // "actPlugin_" + the command's identifier
  int32_t CommandNo = 0;    // passed to the plug-in's Plugin_Execute
  std::string ShortCut;     // used when [HotKeys] has no value for ActionName
  int32_t Reserved = 0;     // the further integer of the plug-in's record, kept as given
  int32_t Flags = 0;        // bit 0: also an item in the plug-in menu
  int32_t Panes = 0;        // pane bits; the action's tag is Panes with bits 0 and 1 set

  void Assign(const TPluginCommand& Source) { *this = Source; }
  bool operator==(const TPluginCommand&) const = default;
};

}  // namespace qx
