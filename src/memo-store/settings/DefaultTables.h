#pragma once
// Defaults of the built-in actions' shortcuts and of the main toolbar. The hot-key table's order
// is also the order in which the [HotKeys] section is read and written.
#include <array>

namespace qx {

struct THotKeyDefault {
  const char* ActionName;
  const char* ShortCut;  // "" when the action has no default shortcut
};

constexpr int kHotKeyDefaultCount = 62;
constexpr int kToolBarDefaultCount = 9;

extern const std::array<THotKeyDefault, kHotKeyDefaultCount> kHotKeyDefaults;
extern const std::array<const char*, kToolBarDefaultCount> kToolBarDefaults;

}  // namespace qx
