#include <gtest/gtest.h>

#include "TestSupport.h"
#include "rtl/Files.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

using test::Lines;

TEST(MemIniFile, ReadsAFileWrittenByHand) {
  TMemIniFile ini(test::DataFile("sample.ini"));
  EXPECT_EQ(ini.ReadString("general", "name", "d"), "  padded value  ");
  EXPECT_EQ(ini.ReadString("General", "Spaced Key", "d"), "x=y");
  EXPECT_EQ(ini.ReadString("General", "Empty", "d"), "");  // present but empty
  EXPECT_EQ(ini.ReadString("General", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadString("General", "NoEquals", "d"), "d");
  EXPECT_EQ(ini.ReadString("GENERAL", "later", "d"), "2");  // a repeated section joins the first
  EXPECT_EQ(ini.ReadString("予定表", "キー", ""), "値");
  EXPECT_EQ(ini.ReadString("stray", "stray", "d"), "d");
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(Lines(sections), (std::vector<std::string>{"General", "予定表"}));
  TStringList keys;
  ini.ReadSection("General", keys);
  EXPECT_EQ(Lines(keys), (std::vector<std::string>{"Name", "Spaced Key", "Empty", "Later"}));
  EXPECT_EQ(ini.GetText(),
            "[General]\r\nName=  padded value  \r\nSpaced "
            "Key=x=y\r\nEmpty=\r\nNoEquals\r\nLater=2\r\n\r\n"
            "[予定表]\r\nキー=値\r\n\r\n");
}

TEST(MemIniFile, RoundTripsValuesExactly) {
  test::TempDir dir;
  const std::string name = dir / "Quirnel.ini";
  const std::string values[] = {"  lead", "trail  ",  " both ",         "\t",  "=",
                                "a=b=c",  "予定表\\", ";not a comment", "[x]", ""};
  {
    TMemIniFile ini(name);
    for (size_t i = 0; i < std::size(values); ++i)
      ini.WriteString("S", "K" + IntToStr(static_cast<int64_t>(i)), values[i]);
    ini.UpdateFile();
  }
  TMemIniFile ini(name);
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(ini.ReadString("S", "K" + IntToStr(static_cast<int64_t>(i)), "default"), values[i])
        << i;
}

TEST(MemIniFile, IntegersAndBooleans) {
  TMemIniFile ini("");
  ini.SetText("[N]\r\nA=12\r\nB=-3\r\nC=x\r\nD=\r\nE=0x10\r\nF=99999999999\r\nT=7\r\nZ=0\r\n");
  EXPECT_EQ(ini.ReadInteger("N", "A", 5), 12);
  EXPECT_EQ(ini.ReadInteger("N", "B", 5), -3);
  for (const char* key : {"C", "D", "E", "F", "Missing"})
    EXPECT_EQ(ini.ReadInteger("N", key, 5), 5) << key;
  EXPECT_TRUE(ini.ReadBool("N", "T", false));
  EXPECT_FALSE(ini.ReadBool("N", "Z", true));
  EXPECT_TRUE(ini.ReadBool("N", "C", true));  // no number: the default
  ini.WriteBool("N", "T", true);
  ini.WriteBool("N", "Z", false);
  ini.WriteInteger("N", "A", -2147483647 - 1);
  EXPECT_EQ(ini.ReadString("N", "T", ""), "1");
  EXPECT_EQ(ini.ReadString("N", "Z", ""), "0");
  EXPECT_EQ(ini.ReadInteger("N", "A", 0), -2147483647 - 1);
}

TEST(MemIniFile, WritesReplaceInPlaceAndEraseWholeSections) {
  TMemIniFile ini("");
  ini.WriteString("A", "x", "1");
  ini.WriteString("B", "y", "2");
  ini.WriteString("a", "X", "3");  // same section and key, other case
  ini.WriteString("A", "z", "4");
  EXPECT_EQ(ini.GetText(), "[A]\r\nx=3\r\nz=4\r\n\r\n[B]\r\ny=2\r\n\r\n");
  EXPECT_TRUE(ini.SectionExists("b"));
  EXPECT_TRUE(ini.ValueExists("A", "Z"));
  ini.DeleteKey("A", "X");
  EXPECT_FALSE(ini.ValueExists("A", "x"));
  ini.EraseSection("B");
  EXPECT_FALSE(ini.SectionExists("B"));
  ini.EraseSection("missing");
  TStringList values;
  ini.ReadSectionValues("A", values);
  EXPECT_EQ(Lines(values), (std::vector<std::string>{"z=4"}));
  EXPECT_EQ(ini.GetText(), "[A]\r\nz=4\r\n\r\n");
}

TEST(MemIniFile, LooksUpNamesAsTheyWereRead) {
  TMemIniFile ini("");
  ini.SetText(
      "[A]\r\nkey=first\r\nKEY=second\r\nno equals\r\n=empty name\r\n k = blanks \r\n"
      "[a]\r\nlate=joined\r\n[\x82\xA0]\r\n\x82\x60=wide\r\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"A", "key", "first"},  // the first key of a name wins
      {"a", "Key", "first"},
      {"A", "no equals", "?"},  // a line without "=" is no key
      {"A", "", "empty name"},
      {"A", "k", " blanks "},            // names trimmed, values verbatim
      {"A", "late", "joined"},           // a section written twice is one
      {"\x82\xA0", "\x82\x81", "wide"},  // full-width letters fold too
      {"\x82\xA0", "\x82\x60", "wide"},
      {"Missing", "key", "?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.value) << c.section << "/" << c.key;
}

// The index must follow every change: erasing a section moves the ones after it, deleting a key
// uncovers a later key of the same name, writing after an erase starts the section anew.
TEST(MemIniFile, LookupsFollowEveryChange) {
  TMemIniFile ini("");
  ini.SetText("[A]\r\nx=1\r\n[B]\r\nk=first\r\nK=second\r\nz=3\r\n[C]\r\ny=2\r\n");
  ini.EraseSection("a");
  EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
  EXPECT_EQ(ini.ReadString("C", "y", ""), "2");
  ini.DeleteKey("B", "k");
  EXPECT_EQ(ini.ReadString("B", "k", ""), "second");
  EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
  ini.WriteString("B", "K", "new");  // replaces the uncovered key in place
  ini.WriteString("A", "x", "again");
  EXPECT_EQ(ini.GetText(), "[B]\r\nK=new\r\nz=3\r\n\r\n[C]\r\ny=2\r\n\r\n[A]\r\nx=again\r\n\r\n");
  ini.Clear();
  EXPECT_FALSE(ini.SectionExists("B"));
  ini.WriteString("b", "q", "1");
  EXPECT_EQ(ini.GetText(), "[b]\r\nq=1\r\n\r\n");
}

TEST(MemIniFile, LineBreaksInValuesCannotAddLines) {
  TMemIniFile ini("");
  ini.WriteString("S", "k", "a\r\n[Other]\r\nx=1");
  ini.WriteString("S\n", "k\r", "v");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "a\r\n[Other]\r\nx=1");  // kept in memory as given
  EXPECT_EQ(ini.GetText(), "[S]\r\nk=a  [Other]  x=1\r\n\r\n[S ]\r\nk =v\r\n\r\n");
  TMemIniFile back("");
  back.SetText(ini.GetText());
  EXPECT_FALSE(back.SectionExists("Other"));
}

TEST(MemIniFile, SectionNameEndingInATrailByteIsNoSection) {
  TMemIniFile ini("");
  // "[‐" is 0x5B 0x81 0x5D: its last byte is a trail byte, not a closing bracket.
  ini.SetText("[S]\r\n[\x81\x5D\r\nk=v\r\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
  EXPECT_FALSE(ini.SectionExists("\x81"));

  // A section name ending in a lone lead byte keeps its own line when written and read back.
  ini.SetText("[a\x90 ]\r\nk=v\r\n");
  TMemIniFile again("");
  again.SetText(ini.GetText());
  EXPECT_EQ(again.ReadString("a\x90", "k", ""), "v");
  EXPECT_EQ(again.GetText(), ini.GetText());
}

TEST(MemIniFile, UpdateFileReplacesTheFileWhole) {
  test::TempDir dir;
  const std::string name = dir / "設定.ini";
  WriteFileBytes(name, "[Old]\r\nk=v\r\n");
  TMemIniFile ini(name);
  ini.WriteString("New", "a", "b");
  ini.UpdateFile();
  EXPECT_EQ(ReadFileBytes(name), "[Old]\r\nk=v\r\n\r\n[New]\r\na=b\r\n\r\n");
  EXPECT_EQ(FindFiles(dir.Name(), "*"),
            (std::vector<std::string>{"設定.ini"}));  // no temporary left

  // A file that cannot be replaced (a folder stands in its place): error, folder untouched,
  // no temporary file left behind.
  ForceDirectories(dir / "blocked.ini");
  TMemIniFile blocked(dir / "blocked.ini");
  blocked.WriteString("S", "k", "v");
  EXPECT_THROW(blocked.UpdateFile(), EFileError);
  EXPECT_TRUE(DirectoryExists(dir / "blocked.ini"));
  EXPECT_EQ(FindFiles(dir.Name(), "*"), (std::vector<std::string>{"設定.ini"}));

  TMemIniFile nowhere(dir / "missing-folder/x.ini");
  EXPECT_THROW(nowhere.UpdateFile(), EFileError);
}

}  // namespace
}  // namespace qx
