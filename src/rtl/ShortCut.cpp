/*
 * Converts shortcut values to text and back. KeyToName names each key code. ShortCutToText puts
 * the modifier prefixes before that name, and TextToShortCut strips those prefixes and then
 * searches every key code for a name equal to what is left, ignoring case.
 */
#include "rtl/ShortCut.h"

#include "rtl/SysUtils.h"

namespace qx {

namespace {

struct KeyName {
  uint8_t key;
  const char* name;
};

// Keys with names that are not their own character. Digits, letters and F1-F24 are computed.
constexpr KeyName kNames[] = {
    {0x08, "BkSp"},  {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},   {0x20, "Space"},
    {0x21, "PgUp"},  {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},  {0x25, "Left"},
    {0x26, "Up"},    {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},   {0x2E, "Del"},
    {0x60, "Num 0"}, {0x61, "Num 1"}, {0x62, "Num 2"}, {0x63, "Num 3"}, {0x64, "Num 4"},
    {0x65, "Num 5"}, {0x66, "Num 6"}, {0x67, "Num 7"}, {0x68, "Num 8"}, {0x69, "Num 9"},
    {0x6A, "Num *"}, {0x6B, "Num +"}, {0x6D, "Num -"}, {0x6E, "Num ."}, {0x6F, "Num /"},
    {0xBA, ";"},     {0xBB, "="},     {0xBC, ","},     {0xBD, "-"},     {0xBE, "."},
    {0xBF, "/"},     {0xC0, "`"},     {0xDB, "["},     {0xDC, "\\"},    {0xDD, "]"},
    {0xDE, "'"},
};

std::string KeyToName(uint8_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
    return std::string(1, static_cast<char>(key));
  // Gives F1 to F24: 0x70 gives 0x70 - 0x6F = 1, and 0x87 gives 24.
  if (key >= 0x70 && key <= 0x87) return "F" + IntToStr(key - 0x6F);
  for (const KeyName& k : kNames) {
    if (k.key == key) return k.name;
  }
  // An unnamed code gives an empty name, which both conversions treat as no key.
  return {};
}

struct Modifier {
  std::string_view prefix;
  TShortCut bit;
};
// ShortCutToText writes the modifiers in this array's order.
constexpr Modifier kModifiers[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};

}  // namespace

std::string ShortCutToText(TShortCut Value) {
  const std::string name = KeyToName(static_cast<uint8_t>(Value & 0xFF));
  if (name.empty()) return {};
  std::string out;
  for (const Modifier& m : kModifiers) {
    if (Value & m.bit) out += m.prefix;
  }
  return out + name;
}

TShortCut TextToShortCut(std::string_view Text) {
  TShortCut mods = 0;
  // The passes repeat until none strips a prefix, so modifiers may come in any order. For
  // "ctrl+shift+c" the first pass strips Ctrl+ and the second Shift+, leaving "c". A repeated
  // modifier just sets its bit again.
  for (bool again = true; again;) {
    again = false;
    for (const Modifier& m : kModifiers) {
      // A modifier needs a key after it: "Ctrl+" alone names nothing.
      if (Text.size() > m.prefix.size() && SameText(Text.substr(0, m.prefix.size()), m.prefix)) {
        mods |= m.bit;
        Text.remove_prefix(m.prefix.size());
        again = true;
      }
    }
  }
  if (Text.empty()) return 0;
  // A linear search over all 255 nonzero codes; SameText ignores case, so "c" finds 0x43, which
  // with the bits above gives 0x6043.
  for (int key = 1; key <= 0xFF; ++key) {
    const std::string name = KeyToName(static_cast<uint8_t>(key));
    if (!name.empty() && SameText(name, Text)) return ShortCut(static_cast<uint16_t>(key), mods);
  }
  return 0;
}

}  // namespace qx
