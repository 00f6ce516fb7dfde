#pragma once
// The settings a memo reads when its title is set. The application fills this from the settings
// object; memo files only hold a pointer to it.
#include <array>
#include <cstdint>
#include <string>

struct MemoIconKey {
  std::string Words;           // category words, separated by blanks, all of which must occur
  int32_t ImageIndex = -1;     // index into the memo-icon image strip
};

struct MemoSettings {
  std::string CategoryDelimiter;
  std::string PriorCategory;
  std::array<MemoIconKey, 10> IconRules{};
};
