#pragma once
// Fast access to the settings file for the numbered keys. A damaged file can ask for up to ten
// thousand keys in one section; looking each one up (or adding it) one by one in the file
// object would take time that grows with the square of that number, so reading goes through an
// index of each section, and rebuilt sections are collected here and added to the file at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qx {

class TMemIniFile;

// Reads keys with the file object's own rules (names ignoring case, first key of a name wins,
// integers by StrToIntDef, any integer but 0 true).
class TIniReader {
 public:
  explicit TIniReader(const TMemIniFile& Ini) : Ini_(Ini) {}
  std::string ReadString(std::string_view Section, std::string_view Key, std::string_view Default);
  int32_t ReadInteger(std::string_view Section, std::string_view Key, int32_t Default);
  bool ReadBool(std::string_view Section, std::string_view Key, bool Default);
  const TMemIniFile& Ini() const { return Ini_; }

 private:
  using Index = std::unordered_map<std::string, std::string>;
  const Index& SectionIndex(std::string_view Section);
  const TMemIniFile& Ini_;
  std::unordered_map<std::string, Index> Sections_;
};

// One section as it will be written: a key written twice keeps its first place and takes the
// new value, as in the file object.
class TIniSectionBuilder {
 public:
  explicit TIniSectionBuilder(std::string Name) : Name_(std::move(Name)) {}
  void WriteString(std::string_view Key, std::string_view Value);
  void WriteInteger(std::string_view Key, int32_t Value);
  void WriteBool(std::string_view Key, bool Value);

 private:
  friend void AppendSections(TMemIniFile& Ini, std::vector<TIniSectionBuilder>& Sections);
  std::string Name_;
  std::vector<std::pair<std::string, std::string>> Entries_;
  std::unordered_map<std::string, size_t> Index_;
};

// Replaces each section of the file by the built one, added at the end in the given order.
void AppendSections(TMemIniFile& Ini, std::vector<TIniSectionBuilder>& Sections);

}  // namespace qx
