#include "rtl/IniFiles.h"

#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

TMemIniFile::TMemIniFile(std::string FileName) : fileName_(std::move(FileName)) {
  std::string bytes;
  if (TryReadFileBytes(fileName_, bytes)) SetText(bytes);
}

TMemIniFile::~TMemIniFile() = default;

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view Name) const {
  const auto it = sectionIndex_.find(AnsiUpperCase(Name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

TMemIniFile::Section* TMemIniFile::FindSection(std::string_view Name) {
  return const_cast<Section*>(static_cast<const TMemIniFile*>(this)->FindSection(Name));
}

TMemIniFile::Section& TMemIniFile::AddSection(std::string Name) {
  sectionIndex_.emplace(AnsiUpperCase(Name), sections_.size());
  sections_.push_back({std::move(Name), {}, {}});
  return sections_.back();
}

void TMemIniFile::ReindexSections() {
  sectionIndex_.clear();
  for (size_t i = 0; i < sections_.size(); ++i)
    sectionIndex_.emplace(AnsiUpperCase(sections_[i].name), i);
}

void TMemIniFile::Section::AddEntry(Entry E) {
  if (E.hasValue) keys.emplace(AnsiUpperCase(E.name), entries.size());
  entries.push_back(std::move(E));
}

void TMemIniFile::Section::Reindex() {
  keys.clear();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].hasValue) keys.emplace(AnsiUpperCase(entries[i].name), i);
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(const Section& S, std::string_view Ident) {
  const auto it = S.keys.find(AnsiUpperCase(Ident));
  return it == S.keys.end() ? nullptr : &S.entries[it->second];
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
    e->value = std::string(Value);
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
  const auto it = sectionIndex_.find(AnsiUpperCase(Section));
  if (it == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  ReindexSections();
}

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  auto* s = FindSection(Section);
  if (!s) return;
  const auto it = s->keys.find(AnsiUpperCase(Ident));
  if (it == s->keys.end()) return;
  s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->Reindex();
}

void TMemIniFile::Clear() {
  sections_.clear();
  sectionIndex_.clear();
}

namespace {

// A line break inside a name or value would start a line of its own (a new key, even a new
// section) when the file is read again; it is written as a blank.
void AppendOneLine(std::string& out, std::string_view text) {
  for (char c : text) out += c == '\r' || c == '\n' ? ' ' : c;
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
