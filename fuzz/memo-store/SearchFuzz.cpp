// A search text (the first line) against the memos of a memo file (the rest): any search text
// either filters or raises the engine's error, and a filter only ever shows memos of its file,
// in file order unless it is a random pick.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memo-store/MemoFile.h"
#include "memo-store/MemoFileFormat.h"
#include "memo-store/SearchTerms.h"
#include "memo-store/settings/Cfg.h"
#include "text-matching/RegExpr.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TConfig settings;
  settings.CategoryDelimiter = ":";
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  std::string search;
  std::string_view body;
  if (eol == std::string_view::npos) {
    search.assign(input.data(), input.size());
  } else {
    search.assign(input.data(), eol);
    body = input.substr(eol + 1);
  }

  TMemoFile file(&settings);
  auto memos = ParseMemoFile(body, &file);
  for (auto& m : memos) file.Items.Add(m.get());
  TFilter* filter = nullptr;
  try {
    filter = file.AddFilter(search);
  } catch (const qx::ERegExpr&) {
    file.Items.Clear();
    return 0;
  }
  std::vector<std::string> terms;
  SplitSearchText(search, terms);
  int64_t pick = 0;
  const bool random = FindRandomPick(terms, pick);
  int32_t last = -1;
  for (TMemoItem* m : filter->Raw()) {
    const int32_t at = file.Items.IndexOf(m);
    if (at < 0) std::abort();
    if (!random && at <= last) std::abort();
    last = at;
  }
  file.Items.Clear();
  return 0;
}
