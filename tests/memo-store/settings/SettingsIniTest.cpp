/*
 * Checks the helpers from SettingsIni.h against TMemIniFile itself. TIniReader is built over a
 * file object and must return the same strings, integers and booleans as that object.
 * TIniSectionBuilder collects the writes for one section, and AppendSections must leave the same
 * text as erasing the section and writing it again through the file object.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "SettingsIni.h"

using namespace qx;

// The indexed reader and the section builder must give exactly what the file object gives.

TEST(SettingsIni, ReaderReadsAsTheFileObject) {
  // The text has keys that differ only in case, a line with no '=', an empty name, blanks around a
  // key and a value, a number with trailing letters, a second section whose name differs only in
  // case, and CP932 section and key names.
  auto ini = IniFromText(
      "[A]\r\nkey=first\r\nKEY=second\r\nno equals\r\n=empty name\r\n k = blanks \r\nnum=12\r\nbad=1x\r\n"
      "[a]\r\nlate=joined\r\n[\x82\xA0]\r\n\x82\x60=wide\r\n");
  TIniReader reader(*ini);
  // Every pair is tried, missing ones included. The defaults differ from any stored value, so a
  // wrong fallback shows up.
  for (const char* section : {"A", "a", "Missing", "\x82\xA0"})
    for (const char* key : {"key", "Key", "no equals", "", "k", "num", "bad", "late", "\x82\x60", "\x82\x81", "absent"}) {
      SCOPED_TRACE(std::string(section) + "/" + key);
      EXPECT_EQ(reader.ReadString(section, key, "?"), ini->ReadString(section, key, "?"));
      EXPECT_EQ(reader.ReadInteger(section, key, -9), ini->ReadInteger(section, key, -9));
      EXPECT_EQ(reader.ReadBool(section, key, true), ini->ReadBool(section, key, true));
    }
}

TEST(SettingsIni, BuiltSectionsReplaceTheirOldSelvesAtTheEnd) {
  const char* text = "[One]\r\nx=1\r\n[Two]\r\nold=gone\r\n[Three]\r\ny=2\r\n";
  auto expected = IniFromText(text);
  // Erasing and rewriting moves "Two" after "Three", so the builder must also put the rebuilt
  // section at the end.
  expected->EraseSection("Two");
  expected->WriteString("Two", "k", " v ");
  expected->WriteInteger("Two", "n", -4);
  expected->WriteString("Two", "K", "again");  // the same key: first place, new value
  expected->WriteBool("Two", "b", true);
  expected->WriteString("Four", "z", "");

  auto built = IniFromText(text);
  std::vector<TIniSectionBuilder> sections{TIniSectionBuilder("Two"), TIniSectionBuilder("Four")};
  sections[0].WriteString("k", " v ");
  sections[0].WriteInteger("n", -4);
  sections[0].WriteString("K", "again");
  sections[0].WriteBool("b", true);
  sections[1].WriteString("z", "");
  AppendSections(*built, sections);
  EXPECT_EQ(built->GetText(), expected->GetText());
}
