#pragma once
// The settings file held in memory: sections of 'key=value' lines, names compared ignoring ASCII
// case, the whole file read at construction and written back at once by UpdateFile.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace settings_local {

class TMemIniFile {
 public:
  // A missing or unreadable file reads as empty.
  explicit TMemIniFile(std::string FileName);
  // From text alone (colour import files, tests, fuzzing); UpdateFile then has no file.
  static TMemIniFile FromText(std::string_view Text);

  const std::string& FileName() const { return FileName_; }

  std::string ReadString(std::string_view Section, std::string_view Key, std::string_view Default) const;
  // Decimal, or hexadecimal with "$" or "0x"; anything else, or a value outside 32 bits, gives Default.
  int32_t ReadInteger(std::string_view Section, std::string_view Key, int32_t Default) const;
  // Any integer but 0 is true.
  bool ReadBool(std::string_view Section, std::string_view Key, bool Default) const;

  void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
  void WriteInteger(std::string_view Section, std::string_view Key, int32_t Value);
  void WriteBool(std::string_view Section, std::string_view Key, bool Value);

  bool SectionExists(std::string_view Section) const;
  bool ValueExists(std::string_view Section, std::string_view Key) const;
  void EraseSection(std::string_view Section);
  void DeleteKey(std::string_view Section, std::string_view Key);
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view Section) const;

  // The whole file as it would be written: each section as "[name]", its lines, a blank line.
  std::string Text() const;
  // Writes Text() to the file, replacing it only when complete; false on failure.
  bool UpdateFile() const;

 private:
  TMemIniFile() = default;
  struct Entry {
    std::string Key;
    std::string Value;
  };
  // Lookups go through the indexes (ASCII-folded name -> first position) so that a file with
  // very many keys is still read and written in linear time.
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
    std::unordered_map<std::string, size_t> Index;
    void Add(std::string Key, std::string Value);
    void Reindex();
  };
  void Parse(std::string_view Text);
  const Section* Find(std::string_view Name) const;
  Section* Find(std::string_view Name);
  Section& FindOrAdd(std::string_view Name);
  static const Entry* FindEntry(const Section& S, std::string_view Key);
  void ReindexSections();

  std::string FileName_;
  std::vector<Section> Sections_;
  std::unordered_map<std::string, size_t> SectionIndex_;
};

// The integer forms the settings file accepts; false when Text is none of them.
bool TryParseInt32(std::string_view Text, int32_t& Value);

}  // namespace settings_local
