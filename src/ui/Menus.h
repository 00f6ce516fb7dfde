#pragma once
// Menus: the main menu of a form and pop-up menus, whose items are mostly bound to actions.
//
// What callers rely on:
// - An item bound to an action shows the action's caption with its shortcut text after a TAB,
//   is enabled, checked and visible as the action is, and runs Execute() when chosen (so a
//   disabled action does nothing). Its command id is the action's.
// - Items are taken from their actions whenever their menu opens (WM_INITMENUPOPUP, which
//   first runs every bound action's update), so items appended at run time and actions changed
//   meanwhile show as they are at that moment. Rebuild() does the same for a main menu bar.
// - Popup(x, y) brings the owner window to the foreground first and posts WM_NULL to it after
//   the menu has closed (without both a menu of a hidden or background window does not close
//   when the user clicks elsewhere), then runs the chosen item.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/ShortCut.h"
#include "ui/core/Actions.h"

namespace ui {

class TMenu;
class TWinControl;

class TMenuItem {
 public:
  explicit TMenuItem(std::string caption = {}, TAction* action = nullptr);
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  ~TMenuItem();

  // "-" is a separator. Bound items show their action's caption instead.
  std::string Caption() const;
  void SetCaption(std::string value) { caption_ = std::move(value); }
  qx::TShortCut ShortCut() const;
  void SetShortCut(qx::TShortCut value) { shortCut_ = value; }
  bool Enabled() const;
  void SetEnabled(bool value) { enabled_ = value; }
  bool Checked() const;
  void SetChecked(bool value) { checked_ = value; }
  bool Visible() const;
  void SetVisible(bool value) { visible_ = value; }
  bool RadioItem() const { return radio_; }
  void SetRadioItem(bool value) { radio_ = value; }
  bool IsSeparator() const { return Caption() == "-"; }

  TAction* Action() const { return link_.Action(); }
  void SetAction(TAction* action) { link_.SetAction(action); }
  // The action's command id, else the item's own.
  int Command() const;
  // Runs the action, or OnClick for an item without one.
  void Click();
  std::function<void(TMenuItem& sender)> OnClick;

  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& operator[](int index) const { return *items_.at(static_cast<size_t>(index)); }
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  TMenuItem& Add(std::string caption, TAction* action = nullptr);
  TMenuItem& AddAction(TAction& action) { return Add({}, &action); }
  TMenuItem& Insert(int index, std::unique_ptr<TMenuItem> item);
  void Delete(int index);
  void Clear();
  // This item or one below it with the command id.
  TMenuItem* Find(int command);

  // The sub-menu's handle (made when first asked for).
  HMENU Handle();
  // Fills the sub-menu from the items as they are now (updating bound actions first), and
  // the sub-menus below it.
  void Refresh();

 private:
  friend class TMenu;
  HMENU MakeSubMenu(bool bar);

  std::string caption_;
  qx::TShortCut shortCut_ = 0;
  bool enabled_ = true, checked_ = false, visible_ = true, radio_ = false;
  TActionLink link_;
  int ownId_ = 0;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  HMENU sub_ = nullptr;
};

class TMenu {
 public:
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;
  virtual ~TMenu();

  // The menu's items are the children of this root item.
  TMenuItem& Items() { return root_; }
  HMENU Handle() { return root_.Handle(); }
  TMenuItem* FindItem(int command) { return root_.Find(command); }

  // A menu of any live menu with that command id.
  static TMenuItem* FindAnyItem(int command);
  // WM_INITMENUPOPUP: refreshes the sub-menu if it is one of ours; true when it was.
  static bool InitPopup(HMENU menu);
  // The menu exists (for references that may outlive it).
  static bool IsAlive(const TMenu* menu);

 protected:
  explicit TMenu(bool bar);

 private:
  TMenuItem root_;
};

// The menu bar of a form (TForm::SetMenu).
class TMainMenu : public TMenu {
 public:
  TMainMenu() : TMenu(true) {}
  // Fills the bar again and redraws it in its window.
  void Rebuild();
  HWND Window() const { return window_; }

 private:
  friend class TForm;
  HWND window_ = nullptr;
};

class TPopupMenu : public TMenu {
 public:
  TPopupMenu() : TMenu(false) {}

  // Shows the menu at screen point (x, y) and runs the chosen item before returning.
  void Popup(int x, int y);
  // The control the menu was last shown for.
  TWinControl* PopupComponent() const;
  void SetPopupComponent(TWinControl* control);
  // The window that owns the menu while it is shown; by default the popup component's
  // top-level window, else the active form, else the main form.
  void SetOwnerWindow(HWND owner) { owner_ = owner; }

  std::function<void(TPopupMenu& sender)> OnPopup;

 private:
  HWND OwnerWindow() const;

  HWND component_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace ui
