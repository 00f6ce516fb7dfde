#pragma once
// The help file beside the program, and what the user is told when it cannot be opened: the
// file's name and the folder it was looked for in, so that it can be put there.
#include <string>

namespace qx {

inline constexpr const char* kHelpFileName = "Quirnel.chm";

// found: the file is there but the system could not open it.
std::string HelpFileFailureMessage(const std::string& folder, bool found);

}  // namespace qx
