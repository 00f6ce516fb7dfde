// The COM objects of OLE drag and drop: a list of data formats and its enumerator, a data object
// offering text, a drop source, and a drop target that hands what is dragged over its window to
// an events interface (the editor).
//
// What callers rely on:
// - Every COM method runs inside the exception boundary: whatever fails is reported and the
//   method answers E_UNEXPECTED, so nothing is thrown into the system's drag loop.
// - The data object renders its text into a fresh movable block with TYMED_HGLOBAL and no
//   release object: the receiver frees the block with ReleaseStgMedium.
// - The drop target keeps the dragged object from DragEnter to DragLeave or Drop, only when it
//   carries an accepted format (files first, then text). Its events decide the effect it
//   answers, out of those the source allows (the editor's through its drop decision,
//   EditorDrop.h).
// - IEnumFORMATETC::Next takes no count pointer only when asked for one format.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/EditorDrop.h"

namespace qx::editor {

// A reference to a COM object, released at its end.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  // Takes over a reference the caller owns.
  explicit TComPtr(T* p) : p_(p) {}
  TComPtr(const TComPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  TComPtr& operator=(const TComPtr& o) {
    if (o.p_) o.p_->AddRef();
    Reset();
    p_ = o.p_;
    return *this;
  }
  ~TComPtr() { Reset(); }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  // Hands the reference to the caller (a COM out-parameter).
  T* Detach() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// The reference counting of our COM objects; a count of zero frees the object, as COM has it.
class TComRefCount {
 public:
  virtual ~TComRefCount() = default;

 protected:
  ULONG AddRefCount() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG ReleaseCount();

 private:
  LONG refs_ = 1;
};

// Makes a COM object of ours holding its first reference.
template <class T, class... Args>
TComPtr<T> MakeCom(Args&&... args) {
  return TComPtr<T>(new T(std::forward<Args>(args)...));
}

class TFormatEtcList {
 public:
  // A format of the whole content (aspect content, every index) in global memory.
  static FORMATETC Global(CLIPFORMAT format);
  void Add(const FORMATETC& f) { items_.push_back(f); }
  void AddList(const TFormatEtcList& other);
  int Count() const { return static_cast<int>(items_.size()); }
  const FORMATETC& Get(int i) const { return items_.at(static_cast<size_t>(i)); }
  void Clear() { items_.clear(); }
  // An entry of the same format and aspect sharing a medium kind.
  bool Offers(const FORMATETC& wanted) const;

 private:
  std::vector<FORMATETC> items_;
};

class TEnumFormatEtc final : public IEnumFORMATETC, private TComRefCount {
 public:
  explicit TEnumFormatEtc(TFormatEtcList formats, int index = 0)
      : formats_(std::move(formats)), index_(index) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override;

 private:
  TFormatEtcList formats_;
  int index_;
};

// A data object over the formats it offers; RenderData puts one of them into a medium.
class TDataObject : public IDataObject, private TComRefCount {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

 protected:
  TFormatEtcList formats_;
  // allocate: a fresh medium (GetData); otherwise into the caller's (GetDataHere).
  virtual HRESULT RenderData(const FORMATETC& format, STGMEDIUM& medium, bool allocate) = 0;
};

// Text (CP932) offered as CF_TEXT.
class TTextDataObject final : public TDataObject {
 public:
  explicit TTextDataObject(std::string text);
  const std::string& Text() const { return text_; }

 protected:
  HRESULT RenderData(const FORMATETC& format, STGMEDIUM& medium, bool allocate) override;

 private:
  std::string text_;
};

class TDropSource final : public IDropSource, private TComRefCount {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }
  // Escape or the right button cancels, the left button held goes on, released it drops.
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// What a drop target's window does with a drag over it; points are in screen coordinates, as
// OLE gives them. The effects returned are answered as they are: each is one of allowed or
// none.
class IDropTargetEvents {
 public:
  virtual ~IDropTargetEvents() = default;
  virtual DWORD DropEnter(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                          DWORD allowed) = 0;
  virtual DWORD DropOver(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                         DWORD allowed) = 0;
  virtual void DropLeave() = 0;
  virtual DWORD DropData(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                         DWORD allowed) = 0;
};

class TDropTarget final : public IDropTarget, private TComRefCount {
 public:
  // Files (CF_HDROP) and text (CF_TEXT), in that order.
  TDropTarget();
  void SetEvents(IDropTargetEvents* events) { events_ = events; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
  ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                 DWORD* effect) override;

 private:
  TDropKind KindOf(IDataObject* data) const;
  void Forget();

  TFormatEtcList accepted_;
  IDropTargetEvents* events_ = nullptr;
  TComPtr<IDataObject> kept_;
  TDropKind kind_ = TDropKind::None;
};

// The full paths of the files of a drop.
std::vector<std::string> DropFilesToStrings(HDROP drop);
// The same names as the system gave them, so a caller can tell a name without a CP932 form.
std::vector<std::u16string> DropFilesToWide(HDROP drop);

// The calling thread can take part in OLE drag and drop (once per thread; false when it
// cannot).
bool EnsureOleInitialized();

}  // namespace qx::editor
