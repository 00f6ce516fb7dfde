#pragma once
// The rows of the action table that run through the edit window, told from the rows themselves:
// the main window's actions of the editor category but the three wrap modes, which the main
// window runs itself. The tests hold the program's command tables to this.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"

namespace qx {

inline bool IsEditorRow(const TActionInfo& a) {
  return std::string_view(a.Category) == "エディタ" && a.Owner == TActionOwner::kMainWindow &&
         a.CommandId != ids::cmdNoWrap && a.CommandId != ids::cmdWrap &&
         a.CommandId != ids::cmdWrapRight;
}

// A command table (entries with a Command id) holds each editor row once and no other row: a
// row without an entry would do nothing, an entry without a row is never reached, and a second
// entry for a row is never read.
template <class Entry>
void ExpectOneEntryPerEditorRow(std::span<const Entry> entries) {
  for (const TActionInfo& a : ActionTable()) {
    const auto count = std::count_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return e.Command == a.CommandId; });
    EXPECT_EQ(count, IsEditorRow(a) ? 1 : 0) << a.Name;
  }
  for (const Entry& e : entries) {
    const TActionInfo* row = FindActionInfo(e.Command);
    ASSERT_NE(row, nullptr) << e.Command;
    EXPECT_TRUE(IsEditorRow(*row)) << row->Name;
  }
}

}  // namespace qx
