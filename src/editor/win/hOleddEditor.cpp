#include "editor/win/hOleddEditor.h"

#include "editor/win/EditorResourcesWin.h"

namespace qx::editor {

TOleddEditor::TOleddEditor() : TOleddEditor(std::make_unique<TEditorModel>()) {}

TOleddEditor::TOleddEditor(std::unique_ptr<TEditorModel> model)
    : TEditor(std::move(model)), target_(MakeCom<TDropTarget>()) {
  target_->SetEvents(this);
}

TOleddEditor::~TOleddEditor() {
  RevokeDropTarget();
  // The system may hold the target a while longer: it must not call back into this editor.
  target_->SetEvents(nullptr);
}

void TOleddEditor::CreateParams(ui::TCreateParams& params) {
  TEditor::CreateParams(params);
  params.ClassName = L"TOleddEditor";
}

LRESULT TOleddEditor::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The window goes with its parent: the system lets go of the target before it does.
  if (msg == WM_DESTROY) RevokeDropTarget();
  return TEditor::WndProc(msg, wParam, lParam);
}

void TOleddEditor::HandleCreated() {
  TEditor::HandleCreated();
  RegisterDropTarget();
}

void TOleddEditor::HandleGoing() {
  RevokeDropTarget();
  TEditor::HandleGoing();
}

void TOleddEditor::RegisterDropTarget() {
  if (registered_ || !TWinControl::HandleAllocated() || !EnsureOleInitialized()) return;
  registered_ = SUCCEEDED(RegisterDragDrop(Handle(), target_.Get()));
}

void TOleddEditor::RevokeDropTarget() {
  if (registered_ && TWinControl::HandleAllocated()) RevokeDragDrop(Handle());
  registered_ = false;
}

void TOleddEditor::SaveCaret() {
  savedRow_ = Model().Row();
  savedCol_ = Model().Col();
}

void TOleddEditor::RestoreCaret() {
  Model().SetRowCol(savedRow_, savedCol_);
}

TPoint TOleddEditor::ToClient(POINTL screen) const {
  POINT p{screen.x, screen.y};
  ScreenToClient(Handle(), &p);
  return {p.x, p.y};
}

// ---- dragging the selection out ----

void TOleddEditor::LeftButtonDown(TPoint point, WPARAM keys) {
  SaveCaret();
  const bool drag = Model().Caret().SelDragMode == TDragMode::dmManual && !(keys & MK_SHIFT) &&
                    Model().PressOnSelection(point);
  TEditor::LeftButtonDown(point, keys);
  if (drag) DragSelectionOut();
}

void TOleddEditor::DragSelectionOut() {
  // The press ends here: the drag loop takes the mouse from now on.
  Model().MouseUp({-1, -1}, false);
  ownData_ = MakeCom<TTextDataObject>(Model().GetSelText());
  ownNotDropped_ = true;
  TComPtr<TDropSource> source = MakeCom<TDropSource>();
  DWORD effect = DROPEFFECT_NONE;
  // What the drop did elsewhere does not matter: text dropped into another program stays here.
  DoDragDrop(ownData_.Get(), source.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
  const bool notDropped = ownNotDropped_;
  ownData_.Reset();
  ownNotDropped_ = false;
  if (notDropped) RestoreCaret();
}

// ---- what is dragged over the editor ----

DWORD TOleddEditor::EffectFor(TDropKind kind, IDataObject* data, DWORD keys, DWORD allowed) const {
  const bool ctrl = (keys & MK_CONTROL) != 0;
  if (kind == TDropKind::Files) return DropEffect(kind, false, ctrl, allowed);
  const bool own = ownData_ && data == static_cast<IDataObject*>(ownData_.Get());
  return Model().TextDropEffect(own, ctrl, allowed);
}

DWORD TOleddEditor::DropEnter(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                              DWORD allowed) {
  if (!ownData_ || data != static_cast<IDataObject*>(ownData_.Get())) SaveCaret();
  focusBeforeDrag_ = GetFocus();
  return DropOver(kind, data, keys, point, allowed);
}

DWORD TOleddEditor::DropOver(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                             DWORD allowed) {
  if (!Focused()) SetFocus();
  Model().CaretToMouse(ToClient(point));
  return EffectFor(kind, data, keys, allowed);
}

void TOleddEditor::DropLeave() {
  RestoreCaret();
  // The focus goes back where it was when the drag came in; when that is nowhere the editor
  // keeps it (and its caret).
  HWND before = focusBeforeDrag_;
  focusBeforeDrag_ = nullptr;
  if (before && before != Handle() && IsWindow(before)) ::SetFocus(before);
}

DWORD TOleddEditor::DropData(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                             DWORD allowed) {
  focusBeforeDrag_ = nullptr;
  const DWORD effect = EffectFor(kind, data, keys, allowed);
  const TPoint client = ToClient(point);
  FORMATETC format = TFormatEtcList::Global(kind == TDropKind::Files ? CF_HDROP : CF_TEXT);
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return DROPEFFECT_NONE;
  struct Release {
    STGMEDIUM& m;
    ~Release() { ReleaseStgMedium(&m); }
  } release{medium};
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) return DROPEFFECT_NONE;
  if (kind == TDropKind::Files) {
    DoDropFiles(static_cast<HDROP>(medium.hGlobal), keys, client);
    return effect;
  }
  const std::optional<std::string> text = ReadTextBlock(medium.hGlobal, false);
  if (!text) return DROPEFFECT_NONE;
  const bool own = ownData_ && data == static_cast<IDataObject*>(ownData_.Get());
  if (own) ownNotDropped_ = false;
  Model().DropText(*text, own, client, effect);
  return effect;
}

void TOleddEditor::DoDropFiles(HDROP drop, DWORD keyState, TPoint point) {
  if (OnDropFiles) OnDropFiles(*this, drop, keyState, point);
}

}  // namespace qx::editor
