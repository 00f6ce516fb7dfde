// The title edit of the memo edit window: the category cycle of the title helper (Up and Down
// replace the title's category prefix by the next or previous helper entry) and the commit of
// the edited text.
//
// The list the window shows is the helper's own copy of the settings' entries. While cycling,
// the title's own prefix is inserted into that copy as entry 0 so that the user can cycle back
// to it; the settings' list is only ever read, so no transient entry can be saved with them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace qx {

// The category part at the start of Title: up to and including its last delimiter character
// (found by characters, so a delimiter byte that is the second byte of a kanji is none), then
// the blanks after it. Empty when Title holds no delimiter or Delimiter is not one single-byte
// character (which disables categories, as in the memo parse).
std::string TitleCategoryPrefix(std::string_view Title, std::string_view Delimiter);

// The title as the memo stores it: a CR or LF (pasted or set by a caller) would split the
// memo's header line in the file, so each becomes a blank.
std::string TitleFromEdit(std::string_view Text);

// Height of the category list box below the title edit.
int32_t TitleHelperBoxHeight(int32_t EntryCount, int32_t ItemHeight, int32_t EditorHeight);

class TTitleHelper {
 public:
  // The entries the window shows, copied from the settings (after start and the settings
  // dialog). Hides the list.
  void SetEntries(const TStringList& SettingsEntries);

  struct TStep {
    std::string Text;           // the whole title edit text after the step
    int32_t SelectedIndex = 0;  // entry selected in the list box
    int32_t PrefixLength = 0;   // bytes of the entry now at the start of Text
    bool Opened = false;        // the list box was shown by this step
  };
  // One Up (-1) or Down (+1) in the title edit holding Text. Does nothing (false) without
  // entries. The first step opens the list with the title's own prefix as entry 0 and moves
  // on from there (Down to the first helper entry, Up to the last); steps wrap around in both
  // directions, entry 0 included.
  bool Cycle(int32_t Delta, std::string_view Text, std::string_view Delimiter, TStep& Step);
  // Any other key, leaving the edit, cancelling: the list closes and entry 0 goes again.
  void Hide();

  bool Shown() const { return shown_; }
  // What the list box holds now (with entry 0 while shown).
  const std::vector<std::string>& Entries() const { return entries_; }
  int32_t ItemIndex() const { return index_; }
  int32_t PrefixLength() const { return prefixLength_; }

 private:
  std::vector<std::string> entries_;
  bool shown_ = false;
  int32_t index_ = -1;
  int32_t prefixLength_ = 0;
};

}  // namespace qx
