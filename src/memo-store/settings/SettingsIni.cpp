#include "SettingsIni.h"

#include "Classes.h"
#include "IniFiles.h"
#include "SysUtils.h"

namespace qx {

const TIniReader::Index& TIniReader::SectionIndex(std::string_view Section) {
  std::string name = AnsiUpperCase(Section);
  auto found = Sections_.find(name);
  if (found != Sections_.end()) return found->second;
  Index& index = Sections_[name];
  TStringList lines;
  Ini_.ReadSectionValues(Section, lines);
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    size_t eq = line.find('=');
    // A line without "=" is no key; a name never holds "=", so the first one ends it.
    if (eq == std::string::npos) continue;
    index.try_emplace(AnsiUpperCase(std::string_view(line).substr(0, eq)), line.substr(eq + 1));
  }
  return index;
}

std::string TIniReader::ReadString(std::string_view Section, std::string_view Key, std::string_view Default) {
  const Index& index = SectionIndex(Section);
  auto it = index.find(AnsiUpperCase(Key));
  return it == index.end() ? std::string(Default) : it->second;
}

int32_t TIniReader::ReadInteger(std::string_view Section, std::string_view Key, int32_t Default) {
  return StrToIntDef(ReadString(Section, Key, ""), Default);
}

bool TIniReader::ReadBool(std::string_view Section, std::string_view Key, bool Default) {
  return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TIniSectionBuilder::WriteString(std::string_view Key, std::string_view Value) {
  auto [it, added] = Index_.try_emplace(AnsiUpperCase(Key), Entries_.size());
  if (added) Entries_.emplace_back(std::string(Key), std::string(Value));
  else Entries_[it->second].second = std::string(Value);
}

void TIniSectionBuilder::WriteInteger(std::string_view Key, int32_t Value) { WriteString(Key, IntToStr(Value)); }

void TIniSectionBuilder::WriteBool(std::string_view Key, bool Value) { WriteString(Key, Value ? "1" : "0"); }

void AppendSections(TMemIniFile& Ini, std::vector<TIniSectionBuilder>& Sections) {
  // The file object reads its own text back as it wrote it, so the built sections join it as
  // text: one pass over the file in place of one search per key.
  for (const TIniSectionBuilder& s : Sections) Ini.EraseSection(s.Name_);
  std::string text = Ini.GetText();
  for (const TIniSectionBuilder& s : Sections) {
    text += '[';
    text += s.Name_;
    text += "]\r\n";
    for (const auto& [key, value] : s.Entries_) {
      text += key;
      text += '=';
      text += value;
      text += "\r\n";
    }
    text += "\r\n";
  }
  Ini.SetText(text);
}

}  // namespace qx
