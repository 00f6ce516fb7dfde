/*
 * Tests path splitting and file operations on CP932 names. In such names the second byte of a
 * character like 表 is 0x5C, which must not be taken for the backslash delimiter. Path and mask
 * tests work on strings alone. The file tests each use a fresh test::TempDir and join names to it
 * with operator/. They check rename, copy, replace and delete, file stamps, atomic writes, folder
 * creation and sorted listings.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

TEST(PathNames, TrailBytesAreNoDelimiters) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
    const char* dir;
    const char* ext;
  };
  // The cases cover a trail byte 0x5C inside names, a root that keeps its backslash, a
  // drive-relative name, forward slashes, a trailing delimiter that leaves an empty name, and a
  // name whose extension is only what follows the last dot.
  const Case cases[] = {
      {"C:\\メモ\\予定表.txt", "予定表.txt", "C:\\メモ\\", "C:\\メモ", ".txt"},
      {"C:\\予定表\\表", "表", "C:\\予定表\\", "C:\\予定表", ""},
      {"予定表", "予定表", "", "", ""},
      {"C:\\a.b\\c", "c", "C:\\a.b\\", "C:\\a.b", ""},
      {"C:\\x", "x", "C:\\", "C:\\", ""},
      {"C:x.ini", "x.ini", "C:", "C:", ".ini"},
      {"/tmp/表/a.ソ", "a.ソ", "/tmp/表/", "/tmp/表", ".ソ"},
      {"dir\\", "", "dir\\", "dir", ""},
      {"archive.tar.gz", "archive.tar.gz", "", "", ".gz"},
  };
  // ExtractFilePath keeps the trailing delimiter. ExtractFileDir drops it, except at a root such
  // as "C:\".
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
  EXPECT_EQ(ChangeFileExt("C:\\予定表.txt", ".bak"), "C:\\予定表.bak");
  // The dot lies in the folder "a.b", so the name has no extension and ".bak" is appended.
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\予定表", ".bak"), "C:\\a.b\\予定表.bak");
  // An empty extension removes the old one together with its dot.
  EXPECT_EQ(ChangeFileExt("x.txt", ""), "x");
  // 表 ends in 0x5C: a delimiter must still be added.
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\予定表"), std::string("C:\\予定表") + PathDelim);
  // A path that already ends in a delimiter gets no second one.
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\予定表"), "C:\\予定表");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\予定表\\"), "C:\\予定表");
  // Offset 1 is the trail byte 0x5C of 表, so it counts as no delimiter.
  EXPECT_FALSE(IsPathDelimiter("表", 1));
}

TEST(PathNames, MasksMatchWholeCharacters) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // Masks ignore case. "?" stands for one whole character, so the two-byte 表 matches and "ab" does
  // not. "*" backtracks, so "abcb" matches "a*b". A trail byte matches neither a literal backslash
  // nor the letter 0x41.
  const Case cases[] = {
      {"memo.txt", "*.txt", true},
      {"MEMO.TXT", "*.txt", true},
      {"memo.txte", "*.txt", false},
      {"a.txt", "?.txt", true},
      {"表.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {"", "*", true},
      {"abc", "a*b*c", true},
      {"abcb", "a*b", true},
      {"acb", "a*bc", false},
      {"予定表", "*表", true},
      {"\x95\x5C", "*\\", false},
      {"ア", "*A", false},  // ア is 0x83 0x41
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(Files, RenameNeverOverwrites) {
  test::TempDir dir;
  WriteFileBytes(dir / "予定表.txt", "a");
  WriteFileBytes(dir / "b.txt", "b");
  // Renaming onto an existing file fails, and the target keeps its content.
  EXPECT_FALSE(RenameFile(dir / "予定表.txt", dir / "b.txt"));
  EXPECT_EQ(ReadFileBytes(dir / "b.txt"), "b");
  EXPECT_TRUE(RenameFile(dir / "予定表.txt", dir / "ソ表.txt"));
  EXPECT_FALSE(FileExists(dir / "予定表.txt"));
  EXPECT_EQ(ReadFileBytes(dir / "ソ表.txt"), "a");
  // A missing source also fails.
  EXPECT_FALSE(RenameFile(dir / "missing", dir / "c.txt"));
}

TEST(Files, CopyReplaceAndDelete) {
  test::TempDir dir;
  // The explicit length of 5 puts the embedded NUL into the file.
  WriteFileBytes(dir / "a", std::string("x\0y\r\n", 5));
  EXPECT_TRUE(CopyFile(dir / "a", dir / "b", true));
  EXPECT_EQ(ReadFileBytes(dir / "b"), std::string("x\0y\r\n", 5));
  WriteFileBytes(dir / "c", "c");
  // The third argument set to true refuses an existing target, as here. Set to false, it
  // overwrites.
  EXPECT_FALSE(CopyFile(dir / "c", dir / "b", true));
  EXPECT_TRUE(CopyFile(dir / "c", dir / "b", false));
  EXPECT_EQ(ReadFileBytes(dir / "b"), "c");
  // ReplaceFile moves the source over the target, so the source is gone and the target holds the
  // source's 5 bytes. It also succeeds when no target exists yet.
  EXPECT_TRUE(ReplaceFile(dir / "a", dir / "b"));
  EXPECT_FALSE(FileExists(dir / "a"));
  EXPECT_EQ(FileSize(dir / "b"), 5);
  EXPECT_TRUE(ReplaceFile(dir / "b", dir / "new"));
  EXPECT_TRUE(DeleteFile(dir / "new"));
  EXPECT_FALSE(DeleteFile(dir / "new"));
  // A missing file reports size -1.
  EXPECT_EQ(FileSize(dir / "new"), -1);
  std::string bytes = "kept";
  // A failed TryReadFileBytes returns false and leaves the buffer as it was. ReadFileBytes throws
  // instead.
  EXPECT_FALSE(TryReadFileBytes(dir / "new", bytes));
  EXPECT_EQ(bytes, "kept");
  EXPECT_THROW(ReadFileBytes(dir / "new"), EFileError);
}

// The external editor's result is noticed by a changed stamp: the size counts as much as the
// time, and the time keeps more than whole seconds.
TEST(Files, FileStampSeesSizeAndFineTime) {
  test::TempDir dir;
  // A missing file gives the default stamp, and a folder does not count as an existing file.
  EXPECT_EQ(GetFileStamp(dir / "none"), TFileStamp{});
  EXPECT_FALSE(GetFileStamp(dir.Name()).Exists);
  WriteFileBytes(dir / "f", "one");
  const TFileStamp first = GetFileStamp(dir / "f");
  EXPECT_TRUE(first.Exists);
  EXPECT_EQ(first.Size, 3);
  EXPECT_EQ(GetFileStamp(dir / "f"), first);
  WriteFileBytes(dir / "f", "three");
  // The size went from 3 to 5, so the stamps differ even if the clock did not tick between the
  // writes.
  EXPECT_NE(GetFileStamp(dir / "f"), first);
  EXPECT_EQ(GetFileStamp(dir / "f").Size, 5);
  // Some stamp among a few writes has a time that is not a whole second.
  bool fine = false;
  // Tries up to 20 writes and stops at the first stamp with a sub-second part.
  for (int i = 0; i < 20 && !fine; ++i) {
    WriteFileBytes(dir / "f", "x");
    const int64_t t = GetFileStamp(dir / "f").LastWrite;
#ifdef _WIN32
    // One second is 10,000,000 ticks of 100 ns here and 1,000,000,000 ns elsewhere. A remainder
    // shows a time finer than whole seconds.
    fine = t % 10000000 != 0;
#else
    fine = t % 1000000000 != 0;
#endif
  }
  EXPECT_TRUE(fine);
}

TEST(Files, WriteFileAtomicLeavesTheOldFileOnFailure) {
  test::TempDir dir;
  WriteFileAtomic(dir / "f.txt", "one");
  WriteFileAtomic(dir / "f.txt", "two");
  EXPECT_EQ(ReadFileBytes(dir / "f.txt"), "two");
  // The target folder does not exist, so the write throws. The listing that follows shows that no
  // temporary file was left behind.
  EXPECT_THROW(WriteFileAtomic(dir / "none/f.txt", "x"), EFileError);
  EXPECT_EQ(FindFiles(dir.Name(), "*"), (std::vector<std::string>{"f.txt"}));
}

TEST(Files, FoldersAndListings) {
  test::TempDir dir;
  // The joined name nests three folders with backslashes, two of them with CP932 names.
  const std::string deep = dir / "表\\ソ\\c";
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  // Folders that already exist, and a trailing delimiter, still give success.
  EXPECT_TRUE(ForceDirectories(IncludeTrailingPathDelimiter(deep)));
  EXPECT_TRUE(DirectoryExists(dir / "表"));
  EXPECT_FALSE(FileExists(dir / "表"));
  for (const char* name : {"b.txt", "A.txt", "予定表.txt", "_.txt", "c.TXT", "c.dat"})
    WriteFileBytes(dir / name, "");
  // The list holds files only, with the mask matched regardless of case. "_" sorts before "A", as
  // when letters are compared in lower case ('_' is 0x5F and 'a' is 0x61).
  EXPECT_EQ(FindFiles(dir.Name(), "*.txt"),
            (std::vector<std::string>{"_.txt", "A.txt", "b.txt", "c.TXT", "予定表.txt"}));
  EXPECT_EQ(FindFolders(dir.Name(), "*"), (std::vector<std::string>{"表"}));
  // A folder with only subfolders lists no files, and a missing folder gives an empty list rather
  // than an error.
  EXPECT_EQ(FindFiles(dir / "表", "*"), std::vector<std::string>{});
  EXPECT_EQ(FindFiles(dir / "missing", "*"), std::vector<std::string>{});
  EXPECT_FALSE(RemoveDir(dir / "表"));  // not empty
  // Only the innermost, empty folder is removed.
  EXPECT_TRUE(RemoveDir(deep));
  EXPECT_FALSE(DirectoryExists(deep));
}

}  // namespace
}  // namespace qx
