// An INI file held in memory: "[section]" lines, "key=value" lines, CP932 text.
//
// Section and key names compare ignoring case (as their AnsiUpperCase forms) and are trimmed
// when read; a value is everything after the first "=" of its line, kept verbatim (leading and
// trailing blanks survive a round trip). Lines starting with ";" and lines before the first section
// are dropped, as the class library does. The file is written back whole by UpdateFile: each
// section as "[name]", its lines, then an empty line, every line ended by CR LF. A CR or LF
// inside a name or value is written as a blank, so no value can break the file's structure.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace qx {

class TMemIniFile {
 public:
  // Reads FileName now; a missing or unreadable file reads as empty.
  explicit TMemIniFile(std::string FileName);
  ~TMemIniFile();
  TMemIniFile(const TMemIniFile&) = delete;
  TMemIniFile& operator=(const TMemIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  // A present key gives its value, even when empty; otherwise Default.
  std::string ReadString(std::string_view Section, std::string_view Ident,
                         std::string_view Default) const;
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  // Decimal (StrToIntDef); a value that is no number gives Default.
  int32_t ReadInteger(std::string_view Section, std::string_view Ident, int32_t Default) const;
  void WriteInteger(std::string_view Section, std::string_view Ident, int32_t Value);
  // Any integer other than 0 is true; written as "1" or "0".
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);

  // The key names of a section / the section names / the "key=value" lines of a section.
  void ReadSection(std::string_view Section, TStringList& Strings) const;
  void ReadSections(TStringList& Strings) const;
  void ReadSectionValues(std::string_view Section, TStringList& Strings) const;
  bool SectionExists(std::string_view Section) const;
  bool ValueExists(std::string_view Section, std::string_view Ident) const;
  void EraseSection(std::string_view Section);
  void DeleteKey(std::string_view Section, std::string_view Ident);
  void Clear();

  // The file's text as UpdateFile writes it, and parsing a text in its place.
  std::string GetText() const;
  void SetText(std::string_view Text);
  // Writes the whole file: a temporary file beside it, then moved over it, so a failure
  // leaves the previous file whole. EFileError on failure.
  void UpdateFile() const;

 private:
  struct Entry {
    std::string name;
    std::string value;
    bool hasValue = true;  // false: a line without "=", kept as it was
  };
  // Names are looked up through their folded form (AnsiUpperCase), so a file of many keys
  // reads and writes in linear time, not quadratic. The index holds positions in the list of
  // names and folds as it hashes and compares: it keeps no copy of a name and allocates nothing
  // per name.
  class NameIndex {
   public:
    void Clear();
    // Position of the first name equal to Name, or -1; NameAt(position) gives a name.
    template <class NameAt>
    ptrdiff_t Find(std::string_view Name, const NameAt& nameAt) const;
    // Indexes the name at Position unless an equal name is indexed already.
    template <class NameAt>
    void Add(size_t Position, const NameAt& nameAt);

   private:
    std::vector<uint64_t> slots_;  // hash in the high half, position + 1 in the low; 0 empty
    size_t count_ = 0;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    NameIndex keys;  // the first entry with a value of each name
    auto EntryNames() const {
      return [this](size_t i) -> std::string_view { return entries[i].name; };
    }
    void AddEntry(Entry E);
    void Reindex();
  };
  auto SectionNames() const {
    return [this](size_t i) -> std::string_view { return sections_[i].name; };
  }
  const Section* FindSection(std::string_view Name) const;
  Section* FindSection(std::string_view Name);
  Section& AddSection(std::string Name);
  void ReindexSections();
  static const Entry* FindEntry(const Section& S, std::string_view Ident);

  std::string fileName_;
  std::vector<Section> sections_;
  NameIndex sectionIndex_;
  static constexpr size_t kNoSection = static_cast<size_t>(-1);
  mutable std::string lastSectionName_;  // as asked for, and the index of its section
  mutable size_t lastSection_ = kNoSection;
};

}  // namespace qx
