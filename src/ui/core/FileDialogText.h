#pragma once
// The texts of the system's open and save dialogs, without a window: the filter given as
// "description|patterns|description|patterns" and the answer of a dialog that lets the user
// pick several files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// The (description, patterns) pairs of a filter. A description without its patterns at the
// end is left out; empty parts stay (an empty pattern matches nothing).
std::vector<std::pair<std::string, std::string>> FilterPairs(std::string_view filter);

// The filter as the dialog takes it: each part followed by a NUL, and a NUL at the end.
std::u16string DialogFilter(const std::vector<std::pair<std::u16string, std::u16string>>& pairs);

// The chosen files of a dialog's answer buffer: either one full path, or a folder followed by
// the names in it, each ended by a NUL, the list ended by an empty one. The names are joined
// to the folder with one backslash. Text after the buffer's end counts as if a NUL ended it.
std::vector<std::u16string> SelectedFiles(std::u16string_view buffer);

}  // namespace ui
