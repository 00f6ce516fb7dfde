// The settings parser: any bytes must parse, and what it writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtl/IniFiles.h"
#include "rtl/ShortCut.h"
#include "rtl/SysUtils.h"

namespace {

// What a lookup must give, found the slow way: the first "name=value" line of the section whose
// name has the same upper-case form.
std::string SlowLookup(const qx::TStringList& lines, std::string_view key) {
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    const size_t eq = line.find('=');
    if (eq != std::string::npos &&
        qx::AnsiUpperCase(std::string_view(line).substr(0, eq)) == qx::AnsiUpperCase(key))
      return line.substr(eq + 1);
  }
  return "\x01";
}

// Every key of every section looked up through the index against the slow way.
void CheckLookups(const qx::TMemIniFile& ini) {
  qx::TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    if (!ini.SectionExists(qx::AnsiLowerCase(sections[i]))) std::abort();
    qx::TStringList lines, keys;
    ini.ReadSectionValues(sections[i], lines);
    ini.ReadSection(sections[i], keys);
    for (int k = 0; k < keys.Count(); ++k) {
      if (ini.ReadString(qx::AnsiUpperCase(sections[i]), qx::AnsiLowerCase(keys[k]), "\x01") !=
          SlowLookup(lines, keys[k]))
        std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  qx::TMemIniFile ini("");
  ini.SetText(text);
  const std::string written = ini.GetText();
  qx::TMemIniFile again("");
  again.SetText(written);
  if (again.GetText() != written) std::abort();

  qx::TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    qx::TStringList keys;
    ini.ReadSection(sections[i], keys);
    for (int k = 0; k < keys.Count(); ++k) {
      const std::string value = ini.ReadString(sections[i], keys[k], "\x01");
      if (again.ReadString(sections[i], keys[k], "\x02") != value) std::abort();
      ini.ReadInteger(sections[i], keys[k], 0);
      // Shortcut texts come from this file too.
      const qx::TShortCut sc = qx::TextToShortCut(value);
      if (sc != 0 && qx::TextToShortCut(qx::ShortCutToText(sc)) != sc) std::abort();
    }
  }

  // The index must follow deletions: drop the first key of every section, then every other
  // section, and look everything up again.
  CheckLookups(ini);
  for (int i = 0; i < sections.Count(); ++i) {
    qx::TStringList keys;
    ini.ReadSection(sections[i], keys);
    if (keys.Count() > 0) ini.DeleteKey(sections[i], keys[0]);
  }
  CheckLookups(ini);
  for (int i = 0; i < sections.Count(); i += 2) ini.EraseSection(sections[i]);
  CheckLookups(ini);
  return 0;
}
