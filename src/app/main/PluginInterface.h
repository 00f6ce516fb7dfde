#pragma once
// Plug-ins: libraries in the "plugins\" folder beside the program. At start-up each is asked
// for its commands (and freed again); each command becomes an action of the main window, with
// a menu item when it asks for one; running the action loads the library, initialises it,
// executes the command and frees it, once every modified memo file is saved (a file that could
// not be saved is told, and the command does not run). Libraries are never kept loaded, and a
// plug-in that fails (does not load, lacks an entry point) fails silently.
#include <span>
#include <string>

#include "app/core/main/PluginRecords.h"

namespace app {

class TQxMainForm;

class TPluginInterface : private qx::IPluginLibraries {
 public:
  explicit TPluginInterface(TQxMainForm& form) : form_(form) {}

  // Before the settings are read, so that they read the commands' shortcuts too.
  void Scan();
  // One action per command, in the order of the settings' plug-in map.
  void CreateActions();
  void Execute(const std::string& actionName);

 private:
  bool GetPluginInfo(const std::string& path, std::span<uint8_t> record) override;

  TQxMainForm& form_;
};

}  // namespace app
