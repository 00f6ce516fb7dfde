#pragma once
// The main toolbar as the settings hold it: a list of action names, "-" for a separator.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace qx {

inline constexpr int32_t kToolBarSeparatorWidth = 8;

struct TToolBarButton {
  bool Separator = true;
  std::string Action;  // the action's name when not a separator
  bool operator==(const TToolBarButton&) const = default;
};

// The buttons in the setting's order: a name of an action (isAction, exact comparison) gives its
// button; "-" and any name without an action give a separator.
std::vector<TToolBarButton> ToolBarButtons(const TStringList& names,
                                           const std::function<bool(std::string_view)>& isAction);
// The setting for the buttons: each action's name, "-" for each separator.
void StoreToolBar(const std::vector<TToolBarButton>& buttons, TStringList& names);
// A button's hint is ActionCaption (memo-store/ZvCommonFuncs.h) of its action: the caption
// without its "(&X)..." part, or the hint of an action shown by picture only.

}  // namespace qx
