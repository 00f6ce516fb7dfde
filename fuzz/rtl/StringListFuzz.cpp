// Loading text files: line splitting and the CP932 conversion on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtl/Classes.h"
#include "rtl/Cp932.h"
#include "rtl/SortKey.h"
#include "rtl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  qx::TStringList lines;
  lines.SetText(text);
  const std::string saved = lines.Text();
  qx::TStringList back;
  back.SetText(saved);
  if (back.Count() != lines.Count() || back.Text() != saved) std::abort();
  for (int i = 0; i < lines.Count(); ++i) {
    if (lines[i].find_first_of("\r\n") != std::string::npos) std::abort();
  }

  // Converting to UTF-16 and back keeps every byte, up to the one form Windows writes for
  // characters stored twice, so a second trip changes nothing.
  const std::u16string wide = qx::Cp932ToUtf16(text);
  const std::string narrow = qx::Utf16ToCp932(wide);
  if (qx::Cp932ToUtf16(narrow) != wide) std::abort();
  if (qx::Utf8ToCp932(qx::Cp932ToUtf8(text)) != narrow) std::abort();
  const size_t cut = qx::CharBoundaryBefore(text, size / 2);
  if (cut > size / 2 || (cut > 0 && qx::ByteType(text, cut - 1) == qx::TMbcsByteType::Lead))
    std::abort();

  // The ASCII comparison folds as it goes; it must agree with comparing the folded texts.
  const std::string_view a = std::string_view(text).substr(0, size / 2);
  const std::string_view b = std::string_view(text).substr(size / 2);
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  if (sign(qx::CompareText(a, b)) != sign(qx::CompareStr(qx::UpperCase(a), qx::UpperCase(b))))
    std::abort();
  // The system's comparison is the order of the sort keys, both ways round.
  const int system = sign(qx::AnsiCompareText(a, b));
  if (system != sign(qx::SortKey(a).compare(qx::SortKey(b))) ||
      system != -sign(qx::AnsiCompareText(b, a)) || qx::AnsiCompareText(a, a) != 0)
    std::abort();
  return 0;
}
