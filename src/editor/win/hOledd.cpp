/*
 * Implements the COM objects of OLE drag and drop and two helpers for dropped files. Every COM
 * method body runs through Com, so anything that fails inside turns into E_UNEXPECTED instead of
 * leaving the method. Query answers IUnknown plus the one interface each class implements, and
 * each object frees itself when its count reaches zero. The data object checks a request against
 * its format list before handing it to RenderData. The drop target holds the dragged object from
 * DragEnter until DragLeave or Drop and passes each step to its events. OLE start-up is done once
 * per thread.
 */
#include "editor/win/hOledd.h"

#include <algorithm>

#include "editor/win/EditorResourcesWin.h"
#include "ui/Boundary.h"
#include "ui/WinText.h"

namespace qx::editor {

namespace {

// A COM method's body inside the boundary: a failure is reported and answered E_UNEXPECTED.
template <class Fn>
HRESULT Com(Fn&& fn) noexcept {
  return ui::GuardedCallback<HRESULT>(E_UNEXPECTED, std::forward<Fn>(fn));
}

// The out pointer is cleared first, so a refused query leaves it null. A successful one adds a
// reference, because the caller receives a reference of its own.
template <class Self>
HRESULT Query(Self* self, REFIID iid, REFIID own, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, own)) {
    *out = self;
    self->AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

}  // namespace

ULONG TComRefCount::ReleaseCount() {
  // The new count goes into a local before the delete, so the return never reads the freed object.
  const LONG n = InterlockedDecrement(&refs_);
  // The last reference is gone: a COM object frees itself.
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

// ---- formats ----

FORMATETC TFormatEtcList::Global(CLIPFORMAT format) {
  FORMATETC f{};
  f.cfFormat = format;
  f.ptd = nullptr;
  f.dwAspect = DVASPECT_CONTENT;
  f.lindex = -1;
  f.tymed = TYMED_HGLOBAL;
  return f;
}

void TFormatEtcList::AddList(const TFormatEtcList& other) {
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

// The tymed fields are bit masks, so a request naming several medium kinds matches an entry that
// shares any one of them. For example, TYMED_HGLOBAL|TYMED_ISTREAM matches a Global entry. The ptd
// and lindex fields are not compared.
bool TFormatEtcList::Offers(const FORMATETC& wanted) const {
  return std::any_of(items_.begin(), items_.end(), [&](const FORMATETC& f) {
    return f.cfFormat == wanted.cfFormat && f.dwAspect == wanted.dwAspect &&
           (f.tymed & wanted.tymed) != 0;
  });
}

HRESULT TEnumFormatEtc::QueryInterface(REFIID iid, void** out) {
  return Com([&] { return Query(this, iid, IID_IEnumFORMATETC, out); });
}

HRESULT TEnumFormatEtc::Next(ULONG count, FORMATETC* out, ULONG* fetched) {
  return Com([&]() -> HRESULT {
    if (fetched) *fetched = 0;
    // Without a count pointer only one format may be asked for.
    if (!out || (!fetched && count != 1)) return E_INVALIDARG;
    // Copies from the current position until count is reached or the list ends. For example, with
    // 2 formats, index_ 1 and count 3, one entry is copied, *fetched becomes 1 and the answer is
    // S_FALSE.
    ULONG n = 0;
    while (n < count && index_ < formats_.Count()) out[n++] = formats_.Get(index_++);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  });
}

HRESULT TEnumFormatEtc::Skip(ULONG count) {
  return Com([&]() -> HRESULT {
    // Skipping past the end moves to the end and answers S_FALSE. For example, with 2 formats left
    // and Skip(5), index_ becomes 2.
    const ULONG left = static_cast<ULONG>(formats_.Count() - index_);
    if (left < count) {
      index_ = formats_.Count();
      return S_FALSE;
    }
    index_ += static_cast<int>(count);
    return S_OK;
  });
}

HRESULT TEnumFormatEtc::Reset() {
  index_ = 0;
  return S_OK;
}

HRESULT TEnumFormatEtc::Clone(IEnumFORMATETC** out) {
  return Com([&]() -> HRESULT {
    if (!out) return E_POINTER;
    *out = MakeCom<TEnumFormatEtc>(formats_, index_).Detach();
    return S_OK;
  });
}

// ---- the data object ----

HRESULT TDataObject::QueryInterface(REFIID iid, void** out) {
  return Com([&] { return Query(this, iid, IID_IDataObject, out); });
}

HRESULT TDataObject::QueryGetData(FORMATETC* format) {
  return Com([&]() -> HRESULT {
    if (!format) return E_INVALIDARG;
    return formats_.Offers(*format) ? S_OK : DV_E_FORMATETC;
  });
}

HRESULT TDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  return Com([&]() -> HRESULT {
    if (!format || !medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    if (!formats_.Offers(*format)) return DV_E_FORMATETC;
    return RenderData(*format, *medium, true);
  });
}

HRESULT TDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  return Com([&]() -> HRESULT {
    if (!format || !medium) return E_INVALIDARG;
    if (!formats_.Offers(*format)) return DV_E_FORMATETC;
    return RenderData(*format, *medium, false);
  });
}

HRESULT TDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
  return Com([&]() -> HRESULT {
    if (!in || !out) return E_INVALIDARG;
    *out = *in;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  });
}

HRESULT TDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  return Com([&]() -> HRESULT {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the get direction is listed, because SetData is not supported.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *out = MakeCom<TEnumFormatEtc>(formats_).Detach();
    return S_OK;
  });
}

HRESULT TDataObject::EnumDAdvise(IEnumSTATDATA** out) {
  if (out) *out = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

TTextDataObject::TTextDataObject(std::string text) : text_(std::move(text)) {
  formats_.Add(TFormatEtcList::Global(CF_TEXT));
}

HRESULT TTextDataObject::RenderData(const FORMATETC&, STGMEDIUM& medium, bool allocate) {
  // Rendering into a medium the caller supplies (GetDataHere) is not supported. A null block from
  // MakeTextBlock is answered STG_E_MEDIUMFULL.
  if (!allocate) return E_NOTIMPL;
  HGLOBAL block = MakeTextBlock(text_, false);
  if (!block) return STG_E_MEDIUMFULL;
  // The one medium kind rendered, whatever kinds were asked for together; the receiver frees
  // the block itself.
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = block;
  medium.pUnkForRelease = nullptr;
  return S_OK;
}

// ---- the drop source ----

HRESULT TDropSource::QueryInterface(REFIID iid, void** out) {
  return Com([&] { return Query(this, iid, IID_IDropSource, out); });
}

HRESULT TDropSource::QueryContinueDrag(BOOL escape, DWORD keys) {
  if (escape || (keys & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
  return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

// ---- the drop target ----

TDropTarget::TDropTarget() {
  // The order matters: KindOf reads entry 0 as the files format and entry 1 as the text format.
  accepted_.Add(TFormatEtcList::Global(CF_HDROP));
  accepted_.Add(TFormatEtcList::Global(CF_TEXT));
}

HRESULT TDropTarget::QueryInterface(REFIID iid, void** out) {
  return Com([&] { return Query(this, iid, IID_IDropTarget, out); });
}

TDropKind TDropTarget::KindOf(IDataObject* data) const {
  if (!data) return TDropKind::None;
  // Only an S_OK from the object counts as offering a format. ChooseDropKind then picks the kind
  // from the two answers.
  auto offers = [data](FORMATETC f) { return data->QueryGetData(&f) == S_OK; };
  return ChooseDropKind(offers(accepted_.Get(0)), offers(accepted_.Get(1)));
}

void TDropTarget::Forget() {
  kept_.Reset();
  kind_ = TDropKind::None;
}

HRESULT TDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  return Com([&]() -> HRESULT {
    if (!effect) return E_INVALIDARG;
    // Dropping anything left over from an earlier drag keeps one object at a time. The allowed
    // effects are read before *effect is overwritten.
    Forget();
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    kind_ = KindOf(data);
    if (kind_ == TDropKind::None) return S_OK;
    // TComPtr(T*) takes over a reference, so one is added first; the caller keeps its own.
    data->AddRef();
    kept_ = TComPtr<IDataObject>(data);
    if (events_) *effect = events_->DropEnter(kind_, data, keys, point, allowed);
    return S_OK;
  });
}

HRESULT TDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  return Com([&]() -> HRESULT {
    if (!effect) return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    // OLE does not pass the object here, so the one kept at DragEnter is used. A drag refused at
    // enter answers none.
    if (kept_ && events_) *effect = events_->DropOver(kind_, kept_.Get(), keys, point, allowed);
    return S_OK;
  });
}

HRESULT TDropTarget::DragLeave() {
  return Com([&]() -> HRESULT {
    // Read before Forget, so DropLeave fires only for a drag that was accepted at enter.
    const bool kept = static_cast<bool>(kept_);
    Forget();
    if (kept && events_) events_->DropLeave();
    return S_OK;
  });
}

HRESULT TDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  return Com([&]() -> HRESULT {
    if (!effect) return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    // The kind comes from DragEnter, so a drag refused there is not dropped. keep holds a
    // reference until the return, so the object outlives Forget while DropData runs.
    const TDropKind kind = kept_ ? kind_ : TDropKind::None;
    // Whatever the handler does, the object is let go.
    TComPtr<IDataObject> keep = kept_;
    Forget();
    if (kind != TDropKind::None && data && events_)
      *effect = events_->DropData(kind, data, keys, point, allowed);
    return S_OK;
  });
}

std::vector<std::u16string> DropFilesToWide(HDROP drop) {
  std::vector<std::u16string> files;
  if (!drop) return files;
  // An index of 0xFFFFFFFF asks DragQueryFileW for the file count. For each file, the first call
  // gives the length without the terminator, which is why the buffer gets one more; the resize to
  // the copied count then drops the terminator.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::u16string name(length + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, reinterpret_cast<wchar_t*>(name.data()), length + 1));
    files.push_back(std::move(name));
  }
  return files;
}

std::vector<std::string> DropFilesToStrings(HDROP drop) {
  std::vector<std::string> files;
  for (const std::u16string& name : DropFilesToWide(drop))
    files.push_back(ui::FromWide(std::wstring(name.begin(), name.end())));
  return files;
}

bool EnsureOleInitialized() {
  // A thread_local is initialised once per thread, so OleInitialize runs at most once on each
  // thread. SUCCEEDED also counts S_FALSE, which is returned when the thread was already
  // initialised.
  thread_local const bool ready = SUCCEEDED(OleInitialize(nullptr));
  return ready;
}

}  // namespace qx::editor
