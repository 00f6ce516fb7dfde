#include "ZvCommonFuncs.h"

#include "ByteText.h"
#include "FileStore.h"
#include "Files.h"
#include "SysUtils.h"

using namespace memo_store;

bool IsNumber(std::string_view text) {
  size_t i = 0;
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
  const size_t p = FindChars(text, "(", false);
  return std::string(p == std::string_view::npos ? text : text.substr(0, p));
}

namespace {
bool EndsFileUrl(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '$' ||
         c == '>' || c == '<';
}
}  // namespace

std::string FindFileUrl(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < 5; ++i) {
    text += lines[i];
    text += "\r\n";
  }
  static constexpr std::string_view kScheme = "file:///";
  for (size_t from = 0;;) {
    const size_t p = FindChars(text, kScheme, false, from);
    if (p == std::string::npos) return {};
    size_t e = p + kScheme.size();
    while (e < text.size() && !EndsFileUrl(text[e])) e += CharLen(text, e);
    if (e > p + kScheme.size()) return text.substr(p, e - p);
    from = p + 1;
  }
}

bool FileExtIs(std::string_view fileName, std::string_view ext) {
  return qx::AnsiSameText(qx::ExtractFileExt(fileName), ext);
}

namespace {
void FitAxis(int32_t& lo, int32_t& hi, int32_t boundLo, int32_t boundHi) {
  const int64_t size = static_cast<int64_t>(hi) - lo;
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

std::string ReadInternetShortcutUrl(const std::string& fileName, IFileStore* files) {
  IFileStore& store = files ? *files : DefaultFileStore();
  std::string bytes;
  try {
    if (!store.Exists(fileName)) return {};
    bytes = store.ReadAll(fileName);
  } catch (const qx::EFileError&) {
    return {};
  }
  bool inSection = false;
  std::string url;
  bool found = false;
  ForEachLine(bytes, [&](std::string_view raw) {
    if (found) return;
    const std::string_view line = TrimLeftBlanks(TrimRightBlanks(raw));
    if (line.empty() || line[0] == ';') return;
    if (line.front() == '[' && line.back() == ']') {
      inSection = qx::CompareText(line.substr(1, line.size() - 2), "InternetShortcut") == 0;
      return;
    }
    if (!inSection) return;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    if (qx::CompareText(TrimRightBlanks(line.substr(0, eq)), "URL") == 0) {
      url = std::string(line.substr(eq + 1));
      found = true;
    }
  });
  return url;
}
