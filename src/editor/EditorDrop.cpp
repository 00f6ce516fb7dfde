/*
 * Decides the drop effect for each kind of drag and cuts dropped text at its first NUL, without
 * touching the window.
 */
#include "editor/EditorDrop.h"

namespace qx::editor {

TDropEffect DropEffect(TDropKind kind, bool ownDrag, bool ctrl, TDropEffect allowed,
                       bool readOnly) {
  switch (kind) {
    case TDropKind::None:
      return deNone;
    case TDropKind::Files:
      return allowed & deCopy;
    case TDropKind::Text:
      if (readOnly) return deNone;
      break;
  }
  const TDropEffect wanted = ownDrag && !ctrl ? deMove : deCopy;
  if (allowed & wanted) return wanted;
  const TDropEffect other = wanted == deMove ? deCopy : deMove;
  return allowed & other;
}

std::string DroppedText(std::string_view block) {
  // With no NUL, find gives npos and substr keeps the whole block.
  const size_t end = block.find('\0');
  return std::string(block.substr(0, end));
}

}  // namespace qx::editor
