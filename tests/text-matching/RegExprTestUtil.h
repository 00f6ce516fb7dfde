// Shared helpers of the regular-expression tests.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text-matching/RegExpr.h"

// Applies modifier text such as "i", "-g" or "ms" on top of the defaults.
inline void ApplyModifiers(qx::TRegExpr& re, std::u16string_view mods) {
  uint32_t bits = re.Modifiers();
  if (!qx::TRegExpr::ParseModifiers(mods, bits)) throw std::invalid_argument("modifiers");
  for (int i = 1; i <= 6; ++i) re.SetModifier(i, bits & (1u << (i - 1)));
}

inline std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}
