#include <gtest/gtest.h>

#include "../../rtl/TestSupport.h"
#include "app/core/main/MemoFileNames.h"
#include "memo-store/MemoFile.h"

using namespace qx;

namespace {

TMemoFileList Open(std::initializer_list<const char*> paths) {
  TMemoFileList files;
  for (const char* p : paths) files.Add(std::make_unique<TMemoFile>(nullptr))->FileName = p;
  return files;
}

}  // namespace

TEST(MemoFileNames, UniqueAmongOpenFiles) {
  const TMemoFileList files =
      Open({"C:\\d\\新規メモ.txt", "C:\\d\\新規メモ(2).TXT", "C:\\d\\a.txt", "C:\\d\\trash_.txt"});
  auto none = [](const std::string&) { return false; };
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\新規メモ.txt", -1, none), "C:\\d\\新規メモ(3).txt");
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\b.txt", -1, none), "C:\\d\\b.txt");
  // A file keeps its own name, and may change only its case.
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\a.txt", 2, none), "C:\\d\\a.txt");
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\A.txt", 2, none), "C:\\d\\A.txt");
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\A.txt", 0, none), "C:\\d\\A(2).txt");
  // An import keeps its extension unless it has to be numbered.
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\log", -1, none), "C:\\d\\log");
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\a.log", -1, none), "C:\\d\\a.log");
  // The ".bak" of an open file, or a name whose ".bak" is an open file, would be overwritten
  // by the next save of the other.
  EXPECT_EQ(MakeUniqueFileName(files, "C:\\d\\a.bak", -1, none), "C:\\d\\a(2).txt");
  const TMemoFileList imported = Open({"C:\\d\\old.bak"});
  EXPECT_EQ(MakeUniqueFileName(imported, "C:\\d\\old.txt", -1, none), "C:\\d\\old(2).txt");
}

// Names of files in the data folder that are no open memo file (the settings file, a ".bak" of
// a file opened later, a file without ".txt" not in the stored order) are taken too: the new
// file would overwrite them or be overwritten by their next save.
TEST(MemoFileNames, FilesOnDiskAreTaken) {
  test::TempDir data;
  for (const char* n : {"Quirnel.ini", "新規メモ.txt", "x.bak", "noext"})
    WriteFileBytes(data / n, "keep");
  const TMemoFileList files = Open({});
  EXPECT_EQ(MakeUniqueFileName(files, data / "新規メモ.txt", -1), data / "新規メモ(2).txt");
  EXPECT_EQ(MakeUniqueFileName(files, data / "Quirnel.ini", -1), data / "Quirnel(2).txt");
  EXPECT_EQ(MakeUniqueFileName(files, data / "x.bak", -1), data / "x(2).txt");
  EXPECT_EQ(MakeUniqueFileName(files, data / "noext", -1), data / "noext(2).txt");
  EXPECT_EQ(MakeUniqueFileName(files, data / "free.txt", -1), data / "free.txt");
  std::string folder = data / "files";
  ForceDirectories(folder);
  EXPECT_EQ(MakeUniqueFileName(files, folder, -1), data / "files(2).txt");
  // The file being renamed is on disk under its own name.
  TMemoFileList renamed;
  renamed.Add(std::make_unique<TMemoFile>(nullptr))->FileName = data / "新規メモ.txt";
  EXPECT_EQ(MakeUniqueFileName(renamed, data / "新規メモ.txt", 0), data / "新規メモ.txt");

  auto everything = [](const std::string&) { return true; };
  EXPECT_THROW(MakeUniqueFileName(files, "C:\\x.txt", -1, everything), EFileError);
}

TEST(MemoFileNames, TypedNames) {
  const std::pair<const char*, bool> cases[] = {
      {"予定", true},     {"a b", true},  {"  ", false},   {"", false},   {"a\\b", false},
      {"a/b", false},     {"c:x", false}, {"a*", false},   {"a?", false}, {"\"a\"", false},
      {"<a>", false},     {"a|b", false}, {"a\tb", false}, {"表", true},  {"ソ十能", true},
      {"\x95\x7C", true}, {"..", true},
  };
  // 表, ソ, 能 and the last end in 0x5C or 0x7C: parts of characters, not delimiters.
  for (const auto& [typed, ok] : cases) EXPECT_EQ(IsValidTypedFileName(typed), ok) << typed;
  EXPECT_EQ(RenamedFilePath("C:\\d\\old.txt", "new"), "C:\\d\\new.txt");
  EXPECT_EQ(RenamedFilePath("C:\\d\\old.txt", "NEW.TXT"), "C:\\d\\NEW.txt");
  EXPECT_EQ(RenamedFilePath("C:\\d\\old.txt", "a.doc"), "C:\\d\\a.txt");
  EXPECT_EQ(RenamedFilePath("C:\\表\\old", "予定表"), "C:\\表\\予定表.txt");
}

// The folder of linked files moves only when the rename really changed the name.
TEST(MemoFileNames, LinkedFilesFolderFollowsARealRename) {
  const auto move = LinkedFilesFolderMove("C:\\d\\", "C:\\d\\old.txt", "C:\\d\\new.txt");
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(move->From, "C:\\d\\files\\old");
  EXPECT_EQ(move->To, "C:\\d\\files\\new");
  EXPECT_FALSE(LinkedFilesFolderMove("C:\\d\\", "C:\\d\\old.txt", "C:\\d\\old.txt"));
  EXPECT_FALSE(LinkedFilesFolderMove("C:\\d\\", "C:\\d\\noext", "C:\\d\\noext.txt"));
  EXPECT_TRUE(LinkedFilesFolderMove("C:\\d\\", "C:\\d\\abc.txt", "C:\\d\\ABC.txt"));
}
