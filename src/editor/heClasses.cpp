/*
 * Implements change notification. TNotifyPersistent reports through OnChange only while no update
 * is open, and TMethodList holds its handlers as shared entries so CallAll can walk a copy while
 * handlers add or remove others. A removed entry is flagged before it is erased, so a copy still
 * holding it skips it. TNotifyEventList calls its handlers with its owner as sender.
 */
#include "editor/heClasses.h"

#include <algorithm>

namespace qx::editor {

void TNotifyPersistent::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange(this);
}

void TNotifyPersistent::EndUpdate() {
  // Closing an update always reports, even when nothing changed inside it.
  --updateCount_;
  Changed();
}

void TNotifyPersistent::ChangedProc(TObject* sender) {
  // A notification from this object itself is not passed on again.
  if (sender != this) Changed();
}

int TMethodList::Add(const void* key, TNotifyEvent handler) {
  auto e = std::make_shared<Entry>();
  e->key = key;
  e->handler = std::move(handler);
  entries_.push_back(std::move(e));
  // The index is the position at the time of adding; later removals shift it.
  return static_cast<int>(entries_.size()) - 1;
}

void TMethodList::Remove(const void* key) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if ((*it)->key == key) {
      (*it)->removed = true;
      // std::next(it).base() is the forward iterator to the same element the reverse iterator
      // points at.
      entries_.erase(std::next(it).base());
      return;
    }
  }
}

void TMethodList::Clear() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

void TMethodList::CallAll(TObject* sender) const {
  // Copies the shared pointers, so entries flagged as removed during the calls are still seen as
  // removed.
  const auto snapshot = entries_;
  for (const auto& e : snapshot) {
    if (!e->removed && e->handler) e->handler(sender);
  }
}

void TNotifyEventList::Changed() {
  if (updateCount_ == 0) list_.CallAll(owner_);
}

}  // namespace qx::editor
