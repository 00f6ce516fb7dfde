#include "app/main/PluginInterface.h"

#include <windows.h>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/main/QxMainFrm.h"
#include "ui/WinText.h"

namespace app {

namespace {

using GetPluginInfoFn = void(__stdcall*)(void* record);
using InitFn = void(__stdcall*)();
using ExecuteFn = void(__stdcall*)(int32_t commandNo);

// A library loaded for one call and freed after it, whatever happens.
class TLibrary {
 public:
  explicit TLibrary(const std::string& path) : module_(LoadLibraryW(ui::ToWide(path).c_str())) {}
  ~TLibrary() {
    if (module_) FreeLibrary(module_);
  }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  bool Loaded() const { return module_ != nullptr; }
  template <class Fn>
  Fn Entry(const char* name) const {
    return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)))
                   : nullptr;
  }

 private:
  HMODULE module_;
};

}  // namespace

void TPluginInterface::Scan() {
  qx::ScanPlugins(form_.ProgramFolder(), *this, form_.Config().Plugins);
}

bool TPluginInterface::GetPluginInfo(const std::string& path, std::span<uint8_t> record) {
  TLibrary library(path);
  const auto getInfo = library.Entry<GetPluginInfoFn>("Plugin_GetPluginInfo");
  if (!getInfo) return false;
  getInfo(record.data());
  return true;
}

void TPluginInterface::CreateActions() {
  auto& plugins = form_.Config().Plugins;
  int made = 0;
  for (int i = 0; i < plugins.Count() && made < qx::ids::kMaxPluginCommands; ++i) {
    const qx::TPluginCommand* command = plugins.ValueAt(i);
    if (!command) continue;
    const qx::TActionItem item = qx::PluginActionItem(*command);
    auto action = std::make_unique<ui::TAction>(item.Name);
    action->SetId(qx::ids::cmdFirstPlugin + made++);
    action->SetCategory(item.Category);
    action->SetCaption(item.Caption);
    action->SetTag(item.Tag);
    action->SetImageIndex(qx::kPluginImageIndex);
    const std::string name = item.Name;
    action->OnExecute = [this, name](ui::TAction&) { Execute(name); };
    ui::TAction& a = form_.actions_.Add(std::move(action));
    if ((command->Flags & qx::kPluginCommandMenuItem) && form_.pluginMenu_) {
      form_.pluginMenu_->AddAction(a);
      form_.pluginMenu_->SetEnabled(true);
    }
  }
}

void TPluginInterface::Execute(const std::string& actionName) {
  // The plug-in sees the text as the editor shows it. It is foreign code that may end the
  // program: it runs only once what the user typed is on disk. A file that cannot be written
  // stops every command, and each says so (the user asked for it), not only the first.
  // (Before start-up has finished nothing is saved, and nothing was typed yet.)
  if (form_.editWindow_ && form_.editWindow_->EditorModified()) form_.editWindow_->SaveMemo();
  if (form_.started_ && !form_.SaveModified(qx::TSaveCause::kAsked)) return;
  auto& plugins = form_.Config().Plugins;
  if (!plugins.Contains(actionName)) return;
  const qx::TPluginCommand* command = plugins.GetValue(actionName);
  if (!command) return;
  const int32_t commandNo = command->CommandNo;
  TLibrary library(form_.ProgramFolder() + qx::kPluginFolder + command->LibraryName);
  if (!library.Loaded()) return;
  if (const auto init = library.Entry<InitFn>("Plugin_Init")) init();
  if (const auto execute = library.Entry<ExecuteFn>("Plugin_Execute")) execute(commandNo);
}

}  // namespace app
