#pragma once
// Commands as data. An action is one command of the program with the state its menu items,
// buttons and shortcut keys show; an action list holds the actions of one form in order.
//
// What callers rely on:
// - Execute() runs the update handler first, then the execute handler only while the action
//   is enabled, and returns whether a handler ran. A shortcut key is consumed only when an
//   action ran, so the key of a disabled action goes on to the focused control.
// - Every action has a command id, unique in the program: a fixed one given before the action
//   is added (the program publishes those), or one handed out by the list. WM_COMMAND(id)
//   runs the action with that id.
// - Setting a property to a new value tells every client (menu item, button, toolbar button)
//   through its TActionLink at once; setting the same value tells nobody.
// - The application updates every list when the message queue goes idle: each action's own
//   update handler, else the list's default one. An update handler that throws there is
//   reported once and its action disabled; the idle update leaves it alone from then on, until
//   the update runs again elsewhere (Execute, a menu opening) and works. Without that, a
//   failing update would bring its error back after every message.
// No window is needed here: the window layer binds these to menus and keys.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/ShortCut.h"

namespace ui {

class TAction;
class TActionList;

// The command ids of the window layer: fixed ids of the program lie below kFirstAutoCommandId
// (and above the dialog buttons' 1..99), ids handed out by the lists from it up.
inline constexpr int kFirstFixedCommandId = 100;
inline constexpr int kFirstAutoCommandId = 0x8000;
inline constexpr int kLastCommandId = 0xEFFF;
// A command id no action has yet, for menu items without an action.
int AllocateCommandId();

// A client's view of one action: it follows the action's changes and forgets the action when
// the action goes, whichever of the two dies first.
class TActionLink {
 public:
  TActionLink() = default;
  explicit TActionLink(std::function<void(TAction&)> onChange) : OnChange(std::move(onChange)) {}
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;
  ~TActionLink();

  TAction* Action() const { return action_; }
  // Binds to action (nullptr unbinds); the client is told once about the new action's state.
  void SetAction(TAction* action);
  std::function<void(TAction&)> OnChange;

 private:
  friend class TAction;
  TAction* action_ = nullptr;
};

class TAction {
 public:
  explicit TAction(std::string name = {}) : name_(std::move(name)) {}
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;
  ~TAction();

  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  TActionList* List() const { return list_; }
  int Id() const { return id_; }
  // A fixed command id; only before the action joins a list.
  void SetId(int value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value);
  const std::string& Category() const { return category_; }
  void SetCategory(std::string value) { category_ = std::move(value); }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  int Tag() const { return tag_; }
  void SetTag(int value) { tag_ = value; }

  qx::TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(qx::TShortCut value);
  const std::vector<qx::TShortCut>& SecondaryShortCuts() const { return secondary_; }
  void SetSecondaryShortCuts(std::vector<qx::TShortCut> value) { secondary_ = std::move(value); }
  // The primary or one of the secondary shortcuts is key (0 matches nothing).
  bool HasShortCut(qx::TShortCut key) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Checked() const { return checked_; }
  // Checking an action of a group (GroupIndex > 0) unchecks the others of its list's group.
  void SetChecked(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  // Execute flips Checked before the handler runs.
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }

  // Runs the update handler (own, else the list's default); false when there is none. A
  // handler that throws leaves the action disabled.
  bool Update();
  // Update, then the execute handler when enabled; true when the handler ran.
  bool Execute();

  std::function<void(TAction& sender)> OnExecute;
  std::function<void(TAction& sender)> OnUpdate;

 private:
  friend class TActionList;
  friend class TActionLink;
  void Changed();
  void Unlink(TActionLink* link);

  std::string name_, caption_, category_, hint_;
  int id_ = 0;
  int imageIndex_ = -1;
  int tag_ = 0;
  qx::TShortCut shortCut_ = 0;
  std::vector<qx::TShortCut> secondary_;
  bool enabled_ = true, visible_ = true, checked_ = false, autoCheck_ = false;
  bool updateFailed_ = false;
  int groupIndex_ = 0;
  TActionList* list_ = nullptr;
  std::vector<TActionLink*> links_;
};

class TActionList {
 public:
  TActionList();
  TActionList(const TActionList&) = delete;
  TActionList& operator=(const TActionList&) = delete;
  ~TActionList();

  // Takes the action (at any time, also while the program runs) and gives it its command id.
  // A fixed id that another action of any list already has raises qx::Exception.
  TAction& Add(std::unique_ptr<TAction> action);
  TAction& Add(std::string name, std::string caption = {});
  // Frees the action; its clients forget it.
  void Remove(TAction& action);

  int Count() const { return static_cast<int>(actions_.size()); }
  TAction& operator[](int index) const { return *actions_.at(static_cast<size_t>(index)); }
  auto begin() const { return actions_.begin(); }
  auto end() const { return actions_.end(); }

  // Exact, case-sensitive name; nullptr when absent.
  TAction* Find(std::string_view name) const;
  TAction* FindById(int id) const;
  // The first action with key as its primary or a secondary shortcut.
  TAction* FindByShortCut(qx::TShortCut key) const;
  // Executes the actions that have key, in order, until one runs; true when one ran.
  bool ExecuteShortCut(qx::TShortCut key);

  // For actions without an update handler of their own.
  std::function<void(TAction& sender)> OnDefaultUpdate;
  // The idle update of every action of the list; failures go to onFailure (see above).
  using TFailureHandler = std::function<void(std::exception_ptr failure)>;
  void UpdateActions(const TFailureHandler& onFailure = nullptr);

  // Every list alive, in creation order: the idle update and WM_COMMAND look here.
  static const std::vector<TActionList*>& All();
  static TAction* FindAnyById(int id);
  static void UpdateAll(const TFailureHandler& onFailure = nullptr);

 private:
  friend class TAction;
  std::vector<std::unique_ptr<TAction>> actions_;
};

}  // namespace ui
