#pragma once
// Pop-up menus of the test's own process, read while they are shown: TrackPopupMenu runs its own
// loop on the thread that called it, so a watcher on a thread of its own finds the menu window
// (class #32768), reads its items and answers with a key as the user would (a mnemonic, Esc).
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct MenuItemInfo {
  std::string caption;  // CP932, with its "&" mnemonic marks
  UINT id = 0;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  HMENU submenu = nullptr;
};

// The items of a menu of this process.
std::vector<MenuItemInfo> MenuItems(HMENU menu);
// The captions of the enabled items that are not separators.
std::vector<std::string> EnabledCaptions(const std::vector<MenuItemInfo>& items);

class PopupMenuWatcher {
 public:
  // Waits (up to timeoutMs) for a pop-up menu of this process, records its items, then presses
  // key through SendInput (VK_ESCAPE closes the menu; a letter picks the item of that mnemonic).
  explicit PopupMenuWatcher(UINT key = VK_ESCAPE, DWORD timeoutMs = 5000);
  // The keys to press chosen from the menu's items while it is up (a sub-menu's items can be
  // read then, through the item's submenu), pressed one after the other, each once the menu
  // has taken the one before.
  using Chooser = std::function<std::vector<UINT>(const std::vector<MenuItemInfo>& items)>;
  explicit PopupMenuWatcher(Chooser choose, DWORD timeoutMs = 5000);
  PopupMenuWatcher(const PopupMenuWatcher&) = delete;
  PopupMenuWatcher& operator=(const PopupMenuWatcher&) = delete;
  ~PopupMenuWatcher();

  bool Seen() const { return seen_; }
  std::vector<MenuItemInfo> Items() const;

 private:
  void Run(const Chooser& choose, DWORD timeoutMs);

  std::atomic<bool> seen_{false};
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<MenuItemInfo> items_;
  std::thread thread_;
};

}  // namespace testsupport
