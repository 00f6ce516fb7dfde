/*
 * Converts shortcut values to and from their settings-file texts. TextToShortCut strips "Shift+",
 * "Ctrl+" and "Alt+" prefixes in any order and case, maps the rest to a virtual key with
 * KeyFromName, and ORs in the modifier bits. ShortCutToText reverses this, writing the modifiers
 * in a fixed order before the name from NameFromKey.
 */
#include "ShortCutText.h"

#include <array>

#include "SettingsBytes.h"

namespace settings_local {
namespace {

struct KeyName {
  uint8_t Key;
  const char* Name;
};

// The named keys; letters and digits are their own virtual keys and are handled apart.
constexpr std::array<KeyName, 14> kNamedKeys{{
    {0x08, "BkSp"},
    {0x09, "Tab"},
    {0x0D, "Enter"},
    {0x1B, "Esc"},
    {0x20, "Space"},
    {0x21, "PgUp"},
    {0x22, "PgDn"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left"},
    {0x26, "Up"},
    {0x27, "Right"},
    {0x28, "Down"},
    {0x2D, "Ins"},
}};
constexpr uint8_t kVkDelete = 0x2E;
constexpr uint8_t kVkF1 = 0x70;
// F1 to F24 take the 24 consecutive virtual keys starting at kVkF1.
constexpr int kFunctionKeys = 24;

bool StartsWithText(std::string_view Text, std::string_view Prefix) {
  return Text.size() >= Prefix.size() && SameTextAscii(Text.substr(0, Prefix.size()), Prefix);
}

// Key part of a text (after the modifiers) to its virtual key, 0 when unknown.
uint8_t KeyFromName(std::string_view Name) {
  // A single character must be a letter, folded to upper case, or a digit, and its virtual key
  // equals that ASCII code.
  if (Name.size() == 1) {
    uint8_t c = static_cast<uint8_t>(Name[0]);
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
  }
  for (const KeyName& k : kNamedKeys)
    if (SameTextAscii(Name, k.Name)) return k.Key;
  // "Del" is how the stored defaults spell it; "Delete" is accepted as well.
  if (SameTextAscii(Name, "Del") || SameTextAscii(Name, "Delete")) return kVkDelete;
  if (Name.size() >= 2 && Name.size() <= 3 && (Name[0] == 'F' || Name[0] == 'f')) {
    int n = 0;
    for (char c : Name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    // Name[1] != '0' rejects leading zeros such as "F05", and "F25" fails the range check; "F12"
    // gives 0x70 + 11 = 0x7B.
    if (n >= 1 && n <= kFunctionKeys && Name[1] != '0') return static_cast<uint8_t>(kVkF1 + n - 1);
  }
  return 0;
}

std::string NameFromKey(uint8_t Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return std::string(1, static_cast<char>(Key));
  for (const KeyName& k : kNamedKeys)
    if (k.Key == Key) return k.Name;
  if (Key == kVkDelete) return "Del";
  if (Key >= kVkF1 && Key < kVkF1 + kFunctionKeys) return "F" + std::to_string(Key - kVkF1 + 1);
  return {};
}

}  // namespace

TShortCut TextToShortCut(std::string_view Text) {
  TShortCut mods = 0;
  for (;;) {
    // A repeated modifier only sets the same bit again, so "Ctrl+Ctrl+A" equals "Ctrl+A".
    if (StartsWithText(Text, "Shift+")) {
      mods |= scShift;
      Text.remove_prefix(6);
    } else if (StartsWithText(Text, "Ctrl+")) {
      mods |= scCtrl;
      Text.remove_prefix(5);
    } else if (StartsWithText(Text, "Alt+")) {
      mods |= scAlt;
      Text.remove_prefix(4);
    } else {
      break;
    }
  }
  uint8_t key = KeyFromName(Text);
  // An unknown key voids the whole text, modifiers included: "Ctrl+Foo" gives 0.
  return key == 0 ? 0 : static_cast<TShortCut>(mods | key);
}

std::string ShortCutToText(TShortCut ShortCut) {
  // Only the low byte holds the key; the modifier bits lie in the top three bits and are tested
  // separately below.
  std::string name = NameFromKey(static_cast<uint8_t>(ShortCut & 0xFF));
  if (name.empty()) return {};
  std::string text;
  if (ShortCut & scShift) text += "Shift+";
  if (ShortCut & scCtrl) text += "Ctrl+";
  if (ShortCut & scAlt) text += "Alt+";
  return text + name;
}

}  // namespace settings_local
