#pragma once
// The rows of the action table that run through the edit window, told from the rows themselves:
// the main window's actions of the editor category but the three wrap modes, which the main
// window runs itself. The tests hold the program's command tables to this.
#include <string_view>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"

namespace qx {

inline bool IsEditorRow(const TActionInfo& a) {
  return std::string_view(a.Category) == "エディタ" && a.Owner == TActionOwner::kMainWindow &&
         a.CommandId != ids::cmdNoWrap && a.CommandId != ids::cmdWrap &&
         a.CommandId != ids::cmdWrapRight;
}

}  // namespace qx
