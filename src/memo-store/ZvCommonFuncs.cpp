/*
 * Stateless helpers for the windows and the memo store: number and caption texts, finding a file
 * link in a memo's first lines, fitting a rectangle into bounds, and reading a shortcut file's
 * URL.
 */
#include "memo-store/ZvCommonFuncs.h"

#include "memo-store/ByteText.h"
#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "text-matching/StrSrch.h"

namespace qx {

using namespace memo_store;

bool IsNumber(std::string_view text) {
  size_t i = 0;
  // A leading '-' allows no blanks after it, and leading blanks are allowed only without one: '
  // 12' and '-12' pass, while '- 12', '-', '' and '  ' fail.
  if (!text.empty() && text[0] == '-') {
    i = 1;
  } else {
    while (i < text.size() && text[i] == ' ') ++i;
  }
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::string RemoveParenSuffix(std::string_view text) {
  const size_t p = AnsiPos("(", text);
  // AnsiPos counts from 1 and gives 0 for no match, so the p - 1 bytes before the parenthesis
  // stay.
  return std::string(p == 0 ? text : text.substr(0, p - 1));
}

std::string ActionCaption(std::string_view caption, std::string_view hint) {
  return RemoveParenSuffix(caption.empty() ? hint : caption);
}

namespace {
bool EndsFileUrl(char c) {
  return IsRegexSpace(c) || c == '$' || c == '>' || c == '<';
}
}  // namespace

std::string FindFileUrl(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < 5; ++i) {
    text += lines[i];
    text += "\r\n";
  }
  static constexpr std::string_view kScheme = "file:///";
  const TStringSearch search(kScheme, soDoubleByteAware);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* from = begin;;) {
    const char* hit = search.Find(from, end, begin);
    if (!hit) return {};
    size_t e = static_cast<size_t>(hit - begin) + kScheme.size();
    while (e < text.size() && !EndsFileUrl(text[e])) e += CharLength(text, e);
    const size_t p = static_cast<size_t>(hit - begin);
    if (e > p + kScheme.size()) return text.substr(p, e - p);
    from = hit + kScheme.size();  // no character may follow: the next hit is further on
  }
}

bool FileExtIs(std::string_view fileName, std::string_view ext) {
  return AnsiSameText(ExtractFileExt(fileName), ext);
}

namespace {
void FitAxis(int32_t& lo, int32_t& hi, int32_t boundLo, int32_t boundHi) {
  const int64_t size = static_cast<int64_t>(hi) - lo;
  // Nothing moves when the bounds are no wider than the rect. Otherwise the rect shifts back by
  // its overshoot on one side: -10..90 inside 0..800 becomes 0..100. Sizes are 64-bit so the
  // differences of extreme coordinates do not overflow.
  if (static_cast<int64_t>(boundHi) - boundLo <= size) return;
  if (lo < boundLo) {
    lo = boundLo;
    hi = static_cast<int32_t>(boundLo + size);
  } else if (hi > boundHi) {
    hi = boundHi;
    lo = static_cast<int32_t>(boundHi - size);
  }
}
}  // namespace

QxRect FitRectInto(const QxRect& rect, const QxRect& bounds) {
  QxRect r = rect;
  FitAxis(r.Left, r.Right, bounds.Left, bounds.Right);
  FitAxis(r.Top, r.Bottom, bounds.Top, bounds.Bottom);
  return r;
}

std::string ReadInternetShortcutUrl(const std::string& fileName) {
  const TMemIniFile ini(fileName);
  return ini.ReadString("InternetShortcut", "URL", "");
}

}  // namespace qx
