// Keyboard shortcuts as 16-bit values: a virtual-key code plus modifier bits, and their texts
// ("Ctrl+Alt+M", "Shift+Del", "F2").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(uint16_t Key, TShortCut Modifiers) {
  return static_cast<TShortCut>((Key & 0xFF) | Modifiers);
}

// Modifiers in the order "Shift+", "Ctrl+", "Alt+", then the key's name. A key without a name
// gives "" (so does 0).
std::string ShortCutToText(TShortCut Value);
// Modifiers in any order and any case ("ctrl+shift+c"); a text that names no key gives 0.
TShortCut TextToShortCut(std::string_view Text);

}  // namespace qx
