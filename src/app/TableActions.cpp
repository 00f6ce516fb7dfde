/*
 * Copies each field of one action-table row onto a new action, which the caller owns from then on.
 */
#include "app/TableActions.h"

namespace app {

std::unique_ptr<ui::TAction> NewTableAction(const qx::TActionInfo& info) {
  auto a = std::make_unique<ui::TAction>(info.Name);
  a->SetId(info.CommandId);
  a->SetCaption(info.Caption);
  a->SetCategory(info.Category);
  a->SetHint(info.Hint);
  a->SetImageIndex(info.ImageIndex);
  a->SetTag(info.Tag);
  a->SetAutoCheck(info.AutoCheck);
  a->SetGroupIndex(info.GroupIndex);
  return a;
}

}  // namespace app
