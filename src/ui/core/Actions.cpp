/*
 * Keeps every live action list in one static registry, so a command id can be checked against all
 * lists in the program and the idle update can reach each list. An action and its client links
 * point at each other: a link adds itself to the action's links_, and whichever of the two dies
 * first clears the other's side. Setters compare before they assign and call Changed only on a
 * real change, which tells the links still bound. Update and Execute use the action's own handler
 * or else the list's default one, and a failed update marks the action so that the idle pass skips
 * it.
 */
#include "ui/core/Actions.h"

#include <algorithm>

#include "rtl/SysUtils.h"

namespace ui {

namespace {

// A function-local static, so the registry exists before any list that registers itself, including
// lists built during static initialization.
std::vector<TActionList*>& Lists() {
  static std::vector<TActionList*> lists;
  return lists;
}

int& NextAutoId() {
  static int next = kFirstAutoCommandId;
  return next;
}

bool IdInUse(int id) {
  return TActionList::FindAnyById(id) != nullptr;
}

}  // namespace

// Scans forward from the last id handed out and skips ids that some list's action already has. The
// counter never goes back, so an id of a removed action is not reused, and once the counter passes
// kLastCommandId (0xEFFF) every later call throws.
int AllocateCommandId() {
  int& next = NextAutoId();
  while (next <= kLastCommandId && IdInUse(next)) ++next;
  if (next > kLastCommandId) throw qx::Exception("コマンド ID が足りません。");
  return next++;
}

// --- TActionLink

TActionLink::~TActionLink() {
  if (action_) action_->Unlink(this);
}

void TActionLink::SetAction(TAction* action) {
  if (action == action_) return;
  // Leaves the old action's links_ first, so a link is never listed by two actions at once.
  if (action_) action_->Unlink(this);
  action_ = action;
  if (action_) {
    action_->links_.push_back(this);
    // The client learns the new action's state at once; unbinding (nullptr) tells it nothing.
    if (OnChange) OnChange(*action_);
  }
}

// --- TAction

TAction::~TAction() {
  // An action that dies first clears each link's pointer, so a link destroyed later finds nothing
  // to unlink.
  for (TActionLink* link : links_) link->action_ = nullptr;
}

void TAction::Unlink(TActionLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TAction::Changed() {
  // A client may unbind itself (or another client) while it is told: tell only those still
  // bound when their turn comes.
  const std::vector<TActionLink*> snapshot = links_;
  for (TActionLink* link : snapshot) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue;
    if (link->OnChange) link->OnChange(*this);
  }
}

void TAction::SetId(int value) {
  // Uniqueness is checked only in Add, so the id cannot change once the action is in a list.
  if (list_) throw qx::Exception("アクションの ID はリストに加える前に決めてください。");
  id_ = value;
}

template <class T>
static bool Assign(T& field, T value) {
  // Returns whether the field changed; the setters call Changed only on true.
  if (field == value) return false;
  field = std::move(value);
  return true;
}

void TAction::SetCaption(std::string value) {
  if (Assign(caption_, std::move(value))) Changed();
}
void TAction::SetHint(std::string value) {
  if (Assign(hint_, std::move(value))) Changed();
}
void TAction::SetImageIndex(int value) {
  if (Assign(imageIndex_, value)) Changed();
}
void TAction::SetShortCut(qx::TShortCut value) {
  if (Assign(shortCut_, value)) Changed();
}
void TAction::SetEnabled(bool value) {
  if (Assign(enabled_, value)) Changed();
}
void TAction::SetVisible(bool value) {
  if (Assign(visible_, value)) Changed();
}

void TAction::SetChecked(bool value) {
  if (!Assign(checked_, value)) return;
  // Only actions of the same list and the same positive group are unchecked. Their
  // SetChecked(false) calls do not cascade further, and this action's Changed comes after theirs.
  if (value && groupIndex_ > 0 && list_) {
    for (const auto& other : *list_) {
      if (other.get() != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
    }
  }
  Changed();
}

bool TAction::HasShortCut(qx::TShortCut key) const {
  if (key == 0) return false;
  return shortCut_ == key ||
         std::find(secondary_.begin(), secondary_.end(), key) != secondary_.end();
}

bool TAction::Update() {
  // Asked again outside the idle pass after a failure: the handler decides afresh.
  if (updateFailed_) {
    updateFailed_ = false;
    SetEnabled(true);
  }
  // Chooses the action's own OnUpdate, else the list's OnDefaultUpdate; with neither, the empty
  // own handler is taken and Update returns false.
  auto& handler = OnUpdate ? OnUpdate : list_ ? list_->OnDefaultUpdate : OnUpdate;
  if (!handler) return false;
  try {
    handler(*this);
  } catch (...) {
    // Marks the failure so that UpdateActions skips this action, disables it, and passes the
    // exception on to the caller.
    updateFailed_ = true;
    SetEnabled(false);
    throw;
  }
  return true;
}

bool TAction::Execute() {
  // Update's result is ignored; if it throws, nothing runs. With autoCheck_, the handler already
  // sees the flipped Checked state.
  Update();
  if (!enabled_ || !OnExecute) return false;
  if (autoCheck_) SetChecked(!checked_);
  OnExecute(*this);
  return true;
}

// --- TActionList

TActionList::TActionList() {
  Lists().push_back(this);
}

TActionList::~TActionList() {
  auto& lists = Lists();
  lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

TAction& TActionList::Add(std::unique_ptr<TAction> action) {
  // A fixed id is checked against every list, this one included; an id of 0 asks for a new one.
  if (action->list_) throw qx::Exception("アクションはすでに別のリストにあります。");
  if (action->id_ == 0)
    action->id_ = AllocateCommandId();
  else if (IdInUse(action->id_))
    throw qx::Exception(qx::Format("コマンド ID %d は使われています。", action->id_));
  action->list_ = this;
  actions_.push_back(std::move(action));
  return *actions_.back();
}

TAction& TActionList::Add(std::string name, std::string caption) {
  auto action = std::make_unique<TAction>(std::move(name));
  action->caption_ = std::move(caption);
  return Add(std::move(action));
}

// Erasing the unique_ptr destroys the action, whose destructor clears its links; an action that is
// not in this list is left as it is.
void TActionList::Remove(TAction& action) {
  auto it = std::find_if(actions_.begin(), actions_.end(),
                         [&](const std::unique_ptr<TAction>& a) { return a.get() == &action; });
  if (it != actions_.end()) actions_.erase(it);
}

TAction* TActionList::Find(std::string_view name) const {
  for (const auto& a : actions_) {
    if (a->name_ == name) return a.get();
  }
  return nullptr;
}

TAction* TActionList::FindById(int id) const {
  for (const auto& a : actions_) {
    if (a->id_ == id) return a.get();
  }
  return nullptr;
}

TAction* TActionList::FindByShortCut(qx::TShortCut key) const {
  for (const auto& a : actions_) {
    if (a->HasShortCut(key)) return a.get();
  }
  return nullptr;
}

bool TActionList::ExecuteShortCut(qx::TShortCut key) {
  if (key == 0) return false;
  // By index: a handler may add actions to this list while it runs.
  for (size_t i = 0; i < actions_.size(); ++i) {
    TAction& a = *actions_[i];
    if (a.HasShortCut(key) && a.Execute()) return true;
  }
  return false;
}

void TActionList::UpdateActions(const TFailureHandler& onFailure) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    TAction& a = *actions_[i];
    // A failed action waits until an update elsewhere succeeds, so its error is not reported after
    // every message.
    if (a.updateFailed_) continue;
    try {
      a.Update();
    } catch (...) {
      // Without onFailure the exception is dropped, and the remaining actions are still updated.
      if (onFailure) onFailure(std::current_exception());
    }
  }
}

const std::vector<TActionList*>& TActionList::All() {
  return Lists();
}

TAction* TActionList::FindAnyById(int id) {
  for (TActionList* list : Lists()) {
    if (TAction* a = list->FindById(id)) return a;
  }
  return nullptr;
}

void TActionList::UpdateAll(const TFailureHandler& onFailure) {
  // A handler may create or free a list: walk a copy and skip the lists gone meanwhile.
  const std::vector<TActionList*> snapshot = Lists();
  for (TActionList* list : snapshot) {
    const auto& now = Lists();
    if (std::find(now.begin(), now.end(), list) != now.end()) list->UpdateActions(onFailure);
  }
}

}  // namespace ui
