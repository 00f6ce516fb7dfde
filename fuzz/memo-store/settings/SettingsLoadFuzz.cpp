// Feeds arbitrary bytes to the settings reader as the content of "Quirnel.ini", then writes the
// result and reads it again: whatever was written must read back to the same settings and save
// again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

using namespace qx;

namespace {

void AddCommand(TConfig& c, const char* Name) {
  auto command = std::make_unique<TPluginCommand>();
  command->ShortCut = "Ctrl+P";
  c.Plugins.SetValue(Name, std::move(command));
}

void AddCommands(TConfig& c) {
  AddCommand(c, "actPlugin_A");
  AddCommand(c, "actPlugin_bad=key");
}

}  // namespace

// Everything the settings hold, as the file would hold it.
std::string Written(TConfig& c) {
  TMemIniFile ini("");
  c.SaveTo(ini);
  return ini.GetText();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view text(reinterpret_cast<const char*>(Data), Size);
  TMemIniFile file("");
  file.SetText(text);
  TConfig first;
  AddCommands(first);
  first.LoadFrom(file);
  // Saved over the input, as Save does over the old file; foreign keys may survive.
  first.SaveTo(file);
  std::string saved = file.GetText();

  TMemIniFile reread("");
  reread.SetText(saved);
  TConfig second;
  AddCommands(second);
  second.LoadFrom(reread);
  if (Written(second) != Written(first)) std::abort();
  // The settings dialog's copy holds the same.
  TConfig copy;
  copy.Assign(first);
  if (Written(copy) != Written(first)) std::abort();
  // And a file once saved saves again byte for byte.
  second.SaveTo(reread);
  if (reread.GetText() != saved) std::abort();
  return 0;
}
