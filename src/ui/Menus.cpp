/*
 * Menus are kept as a tree of owned items, each making its own Windows sub-menu handle only when
 * first needed and filling it again from the items' current state on every Refresh. Two
 * process-wide registries tie handles back to objects: the set of live menus, which serves
 * FindAnyItem and IsAlive, and a map from sub-menu handle to owning item, which lets InitPopup
 * route WM_INITMENUPOPUP to that item's Refresh. Popup refreshes the whole tree, tracks the menu
 * until it closes, then looks the returned command up and clicks its item.
 */
#include "ui/Menus.h"

#include <algorithm>
#include <map>
#include <set>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// A function-local static, so the set exists before the first TMenu registers itself and needs no
// global initialisation order.
std::set<const TMenu*>& LiveMenus() {
  static std::set<const TMenu*> menus;
  return menus;
}

// Sub-menu handle to the item that owns it.
std::map<HMENU, TMenuItem*>& SubMenus() {
  static std::map<HMENU, TMenuItem*> subs;
  return subs;
}

// Takes every item out of menu without destroying the sub-menus, which live on with their
// items.
void EmptyMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) RemoveMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

// --- TMenuItem

TMenuItem::TMenuItem(std::string caption, TAction* action) : caption_(std::move(caption)) {
  if (action) link_.SetAction(action);
}

TMenuItem::~TMenuItem() {
  // The children's sub-menus are taken out of this one first: each item destroys its own.
  if (sub_) EmptyMenu(sub_);
  items_.clear();
  // The handle leaves the map before it is destroyed, so InitPopup can never route a message to an
  // item that no longer has that menu.
  if (sub_) {
    SubMenus().erase(sub_);
    DestroyMenu(sub_);
  }
}

std::string TMenuItem::Caption() const {
  // A bound action overrides the item's own fields, which stay stored and return once the action
  // is unbound.
  return Action() ? Action()->Caption() : caption_;
}
qx::TShortCut TMenuItem::ShortCut() const {
  return Action() ? Action()->ShortCut() : shortCut_;
}
bool TMenuItem::Enabled() const {
  return Action() ? Action()->Enabled() : enabled_;
}
bool TMenuItem::Checked() const {
  return Action() ? Action()->Checked() : checked_;
}
bool TMenuItem::Visible() const {
  return Action() ? Action()->Visible() : visible_;
}

int TMenuItem::Command() const {
  if (Action()) return Action()->Id();
  // The id is allocated on first request and kept for the item's life; 0 means none yet, which is
  // why Command can stay const.
  if (ownId_ == 0) const_cast<TMenuItem*>(this)->ownId_ = AllocateCommandId();
  return ownId_;
}

void TMenuItem::Click() {
  if (TAction* a = Action())
    a->Execute();
  else if (OnClick)
    OnClick(*this);
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  return Insert(Count(), std::move(item));
}

TMenuItem& TMenuItem::Add(std::string caption, TAction* action) {
  return Add(std::make_unique<TMenuItem>(std::move(caption), action));
}

TMenuItem& TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item) {
  // Out-of-range positions are pinned: with 3 children, index -5 inserts first and index 10
  // appends at 3.
  index = std::clamp(index, 0, Count());
  item->parent_ = this;
  auto it = items_.insert(items_.begin() + index, std::move(item));
  return **it;
}

void TMenuItem::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TMenuItem& item = *items_[static_cast<size_t>(index)];
  // Out of this menu first, so that the item's sub-menu is destroyed with the item alone; the
  // next refresh fills the menu again.
  if (sub_) EmptyMenu(sub_);
  item.parent_ = nullptr;
  items_.erase(items_.begin() + index);
}

void TMenuItem::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

TMenuItem* TMenuItem::Find(int command) {
  // The parentless root never matches. IsSeparator is tested first, so separators never allocate
  // an id through Command.
  if (parent_ && !IsSeparator() && Command() == command) return this;
  for (auto& item : items_) {
    if (TMenuItem* found = item->Find(command)) return found;
  }
  return nullptr;
}

HMENU TMenuItem::MakeSubMenu(bool bar) {
  if (!sub_) {
    // Only a main menu's root asks for a bar; every nested level passes false and gets a pop-up
    // menu.
    sub_ = bar ? CreateMenu() : CreatePopupMenu();
    SubMenus()[sub_] = this;
  }
  return sub_;
}

HMENU TMenuItem::Handle() {
  return MakeSubMenu(false);
}

void TMenuItem::Refresh() {
  HMENU menu = sub_;
  if (!menu) return;
  EmptyMenu(menu);
  // pos advances only for inserted items, so hidden items leave no gap in the positions.
  UINT pos = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    TMenuItem& item = *items_[i];
    bool updated = true;
    if (TAction* a = item.Action()) {
      // A failing update leaves its item disabled in a menu that still opens whole; the error
      // is shown once the menu has closed.
      try {
        a->Update();
      } catch (...) {
        updated = false;
        TApplication::Instance().Post(
            [failure = std::current_exception()] { ReportException(failure); });
      }
    }
    // Visibility is read after the update, so an action can hide or show its item as the menu
    // opens.
    if (!item.Visible()) continue;
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    std::wstring text;
    if (item.IsSeparator()) {
      mii.fMask = MIIM_FTYPE;
      mii.fType = MFT_SEPARATOR;
    } else {
      std::string caption = item.Caption();
      if (const qx::TShortCut sc = item.ShortCut()) caption += "\t" + qx::ShortCutToText(sc);
      text = ToWide(caption);
      mii.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_STATE;
      mii.fType = item.radio_ ? MFT_RADIOCHECK : MFT_STRING;
      // text is declared outside the branch so the buffer stays alive until InsertMenuItemW has
      // copied it.
      mii.dwTypeData = text.data();
      mii.wID = static_cast<UINT>(item.Command());
      mii.fState = (item.Enabled() && updated ? MFS_ENABLED : MFS_DISABLED) |
                   (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED);
      if (item.Count() > 0) {
        mii.fMask |= MIIM_SUBMENU;
        mii.hSubMenu = item.MakeSubMenu(false);
        // The child level is filled now as well, so a nested menu is complete before Windows shows
        // it.
        item.Refresh();
      }
    }
    InsertMenuItemW(menu, pos++, TRUE, &mii);
  }
}

// --- TMenu

TMenu::TMenu(bool bar) {
  root_.MakeSubMenu(bar);
  LiveMenus().insert(this);
}

TMenu::~TMenu() {
  LiveMenus().erase(this);
}

bool TMenu::IsAlive(const TMenu* menu) {
  return menu && LiveMenus().count(menu) > 0;
}

TMenuItem* TMenu::FindAnyItem(int command) {
  for (const TMenu* m : LiveMenus()) {
    // The set holds const pointers; the first live menu with a matching item wins.
    if (TMenuItem* item = const_cast<TMenu*>(m)->FindItem(command)) return item;
  }
  return nullptr;
}

bool TMenu::InitPopup(HMENU menu) {
  auto it = SubMenus().find(menu);
  if (it == SubMenus().end()) return false;
  it->second->Refresh();
  return true;
}

void TMainMenu::Rebuild() {
  Items().Refresh();
  if (window_ && IsWindow(window_)) DrawMenuBar(window_);
}

// --- TPopupMenu

TWinControl* TPopupMenu::PopupComponent() const {
  return TWinControl::FromHandle(component_);
}

void TPopupMenu::SetPopupComponent(TWinControl* control) {
  component_ = control ? control->Handle() : nullptr;
}

HWND TPopupMenu::OwnerWindow() const {
  // Fallback order: explicit owner, the popup component's top-level window, the active form, the
  // main form; an owner whose window has gone is skipped.
  if (owner_ && IsWindow(owner_)) return owner_;
  if (component_ && IsWindow(component_)) return GetAncestor(component_, GA_ROOT);
  TApplication& app = TApplication::Instance();
  if (TForm* f = app.ActiveForm()) return f->Handle();
  if (TForm* f = app.MainForm()) return f->Handle();
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(*this);
  HWND owner = OwnerWindow();
  if (!owner) return;
  Items().Refresh();
  SetForegroundWindow(owner);
  const int command = static_cast<int>(
      TrackPopupMenuEx(Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, x,
                       y, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  // With TPM_RETURNCMD a menu dismissed without a choice returns 0, so nothing runs.
  if (command == 0) return;
  // The item is looked up only after the menu has closed, and only in this menu's own tree.
  if (TMenuItem* item = FindItem(command)) item->Click();
}

}  // namespace ui
