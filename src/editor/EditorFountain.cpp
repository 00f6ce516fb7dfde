#include "EditorFountain.h"

namespace qx::editor {

std::unique_ptr<TFountainParser> TEditorFountain::NewParser() { return TFountainParser::Create<TEditorParser>(this); }

}  // namespace qx::editor
