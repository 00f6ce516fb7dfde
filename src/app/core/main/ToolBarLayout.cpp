/*
 * Loads the toolbar setting's list of names into buttons and stores buttons back as names. A name
 * with no action loads as a separator, so it is stored back as "-".
 */
#include "app/core/main/ToolBarLayout.h"

namespace qx {

std::vector<TToolBarButton> ToolBarButtons(const TStringList& names,
                                           const std::function<bool(std::string_view)>& isAction) {
  std::vector<TToolBarButton> buttons;
  for (int i = 0; i < names.Count(); ++i) {
    const std::string& name = names[i];
    // "-" is tested first, so isAction is never asked about a separator.
    if (name != "-" && isAction(name))
      buttons.push_back({false, name});
    else
      buttons.push_back({});
  }
  return buttons;
}

void StoreToolBar(const std::vector<TToolBarButton>& buttons, TStringList& names) {
  names.Clear();
  for (const TToolBarButton& b : buttons) names.Add(b.Separator ? "-" : b.Action);
}

}  // namespace qx
