// Fuzzes the pattern compiler and the matcher: (modifiers, offset, pattern, subject).
// Input: byte 0 the modifier bits (i r s g m x), byte 1 the start offset, then UTF-16LE units;
// the first U+FFFF splits the pattern from the subject. Only ERegExpr may leave the engine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text-matching/RegExpr.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mods = data[0];
  const int offset = 1 + data[1] % 32;
  std::u16string units;
  for (size_t i = 2; i + 1 < size; i += 2) units.push_back(char16_t(data[i] | (data[i + 1] << 8)));
  const size_t split = units.find(char16_t(0xFFFF));
  const std::u16string pattern = units.substr(0, split);
  const std::u16string subject = split == std::u16string::npos ? units : units.substr(split + 1);
  TRegExpr re;
  re.SetStepBudget(100000);  // run-away patterns are common here; keep each input quick
  try {
    for (int i = 1; i <= 6; ++i) re.SetModifier(i, mods & (1 << (i - 1)));
    if (mods & 0x40) re.SetLinePairedSeparator(u"");
    re.SetExpression(pattern);
    re.SetInputString(subject);
    const bool found = re.ExecFrom(offset);
    const int32_t foundPos = re.GetMatchPos(0), foundLen = re.GetMatchLen(0);
    // Searched again with the program at hand, the input's start places are noted while it is
    // copied instead of scanned for: the same match must come out.
    re.SetInputString(subject);
    if (re.ExecFrom(offset) != found || re.GetMatchPos(0) != foundPos ||
        re.GetMatchLen(0) != foundLen)
      __builtin_trap();
    if (found) {
      for (int g = 0; g < TRegExpr::NSUBEXP; ++g) {
        const int32_t pos = re.GetMatchPos(g), len = re.GetMatchLen(g);
        if (pos != -1 && (pos < 1 || len < 0 || size_t(pos - 1 + len) > subject.size()))
          __builtin_trap();
      }
      re.ExpandTemplate(u"$1\\$&${2}$");
      int guard = 0;
      while (re.ExecNext() && ++guard < 64) {
      }
    }
    if (mods & 0x80) {
      std::vector<std::u16string> pieces;
      re.Split(subject, pieces);
      std::u16string out;
      re.Replace(subject, u"<$&>", out, true);
    }
  } catch (const ERegExpr&) {
  }
  return 0;
}
