#include "app/components/DRPCOMEX.h"

#include <shlobj.h>
#include <wrl/client.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "app/core/components/ItemIdList.h"
#include "app/core/components/ShellMenuRules.h"
#include "ui/WinText.h"

namespace app {

namespace {

using Microsoft::WRL::ComPtr;

constexpr size_t kMaxFiles = 1024;

struct TaskMemFree {
  void operator()(void* p) const { CoTaskMemFree(p); }
};
using TPidl = std::unique_ptr<ITEMIDLIST, TaskMemFree>;

const uint8_t* BytesOf(LPCITEMIDLIST pidl) {
  return reinterpret_cast<const uint8_t*>(pidl);
}

// The size of the shell allocation that starts at p (0 when the allocator does not know it), so
// that no walk over a list the shell made reads past its end.
size_t AllocationOf(const void* p) {
  ComPtr<IMalloc> allocator;
  if (!p || FAILED(SHGetMalloc(&allocator))) return 0;
  SIZE_T size = allocator->GetSize(const_cast<void*>(p));
  return size == static_cast<SIZE_T>(-1) ? 0 : size;
}

// A whole list the shell allocated, with its shape.
struct TShellList {
  TPidl pidl;
  size_t allocation = 0;
  qx::TItemIdListShape shape;
  // The last item: the file's list relative to its folder.
  LPCITEMIDLIST Last() const {
    return reinterpret_cast<LPCITEMIDLIST>(BytesOf(pidl.get()) + shape.LastItem);
  }
};

std::optional<TShellList> Adopt(LPITEMIDLIST pidl) {
  TShellList list;
  list.pidl.reset(pidl);
  list.allocation = AllocationOf(pidl);
  list.shape = qx::InspectItemIdList(BytesOf(pidl), list.allocation);
  if (!list.shape.Valid) return std::nullopt;
  return list;
}

std::optional<TShellList> ParsePath(IShellFolder& desktop, HWND window, const std::string& path) {
  std::wstring wide = ui::ToWide(path);
  LPITEMIDLIST pidl = nullptr;
  if (FAILED(desktop.ParseDisplayName(window, nullptr, wide.data(), nullptr, &pidl, nullptr)) ||
      !pidl)
    return std::nullopt;
  return Adopt(pidl);
}

// Files of one folder as the shell sees them: the folder object and each file's relative list.
struct TShellSelection {
  ComPtr<IShellFolder> folder;
  std::vector<TShellList> lists;        // keeps the relative lists alive
  std::vector<LPCITEMIDLIST> relative;  // into lists, or the caller's own lists
};

// The folder of list, walked down from the desktop one item at a time.
ComPtr<IShellFolder> BindParent(IShellFolder& desktop, const TShellList& list) {
  ComPtr<IShellFolder> folder(&desktop);
  const uint8_t* bytes = BytesOf(list.pidl.get());
  size_t offset = 0;
  for (int32_t i = 0; i + 1 < list.shape.Count; ++i) {
    std::optional<std::vector<uint8_t>> item =
        qx::FirstItemIdList(bytes + offset, list.allocation - offset);
    if (!item) return nullptr;
    ComPtr<IShellFolder> child;
    if (FAILED(folder->BindToObject(reinterpret_cast<LPCITEMIDLIST>(item->data()), nullptr,
                                    IID_IShellFolder,
                                    reinterpret_cast<void**>(child.GetAddressOf()))))
      return nullptr;
    folder = child;
    offset += item->size() - 2;
  }
  return folder;
}

bool SelectFiles(const std::vector<std::string>& names, HWND window, TShellSelection& selection) {
  if (names.empty() || names.size() > kMaxFiles) return false;
  ComPtr<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(&desktop))) return false;
  for (const std::string& name : names) {
    std::optional<TShellList> list = ParsePath(*desktop.Get(), window, name);
    if (!list || list->shape.Count == 0) return false;
    // Every file's relative list is asked of the first file's folder: a file of another folder
    // would stand for whatever has its name there.
    if (!selection.lists.empty()) {
      const TShellList& first = selection.lists.front();
      if (list->shape.LastItem != first.shape.LastItem ||
          std::memcmp(BytesOf(list->pidl.get()), BytesOf(first.pidl.get()), first.shape.LastItem))
        return false;
    }
    selection.lists.push_back(std::move(*list));
  }
  selection.folder = BindParent(*desktop.Get(), selection.lists.front());
  if (!selection.folder) return false;
  for (const TShellList& list : selection.lists) selection.relative.push_back(list.Last());
  return true;
}

ComPtr<IContextMenu> MenuObject(TShellSelection& selection, HWND window,
                                const TContextMenuEx::TMenuSource& source) {
  if (source) return source(*selection.folder.Get(), selection.relative, window);
  ComPtr<IContextMenu> menu;
  if (FAILED(selection.folder->GetUIObjectOf(window, static_cast<UINT>(selection.relative.size()),
                                             selection.relative.data(), IID_IContextMenu, nullptr,
                                             reinterpret_cast<void**>(menu.GetAddressOf()))))
    return nullptr;
  return menu;
}

struct TMenuHandle {
  HMENU handle = CreatePopupMenu();
  ~TMenuHandle() {
    if (handle) DestroyMenu(handle);
  }
};

// Fills menu with the shell's items, whose commands stay below the send-to entries' commands.
bool QueryMenu(IContextMenu& object, HMENU menu) {
  return menu && SUCCEEDED(object.QueryContextMenu(menu, 0, qx::kShellFirstCommand,
                                                   qx::kSendToFirstCommand - 1, CMF_EXPLORE));
}

std::vector<qx::TShellMenuItem> ItemsOf(HMENU menu) {
  std::vector<qx::TShellMenuItem> items;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = 511;
    qx::TShellMenuItem item;
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) {
      item.Caption = ui::FromWide(text);
      item.Enabled = (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0;
      item.Separator = (info.fType & MFT_SEPARATOR) != 0;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Text in the system's ANSI code page, as the shell gives names of the older kinds.
std::string FromAnsi(std::string_view ansi) {
  if (ansi.empty()) return {};
  std::wstring wide(ansi.size(), L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                              static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return ui::FromWide(wide);
}

// A name the shell returned for item, which must be a whole allocation of the shell's (a name
// given as an offset is read inside it).
std::string ToText(STRRET& value, LPCITEMIDLIST item) {
  switch (value.uType) {
    case STRRET_WSTR: {
      std::string text = value.pOleStr ? ui::FromWide(value.pOleStr) : std::string();
      CoTaskMemFree(value.pOleStr);
      return text;
    }
    case STRRET_OFFSET: {
      std::optional<std::string> ansi =
          qx::TextInItemIdList(BytesOf(item), AllocationOf(item), value.uOffset);
      return ansi ? FromAnsi(*ansi) : std::string();
    }
    case STRRET_CSTR:
      return FromAnsi(std::string_view(value.cStr, strnlen(value.cStr, sizeof value.cStr)));
    default:
      return {};
  }
}

std::string NameOf(IShellFolder& folder, LPCITEMIDLIST item, SHGDNF how) {
  STRRET value{};
  if (FAILED(folder.GetDisplayNameOf(item, how, &value))) return {};
  return ToText(value, item);
}

// The entries (not folders) of the user's send-to folder, in the shell's order, up to limit.
struct TSendToEntries {
  ComPtr<IShellFolder> folder;
  std::vector<TPidl> items;
  std::vector<std::string> names;  // as the menu shows them
  // The name in the folder (unique there, where two entries may show the same name), else the
  // shown one: what finds an entry again.
  std::vector<std::string> keys;
};

bool ReadSendTo(HWND window, size_t limit, TSendToEntries& entries) {
  LPITEMIDLIST location = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(window, CSIDL_SENDTO, &location)) || !location)
    return false;
  TPidl owned(location);
  ComPtr<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(&desktop)) ||
      FAILED(desktop->BindToObject(location, nullptr, IID_IShellFolder,
                                   reinterpret_cast<void**>(entries.folder.GetAddressOf()))))
    return false;
  ComPtr<IEnumIDList> list;
  if (entries.folder->EnumObjects(window, SHCONTF_NONFOLDERS, &list) != S_OK || !list)
    return true;  // an empty folder
  LPITEMIDLIST item = nullptr;
  while (entries.items.size() < limit && list->Next(1, &item, nullptr) == S_OK) {
    TPidl owned(item);
    entries.names.push_back(NameOf(*entries.folder.Get(), item, SHGDN_NORMAL));
    std::string key = NameOf(*entries.folder.Get(), item, SHGDN_INFOLDER | SHGDN_FORPARSING);
    entries.keys.push_back(key.empty() ? entries.names.back() : key);
    entries.items.push_back(std::move(owned));
  }
  return true;
}

// Puts the send-to entries into the send-to item's sub-menu in place of what the shell put
// there. Leaves the sub-menu as the shell built it when the folder has too many entries.
bool FillSendTo(HMENU menu, HWND window, TSendToEntries& entries) {
  int32_t index = qx::FindSendToItem(ItemsOf(menu));
  if (index < 0) return false;
  HMENU sub = GetSubMenu(menu, index);
  if (!sub) return false;
  if (!ReadSendTo(window, qx::kMaxSendToEntries, entries) ||
      entries.items.size() >= static_cast<size_t>(qx::kMaxSendToEntries))
    return false;
  int shellItems = GetMenuItemCount(sub);
  for (size_t k = 0; k < entries.items.size(); ++k)
    AppendMenuW(sub, MF_STRING, qx::kSendToFirstCommand + k, ui::ToWide(entries.names[k]).c_str());
  if (shellItems > 0) DeleteMenu(sub, 0, MF_BYPOSITION);
  return true;
}

// Runs the command at offset of the shell's items; a failure other than the user's own cancel
// is shown.
bool Invoke(IContextMenu& object, HWND window, uint32_t offset) {
  CMINVOKECOMMANDINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.lpVerb = MAKEINTRESOURCEA(offset - qx::kShellFirstCommand);
  info.nShow = SW_SHOWNORMAL;
  HRESULT result = object.InvokeCommand(&info);
  if (SUCCEEDED(result)) return true;
  if (qx::ShowsCommandFailure(result))
    MessageBoxW(window, L" InvokeCommand failed! ", L" TContextMenuEx component version 2.05",
                MB_OK | MB_ICONINFORMATION);
  return false;
}

// A standard verb on a selection, without showing the menu.
bool RunVerb(TShellSelection& selection, HWND window, int32_t index,
             const TContextMenuEx::TMenuSource& source) {
  std::optional<qx::TShellVerbInfo> verb = qx::ShellVerbInfo(index);
  if (!verb) return false;
  SFGAOF attributes = verb->RequiredAttributes;
  if (attributes &&
      (FAILED(selection.folder->GetAttributesOf(static_cast<UINT>(selection.relative.size()),
                                                selection.relative.data(), &attributes)) ||
       (attributes & verb->RequiredAttributes) != verb->RequiredAttributes))
    return false;
  ComPtr<IContextMenu> object = MenuObject(selection, window, source);
  TMenuHandle menu;
  if (!object || !QueryMenu(*object.Get(), menu.handle)) return false;
  if (index == qx::svPaste && !qx::HasPasteItem(ItemsOf(menu.handle))) return false;
  return Invoke(*object.Get(), window, verb->Offset);
}

// The files copied to the clipboard are pasted into the send-to entry of that name, found
// again now: the folder may have changed while the menu was up.
bool PasteIntoSendTo(HWND window, const std::string& key,
                     const TContextMenuEx::TMenuSource& source) {
  TSendToEntries entries;
  if (!ReadSendTo(window, SIZE_MAX, entries)) return false;
  for (size_t k = 0; k < entries.items.size(); ++k) {
    if (entries.keys[k] != key) continue;
    TShellSelection target;
    target.folder = entries.folder;
    target.relative.push_back(entries.items[k].get());
    return RunVerb(target, window, qx::svPaste, source);
  }
  return false;
}

}  // namespace

bool TContextMenuEx::PopupForFile(HWND window, const std::string& fileName, int x, int y) {
  files_.assign(1, fileName);
  return Popup(window, x, y);
}

bool TContextMenuEx::Popup(HWND window, int x, int y) {
  if (!window) return false;
  TShellSelection selection;
  if (!SelectFiles(files_, window, selection)) return false;
  POINT at{x, y};
  ClientToScreen(window, &at);
  ComPtr<IContextMenu> object = MenuObject(selection, window, MenuSource);
  TMenuHandle menu;
  if (!object || !QueryMenu(*object.Get(), menu.handle)) return false;

  TSendToEntries sendTo;
  bool sendToFilled = FillSendTo(menu.handle, window, sendTo);
  UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu.handle, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
  if (chosen == 0) return false;
  std::optional<int32_t> entry;
  if (sendToFilled)
    entry = qx::SendToEntryOfCommand(chosen, static_cast<int32_t>(sendTo.items.size()));
  if (!entry) return Invoke(*object.Get(), window, chosen);

  if (!Invoke(*object.Get(), window, qx::ShellVerbInfo(qx::svCopy)->Offset)) return false;
  return PasteIntoSendTo(window, sendTo.keys[static_cast<size_t>(*entry)], MenuSource);
}

bool TContextMenuEx::ExecuteVerb(int32_t index, HWND window) {
  TShellSelection selection;
  if (!qx::ShellVerbInfo(index) || !SelectFiles(files_, window, selection)) return false;
  return RunVerb(selection, window, index, MenuSource);
}

}  // namespace app
