#pragma once
// The main window's Flags: where it stands between its first showing and its end.
#include <cstdint>

namespace qx {

inline constexpr uint8_t flagFirstShowPending = 1;  // set at creation, cleared by the first show
inline constexpr uint8_t flagShownOnce = 2;         // shown at least once
inline constexpr uint8_t flagInTray = 4;            // hidden in the notification area
inline constexpr uint8_t flagClosing = 8;           // the close ends the program
inline constexpr uint8_t flagFileReorder = 16;      // file selections are not handled meanwhile

}  // namespace qx
