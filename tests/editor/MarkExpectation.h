// Where an edit through UpdateList must leave the row marks, wherever the row store defines it.
// The edit rewraps at most the lines from the one before the edited rows to the one after them:
// every other line keeps its marks row for row. The marks of those lines stay on their rows
// when any are left; when none are, they go to the row that follows (the last row when none
// follows). Only an empty store has no marks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/EditorScreenStrings.h"

namespace qx::editor::testing {

class MarkExpectation {
 public:
  // Taken before UpdateList(index, count, ...).
  MarkExpectation(const TEditorScreenStrings& s, int index, int count) {
    const int n = s.Count();
    for (int r = 0; r < n; ++r) before_.push_back(s.GetRowMarks(r) & kUserMarks);
    index = std::clamp(index, 0, n);
    count = std::clamp(count, 0, n - index);
    if (n == 0) return;
    first_ = index > 0 ? s.LineStartRow(index - 1) : 0;
    last_ = s.LineEndRow(std::min(std::max(index + count - 1, index), n - 1));
    if (last_ < n - 1) last_ = s.LineEndRow(last_ + 1);
  }

  // Empty when the marks are where they belong, else what is wrong.
  std::string Check(const TEditorScreenStrings& s) const {
    const int n = s.Count();
    std::vector<uint16_t> after;
    uint16_t all = 0;
    for (int r = 0; r < n; ++r) {
      after.push_back(s.GetRowMarks(r) & kUserMarks);
      all |= after.back();
    }
    if ((s.MarksInUse() & kUserMarks) != all) return "the marks in use are not the rows' marks";
    const int delta = n - static_cast<int>(before_.size());
    uint16_t moved = 0;
    for (int r = first_; r <= last_; ++r) moved |= before_[static_cast<size_t>(r)];
    std::vector<uint16_t> expected(after);
    for (int r = 0; r < n; ++r) {
      if (r < first_) expected[static_cast<size_t>(r)] = before_[static_cast<size_t>(r)];
      if (r > last_ + delta)
        expected[static_cast<size_t>(r)] = before_[static_cast<size_t>(r - delta)];
    }
    if (last_ + delta >= first_) {
      uint16_t kept = 0;
      for (int r = first_; r <= last_ + delta; ++r) kept |= after[static_cast<size_t>(r)];
      if (kept != moved)
        return "rows " + std::to_string(first_) + ".." + std::to_string(last_ + delta) +
               " hold marks " + std::to_string(kept) + " for " + std::to_string(moved);
    } else if (n > 0) {
      expected[static_cast<size_t>(std::min(first_, n - 1))] |= moved;
    }
    for (int r = 0; r < n; ++r)
      if (after[static_cast<size_t>(r)] != expected[static_cast<size_t>(r)])
        return "row " + std::to_string(r) + " holds marks " +
               std::to_string(after[static_cast<size_t>(r)]) + " for " +
               std::to_string(expected[static_cast<size_t>(r)]);
    return {};
  }

 private:
  static constexpr uint16_t kUserMarks = 0x3FF;
  std::vector<uint16_t> before_;
  int first_ = 0, last_ = -1;  // the rows the edit may rewrap, as they were before it
};

}  // namespace qx::editor::testing
