// A ChangeLog read, written and read again gives the same entries: titles, days and bodies.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memo-store/ChangeLog.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoItem.h"
#include "rtl/SysUtils.h"

using namespace qx;

namespace {
// The raw pointers are only borrowed for formatting; the unique_ptr vector keeps ownership, so
// they must not outlive it.
std::vector<TMemoItem*> Raw(const std::vector<std::unique_ptr<TMemoItem>>& memos) {
  std::vector<TMemoItem*> raw;
  for (const auto& m : memos) raw.push_back(m.get());
  return raw;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoFile file(nullptr);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<TMemoItem>> memos;
  // Only the first parse may fail with EConvertError; the second is not guarded, so any text
  // FormatChangeLog writes has to parse.
  try {
    memos = ParseChangeLog(bytes, &file);
  } catch (const qx::EConvertError&) {
    return 0;
  }
  const std::string text = FormatChangeLog(Raw(memos));
  const auto again = ParseChangeLog(text, &file);
  if (again.size() != memos.size()) std::abort();
  // Memos are compared in order: the title, the body lines and the date must each survive the
  // round trip.
  for (size_t i = 0; i < memos.size(); ++i) {
    if (again[i]->Title() != memos[i]->Title() || again[i]->Lines != memos[i]->Lines ||
        again[i]->Date != memos[i]->Date)
      std::abort();
  }
  // Formatting the reparsed memos must give the same text byte for byte.
  if (FormatChangeLog(Raw(again)) != text) std::abort();
  return 0;
}
