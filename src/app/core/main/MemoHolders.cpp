/*
 * Answers whether a memo, memo id or file id belongs to what is going away, and makes the edit
 * window, the history and the remaining holders drop it, in that order.
 */
#include "app/core/main/MemoHolders.h"

#include <algorithm>

#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"

namespace qx {

bool TGoingAway::Takes(const TMemoItem* memo) const {
  // A memo of the going file counts as going even when it is not listed in Memos.
  return memo && ((File && memo->Owner() == File) ||
                  std::find(Memos.begin(), Memos.end(), memo) != Memos.end());
}

bool TGoingAway::TakesMemoId(uint32_t id) const {
  // Id 0 never matches, so a holder with no memo is never told to drop it.
  return id != 0 && std::any_of(Memos.begin(), Memos.end(),
                                [id](const TMemoItem* m) { return m->Id() == id; });
}

bool TGoingAway::TakesFileId(uint32_t id) const {
  return id != 0 && File && File->Id() == id;
}

void LetGoOf(const TGoingAway& going, IMemoHolders& holders) {
  if (going.Takes(holders.EditedMemo())) holders.EditNoMemo();
  TSelectionHistory& history = holders.History();
  // Only ids are read from the memos, but these reads still need the memos alive, so this must run
  // before they are freed.
  for (const TMemoItem* m : going.Memos) history.ForgetMemo(m->Id());
  if (going.File) history.ForgetFile(going.File->Id());
  holders.OthersLetGo(going);
}

}  // namespace qx
