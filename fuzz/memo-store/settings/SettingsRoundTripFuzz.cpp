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

// A count in the file makes the reader loop that many times, up to ten thousand; past a few
// dozen the loops only repeat themselves, and each input must stay quick.
void CapCounts(TMemIniFile& File) {
  constexpr int32_t kCap = 40;
  static const char* const kCounts[][2] = {{"ToolBar", "NumMainToolBarButtons"},
                                           {"FilterTabs", "NumFiles"},
                                           {"TitleHelper", "NumTexts"}};
  for (const auto& count : kCounts)
    if (File.ReadInteger(count[0], count[1], 0) > kCap) File.WriteInteger(count[0], count[1], kCap);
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
  CapCounts(file);
  TConfig first;
  AddCommands(first);
  first.LoadFrom(file);
  // Saved over the input, as Save does over the old file; foreign keys may survive.
  first.SaveTo(file);
  const std::string saved = file.GetText();

  // Read back, the settings save over their own file byte for byte: every key they write holds
  // the value it was read from.
  TMemIniFile reread("");
  reread.SetText(saved);
  TConfig second;
  AddCommands(second);
  second.LoadFrom(reread);
  second.SaveTo(reread);
  if (reread.GetText() != saved) std::abort();
  // The settings dialog's copy holds the same.
  TConfig copy;
  copy.Assign(first);
  copy.SaveTo(reread);
  if (reread.GetText() != saved) std::abort();
  // And the read-back settings write every key the first ones wrote, no more: written alone,
  // both give the same file. This costs two more saves, so only every fourth input checks it.
  if (Size % 4 == 0 && Written(second) != Written(first)) std::abort();
  return 0;
}
