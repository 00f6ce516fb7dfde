// Any bytes read as a memo file must give memos whose written form reads back to the very same
// bytes: the reader never loses or changes what the writer put down.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memo-store/MemoFile.h"
#include "memo-store/MemoFileFormat.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {
std::string Write(const std::vector<std::unique_ptr<TMemoItem>>& memos) {
  std::vector<TMemoItem*> raw;
  for (const auto& m : memos) raw.push_back(m.get());
  return FormatMemoFile(raw);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TConfig settings;
  static const bool ready = [] {
    settings.CategoryDelimiter = "|";
    settings.PriorCategory = "a";
    settings.MemoIcons[0] = {"b c", 1};
    return true;
  }();
  (void)ready;
  TMemoFile file(&settings);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string first = Write(ParseMemoFile(bytes, &file));
  auto again = ParseMemoFile(first, &file);
  if (Write(again) != first) std::abort();
  for (const auto& m : again) (void)m->GetSummary();
  return 0;
}
