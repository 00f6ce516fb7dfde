#pragma once
// The two global hot keys: OpenTray shows or hides the window, TrayMenu pops up the tray menu.
// WM_HOTKEY is answered by comparing its key and modifiers with the settings, not by its id.
#include <cstdint>
#include <optional>

#include "memo-store/ZvCommonFuncs.h"
#include "rtl/ShortCut.h"

namespace qx {

// RegisterHotKey's modifier bits.
inline constexpr uint32_t kHotKeyModAlt = 1;
inline constexpr uint32_t kHotKeyModControl = 2;
inline constexpr uint32_t kHotKeyModShift = 4;

struct THotKeyRegistration {
  uint32_t Modifiers = 0;
  uint32_t VirtualKey = 0;  // 0: no hot key, nothing to register
  bool operator==(const THotKeyRegistration&) const = default;
};
THotKeyRegistration HotKeyRegistration(TShortCut hotKey);

struct THotKeyDecision {
  enum Kind {
    kNothing,
    kCloseMainWindow,  // the main window is active: close it (in tray mode that hides it)
    kShowWindow,       // actShowWindow
    kPopupTrayMenu,    // bring the main window forward and pop the tray menu up at X, Y
  };
  Kind What = kNothing;
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const THotKeyDecision&) const = default;
};

struct TPopupPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// What a WM_HOTKEY with modifiers and virtualKey does. The tray menu pops up at the right edge
// of the notification area, as many menu items high above its top as it has items; without a
// notification area (no taskbar, as under Wine) at the cursor, so it never opens off-screen.
THotKeyDecision DecideHotKey(uint32_t modifiers, uint32_t virtualKey, TShortCut openTray,
                             TShortCut trayMenu, bool mainWindowActive,
                             const std::optional<QxRect>& notificationArea, TPopupPoint cursor,
                             int32_t menuItemCount, int32_t menuItemHeight);

}  // namespace qx
