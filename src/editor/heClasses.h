// Change notification for the editor's option objects and colouring schemes: a notifying
// persistent with nested updates, a multicast list of change handlers, and the component base
// that carries a list of file extensions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/heUtils.h"
#include "rtl/Classes.h"

namespace qx::editor {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TNotifyPersistent : public TObject {
 public:
  TNotifyEvent OnChange;

  TNotifyPersistent() = default;
  // A copy takes the values only: who listens to an object, and its open updates, stay its own.
  TNotifyPersistent(const TNotifyPersistent&) : TObject() {}
  TNotifyPersistent& operator=(const TNotifyPersistent&) { return *this; }

  virtual void Changed();
  virtual void BeginUpdate() { ++updateCount_; }
  // No floor: an unmatched EndUpdate keeps notifications off until the count is back at 0.
  virtual void EndUpdate();
  virtual void ChangedProc(TObject* sender);
  int32_t UpdateCount() const { return updateCount_; }

 protected:
  // Stores a new value and reports it; an equal value is no change.
  template <class T>
  void SetValue(T& field, T v) {
    if (field == v) return;
    field = std::move(v);
    Changed();
  }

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

// Owners whose parts come from virtual factories are built in two steps. While a constructor
// runs, the object is still of the class being constructed, so a factory called there never
// reaches a subclass's override. Such an owner keeps its constructor protected and makes its
// parts in a protected virtual Init (each Init first calls its base class's). CreateOwner<T>
// constructs a final class derived from T and calls Init from that class's constructor body,
// where every override of T is in force; an exception from Init destroys the half-made object.
template <class T, class... A>
std::unique_ptr<T> CreateOwner(A&&... args) {
  struct Made final : T {
    explicit Made(A&&... a) : T(std::forward<A>(a)...) { this->Init(); }
  };
  return std::make_unique<Made>(std::forward<A>(args)...);
}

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
  // Components and their descendants are made only through this.
  template <class T, class... A>
  static std::unique_ptr<T> Create(A&&... args) {
    static_assert(std::is_base_of_v<TFileExtComponent, T>);
    return CreateOwner<T>(std::forward<A>(args)...);
  }

  TStringList& FileExtList() { return fileExtList_; }
  virtual void SetFileExtList(const TStringList& value) { AssignWords(fileExtList_, value); }
  virtual bool HasFileExt(std::string_view ext) const {
    int index = 0;
    return fileExtList_.Find(ext, index);
  }
  // Copies the lines only: the target stays sorted and free of duplicates whatever the source.
  static void AssignWords(TStringList& target, const TStringList& source) {
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) target.Add(source[i]);
  }

 protected:
  TFileExtComponent() = default;
  virtual void Init() {
    fileExtList_ = CreateStringList();
    InitFileExtList();
  }
  // Sorted, duplicates ignored, compared without case: extension and reserved-word lists.
  virtual TStringList CreateStringList() const {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupIgnore);
    return list;
  }
  virtual void InitFileExtList() {}
  TStringList fileExtList_;
};

}  // namespace qx::editor
