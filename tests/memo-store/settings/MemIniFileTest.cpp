/*
 * Tests TMemIniFile, the in-memory INI store used by TConfig: how lines are parsed, how integers
 * and booleans are read, how edits happen in place, and how the text is written back to disk
 * through a staging file. FromText builds an object from text alone. The path constructor reads a
 * file, and UpdateFile writes the current text back to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "MemIniFile.h"
#include "TempFile.h"

using namespace settings_local;

TEST(MemIniFile, ParsesLinesAsTheSettingsFileHoldsThem) {
  // The text mixes LF, lone CR and CRLF line ends. It also holds a key before any section, a
  // comment, a line without '=', an empty key, a value containing '=', a padded section header and
  // a second spelling of section One.
  TMemIniFile ini = TMemIniFile::FromText(
      "orphan=before any section\r\n"
      "[One]\r\n"
      "a=1\n"
      "  B  = two \r"
      "; comment=x\r\n"
      "no equals sign\r\n"
      "=no key\r\n"
      "c==x=\r\n"
      " [ two ] \r\n"
      "k=v\r\n"
      "[ONE]\r\n"
      "a=second\r\n"
      "d=added\r\n");
  EXPECT_EQ(ini.ReadString("one", "A", "?"), "1");  // first key wins, names ignore case
  EXPECT_EQ(ini.ReadString("One", "b", "?"), " two ");  // blanks of the value are kept
  EXPECT_EQ(ini.ReadString("One", "c", "?"), "=x=");
  EXPECT_EQ(ini.ReadString("One", "d", "?"), "added");  // a repeated section joins the first
  EXPECT_EQ(ini.ReadString("two", "k", "?"), "v");
  EXPECT_FALSE(ini.ValueExists("One", "; comment"));
  EXPECT_FALSE(ini.ValueExists("One", "no equals sign"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"One", "two"}));
  // ReadSection lists keys as they appear, with duplicates and their original casing.
  EXPECT_EQ(ini.ReadSection("One"), (std::vector<std::string>{"a", "B", "c", "a", "d"}));
  EXPECT_EQ(ini.ReadString("Missing", "a", "dflt"), "dflt");
}

TEST(MemIniFile, IntegerFormsAndTheirDefaults) {
  // Decimal values must fit in int32_t. Hex with $ or 0x is read as 32 bits, so 0x80000000 gives
  // INT32_MIN. Blanks around a number are allowed, but a 33-bit hex value, text, a trailing
  // letter, an empty value or a bare sign all give the default.
  TMemIniFile ini = TMemIniFile::FromText(
      "[N]\r\ndec=42\r\nneg=-7\r\nblank= 12 \r\nhex=$1F\r\nhex0x=0x80000000\r\nmax=2147483647\r\n"
      "min=-2147483648\r\nover=2147483648\r\nhuge=99999999999999999999\r\nword=abc\r\nempty=\r\n"
      "tail=12x\r\nsign=-\r\nhexover=$100000000\r\n");
  struct Case {
    const char* Key;
    int32_t Expected;
  } cases[] = {
      {"dec", 42},  {"neg", -7},   {"blank", 12}, {"hex", 31},   {"hex0x", INT32_MIN}, {"max", INT32_MAX},
      {"min", INT32_MIN}, {"over", -5}, {"huge", -5}, {"word", -5}, {"empty", -5}, {"tail", -5},
      {"sign", -5}, {"hexover", -5}, {"absent", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(ini.ReadInteger("N", c.Key, -5), c.Expected);
  }
  // ReadBool is true for any nonzero integer, here -7, and returns the default when the value does
  // not parse.
  EXPECT_TRUE(ini.ReadBool("N", "neg", false));
  EXPECT_FALSE(ini.ReadBool("N", "absent", false));
  EXPECT_TRUE(ini.ReadBool("N", "word", true));
}

TEST(MemIniFile, WritesSectionsKeysAndEraseInPlace) {
  TMemIniFile ini = TMemIniFile::FromText("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
  // Names match regardless of case, so this edits x in [A] and keeps the stored spelling. The new
  // section C is appended, and each section is written followed by a blank line.
  ini.WriteString("a", "X", "changed");
  ini.WriteInteger("C", "n", -3);
  ini.WriteBool("C", "t", true);
  ini.WriteBool("C", "f", false);
  ini.EraseSection("b");
  EXPECT_EQ(ini.Text(), "[A]\r\nx=changed\r\n\r\n[C]\r\nn=-3\r\nt=1\r\nf=0\r\n\r\n");
  ini.DeleteKey("C", "T");
  EXPECT_FALSE(ini.ValueExists("C", "t"));
  EXPECT_TRUE(ini.SectionExists("c"));
}

TEST(MemIniFile, FailedUpdateLeavesThePreviousFileWhole) {
  TempDir dir;
  std::string path = dir.File("Quirnel.ini");
  WriteText(path, "[A]\r\nold=1\r\n");
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "old", ""), "1");
  ini.WriteString("A", "new", "2");
  // A folder where the new content would be staged makes the write fail.
  std::filesystem::create_directory(path + ".new");
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(ReadText(path), "[A]\r\nold=1\r\n");
  std::filesystem::remove(path + ".new");
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadText(path), "[A]\r\nold=1\r\nnew=2\r\n\r\n");
  // After a successful update the staging file no longer exists.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(MemIniFile, MissingFileReadsAsEmpty) {
  TempDir dir;
  TMemIniFile ini(dir.File("none.ini"));
  EXPECT_TRUE(ini.ReadSections().empty());
  // An object made with FromText has no file path, so UpdateFile returns false.
  EXPECT_FALSE(TMemIniFile::FromText("").UpdateFile());
}
