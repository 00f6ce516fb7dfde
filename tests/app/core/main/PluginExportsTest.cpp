#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/core/main/ExternalEditor.h"
#include "app/core/main/PluginExports.h"
#include "app/core/main/PluginRecords.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/DateUtils.h"

using namespace qx;

namespace {

class FakeHost : public IPluginHost {
 public:
  TConfig settings;
  TMemoFileList files;
  TMemoFile* selectedFile = nullptr;
  TMemoItem* selectedMemo = nullptr;
  std::vector<TMemoItem*> changed;
  TAltEditorState out;

  FakeHost() {
    settings.CategoryDelimiter = ":";
    for (const char* name : {"C:\\data\\inbox.txt", "C:\\data\\work.txt", "C:\\data\\trash_.txt"}) {
      auto f = std::make_unique<TMemoFile>(&settings);
      f->FileName = name;
      f->IsTrash = std::strstr(name, "trash_") != nullptr;
      files.Add(std::move(f));
    }
  }
  TMemoItem* Add(int32_t file, const char* title, std::vector<std::string> lines) {
    TMemoItem* m = files[file]->NewMemo();
    m->SetTitle(title);
    m->Date = EncodeDateTime(2024, 3, 9, 14, 5, 0, 0);
    m->Lines = std::move(lines);
    m->ClearModified();
    files[file]->Modified = false;
    return m;
  }

  uintptr_t MainWindowHandle() override { return 0x1234; }
  TMemoFileList& MemoFiles() override { return files; }
  TMemoFile* SelectedFile() override { return selectedFile; }
  TMemoItem* SelectedMemo() override { return selectedMemo; }
  bool MayChangeMemo(const TMemoItem& memo) override { return out.MayChangeMemo(memo); }
  void MemoChanged(TMemoItem& memo) override { changed.push_back(&memo); }
};

}  // namespace

// What the external editor's result will replace is not the plug-in's to change: the write fails
// and changes nothing, for the memo that is out and for every memo of a file that is out.
TEST(PluginExports, WritesToWhatIsOutFailAndChangeNothing) {
  for (const bool wholeFile : {false, true}) {
    FakeHost host;
    TPluginExports x(host);
    TMemoItem* held = host.Add(0, "held", {"as handed out"});
    TMemoItem* free = host.Add(1, "free", {"x"});
    if (wholeFile)
      host.out.FileStarted(*host.files[0], {true, 1, 1}, kAltMethodShell);
    else
      host.out.MemoStarted(*held, {true, 1, 1}, kAltMethodProcess);
    uint8_t info[kMemoInfoSize] = {};
    ASSERT_EQ(x.GetMemoInfo(MemoHandle(held), info), kPluginTrue);
    EXPECT_EQ(x.SetMemoText(MemoHandle(held), "plug-in"), kPluginFalse) << wholeFile;
    EXPECT_EQ(x.SetMemoInfo(MemoHandle(held), info), kPluginFalse) << wholeFile;
    EXPECT_EQ(held->Lines, std::vector<std::string>{"as handed out"});
    EXPECT_FALSE(held->Modified() || host.files[0]->Modified);
    EXPECT_TRUE(host.changed.empty());
    // Reading it, and writing elsewhere, go on as ever.
    char buffer[64] = {};
    EXPECT_EQ(x.GetMemoText(MemoHandle(held), buffer, 63), 15);
    EXPECT_EQ(x.SetMemoText(MemoHandle(free), "y"), kPluginTrue);
    EXPECT_EQ(host.changed, std::vector<TMemoItem*>{free});
  }
}

TEST(PluginExports, SelectionAndWindow) {
  FakeHost host;
  TPluginExports x(host);
  EXPECT_EQ(x.GetMainForm(), 0x1234u);
  EXPECT_EQ(x.GetSelectedMemo(), 0u);
  EXPECT_EQ(x.GetSelectedFile(), 0u);
  host.selectedFile = host.files[1];
  host.selectedMemo = host.Add(1, "t", {});
  EXPECT_EQ(x.GetSelectedMemo(), MemoHandle(host.selectedMemo));
  EXPECT_EQ(x.GetSelectedFile(), FileHandle(host.files[1]));
  EXPECT_NE(x.GetSelectedMemo(), 0u);
  EXPECT_NE(x.GetSelectedMemo(), x.GetSelectedFile());
}

TEST(PluginExports, MemoTextTruncatedAndGuarded) {
  FakeHost host;
  TPluginExports x(host);
  const uintptr_t m = MemoHandle(host.Add(0, "t", {"line 1", "行2"}));
  const std::string text = "line 1\r\n行2\r\n";
  struct Case {
    int32_t size;
    int32_t result;
    std::string copied;
  };
  const Case cases[] = {
      {100, 13, text}, {13, 13, text}, {12, 12, text.substr(0, 12)}, {3, 3, "lin"}, {0, 0, ""},
  };
  for (const Case& c : cases) {
    // Exactly size + 1 bytes, as the caller must provide: the sanitizer sees any overrun.
    auto buffer = std::make_unique<char[]>(static_cast<size_t>(c.size) + 1);
    EXPECT_EQ(x.GetMemoText(m, buffer.get(), c.size), c.result) << c.size;
    EXPECT_EQ(std::string(buffer.get()), c.copied) << c.size;
  }
  // A negative size or no buffer: 0, and nothing written.
  char sentinel[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(x.GetMemoText(m, sentinel, -1), 0);
  EXPECT_EQ(x.GetMemoText(m, sentinel, std::numeric_limits<int32_t>::min()), 0);
  EXPECT_EQ(std::string(sentinel, 4), "xxxx");
  EXPECT_EQ(x.GetMemoText(m, nullptr, 10), 0);
  EXPECT_EQ(x.GetMemoText(0, sentinel, 3), 0);
  EXPECT_EQ(x.GetMemoText(12345678, sentinel, 3), 0);
  EXPECT_EQ(std::string(sentinel, 4), "xxxx");
  const uintptr_t empty = MemoHandle(host.Add(0, "empty", {}));
  char one[1] = {'x'};
  EXPECT_EQ(x.GetMemoText(empty, one, 0), 0);
  EXPECT_EQ(one[0], '\0');
}

TEST(PluginExports, MemoAndFileInfo) {
  FakeHost host;
  TPluginExports x(host);
  TMemoItem* memo = host.Add(1, "仕事: 会議", {"abc"});
  TMemoItem* trashed = host.Add(2, "古い", {});
  std::vector<uint8_t> info(kMemoInfoSize, 0xEE);
  ASSERT_EQ(x.GetMemoInfo(MemoHandle(memo), info.data()), kPluginTrue);
  TMemoInfoRecord r = ReadMemoInfo(info.data());
  EXPECT_EQ(r.Title, "仕事: 会議");
  EXPECT_EQ(r.Date, memo->Date);
  EXPECT_EQ(r.File, FileHandle(host.files[1]));
  EXPECT_EQ(r.TextLength, 5);
  // A memo in the trash is a valid memo of the trash file.
  ASSERT_EQ(x.GetMemoInfo(MemoHandle(trashed), info.data()), kPluginTrue);
  EXPECT_EQ(ReadMemoInfo(info.data()).File, FileHandle(host.files[2]));
  // A long title is cut to 255 bytes of whole characters.
  memo->SetTitle(std::string(254, 'a') + "表表");
  x.GetMemoInfo(MemoHandle(memo), info.data());
  EXPECT_EQ(ReadMemoInfo(info.data()).Title, std::string(254, 'a'));
  EXPECT_EQ(x.GetMemoInfo(MemoHandle(memo), nullptr), kPluginFalse);

  std::vector<uint8_t> file(kFileInfoSize, 0xEE);
  ASSERT_EQ(x.GetFileInfo(r.File, file.data()), kPluginTrue);
  EXPECT_EQ(ReadFileInfo(file.data()), (TFileInfoRecord{"C:\\data\\work.txt", 1}));
  ASSERT_EQ(x.GetFileInfo(FileHandle(host.files[2]), file.data()), kPluginTrue);
  EXPECT_EQ(ReadFileInfo(file.data()).Index, 2);  // the trash is last
  EXPECT_EQ(x.GetFileInfo(FileHandle(host.files[0]), nullptr), kPluginFalse);
  // A memo handle is no file handle, and the other way round.
  std::vector<uint8_t> untouched(kFileInfoSize, 0xEE);
  EXPECT_EQ(x.GetFileInfo(MemoHandle(memo), untouched.data()), kPluginFalse);
  EXPECT_EQ(x.GetMemoInfo(FileHandle(host.files[0]), untouched.data()), kPluginFalse);
  EXPECT_EQ(untouched, std::vector<uint8_t>(kFileInfoSize, 0xEE));
}

TEST(PluginExports, SetTextAndInfo) {
  FakeHost host;
  TPluginExports x(host);
  TMemoItem* memo = host.Add(0, "old", {"a"});
  const uintptr_t m = MemoHandle(memo);
  EXPECT_EQ(x.SetMemoText(m, "one\r\ntwo\nthree\r\n"), kPluginTrue);
  EXPECT_EQ(memo->Lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(memo->Modified());
  EXPECT_TRUE(host.files[0]->Modified);
  EXPECT_EQ(host.changed, std::vector<TMemoItem*>{memo});
  EXPECT_EQ(x.SetMemoText(m, nullptr), kPluginFalse);
  EXPECT_EQ(memo->Lines.size(), 3u);

  // A title with the category delimiter gives the memo categories; File and TextLength of the
  // record are not read.
  std::vector<uint8_t> info(kMemoInfoSize, 0);
  const double when = EncodeDateTime(2023, 12, 31, 23, 59, 0, 0);
  WriteMemoInfo({"家: 買い物", when, 0xFFFFFFFF, -5}, info.data());
  EXPECT_EQ(x.SetMemoInfo(m, info.data()), kPluginTrue);
  EXPECT_EQ(memo->Title(), "家: 買い物");
  EXPECT_EQ(memo->CategoryText(), "家");
  EXPECT_EQ(memo->Caption(), "買い物");
  EXPECT_EQ(memo->Date, when);
  EXPECT_EQ(host.changed.size(), 2u);
  EXPECT_EQ(x.SetMemoInfo(m, nullptr), kPluginFalse);
}

// A date that is not finite or lies outside the years 1 to 9999 would give a memo header the
// file cannot hold: refused, and the memo left as it was.
TEST(PluginExports, UnwritableDatesRefused) {
  FakeHost host;
  TPluginExports x(host);
  TMemoItem* memo = host.Add(0, "keep", {});
  const double before = memo->Date;
  const double bad[] = {std::nan(""),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        -700000.0,
                        3000000.0,
                        1e300,
                        2958466.0};
  for (double d : bad) {
    std::vector<uint8_t> info(kMemoInfoSize, 0);
    WriteMemoInfo({"changed", d, 0, 0}, info.data());
    EXPECT_EQ(x.SetMemoInfo(MemoHandle(memo), info.data()), kPluginFalse) << d;
    EXPECT_EQ(memo->Title(), "keep");
    EXPECT_EQ(memo->Date, before);
    EXPECT_FALSE(memo->Modified());
  }
  EXPECT_TRUE(host.changed.empty());
  std::vector<uint8_t> info(kMemoInfoSize, 0);
  WriteMemoInfo({"first day", EncodeDate(1, 1, 1), 0, 0}, info.data());
  EXPECT_EQ(x.SetMemoInfo(MemoHandle(memo), info.data()), kPluginTrue);
  WriteMemoInfo({"last day", EncodeDateTime(9999, 12, 31, 23, 59, 0, 0), 0, 0}, info.data());
  EXPECT_EQ(x.SetMemoInfo(MemoHandle(memo), info.data()), kPluginTrue);
}

// A title without a NUL in its 256 bytes is read to the end of its field and no further; a
// double-byte character cut there loses its lead byte.
TEST(PluginExports, TitleWithoutNul) {
  FakeHost host;
  TPluginExports x(host);
  TMemoItem* memo = host.Add(0, "t", {});
  auto info = std::make_unique<uint8_t[]>(kMemoInfoSize);
  std::memset(info.get(), 'a', kMemoInfoTitleSize);
  info[255] = 0x95;
  PutDoubleLE(info.get() + kMemoInfoDateOffset, 45000.0);
  PutInt32LE(info.get() + kMemoInfoFileOffset, 0x61616161);
  EXPECT_EQ(x.SetMemoInfo(MemoHandle(memo), info.get()), kPluginTrue);
  EXPECT_EQ(memo->Title(), std::string(255, 'a'));
}

// Handles are looked up among the live objects: one kept from an earlier run, of a memo freed
// since, never reaches the memo made after it, even at the freed one's address.
TEST(PluginExports, StaleHandlesRefused) {
  FakeHost host;
  TPluginExports x(host);
  TMemoItem* gone = host.Add(0, "gone", {"secret"});
  const uintptr_t stale = MemoHandle(gone);
  const uintptr_t staleFile = FileHandle(host.files[1]);
  host.files[0]->DeleteMemo(gone);
  host.files.Delete(1);
  std::vector<TMemoItem*> fresh;
  for (int i = 0; i < 16; ++i) fresh.push_back(host.Add(0, "fresh", {"x"}));
  char buffer[16] = {};
  std::vector<uint8_t> info(kMemoInfoSize, 0);
  WriteMemoInfo({"hijacked", 45000, 0, 0}, info.data());
  EXPECT_EQ(x.GetMemoText(stale, buffer, 15), 0);
  EXPECT_EQ(x.GetMemoInfo(stale, info.data()), kPluginFalse);
  EXPECT_EQ(x.SetMemoInfo(stale, info.data()), kPluginFalse);
  EXPECT_EQ(x.SetMemoText(stale, "hijacked"), kPluginFalse);
  EXPECT_EQ(x.GetFileInfo(staleFile, info.data()), kPluginFalse);
  for (TMemoItem* m : fresh) {
    EXPECT_EQ(m->Title(), "fresh");
    EXPECT_EQ(m->Lines, std::vector<std::string>{"x"});
  }
  // Pointer-sized values that are no id at all.
  EXPECT_EQ(x.SetMemoText(reinterpret_cast<uintptr_t>(fresh[0]), "x"), kPluginFalse);
  EXPECT_TRUE(host.changed.empty());
}
