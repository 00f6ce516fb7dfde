#include "rtl/IniFiles.h"

#include <algorithm>
#include <cstring>

#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// The upper-case form of eight bytes below 0x80 at once: a byte from 'a' to 'z' loses 0x20.
// Adding 0x1F sets a byte's top bit from 'a' on, adding 0x05 from '{' on; no byte carries.
uint64_t FoldedWord(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  const uint64_t fromA = w + kOnes * (0x80 - 'a');
  const uint64_t pastZ = w + kOnes * (0x80 - 'z' - 1);
  return w ^ (((fromA & ~pastZ) & (kOnes * 0x80)) >> 2);
}

// The bytes of s from i, at most eight, as one word (zeros past the end).
uint64_t WordAt(std::string_view s, size_t i) {
  uint64_t w = 0;
  std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
  return w;
}

uint32_t FoldedHash(std::string_view Name) {
  if (!IsAscii(Name)) {
    const std::string folded = AnsiUpperCase(Name);
    return static_cast<uint32_t>(std::hash<std::string>()(folded) >> 16);
  }
  uint64_t h = Name.size();
  for (size_t i = 0; i < Name.size(); i += 8) {
    h = (h ^ FoldedWord(WordAt(Name, i))) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
  }
  return static_cast<uint32_t>(h >> 32);
}

bool FoldedEqual(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  if (!IsAscii(A) || !IsAscii(B)) return AnsiUpperCase(A) == AnsiUpperCase(B);
  for (size_t i = 0; i < A.size(); i += 8)
    if (FoldedWord(WordAt(A, i)) != FoldedWord(WordAt(B, i))) return false;
  return true;
}

}  // namespace

void TMemIniFile::NameIndex::Clear() {
  slots_.clear();
  count_ = 0;
}

template <class NameAt>
ptrdiff_t TMemIniFile::NameIndex::Find(std::string_view Name, const NameAt& nameAt) const {
  if (slots_.empty()) return -1;
  const uint32_t hash = FoldedHash(Name);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return -1;
    const size_t position = static_cast<uint32_t>(slot) - 1;
    if (slot >> 32 == hash && FoldedEqual(nameAt(position), Name))
      return static_cast<ptrdiff_t>(position);
  }
}

template <class NameAt>
void TMemIniFile::NameIndex::Add(size_t Position, const NameAt& nameAt) {
  if ((count_ + 1) * 2 > slots_.size()) {
    // Half full at most, so that probes stay short.
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      size_t i = (slot >> 32) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  const std::string_view name = nameAt(Position);
  const uint32_t hash = FoldedHash(name);
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot >> 32 == hash && FoldedEqual(nameAt(static_cast<uint32_t>(slot) - 1), name)) return;
  }
  slots_[i] = uint64_t(hash) << 32 | (Position + 1);
  ++count_;
}

TMemIniFile::TMemIniFile(std::string FileName) : fileName_(std::move(FileName)) {
  std::string bytes;
  if (TryReadFileBytes(fileName_, bytes)) SetText(bytes);
}

TMemIniFile::~TMemIniFile() = default;

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view Name) const {
  // Keys are read and written section by section: the last section found is asked for again
  // far more often than any other.
  if (lastSection_ < sections_.size() && Name == lastSectionName_) return &sections_[lastSection_];
  const ptrdiff_t found = sectionIndex_.Find(Name, SectionNames());
  if (found < 0) return nullptr;
  lastSectionName_.assign(Name);
  lastSection_ = static_cast<size_t>(found);
  return &sections_[lastSection_];
}

TMemIniFile::Section* TMemIniFile::FindSection(std::string_view Name) {
  return const_cast<Section*>(static_cast<const TMemIniFile*>(this)->FindSection(Name));
}

TMemIniFile::Section& TMemIniFile::AddSection(std::string Name) {
  sections_.push_back({std::move(Name), {}, {}});
  sectionIndex_.Add(sections_.size() - 1, SectionNames());
  return sections_.back();
}

void TMemIniFile::ReindexSections() {
  lastSection_ = kNoSection;
  sectionIndex_.Clear();
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.Add(i, SectionNames());
}

void TMemIniFile::Section::AddEntry(Entry E) {
  const bool hasValue = E.hasValue;
  entries.push_back(std::move(E));
  if (hasValue) keys.Add(entries.size() - 1, EntryNames());
}

void TMemIniFile::Section::Reindex() {
  keys.Clear();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].hasValue) keys.Add(i, EntryNames());
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(const Section& S, std::string_view Ident) {
  const ptrdiff_t found = S.keys.Find(Ident, S.EntryNames());
  return found < 0 ? nullptr : &S.entries[static_cast<size_t>(found)];
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                    std::string_view Default) const {
  if (const auto* s = FindSection(Section)) {
    if (const Entry* e = FindEntry(*s, Ident)) return e->value;
  }
  return std::string(Default);
}

void TMemIniFile::WriteString(std::string_view Section, std::string_view Ident,
                              std::string_view Value) {
  auto* s = FindSection(Section);
  if (!s) s = &AddSection(std::string(Section));
  if (auto* e = const_cast<Entry*>(FindEntry(*s, Ident))) {
    e->value.assign(Value);
    return;
  }
  s->AddEntry(Entry{std::string(Ident), std::string(Value), true});
}

int32_t TMemIniFile::ReadInteger(std::string_view Section, std::string_view Ident,
                                 int32_t Default) const {
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TMemIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TMemIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TMemIniFile::ReadSection(std::string_view Section, TStringList& Strings) const {
  Strings.Clear();
  if (const auto* s = FindSection(Section)) {
    for (const Entry& e : s->entries) {
      if (e.hasValue) Strings.Add(e.name);
    }
  }
}

void TMemIniFile::ReadSections(TStringList& Strings) const {
  Strings.Clear();
  for (const Section& s : sections_) Strings.Add(s.name);
}

void TMemIniFile::ReadSectionValues(std::string_view Section, TStringList& Strings) const {
  Strings.Clear();
  if (const auto* s = FindSection(Section)) {
    for (const Entry& e : s->entries) Strings.Add(e.hasValue ? e.name + "=" + e.value : e.name);
  }
}

bool TMemIniFile::SectionExists(std::string_view Section) const {
  return FindSection(Section) != nullptr;
}

bool TMemIniFile::ValueExists(std::string_view Section, std::string_view Ident) const {
  const auto* s = FindSection(Section);
  return s && FindEntry(*s, Ident);
}

void TMemIniFile::EraseSection(std::string_view Section) {
  const ptrdiff_t found = sectionIndex_.Find(Section, SectionNames());
  if (found < 0) return;
  sections_.erase(sections_.begin() + found);
  ReindexSections();  // which also forgets the last section found
}

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  auto* s = FindSection(Section);
  if (!s) return;
  const ptrdiff_t found = s->keys.Find(Ident, s->EntryNames());
  if (found < 0) return;
  s->entries.erase(s->entries.begin() + found);
  s->Reindex();
}

void TMemIniFile::Clear() {
  sections_.clear();
  sectionIndex_.Clear();
  lastSection_ = kNoSection;
}

namespace {

// A line break inside a name or value would start a line of its own (a new key, even a new
// section) when the file is read again; it is written as a blank.
void AppendOneLine(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out.append(text);
  // One pass over the bytes: find_first_of with a set looks each byte up in the set apart.
  for (size_t i = start; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

}  // namespace

std::string TMemIniFile::GetText() const {
  std::string out;
  for (const Section& s : sections_) {
    out += '[';
    AppendOneLine(out, s.name);
    // A name ending in a lone lead byte would take the "]" as its trail when read back; the
    // blank keeps them apart and is trimmed off again.
    if (!s.name.empty() && ByteType(s.name, s.name.size() - 1) == TMbcsByteType::Single &&
        IsLeadByte(s.name.back()))
      out += ' ';
    out += "]\r\n";
    for (const Entry& e : s.entries) {
      AppendOneLine(out, e.name);
      if (e.hasValue) {
        out += '=';
        AppendOneLine(out, e.value);
      }
      out += "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

void TMemIniFile::SetText(std::string_view Text) {
  Clear();
  TStringList lines;
  lines.SetText(Text);
  Section* current = nullptr;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& raw = lines[i];
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
        ByteType(line, line.size() - 1) != TMbcsByteType::Trail) {
      const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
      // A section that appears twice is one section: its keys are read together.
      current = FindSection(name);
      if (!current) current = &AddSection(name);
      continue;
    }
    if (!current) continue;
    // The value is taken from the untrimmed line so that its blanks survive.
    const size_t eq = raw.find('=');
    if (eq == std::string::npos) {
      current->AddEntry(Entry{line, {}, false});
    } else {
      current->AddEntry(Entry{Trim(std::string_view(raw).substr(0, eq)), raw.substr(eq + 1), true});
    }
  }
}

void TMemIniFile::UpdateFile() const {
  WriteFileAtomic(fileName_, GetText());
}

}  // namespace qx
