/*
 * Copies option objects from one another and wires up their change reports: each mark reports to
 * its marks object's ChangedProc, and the view's scheme reports to the view through the scheme's
 * notify list, which the view leaves again when it is destroyed.
 */
#include "editor/EditorOptions.h"

namespace qx::editor {

void TEditorMargin::Assign(const TEditorMargin& source) {
  character_ = source.character_;
  left_ = source.left_;
  line_ = source.line_;
  top_ = source.top_;
  // One change report, sent only after all four fields are copied.
  Changed();
}

TEditorMarks::TEditorMarks() {
  for (TEditorMark* m : {&EofMark, &RetMark, &WrapMark, &HideMark, &Underline}) {
    // Each of the five marks reports its changes through this object's ChangedProc.
    m->OnChange = [this](TObject* s) { ChangedProc(s); };
  }
}

void TEditorMarks::Assign(const TEditorMarks& source) {
  UpdateGuard<TNotifyPersistent> guard(*this);
  EofMark.Assign(source.EofMark);
  RetMark.Assign(source.RetMark);
  WrapMark.Assign(source.WrapMark);
  HideMark.Assign(source.HideMark);
  Underline.Assign(source.Underline);
}

void TEditorViewInfo::Init() {
  fountain_ = CreateFountain();
  fountain_->NotifyEventList().Add(this, [this](TObject* s) { ChangedProc(s); });
}

TEditorViewInfo::~TEditorViewInfo() {
  // A failed Init may leave no scheme behind.
  if (fountain_) fountain_->NotifyEventList().Remove(this);
}

void TEditorViewInfo::SetQuotation(const std::string& v) {
  // Only the first character of v is kept as the quotation.
  fountain_->SetQuotation(std::string(FirstChar(v)));
}

void TEditorViewInfo::Assign(TEditorViewInfo& source) {
  // The guard spans all eight setters over the scheme's notify list.
  UpdateGuard<TNotifyEventList> guard(fountain_->NotifyEventList());
  SetBrackets(source.Brackets());
  SetColors(source.Colors());
  SetCommenter(source.Commenter());
  SetControlCode(source.ControlCode());
  SetHexPrefix(source.HexPrefix());
  SetMail(source.Mail());
  SetQuotation(source.Quotation());
  SetUrl(source.Url());
}

}  // namespace qx::editor
