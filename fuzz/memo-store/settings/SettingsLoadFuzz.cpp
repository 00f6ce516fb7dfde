// Feeds arbitrary bytes to the settings reader as the content of "Quirnel.ini": whatever the file
// holds, the settings read stay within their bounds. That the settings then save and read back
// the same is the round-trip target's check, which costs several saves per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SettingsFuzz.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemIniFile file("");
  TConfig settings;
  fuzzing::Load(std::string_view(reinterpret_cast<const char*>(Data), Size), file, settings);
  for (int i = 0; i < settings.Keywords.Count(); ++i)
    if (settings.Keywords[i].Color < 0 || settings.Keywords[i].Color > 9) std::abort();
  if (settings.Keywords.Count() > kMaxStoredCount || settings.FileOrder.Count() > kMaxStoredCount)
    std::abort();
  return 0;
}
