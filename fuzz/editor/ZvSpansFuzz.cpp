// The memo editor's keyword and hit spans over any text and any keyword: every span lies inside
// its row's display columns, whatever bytes the rows hold (lone lead bytes, bytes without a
// character, NULs) and wherever the rows wrap, and a second paint draws the same.
#include "FuzzCommon.h"
#include "editor/ZvEditorSpans.h"

using namespace qx;
using namespace qx::editor;

// Input: a flags byte, a keyword length byte, the keyword, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (in.size() < 2) return 0;
  const uint8_t flags = static_cast<uint8_t>(in[0]);
  const size_t length = std::min<size_t>(static_cast<uint8_t>(in[1]) % 24, in.size() - 2);
  const std::string word(in.substr(2, length));
  const std::string_view text = in.substr(2 + length);

  testing::HeadlessEditor e;
  ColumnRules rules;
  rules.TabSpaceCount = e.caret.TabSpaceCount();
  if (flags & 1) {
    e.store->WrapOption().SetWrapByte(20 + flags % 40);
    e.store->SetWordWrap(true);
    rules.WordWrap = true;
    rules.WrapByte = e.store->WrapOption().WrapByte();
  }
  e.Lines.SetText(text);
  TZvKeywordList keywords;
  auto k = std::make_unique<TZvKeyword>();
  k->Word = word;
  k->RegExpr = flags & 2;
  k->WholeWord = flags & 4;
  k->CaseSensitive = flags & 8;
  k->Line = flags & 16;
  k->Color = 0;
  keywords.Add(std::move(k));
  TZvSpanFinder finder;
  const int last = e.store->Count() - 1;
  const int first = (flags & 32) ? last / 2 : 0;
  auto check = [&](const std::vector<std::vector<TZvSpan>>& spans) {
    fuzzing::Require(spans.size() == static_cast<size_t>(std::max(last - first + 1, 0)));
    for (size_t i = 0; i < spans.size(); ++i) {
      const int width = ExpandTabLength(e.store->Get(first + static_cast<int>(i)), rules);
      for (const TZvSpan& s : spans[i]) {
        fuzzing::Require(s.StartCol >= 0 && s.EndCol <= width);
        fuzzing::Require(s.StartCol < s.EndCol || (s.WholeRow && width == 0));
      }
    }
  };
  const auto spans = finder.KeywordSpans(*e.store, first, last, rules, keywords, 1);
  check(spans);
  // Painted again, the same: also where the keyword gave up and is not tried again.
  fuzzing::Require(finder.KeywordSpans(*e.store, first, last, rules, keywords, 1) == spans);
  check(finder.HitSpans(*e.store, first, last, rules, word));
  for (int r = first; r <= last; ++r) {
    const int width = ExpandTabLength(e.store->Get(r), rules);
    for (const TZvMarkCell& c : ZvMarkCells(e.store->Get(r), rules, true, true, true))
      fuzzing::Require(c.Col >= 0 && c.Col < width);
  }
  return 0;
}
