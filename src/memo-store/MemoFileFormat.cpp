/*
 * Reads and writes the memo file's text. ParseMemoFile walks the lines, starting a memo at each
 * header and adding each TAB-led line to the current memo. A header with a missing or invalid date
 * falls back to the previous memo's date, or to now, and is tallied in badDates. FormatMemoFile
 * first estimates the output size, then writes per memo its date header, its title flattened to
 * one line, its body lines and a closing empty line.
 */
#include "memo-store/MemoFileFormat.h"

#include "memo-store/ByteText.h"
#include "memo-store/MemoItem.h"
#include "memo-store/SharedFuncs.h"
#include "rtl/TextLines.h"

namespace qx {

using namespace memo_store;

namespace {

constexpr size_t kHeaderDateLen = 17;  // "yyyy/mm/dd hh:nn "

inline bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether "dddd/dd/dd dd:dd " starts at p. None of these bytes can be a trail byte, so a match
// found by bytes is a match of whole characters.
bool HeaderDateAt(std::string_view s, size_t p) {
  // A '9' marks a digit position; every other byte must match exactly.
  static constexpr char kShape[] = "9999/99/99 99:99 ";
  for (size_t k = 0; k < kHeaderDateLen; ++k) {
    // The caller keeps p + kHeaderDateLen within s, so no bound is checked here.
    const char c = s[p + k];
    if (kShape[k] == '9' ? !Digit(c) : c != kShape[k]) return false;
  }
  return true;
}

int32_t Num(std::string_view s, size_t p, size_t n) {
  int32_t v = 0;
  // Plain decimal of n bytes that HeaderDateAt has already checked as digits; "0123" gives 123.
  for (size_t k = 0; k < n; ++k) v = v * 10 + (s[p + k] - '0');
  return v;
}

size_t FindHeaderDate(std::string_view line) {
  if (line.size() < kHeaderDateLen) return std::string_view::npos;
  // The date may start anywhere in the line. The first position that fits wins, and any text
  // before it is left out of the title.
  for (size_t p = 0; p + kHeaderDateLen <= line.size(); ++p) {
    if (!Digit(line[p])) continue;
    if (HeaderDateAt(line, p)) return p;
  }
  return std::string_view::npos;
}

TDateTime ToMinute(TDateTime value) {
  uint16_t y, m, d, h, n, s, ms;
  DecodeDateTime(value, y, m, d, h, n, s, ms);
  return EncodeDateTime(y, m, d, h, n, 0, 0);
}

bool TryEncodeMinute(int y, int m, int d, int h, int n, TDateTime& out) {
  TDateTime date = 0, time = 0;
  // Date and time are validated separately, with seconds 0, so an invalid field such as month 13
  // or hour 24 fails here and the line takes the fallback path.
  if (!TryEncodeDate(y, m, d, date) || !TryEncodeTime(h, n, 0, 0, time)) return false;
  out = EncodeDateTime(y, m, d, h, n, 0, 0);
  return true;
}

}  // namespace

std::vector<std::unique_ptr<TMemoItem>> ParseMemoFile(std::string_view bytes, TMemoFile* owner,
                                                      TBadDates* badDates) {
  std::vector<std::unique_ptr<TMemoItem>> memos;
  TMemoItem* current = nullptr;
  ForEachLine(bytes, [&](std::string_view line) {
    if (line.empty()) return;
    // A body line starts with TAB; one that comes before any header is dropped.
    if (line[0] == '\t') {
      if (current) current->Lines.emplace_back(line.substr(1));
      return;
    }
    const size_t p = FindHeaderDate(line);
    TDateTime date = 0;
    bool ok = false;
    if (p != std::string_view::npos) {
      ok = TryEncodeMinute(Num(line, p, 4), Num(line, p + 5, 2), Num(line, p + 8, 2),
                           Num(line, p + 11, 2), Num(line, p + 14, 2), date);
    }
    std::string title;
    if (ok) {
      title.assign(line.substr(p + kHeaderDateLen));
    } else {
      // Count grows with each bad header, but First is set only for the first one, as that memo's
      // 1-based position.
      if (badDates && badDates->Count++ == 0)
        badDates->First = static_cast<int32_t>(memos.size() + 1);
      // The fallback is the previous memo's date, or the current time for the first memo, cut to
      // the minute so it writes back as a valid header.
      date = ToMinute(memos.empty() ? Now() : memos.back()->Date);
      title.assign(line);
    }
    memos.push_back(std::make_unique<TMemoItem>(owner, title, date));
    current = memos.back().get();
  });
  return memos;
}

std::string TitleAsLine(const std::string& title) {
  std::string r = title;
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

void AppendBodyLines(std::string& out, const std::vector<std::string>& body) {
  for (const std::string& line : body) {
    // An empty line is kept as a lone TAB, also when it comes from a line break inside a line.
    ForEachLine(
        line,
        [&](std::string_view part) {
          out += '\t';
          out.append(part);
          out += "\r\n";
        },
        TFinalBreak::OpensEmptyLine);
  }
}

std::string FormatMemoFile(const std::vector<TMemoItem*>& memos) {
  size_t size = 0;
  for (const TMemoItem* m : memos) {
    // Estimate per memo: 17 bytes for date and blank, the title, and 4 for its CR LF plus the
    // closing CR LF; each body line adds 3 for TAB and CR LF. A body line split into several lines
    // can exceed this, which only costs a reallocation.
    size += kHeaderDateLen + m->Title().size() + 4;
    for (const std::string& line : m->Lines) size += line.size() + 3;
  }
  std::string out;
  out.reserve(size);
  for (const TMemoItem* m : memos) {
    out += FormatMemoDateTime(m->Date);
    out += ' ';
    out += TitleAsLine(m->Title());
    out += "\r\n";
    AppendBodyLines(out, m->Lines);
    // The empty line closing every memo; the parser skips empty lines, so it never starts a memo.
    out += "\r\n";
  }
  return out;
}

}  // namespace qx
