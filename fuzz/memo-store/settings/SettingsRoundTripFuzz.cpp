// Feeds arbitrary bytes to the settings reader as the content of "Quirnel.ini", then writes the
// result and reads it again: whatever was written must read back to the same settings and save
// again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SettingsFuzz.h"

using namespace qx;

namespace {

// Everything the settings hold, as the file would hold it.
std::string Written(TConfig& c) {
  TMemIniFile ini("");
  c.SaveTo(ini);
  return ini.GetText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemIniFile file("");
  TConfig first;
  fuzzing::Load(std::string_view(reinterpret_cast<const char*>(Data), Size), file, first);
  // Saved over the input, as Save does over the old file; foreign keys may survive.
  first.SaveTo(file);
  const std::string saved = file.GetText();

  // Read back, the settings save over their own file byte for byte: every key they write holds
  // the value it was read from.
  TMemIniFile reread("");
  reread.SetText(saved);
  TConfig second;
  fuzzing::AddCommands(second);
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
