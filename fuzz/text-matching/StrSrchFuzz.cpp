// Fuzzes the plain-text search: byte 0 the options, byte 1 the pattern length, then the pattern
// and the text. Every hit is checked against the pattern, and the hits must not overlap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text-matching/StrSrch.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const TStringSearchOptions options = data[0] & 7;
  const size_t m = std::min<size_t>(data[1], size - 2);
  const std::string pattern(reinterpret_cast<const char*>(data) + 2, m);
  const std::string text(reinterpret_cast<const char*>(data) + 2 + m, size - 2 - m);
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
  TFindState state;
  int32_t last = 0;
  for (bool found = FindText(text, pattern, options, state); found; found = FindNext(state)) {
    const size_t at = size_t(state.Pos - 1);
    if (state.Pos < 1 || at + m > text.size() || (last != 0 && size_t(state.Pos) < last + m))
      __builtin_trap();
    for (size_t j = 0; j < m; ++j) {
      const char a = text[at + j], b = pattern[j];
      if (a != b && !((options & soIgnoreCase) && fold(a) == fold(b))) __builtin_trap();
    }
    last = state.Pos;
  }
  FindClose(state);
  return 0;
}
