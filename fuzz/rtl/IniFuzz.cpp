// The settings parser: any bytes must parse, and what it writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "IniFiles.h"
#include "ShortCut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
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
    return 0;
}
