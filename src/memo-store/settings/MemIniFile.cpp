/*
 * Keeps an INI settings file in memory: the constructor reads and parses the whole file, reads and
 * writes work on the sections in memory, and UpdateFile replaces the file with Text(). Sections
 * and their entries stay in file order in vectors, beside maps from the ASCII-folded name to the
 * vector position, so lookups ignore ASCII case. When names are duplicated, lookups find only the
 * first, while every copy is kept and written out. An erase shifts positions, so the matching map
 * is rebuilt after it.
 */
#include "MemIniFile.h"

#include <limits>

#include "SettingsBytes.h"
#include "SettingsFile.h"

namespace settings_local {
namespace {

// Every control character and the space count as blank.
bool IsBlank(char c) { return static_cast<uint8_t>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// Accepts optional blanks, a sign, then decimal digits or hexadecimal after "$" or "0x"; on false,
// Value is left unchanged. For example, " -12 " gives -12, "$FF" gives 255 and "-$1" gives -1,
// while "0x" alone fails.
bool TryParseInt32(std::string_view Text, int32_t& Value) {
  std::string_view s = TrimView(Text);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    unsigned d;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    v = v * base + d;
    // Stops as soon as the value leaves 32 bits, so a long digit string cannot overflow v.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 10) {
    // Decimal must fit int32_t: "-2147483648" is accepted, "2147483648" fails.
    uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (v > limit) return false;
    Value = negative ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
  } else {
    // Hexadecimal spells the 32 bits, so "$80000000" is the negative system-colour form.
    uint32_t bits = static_cast<uint32_t>(v);
    // A minus before hexadecimal negates the bit pattern modulo 2^32.
    if (negative) bits = 0u - bits;
    Value = static_cast<int32_t>(bits);
  }
  return true;
}

TMemIniFile::TMemIniFile(std::string FileName) : FileName_(std::move(FileName)) {
  std::string content;
  // A file that cannot be read leaves the object empty, as for a new file.
  if (ReadWholeFile(FileName_, content)) Parse(content);
}

// The result has no file name, so UpdateFile on it returns false.
TMemIniFile TMemIniFile::FromText(std::string_view Text) {
  TMemIniFile ini;
  ini.Parse(Text);
  return ini;
}

void TMemIniFile::Parse(std::string_view Text) {
  Section* current = nullptr;
  size_t pos = 0;
  while (pos < Text.size()) {
    size_t end = Text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(pos, end - pos);
    pos = end;
    // A CR LF pair, a lone CR or a lone LF each end one line.
    if (pos < Text.size() && Text[pos] == '\r') ++pos;
    if (pos < Text.size() && Text[pos] == '\n') ++pos;

    std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']' && trimmed.size() >= 2) {
      current = &FindOrAdd(TrimView(trimmed.substr(1, trimmed.size() - 2)));
      continue;
    }
    size_t eq = line.find('=');
    // Lines before the first section header and lines without '=' are skipped.
    if (current == nullptr || eq == std::string_view::npos) continue;
    std::string_view key = TrimView(line.substr(0, eq));
    if (key.empty()) continue;
    // The value is kept as written, blanks included, so that what was saved reads back equal.
    current->Add(std::string(key), std::string(line.substr(eq + 1)));
  }
}

void TMemIniFile::Section::Add(std::string Key, std::string Value) {
  // try_emplace keeps the first position, so a duplicate key is appended but never found by
  // lookups.
  Index.try_emplace(FoldedAscii(Key), Entries.size());
  Entries.push_back({std::move(Key), std::move(Value)});
}

void TMemIniFile::Section::Reindex() {
  Index.clear();
  for (size_t i = 0; i < Entries.size(); ++i) Index.try_emplace(FoldedAscii(Entries[i].Key), i);
}

void TMemIniFile::ReindexSections() {
  SectionIndex_.clear();
  for (size_t i = 0; i < Sections_.size(); ++i) SectionIndex_.try_emplace(FoldedAscii(Sections_[i].Name), i);
}

const TMemIniFile::Section* TMemIniFile::Find(std::string_view Name) const {
  auto it = SectionIndex_.find(FoldedAscii(Name));
  return it == SectionIndex_.end() ? nullptr : &Sections_[it->second];
}

TMemIniFile::Section* TMemIniFile::Find(std::string_view Name) {
  return const_cast<Section*>(static_cast<const TMemIniFile*>(this)->Find(Name));
}

TMemIniFile::Section& TMemIniFile::FindOrAdd(std::string_view Name) {
  if (Section* s = Find(Name)) return *s;
  SectionIndex_.emplace(FoldedAscii(Name), Sections_.size());
  // A new section goes to the end, and so does its text in the saved file.
  Sections_.push_back({std::string(Name), {}, {}});
  return Sections_.back();
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(const Section& S, std::string_view Key) {
  auto it = S.Index.find(FoldedAscii(Key));
  return it == S.Index.end() ? nullptr : &S.Entries[it->second];
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Key, std::string_view Default) const {
  if (const auto* s = Find(Section))
    if (const Entry* e = FindEntry(*s, Key)) return e->Value;
  return std::string(Default);
}

int32_t TMemIniFile::ReadInteger(std::string_view Section, std::string_view Key, int32_t Default) const {
  if (const auto* s = Find(Section))
    if (const Entry* e = FindEntry(*s, Key)) {
      int32_t v;
      if (TryParseInt32(e->Value, v)) return v;
    }
  return Default;
}

bool TMemIniFile::ReadBool(std::string_view Section, std::string_view Key, bool Default) const {
  // Any integer other than 0 is true; text that is not an integer, such as "true", yields Default.
  return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
  auto& s = FindOrAdd(Section);
  if (const Entry* e = FindEntry(s, Key)) {
    // An existing key is changed in place and keeps its position in the section.
    const_cast<Entry*>(e)->Value = std::string(Value);
    return;
  }
  s.Add(std::string(Key), std::string(Value));
}

void TMemIniFile::WriteInteger(std::string_view Section, std::string_view Key, int32_t Value) {
  WriteString(Section, Key, std::to_string(Value));
}

void TMemIniFile::WriteBool(std::string_view Section, std::string_view Key, bool Value) {
  WriteString(Section, Key, Value ? "1" : "0");
}

bool TMemIniFile::SectionExists(std::string_view Section) const { return Find(Section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view Section, std::string_view Key) const {
  const auto* s = Find(Section);
  return s != nullptr && FindEntry(*s, Key) != nullptr;
}

void TMemIniFile::EraseSection(std::string_view Section) {
  // Removing a section shifts the positions after it, hence the rebuilt index; a section that is
  // absent is ignored.
  for (auto it = Sections_.begin(); it != Sections_.end(); ++it)
    if (SameTextAscii(it->Name, Section)) {
      Sections_.erase(it);
      ReindexSections();
      return;
    }
}

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Key) {
  if (auto* s = Find(Section))
    for (auto it = s->Entries.begin(); it != s->Entries.end(); ++it)
      if (SameTextAscii(it->Key, Key)) {
        s->Entries.erase(it);
        s->Reindex();
        return;
      }
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& s : Sections_) names.push_back(s.Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view Section) const {
  std::vector<std::string> keys;
  if (const auto* s = Find(Section))
    for (const Entry& e : s->Entries) keys.push_back(e.Key);
  return keys;
}

std::string TMemIniFile::Text() const {
  std::string out;
  for (const auto& s : Sections_) {
    out += '[';
    out += s.Name;
    out += "]\r\n";
    for (const Entry& e : s.Entries) {
      out += e.Key;
      out += '=';
      out += e.Value;
      out += "\r\n";
    }
    // Each section ends with a blank line, and every line ends with CR LF.
    out += "\r\n";
  }
  return out;
}

bool TMemIniFile::UpdateFile() const {
  // An object with an empty file name, as FromText makes, never writes.
  if (FileName_.empty()) return false;
  return ReplaceWholeFile(FileName_, Text());
}

}  // namespace settings_local
