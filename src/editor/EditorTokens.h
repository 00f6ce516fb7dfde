// Tokens in the editor's text: the word stops of Ctrl+Left and Ctrl+Right, and the token at a
// place (a link under the mouse, the word a double click selects). Both run a tokenizer over
// the rows from a state the caller chooses: a scheme's tokenizer from a row's stored state, or
// the neutral TTokenParser from TFountainParseData::Unparsed() (no brackets looked for).
#pragma once

#include <cstdint>
#include <string>

#include "editor/EditorScreenStrings.h"
#include "editor/EditorWrap.h"
#include "editor/heFountain.h"

namespace qx::editor {

// Moves (row, col) to the previous (direction -1) or next (+1) word stop; true when it moved.
// Columns count the row with TABs expanded. Symbol tokens are no stops; with tokenEndStop the
// end of each token is a stop too. The row after a final line break is a place of its own.
bool FindWordStop(const TRowAttributeStringList& rows, const ColumnRules& rules,
                  TFountainParser& parser, bool tokenEndStop, int& row, int& col, int direction);

struct TTokenAt {
  std::string Token;     // empty: no token there
  uint8_t Kind = toEof;  // the tokenizer's kind of it
  int LineRow = -1;      // the first row of the logical line
  int Start = 0;         // its byte offset in the line
  int Length = 0;
};

// The token holding byte `byteIndex` of `row`, found by tokenizing the row's whole logical line
// from `state` (the state at the line's first row).
TTokenAt TokenAt(const TEditorScreenStrings& store, int row, int byteIndex, TFountainParser& parser,
                 const TFountainParseData& state);

}  // namespace qx::editor
