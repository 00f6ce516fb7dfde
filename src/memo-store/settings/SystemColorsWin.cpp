#include <windows.h>

#include "Colors.h"

namespace qx {

TColor DefaultSystemColor(int Index) { return static_cast<TColor>(GetSysColor(Index)); }

}  // namespace qx
