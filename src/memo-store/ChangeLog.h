#pragma once
// ChangeLog texts: one dated section per day, one "* title" entry per memo.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TMemoFile;
class TMemoItem;

std::string FormatChangeLog(const std::vector<TMemoItem*>& memos);

// Entries of a ChangeLog as memos owned by owner (not yet in its list). A date line without a
// date ends the reading quietly; an entry without a valid date throws EConvertError.
std::vector<std::unique_ptr<TMemoItem>> ParseChangeLog(std::string_view bytes, TMemoFile* owner);

}  // namespace qx
