#include <windows.h>

#include "Colors.h"


TColor DefaultSystemColor(int Index) { return static_cast<TColor>(GetSysColor(Index)); }

