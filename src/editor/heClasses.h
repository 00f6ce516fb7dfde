// Change notification for the editor's option objects and colouring schemes: a notifying
// persistent with nested updates, a multicast list of change handlers, and the component base
// that carries a list of file extensions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "heUtils.h"

namespace qx::editor {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TNotifyPersistent : public TObject {
 public:
  TNotifyEvent OnChange;

  virtual void Changed();
  virtual void BeginUpdate() { ++updateCount_; }
  // No floor: an unmatched EndUpdate keeps notifications off until the count is back at 0.
  virtual void EndUpdate();
  virtual void ChangedProc(TObject* sender);
  int32_t UpdateCount() const { return updateCount_; }

 protected:
  int32_t updateCount_ = 0;
};

// Closes an update bracket on every path out of a scope, exceptions included.
template <class T>
class UpdateGuard {
 public:
  explicit UpdateGuard(T& target) : target_(target) { target_.BeginUpdate(); }
  ~UpdateGuard() { target_.EndUpdate(); }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  T& target_;
};

// Runs a callable when the scope ends, whatever the path.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

// A list of change handlers, each identified by the object that registered it (the key), so
// that one object can take its own handler out again.
class TMethodList {
 public:
  int Add(const void* key, TNotifyEvent handler);
  // Removes the last registration of this key; unknown keys are ignored.
  void Remove(const void* key);
  void Clear();
  int Count() const { return static_cast<int>(entries_.size()); }
  // Calls every handler registered when the call began, unless it was removed on the way: a
  // handler may add or remove handlers while the list is being notified.
  void CallAll(TObject* sender) const;

 private:
  struct Entry {
    const void* key;
    TNotifyEvent handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

class TNotifyEventList : public TNotifyPersistent {
 public:
  explicit TNotifyEventList(TObject* owner) : owner_(owner) {}
  void Changed() override;
  virtual void Add(const void* key, TNotifyEvent handler) { list_.Add(key, std::move(handler)); }
  virtual void Remove(const void* key) { list_.Remove(key); }
  TObject* GetOwner() const { return owner_; }
  int Count() const { return list_.Count(); }

 private:
  TMethodList list_;
  TObject* owner_;
};

class TFileExtComponent : public TObject {
 public:
  TFileExtComponent() { InitFileExtList(); }
  TSortedWordList& FileExtList() { return fileExtList_; }
  virtual void SetFileExtList(const TSortedWordList& value) { fileExtList_ = value; }
  virtual bool HasFileExt(std::string_view ext) const { return fileExtList_.Find(ext); }

 protected:
  virtual void InitFileExtList() {}
  TSortedWordList fileExtList_;
};

}  // namespace qx::editor
