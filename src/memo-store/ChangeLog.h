#pragma once
// ChangeLog texts: one dated section per day, one "* title" entry per memo.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TMemoFile;
class TMemoItem;

// An entry that cannot get a date (none yet, or an impossible one).
class EMemoConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FormatChangeLog(const std::vector<TMemoItem*>& memos);

// Entries of a ChangeLog as memos owned by owner (not yet in its list). A date line without a
// date ends the reading quietly; an entry without a valid date throws EMemoConvertError.
std::vector<std::unique_ptr<TMemoItem>> ParseChangeLog(std::string_view bytes, TMemoFile* owner);
