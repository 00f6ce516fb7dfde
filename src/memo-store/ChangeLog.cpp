#include "memo-store/ChangeLog.h"

#include "memo-store/ByteText.h"
#include "memo-store/MemoFileFormat.h"
#include "memo-store/MemoItem.h"
#include "memo-store/SharedFuncs.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextLines.h"

namespace qx {

using namespace memo_store;

std::string FormatChangeLog(const std::vector<TMemoItem*>& memos) {
  std::string out;
  // A flag of its own: every day number, 0 (1899-12-30) included, is a real day.
  bool haveDay = false;
  TDateTime lastDay = 0;
  for (const TMemoItem* m : memos) {
    const TDateTime day = DateOf(m->Date);
    if (!haveDay || day != lastDay) {
      if (haveDay) out += "\r\n";
      out += FormatIsoDate(m->Date);
      out += " $(NAME) <$(MAIL)>\r\n";
      lastDay = day;
      haveDay = true;
    }
    out += "\r\n\t* ";
    out += TitleAsLine(m->Title());
    out += "\r\n";
    AppendBodyLines(out, m->Lines);
  }
  return out;
}

namespace {

inline bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The first "dddd-dd-dd" of line; digits and "-" are never trail bytes.
bool FindIsoDate(std::string_view line, int32_t& y, int32_t& m, int32_t& d) {
  static constexpr char kShape[] = "9999-99-99";
  for (size_t p = 0; p + 10 <= line.size(); ++p) {
    bool ok = true;
    for (size_t k = 0; k < 10 && ok; ++k)
      ok = kShape[k] == '9' ? Digit(line[p + k]) : line[p + k] == kShape[k];
    if (!ok) continue;
    auto num = [&](size_t at, size_t n) {
      int32_t v = 0;
      for (size_t k = 0; k < n; ++k) v = v * 10 + (line[at + k] - '0');
      return v;
    };
    y = num(p, 4);
    m = num(p + 5, 2);
    d = num(p + 8, 2);
    return true;
  }
  return false;
}

// The text after the TAB, any asterisks and any white space.
std::string EntryTitle(std::string_view line) {
  size_t i = 1;
  while (i < line.size() && line[i] == '*') ++i;
  while (i < line.size() && IsRegexSpace(line[i])) ++i;
  return std::string(line.substr(i));
}

}  // namespace

std::vector<std::unique_ptr<TMemoItem>> ParseChangeLog(std::string_view bytes, TMemoFile* owner) {
  std::vector<std::unique_ptr<TMemoItem>> memos;
  int32_t year = 0, month = 0, day = 0;
  TMemoItem* open = nullptr;
  bool stop = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (stop) return;
    if (line.empty()) {
      open = nullptr;
      return;
    }
    if (line[0] != '\t') {
      if (!FindIsoDate(line, year, month, day)) stop = true;
      return;
    }
    if (open) {
      open->Lines.emplace_back(line.substr(1));
      return;
    }
    // An entry before any date line, or under an impossible one, cannot get a date.
    const TDateTime date = EncodeDate(year, month, day);
    memos.push_back(std::make_unique<TMemoItem>(owner, EntryTitle(line), date));
    open = memos.back().get();
  });
  // Only an empty line closes an entry as read; the last one, left open by the end of the text
  // or by a line without a date, stays marked as new.
  if (open) open->SetModified(true);
  return memos;
}

}  // namespace qx
