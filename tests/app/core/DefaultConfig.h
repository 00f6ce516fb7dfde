#pragma once
// A settings object holding the defaults, as Load gives them without a settings file.
#include "memo-store/settings/Cfg.h"
#include "rtl/IniFiles.h"

namespace qx {

inline void LoadDefaults(TConfig& c) {
  TMemIniFile none("");
  c.LoadFrom(none);
}

}  // namespace qx
