#include "EditorFountain.h"

namespace qx::editor {

void TEditorColors::Assign(TEditorColors& source) {
  AssignCommon(source);
}

std::unique_ptr<TFountainParser> TEditorFountain::NewParser() { return TFountainParser::Create<TEditorParser>(this); }

}  // namespace qx::editor
