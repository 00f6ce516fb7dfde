/*
 * Converts the configured shortcuts into RegisterHotKey values and decides what a received hot key
 * does. DecideHotKey compares the pressed key with both converted shortcuts and checks OpenTray
 * first, so it wins when both are equal.
 */
#include "app/core/main/HotKeys.h"

namespace qx {

THotKeyRegistration HotKeyRegistration(TShortCut hotKey) {
  THotKeyRegistration r;
  // The shortcut's low byte is the virtual key. Without one, the registration is all zero, so
  // modifiers alone never register anything.
  r.VirtualKey = hotKey & 0xFF;
  if (r.VirtualKey == 0) return {};
  if (hotKey & scShift) r.Modifiers |= kHotKeyModShift;
  if (hotKey & scCtrl) r.Modifiers |= kHotKeyModControl;
  if (hotKey & scAlt) r.Modifiers |= kHotKeyModAlt;
  return r;
}

THotKeyDecision DecideHotKey(uint32_t modifiers, uint32_t virtualKey, TShortCut openTray,
                             TShortCut trayMenu, bool mainWindowActive,
                             const std::optional<QxRect>& notificationArea, TPopupPoint cursor,
                             int32_t menuItemCount, int32_t menuItemHeight) {
  const THotKeyRegistration pressed{modifiers, virtualKey};
  const THotKeyRegistration open = HotKeyRegistration(openTray);
  if (open.VirtualKey != 0 && open == pressed)
    return {mainWindowActive ? THotKeyDecision::kCloseMainWindow : THotKeyDecision::kShowWindow};
  const THotKeyRegistration menu = HotKeyRegistration(trayMenu);
  if (menu.VirtualKey == 0 || !(menu == pressed)) return {};
  if (!notificationArea) return {THotKeyDecision::kPopupTrayMenu, cursor.X, cursor.Y};
  // Example: with the area's top at 1040 and 10 items of 20 pixels, Y is 840.
  return {THotKeyDecision::kPopupTrayMenu, notificationArea->Right,
          notificationArea->Top - menuItemCount * menuItemHeight};
}

}  // namespace qx
