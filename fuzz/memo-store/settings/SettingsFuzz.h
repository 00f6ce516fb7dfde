// Shared by the settings fuzz targets: arbitrary bytes as the content of "Quirnel.ini", read into
// settings that know two plug-in commands, one whose action name the file cannot hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

namespace qx::fuzzing {

inline void AddCommands(TConfig& c) {
  for (const char* name : {"actPlugin_A", "actPlugin_bad=key"}) {
    auto command = std::make_unique<TPluginCommand>();
    command->ShortCut = "Ctrl+P";
    c.Plugins.SetValue(name, std::move(command));
  }
}

// A count in the file makes the reader loop that many times, up to ten thousand; past a few
// dozen the loops only repeat themselves, and each input must stay quick.
inline void CapCounts(TMemIniFile& File) {
  constexpr int32_t kCap = 40;
  static const char* const kCounts[][2] = {{"ToolBar", "NumMainToolBarButtons"},
                                           {"FilterTabs", "NumFiles"},
                                           {"TitleHelper", "NumTexts"}};
  for (const auto& count : kCounts)
    if (File.ReadInteger(count[0], count[1], 0) > kCap) File.WriteInteger(count[0], count[1], kCap);
}

// The file made of the bytes, and the settings read from it.
inline void Load(std::string_view Text, TMemIniFile& File, TConfig& Settings) {
  File.SetText(Text);
  CapCounts(File);
  AddCommands(Settings);
  Settings.LoadFrom(File);
}

}  // namespace qx::fuzzing
