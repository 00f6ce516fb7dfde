#pragma once
// Shortcut values and their texts as the settings file stores them ("Shift+Ctrl+Alt+F5").
// A shortcut is a 16-bit virtual key plus the modifier bits below; 0 is no shortcut.
#include <cstdint>
#include <string>
#include <string_view>

namespace settings_local {

using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Modifiers are accepted in any order and any case; an unknown key name gives 0.
TShortCut TextToShortCut(std::string_view Text);
// Modifiers always come out as "Shift+Ctrl+Alt+"; a key without a name gives "".
std::string ShortCutToText(TShortCut ShortCut);

}  // namespace settings_local
