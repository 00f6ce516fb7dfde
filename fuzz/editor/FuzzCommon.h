// Shared by the editor's fuzz targets: a headless editor configured from the input's first
// bytes, and checks that abort when a row-store invariant breaks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../../tests/editor/HeadlessEditor.h"

namespace qx::editor::fuzzing {

inline void Require(bool ok) {
  if (!ok) std::abort();
}

// Takes up to two bytes of settings off the front of the input.
inline void Configure(testing::HeadlessEditor& e, std::string_view& in) {
  const uint8_t a = in.size() > 0 ? static_cast<uint8_t>(in[0]) : 0;
  const uint8_t b = in.size() > 1 ? static_cast<uint8_t>(in[1]) : 0;
  in.remove_prefix(std::min<size_t>(in.size(), 2));
  auto& w = e.store->WrapOption();
  w.SetWrapByte(20 + b % 64);
  w.SetWordBreak(a & 1);
  w.SetFollowPunctuation(a & 2);
  w.SetLeading(a & 4);
  w.SetFollowRetMark(a & 8);
  e.caret.SetTabSpaceCount(2 + 2 * ((a >> 4) & 3));
  e.view->SetCommenter((a & 64) ? "//" : "");
  e.view->SetQuotation((a & 128) ? "\"" : "");
  e.view->SetUrl(true);
  e.view->SetMail(true);
  if (e.view->Brackets().Count() == 0) {
    auto& br = e.view->Brackets().Add();
    br.SetLeftBracket("/*");
    br.SetRightBracket("*/");
  }
  e.store->SetWordWrap(b & 128);
}

inline void CheckRows(const TEditorScreenStrings& s) {
  uint16_t marks = 0;
  for (int r = 0; r < s.Count(); ++r) {
    const int attr = s.GetRowAttribute(r);
    Require(attr != 3);
    Require(r == s.Count() - 1 ? attr != 1 : attr != 2);
    Require((marks & s.GetRowMarks(r)) == 0);
    marks |= s.GetRowMarks(r);
  }
}

// The rows an edit left equal those of loading the same text afresh with the same settings.
inline void CheckFreshLoad(testing::HeadlessEditor& e) {
  testing::HeadlessEditor fresh;
  fresh.caret.SetTabSpaceCount(e.caret.TabSpaceCount());
  fresh.store->WrapOption().Assign(e.store->WrapOption());
  fresh.store->SetWordWrap(e.store->WordWrap());
  fresh.Lines.SetText(e.Lines.Text());
  Require(testing::Dump(*fresh.store) == testing::Dump(*e.store));
}

}  // namespace qx::editor::fuzzing
