#include <gtest/gtest.h>

#include "../../rtl/TestSupport.h"
#include "app/core/main/DataPath.h"
#include "app/core/main/MemoFileOrder.h"
#include "memo-store/MemoFile.h"
#include "rtl/IniFiles.h"

using namespace qx;

TEST(DataPath, ResolvedFromTheIniFile) {
  struct Case {
    const char* ini;
    const char* user;
    const char* expected;
  };
  const Case cases[] = {
      {"[DataPath]\r\n*=data\r\n", "taro", "C:\\prog\\data\\"},
      // A trailing backslash is kept and a second one added.
      {"[DataPath]\r\n*=data\\\r\n", "taro", "C:\\prog\\data\\\\"},
      {"[DataPath]\r\n*=D:\\memo\r\n", "taro", "D:\\memo\\"},
      {"[DataPath]\r\n*=d:memo\r\n", "taro", "d:memo\\"},
      {"[DataPath]\r\n*=\\\\server\\share\\memo\r\n", "", "\\\\server\\share\\memo\\"},
      // Without a drive the program's folder is put in front, even of a root-relative path.
      {"[DataPath]\r\n*=\\memo\r\n", "", "C:\\prog\\\\memo\\"},
      {"[DataPath]\r\n*=..\\メモ表\r\n", "", "C:\\prog\\..\\メモ表\\"},
      // "*" first; an empty "*" falls back to the user's key, whose name ignores case.
      {"[DataPath]\r\ntaro=E:\\t\r\n*=F:\\all\r\n", "taro", "F:\\all\\"},
      {"[DataPath]\r\n*=\r\nTARO=E:\\t\r\n", "taro", "E:\\t\\"},
      {"[DataPath]\r\n花子=花子のメモ\r\n", "花子", "C:\\prog\\花子のメモ\\"},
      {"[DataPath]\r\njiro=E:\\j\r\n", "taro", "C:\\Users\\taro\\AppData\\Roaming\\Quirnel\\"},
      {"[Other]\r\n*=E:\\x\r\n", "taro", "C:\\Users\\taro\\AppData\\Roaming\\Quirnel\\"},
      {"", "", "C:\\Users\\taro\\AppData\\Roaming\\Quirnel\\"},
  };
  for (const Case& c : cases) {
    TMemIniFile ini("");
    ini.SetText(c.ini);
    EXPECT_EQ(ResolveDataPath(ini, "C:\\prog\\", c.user, "C:\\Users\\taro\\AppData\\Roaming"),
              c.expected)
        << c.ini;
  }
  TMemIniFile empty("");
  EXPECT_EQ(ResolveDataPath(empty, "C:\\prog\\", "", "C:\\AppData\\"), "C:\\AppData\\Quirnel\\");
}

TEST(DataPath, ReadFromBesideTheProgramAndCreatedOnDisk) {
  test::TempDir program;
  EXPECT_EQ(LoadDataPath(program.Name(), "taro", "C:\\AppData"), "C:\\AppData\\Quirnel\\");
  WriteFileBytes(program / "DataPath.ini", "[DataPath]\r\n*=data\\\r\n");
  const std::string dataPath = LoadDataPath(program.Name(), "taro", "C:\\AppData");
  EXPECT_EQ(dataPath, program.Name() + "data\\\\");
  // The doubled backslash must not keep the folder from being made, nor files from being
  // written into it.
  EXPECT_FALSE(DirectoryExists(program / "data"));
  EXPECT_TRUE(EnsureDataFolder(dataPath));
  EXPECT_TRUE(DirectoryExists(program / "data"));
  EXPECT_TRUE(EnsureDataFolder(dataPath));
  WriteFileBytes(dataPath + "memo.txt", "x");
  EXPECT_TRUE(FileExists(program / "data/memo.txt"));
  EXPECT_TRUE(EnsureDataFolder(program / "a\\b\\c\\"));
  EXPECT_TRUE(DirectoryExists(program / "a/b/c"));
  EXPECT_FALSE(EnsureDataFolder(""));
}

namespace {
std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}
TStringList List(std::initializer_list<const char*> names) {
  TStringList l;
  for (const char* n : names) l.Add(n);
  return l;
}
}  // namespace

TEST(MemoFileOrder, StoredFirstThenTheFolderTrashNever) {
  struct Case {
    TStringList stored;
    std::vector<std::string> folder;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> onDisk = Names({"A.txt", "B.txt", "C.txt", "trash_.txt", "x.log"});
  Case cases[] = {
      {List({"B.txt"}), Names({"A.txt", "B.txt", "trash_.txt"}), Names({"B.txt", "A.txt"})},
      {List({}), Names({"B.txt", "A.txt"}), Names({"B.txt", "A.txt"})},
      // A stored name that is gone is skipped; one without ".txt" is opened only from here.
      {List({"gone.txt", "x.log", "C.txt"}), Names({"A.txt", "C.txt"}),
       Names({"x.log", "C.txt", "A.txt"})},
      // The folder lists names in its own case; stored names match ignoring case.
      {List({"b.TXT"}), Names({"A.txt", "B.txt"}), Names({"b.TXT", "A.txt"})},
      {List({}), Names({"TRASH_.TXT", "A.txt"}), Names({"A.txt"})},
      // A name stored twice, the trash stored, or a name with a folder would open a file twice
      // or outside the data folder.
      {List({"A.txt", "a.txt", "trash_.txt", "..\\B.txt", "sub/C.txt", "C:x.txt"}),
       Names({"A.txt", "B.txt"}), Names({"A.txt", "B.txt"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MemoFileLoadOrder(c.stored, c.folder,
                                [&](const std::string& n) {
                                  for (const std::string& d : onDisk)
                                    if (SameText(d, n)) return true;
                                  return false;
                                }),
              c.expected)
        << c.stored.Text();
  }
}

TEST(MemoFileOrder, FromTheDataFolderAndBack) {
  test::TempDir data;
  for (const char* n : {"A.txt", "B.txt", "trash_.txt", "Quirnel.ini", "A.bak", "noext"})
    WriteFileBytes(data / n, "");
  EXPECT_EQ(MemoFileLoadOrder(data.Name(), List({"noext", "B.txt"})),
            Names({"noext", "B.txt", "A.txt"}));

  TMemoFileList files;
  for (const char* n : {"noext", "B.txt", "trash_.txt"}) {
    auto f = std::make_unique<TMemoFile>(nullptr);
    f->FileName = data / n;
    f->IsTrash = std::string(n) == "trash_.txt";
    files.Add(std::move(f));
  }
  TStringList order = List({"stale.txt"});
  StoreFileOrder(files, order);
  EXPECT_EQ(test::Lines(order), Names({"noext", "B.txt"}));
}
