#pragma once
// The holders of memos as the main window is one, for the commands that free memos: an edit
// window that keeps the memo it shows and writes into it at its next commit, as the real one
// does (under AddressSanitizer a freed memo it still held is a use after free there), the
// history, and a record of what the others were told while the memos still lived.
#include <string>
#include <vector>

#include "app/core/main/MemoHolders.h"
#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"

namespace qx::test {

struct StandInHolders : IMemoHolders {
  TMemoItem* edited = nullptr;
  TSelectionHistory history;
  // The titles of the memos going, read when the others were told, and the file's name.
  std::vector<std::string> toldTitles;
  std::string toldFile;

  TMemoItem* EditedMemo() override { return edited; }
  void EditNoMemo() override { edited = nullptr; }
  TSelectionHistory& History() override { return history; }
  void OthersLetGo(const TGoingAway& going) override {
    for (const TMemoItem* m : going.Memos) toldTitles.push_back(m->Title());
    if (going.File) toldFile = going.File->GetName();
  }
  // The edit window's next commit: a typed line into the memo it shows.
  void Commit(const std::string& line) {
    if (edited) edited->Lines.push_back(line);
  }
  // The memo ids of the history's entries, oldest first.
  std::vector<uint32_t> HistoryMemos() const {
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < history.Count(); ++i) ids.push_back(history.Entry(i).MemoId);
    return ids;
  }
};

}  // namespace qx::test
