/*
 * Reads the items of this process's pop-up menus and answers them from a second thread. MenuItems
 * turns each item of a menu into a MenuItemInfo. PopupMenuWatcher's thread polls the process's
 * top-level menu windows and asks the first visible one for its menu handle. It stores a copy of
 * the items under the mutex, sets the seen flag, presses the chosen keys and ends. The destructor
 * stops and joins that thread, so the thread never outlives the watcher.
 */
#include "PopupMenus.h"

#include <gtest/gtest.h>

#include "Input.h"
#include "WindowFinder.h"
#include "ui/WinText.h"

namespace testsupport {

// The menu window answers with its menu's handle.
static constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU

std::vector<MenuItemInfo> MenuItems(HMENU menu) {
  std::vector<MenuItemInfo> items;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // cch stays one below the buffer's 512 and the array starts zeroed, so text always ends in a
    // zero inside the array.
    wchar_t text[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 511;
    // An item that cannot be read is skipped, so an index in the result can differ from the item's
    // position in the menu.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    MenuItemInfo item;
    item.caption = ui::FromWide(text);
    item.id = info.wID;
    // Either the disabled or the grayed state makes the item count as not enabled.
    item.enabled = (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0;
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.submenu = info.hSubMenu;
    items.push_back(item);
  }
  return items;
}

std::vector<std::string> EnabledCaptions(const std::vector<MenuItemInfo>& items) {
  std::vector<std::string> captions;
  for (const MenuItemInfo& item : items)
    if (item.enabled && !item.separator) captions.push_back(item.caption);
  return captions;
}

// Delegates with a chooser that ignores the items and answers just that one key.
PopupMenuWatcher::PopupMenuWatcher(UINT key, DWORD timeoutMs)
    : PopupMenuWatcher([key](const std::vector<MenuItemInfo>&) { return std::vector<UINT>{key}; },
                       timeoutMs) {}

// The thread starts here; thread_ is declared after every other member, so those exist before Run
// can touch them.
PopupMenuWatcher::PopupMenuWatcher(Chooser choose, DWORD timeoutMs)
    : thread_([this, choose = std::move(choose), timeoutMs] { Run(choose, timeoutMs); }) {}

PopupMenuWatcher::~PopupMenuWatcher() {
  // stop_ ends the polling loop at its next check; a thread that has already pressed its keys has
  // returned, and join comes straight back.
  stop_ = true;
  thread_.join();
}

void PopupMenuWatcher::Run(const Chooser& choose, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  // Subtracting unsigned tick counts keeps the elapsed time right across a wrap of GetTickCount.
  while (!stop_ && GetTickCount() - start < timeoutMs) {
    for (HWND window : TopLevelWindows(GetCurrentProcessId(), L"#32768")) {
      if (!IsWindowVisible(window)) continue;
      DWORD_PTR menu = 0;
      // The reply waits at most 2000 ms and gives up on a hung window; a window that answers no
      // handle is passed over.
      if (!SendMessageTimeoutW(window, kGetMenuHandle, 0, 0, SMTO_ABORTIFHUNG, 2000, &menu) ||
          !menu)
        continue;
      std::vector<MenuItemInfo> items = MenuItems(reinterpret_cast<HMENU>(menu));
      {
        std::lock_guard<std::mutex> lock(mutex_);
        items_ = items;
      }
      // seen_ is set only after items_ is filled, so a caller that sees Seen true gets the items
      // from Items.
      seen_ = true;
      // Each key once the menu's loop has taken the one before: a key that opens a sub-menu
      // has opened it then, and the next goes to it.
      const std::vector<UINT> keys = choose(items);
      for (size_t k = 0; k < keys.size(); ++k) {
        // The first key goes at once; each later one waits for InputTaken on the menu window, and
        // a refusal stops the presses with a test failure.
        if (k && !InputTaken(window)) {
          ADD_FAILURE() << "the menu did not take key " << k << " of " << keys.size()
                        << "; the rest were not pressed";
          return;
        }
        Key(keys[k]);
      }
      // Only the first visible menu found is answered; the thread ends after it.
      return;
    }
    // No menu yet: poll again after 10 ms until the time runs out or stop_ is set.
    Sleep(10);
  }
}

// Answers a copy taken under the lock, since the watcher thread may still be writing items_.
std::vector<MenuItemInfo> PopupMenuWatcher::Items() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_;
}

}  // namespace testsupport
