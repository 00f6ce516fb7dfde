#pragma once
// What each of the main window's editing actions runs in the edit window: the second half of
// the command table of app/core/edit/EditorCommands.h, which holds when each may run. Both hold
// the same command ids, once each.
#include <cstdint>
#include <span>

namespace app {

class TEditForm;

struct TEditorCommandHandler {
  uint16_t Command;  // ids::cmdEd...
  void (*Run)(TEditForm& form);
};

std::span<const TEditorCommandHandler> EditorCommandHandlers();
// The handler of an editing action; nullptr for the ids of other actions.
const TEditorCommandHandler* FindEditorCommandHandler(uint16_t command);

}  // namespace app
