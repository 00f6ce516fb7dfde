/*
 * Keeps the last searched text between find commands and turns each command into a request; the
 * dialog's position is plain arithmetic on window coordinates.
 */
#include "app/core/edit/FindState.h"

namespace qx {

TFindRequest TFindState::Next(TFindDirection Direction) const {
  TFindRequest r;
  r.ShowDialog = findText_.empty();
  r.Text = findText_;
  r.Direction = Direction;
  return r;
}

TFindRequest TFindState::DialogButton(const std::string& Text, TFindDirection Direction) {
  findText_ = Text;
  return Next(Direction);
}

TFindDialogPlace FindDialogPlace(int32_t MainLeft, int32_t MainTop, int32_t RightPanelLeft,
                                 int32_t RightPanelTop, int32_t SplitterTop) {
  return {MainLeft + RightPanelLeft + 30, MainTop + RightPanelTop + SplitterTop - 50};
}

}  // namespace qx
