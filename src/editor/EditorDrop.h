// What a drop of text or files onto the editor does, decided without the window: which of the
// offered kinds is taken, which effect the target answers, and what happens to the text. The
// window half reads the data object and carries the decision out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qx::editor {

// Drop effects, as OLE numbers them.
using TDropEffect = uint32_t;
constexpr TDropEffect deNone = 0, deCopy = 1, deMove = 2, deLink = 4;

enum class TDropKind : uint8_t { None, Files, Text };

// Files win over text when a drag carries both.
constexpr TDropKind ChooseDropKind(bool hasFiles, bool hasText) {
  return hasFiles ? TDropKind::Files : hasText ? TDropKind::Text : TDropKind::None;
}

// The effect the target answers while a drag is over it and at the drop, always one the source
// allows. Text the editor drags itself moves unless Ctrl is held, other text is copied; when
// the source does not allow that, the other of the two. A read-only editor takes no text.
// Files are only ever copied: a source told "move" would delete the originals.
TDropEffect DropEffect(TDropKind kind, bool ownDrag, bool ctrl, TDropEffect allowed,
                       bool readOnly = false);

enum class TTextDrop : uint8_t {
  CleanOnly,  // the editor's own text dropped onto its selection: only the highlight goes
  Insert,     // the highlight goes and the text is inserted at the drop point
  Move,       // the selected text moves to the drop point
};

// effect: what DropEffect answered at the drop.
constexpr TTextDrop DecideTextDrop(bool ownDrag, bool ontoSelection, TDropEffect effect) {
  if (ontoSelection) return ownDrag ? TTextDrop::CleanOnly : TTextDrop::Insert;
  return ownDrag && effect == deMove ? TTextDrop::Move : TTextDrop::Insert;
}

// Text from another program's memory block: at most its size, up to the first NUL.
std::string DroppedText(std::string_view block);

}  // namespace qx::editor
