/*
 * Finishes the editor scheme's setup after the switched scheme's own and gives it parsers of type
 * TEditorParser.
 */
#include "editor/EditorFountain.h"

namespace qx::editor {

void TEditorFountain::Init() {
  TSwitchedFountain::Init();
  RequireParts<TEditorColors, TEditorBracketCollection>("TEditorFountain");
}

std::unique_ptr<TFountainParser> TEditorFountain::NewParser() {
  return TFountainParser::Create<TEditorParser>(this);
}

}  // namespace qx::editor
