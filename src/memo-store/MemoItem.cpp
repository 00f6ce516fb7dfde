/*
 * Holds one memo's title, date and body, and derives from the title, under the owning file's
 * settings, its categories, caption, priority flag and icon index. Each SetTitle reruns these
 * steps in order, since priority and icon both read the category text built first. TMemoItemList
 * keeps plain pointers in order and throws EListError for positions out of range. NewMemoStoreId
 * hands out ids from one counter shared by every caller.
 */
#include "memo-store/MemoItem.h"

#include <atomic>

#include "memo-store/ByteText.h"
#include "memo-store/MemoFile.h"
#include "memo-store/SearchTerms.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/SysUtils.h"

namespace qx {

using namespace memo_store;

uint32_t NewMemoStoreId() {
  static std::atomic<uint32_t> next{0};
  // The atomic increment keeps ids distinct across threads. The first id is 1, and after wrapping,
  // 0 is skipped, so 0 is never returned.
  uint32_t id = ++next;
  if (id == 0) id = ++next;  // after four thousand million objects
  return id;
}

TMemoItem::TMemoItem(TMemoFile* owner) : owner_(owner) {
  Date = Now();
  // A new memo marks both itself and its owner modified.
  SetModified(true);
  SetTitle("新規メモ");
  isPrior_ = false;
  iconIndex_ = -1;
}

TMemoItem::TMemoItem(TMemoFile* owner, const std::string& title, TDateTime date)
    : Date(date), owner_(owner) {
  SetTitle(title);
}

// Copies the title, rederiving categories under this memo's own owner, and the date and body; the
// modified flag is not copied.
void TMemoItem::Assign(const TMemoItem& source) {
  SetTitle(source.title_);
  Date = source.Date;
  Lines = source.Lines;
}

const TConfig* TMemoItem::Settings() const {
  return owner_ ? owner_->Config() : nullptr;
}

void TMemoItem::SetTitle(const std::string& value) {
  title_ = value;
  const TConfig* settings = Settings();
  ParseCategories(settings);
  UpdatePriority(settings);
  UpdateIcon(settings);
}

void TMemoItem::ParseCategories(const TConfig* settings) {
  categories_.clear();
  categoryText_.clear();
  caption_ = title_;
  // Categories are split only for a delimiter of exactly one byte; otherwise the whole title is
  // the caption and there are no categories.
  if (!settings || settings->CategoryDelimiter.size() != 1) return;
  const char d = settings->CategoryDelimiter[0];
  // The last delimiter that is a character of its own, not the trail byte of another.
  const size_t pos = LastDelimiter(std::string_view(&d, 1), title_);
  // LastDelimiter answers a 1-based position, 0 when absent. With "/" and the title "a b/Note",
  // pos 4 gives head "a b" and caption "Note".
  if (pos == 0) return;
  const std::string_view title(title_);
  const std::string head = TrimRight(title.substr(0, pos - 1));
  caption_ = TrimLeft(title.substr(pos));
  // The words are split by characters, so a delimiter byte inside a double-byte character
  // never cuts that character in two.
  std::string word;
  for (size_t i = 0; i < head.size();) {
    const size_t len = CharLength(head, i);
    const char c = head[i];
    // Comma, blank and the delimiter itself all separate words; runs of them give no empty words.
    if (len == 1 && (c == ',' || c == ' ' || c == d)) {
      if (!word.empty()) categories_.push_back(std::move(word));
      word.clear();
    } else {
      word.append(head, i, len);
    }
    i += len;
  }
  if (!word.empty()) categories_.push_back(std::move(word));
  for (size_t i = 0; i < categories_.size(); ++i) {
    if (i) categoryText_ += ' ';
    categoryText_ += categories_[i];
  }
  // categoryText_ is the words joined by single blanks, the text that priority and icon keys are
  // searched in.
  categoryText_ = TrimRight(categoryText_);
}

namespace {
bool OccursInCategories(std::string_view word, const std::string& categoryText) {
  if (word.empty() || categoryText.empty()) return false;
  // A case-insensitive substring test, so a key also matches part of a word: "work" occurs in
  // "homework".
  return AnsiPos(AnsiUpperCase(word), AnsiUpperCase(categoryText)) != 0;
}
}  // namespace

void TMemoItem::UpdatePriority(const TConfig* settings) {
  // Without settings, or with an empty PriorCategory, the memo is never prior.
  isPrior_ = settings && OccursInCategories(settings->PriorCategory, categoryText_);
}

void TMemoItem::UpdateIcon(const TConfig* settings) {
  iconIndex_ = -1;
  if (!settings) return;
  // The first rule whose key words all occur sets the icon; later rules are not tried, and with no
  // match the index stays -1.
  for (const TMemoIconRule& rule : settings->MemoIcons) {
    // Words between runs of white space; a blank at either end leaves an empty word, which
    // never occurs, so such a key never matches.
    bool all = true;
    const std::string_view key(rule.Key);
    size_t start = 0;
    for (;;) {
      size_t e = start;
      while (e < key.size() && !IsRegexSpace(key[e])) ++e;
      if (!OccursInCategories(key.substr(start, e - start), categoryText_)) {
        all = false;
        break;
      }
      if (e == key.size()) break;
      while (e < key.size() && IsRegexSpace(key[e])) ++e;
      start = e;
    }
    if (all) {
      iconIndex_ = rule.Index;
      return;
    }
  }
}

void TMemoItem::SetModified(bool value) {
  modified_ = value;
  // The flag is copied to the owner in both directions, so clearing it on one memo also clears the
  // file's flag.
  if (owner_) owner_->Modified = value;
}

std::string TMemoItem::GetSummary() const {
  std::string text;
  for (const std::string& line : Lines) {
    // Lines are added until the text reaches 100 bytes, and the text is then cut to 100.
    if (text.size() >= 100) break;
    text += line;
    text += "\r\n";
  }
  if (text.size() > 100) text.resize(100);
  std::string r;
  r.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // CR LF pairs are dropped, joining lines without a separator ("ab" and "cd" give "abcd"), and
    // TABs are removed; a lone CR or LF stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (text[i] != '\t') r += text[i];
  }
  return r;
}

std::string TMemoItem::SearchText() const {
  // The size is exact: the title plus each line with its CR LF. The title is followed directly by
  // the first line, with no break between them.
  size_t size = title_.size();
  for (const std::string& line : Lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  text += title_;
  for (const std::string& line : Lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool TMemoItem::Matches(const std::vector<std::string>& terms) const {
  return CompiledTerms(terms).Matches(*this);
}

TMemoItem* TMemoItemList::Items(int32_t i) const {
  // Throws for a negative index or one at or beyond Count.
  if (i < 0 || i >= Count()) throw EListError();
  return items_[static_cast<size_t>(i)];
}

int32_t TMemoItemList::IndexOf(const TMemoItem* memo) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == memo) return static_cast<int32_t>(i);
  return -1;
}

void TMemoItemList::Insert(int32_t index, TMemoItem* memo) {
  // index may equal Count, which appends.
  if (index < 0 || index > Count()) throw EListError();
  items_.insert(items_.begin() + index, memo);
}

void TMemoItemList::Remove(const TMemoItem* memo) {
  const int32_t i = IndexOf(memo);
  // Removes only the first occurrence; a memo not in the list is ignored.
  if (i >= 0) items_.erase(items_.begin() + i);
}

}  // namespace qx
