// The editor with OLE drag and drop: text and files dragged from other programs drop into it,
// and with the manual drag mode (Caret().SelDragMode) its selection is dragged out through OLE,
// to other programs or to another place in itself. Its window class is "TOleddEditor".
//
// What callers rely on:
// - OnDropFiles fires for dropped files (a drag carrying files and text counts as files) with
//   the drop handle, valid during the call, the key state and the point in client coordinates.
// - Text dropped from elsewhere goes in at the drop point; the editor's own selection dropped on
//   itself moves, or is copied with Ctrl; dropped on itself it only loses its highlight.
// - While something is dragged over the editor the caret follows the mouse; when the drag
//   leaves, the caret goes back and the focus returns to where it was when the drag came in.
// - Text dragged out and dropped in another program stays in the editor; a drag that ends
//   nowhere puts the caret back where it was before the press.
#pragma once

#include <functional>

#include "editor/win/HEditor.h"
#include "editor/win/hOledd.h"

namespace qx::editor {

class TOleddEditor : public TEditor, private IDropTargetEvents {
 public:
  TOleddEditor();
  ~TOleddEditor() override;

  std::function<void(TOleddEditor& sender, HDROP drop, DWORD keyState, TPoint point)> OnDropFiles;

  // The editor's own drag is under way (between the press and the end of DoDragDrop).
  bool OwnDragActive() const { return static_cast<bool>(ownData_); }

 protected:
  explicit TOleddEditor(std::unique_ptr<TEditorModel> model);
  void CreateParams(ui::TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleCreated() override;
  void HandleGoing() override;
  void LeftButtonDown(TPoint point, WPARAM keys) override;
  virtual void DoDropFiles(HDROP drop, DWORD keyState, TPoint point);

 private:
  DWORD DropEnter(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                  DWORD allowed) override;
  DWORD DropOver(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                 DWORD allowed) override;
  void DropLeave() override;
  DWORD DropData(TDropKind kind, IDataObject* data, DWORD keys, POINTL point,
                 DWORD allowed) override;
  DWORD EffectFor(TDropKind kind, IDataObject* data, DWORD keys, DWORD allowed) const;
  TPoint ToClient(POINTL screen) const;
  void RegisterDropTarget();
  void RevokeDropTarget();
  void DragSelectionOut();
  void SaveCaret();
  void RestoreCaret();

  TComPtr<TDropTarget> target_;
  bool registered_ = false;
  // The editor's own drag: its data object, and whether it has not been dropped on the editor.
  TComPtr<TTextDataObject> ownData_;
  bool ownNotDropped_ = false;
  int savedRow_ = 0, savedCol_ = 0;
  HWND focusBeforeDrag_ = nullptr;
};

}  // namespace qx::editor
