/*
 * On Windows, the system's current colours answer each index.
 */
#include <windows.h>

#include "memo-store/settings/Colors.h"

namespace qx {

TColor DefaultSystemColor(int Index) {
  return static_cast<TColor>(GetSysColor(Index));
}

}  // namespace qx
