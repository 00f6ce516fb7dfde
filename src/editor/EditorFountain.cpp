#include "EditorFountain.h"

namespace qx::editor {

void TEditorColors::Assign(TEditorColors& source) {
  AssignCommon(source);
}

std::unique_ptr<TFountainBracketCollection> TEditorFountain::CreateBrackets() {
  auto b = std::make_unique<TEditorBracketCollection>();
  b->OnChange = [this](TObject* s) { notifyEventList_->ChangedProc(s); };
  return b;
}

std::unique_ptr<TFountainParser> TEditorFountain::NewParser() { return std::make_unique<TEditorParser>(this); }

}  // namespace qx::editor
