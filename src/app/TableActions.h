#pragma once
// Actions made from the rows of the program's action table, so every window that owns some of
// them gives them the same id, caption, category, hint, picture, tag and check behaviour.
#include <memory>

#include "app/core/ActionTable.h"
#include "ui/core/Actions.h"

namespace app {

std::unique_ptr<ui::TAction> NewTableAction(const qx::TActionInfo& info);

}  // namespace app
