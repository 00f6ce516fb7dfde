#pragma once
// Letting go of memos and memo files before they are freed. The memo store owns them; the main
// window's parts hold them without owning them: the edit window the memo it shows, the history
// its entries (by id), a drag what it drags (by id). Before the store frees memos, or a memo file
// with all its memos (the trash emptied, a file deleted, a file read again after the external
// editor), the command that frees them tells every holder through LetGoOf, so that nothing is
// left pointing at a freed memo and no history entry leads to one. What keeps a memo or file for
// later (the external editor, plug-in handles) keeps its id and finds it again among the live
// objects, or finds it gone.
#include <cstdint>
#include <vector>

namespace qx {

class TMemoFile;
class TMemoItem;
class TSelectionHistory;

// What goes: memos, and the file they belong to when it goes as a whole.
struct TGoingAway {
  std::vector<TMemoItem*> Memos;
  const TMemoFile* File = nullptr;
  // The memo goes (no memo never does).
  bool Takes(const TMemoItem* memo) const;
  bool TakesMemoId(uint32_t id) const;
  bool TakesFileId(uint32_t id) const;
};

// The holders of memos and memo files (the main window).
class IMemoHolders {
 public:
  virtual ~IMemoHolders() = default;
  // The memo the edit window shows (none: nullptr), and letting go of it: nothing more is
  // written into it, and the edit window shows none.
  virtual TMemoItem* EditedMemo() = 0;
  virtual void EditNoMemo() = 0;
  virtual TSelectionHistory& History() = 0;
  // Whatever else holds one of them lets go of it (the window's drag, its lists' memory).
  virtual void OthersLetGo(const TGoingAway& going) = 0;
};

// Every holder lets go of what goes: the edit window shows no memo when its memo goes, and the
// history's entries of the memos and of the file go, so going back steps over them.
void LetGoOf(const TGoingAway& going, IMemoHolders& holders);

}  // namespace qx
