#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "../../rtl/TestSupport.h"
#include "app/core/main/PluginRecords.h"

using namespace qx;

namespace {

void Put(std::vector<uint8_t>& b, size_t at, std::string_view bytes) {
  std::memcpy(b.data() + at, bytes.data(), bytes.size());
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// A record laid out byte by byte as a plug-in fills it.
TEST(PluginRecords, InfoReadAtItsOffsets) {
  std::vector<uint8_t> b(5594, 0);
  EXPECT_EQ(kPluginInfoSize, 5594u);
  Put(b, 0, "probe plug-in");
  Put32(b, 31, 2);
  Put(b, 35, "hello");
  Put(b, 35 + 31, "挨拶する");
  Put32(b, 35 + 62, 7);
  Put(b, 35 + 66, "Ctrl+Alt+P");
  Put32(b, 35 + 97, 0xDEADBEEF);
  Put32(b, 35 + 101, 1);
  Put32(b, 35 + 105, 4);
  // The second command's strings fill their 31 bytes with no NUL: each ends at its field.
  const size_t c = 35 + 109;
  Put(b, c, std::string(31, 'i'));
  Put(b, c + 31, std::string(31, 'c'));
  Put32(b, c + 62, 0xFFFFFFFF);
  Put(b, c + 66, std::string(31, 's'));
  Put32(b, c + 97, 0x41414141);  // letters right after the shortcut field
  const TPluginInfo info = ReadPluginInfo(b);
  EXPECT_EQ(info.Name, "probe plug-in");
  ASSERT_EQ(info.Commands.size(), 2u);
  EXPECT_EQ(info.Commands[0], (TPluginCommandRecord{"hello", "挨拶する", 7, "Ctrl+Alt+P",
                                                    static_cast<int32_t>(0xDEADBEEF), 1, 4}));
  EXPECT_EQ(info.Commands[1].Id, std::string(31, 'i'));
  EXPECT_EQ(info.Commands[1].Caption, std::string(31, 'c'));
  EXPECT_EQ(info.Commands[1].CommandNo, -1);
  EXPECT_EQ(info.Commands[1].ShortCut, std::string(31, 's'));
  // A name of 31 bytes runs into the count: it ends at its field.
  Put(b, 0, std::string(31, 'n'));
  EXPECT_EQ(ReadPluginInfo(b).Name, std::string(31, 'n'));
}

// A count above 51 or below 0 never reads past the record, nor past a shorter buffer.
TEST(PluginRecords, CountClamped) {
  const std::pair<uint32_t, size_t> cases[] = {
      {0, 0},        {1, 1},           {51, 51},        {52, 51},
      {1000000, 51}, {0x7FFFFFFF, 51}, {0xFFFFFFFF, 0}, {0x80000000, 0},
  };
  for (const auto& [count, read] : cases) {
    auto heap = std::make_unique<uint8_t[]>(kPluginInfoSize);  // exactly the record
    std::vector<uint8_t> b(kPluginInfoSize, 'x');
    Put32(b, 31, count);
    std::memcpy(heap.get(), b.data(), b.size());
    EXPECT_EQ(ReadPluginInfo({heap.get(), kPluginInfoSize}).Commands.size(), read) << count;
  }
  std::vector<uint8_t> shorter(35 + 109 * 2 + 50, 0);
  Put32(shorter, 31, 51);
  EXPECT_EQ(ReadPluginInfo(shorter).Commands.size(), 2u);
  EXPECT_EQ(ReadPluginInfo(std::span<const uint8_t>(shorter.data(), 20)).Commands.size(), 0u);
  EXPECT_TRUE(ReadPluginInfo({}).Commands.empty());
}

TEST(PluginRecords, InfoWrittenAndReadBack) {
  TPluginInfo info{"p", {}};
  for (int k = 0; k < 3; ++k)
    info.Commands.push_back({"id" + std::to_string(k), "表示" + std::to_string(k), k,
                             "F" + std::to_string(k + 1), k * 10, k % 2, 1 << k});
  std::vector<uint8_t> b(kPluginInfoSize, 0xFF);
  WritePluginInfo(info, b);
  EXPECT_EQ(ReadPluginInfo(b), info);
  EXPECT_EQ(GetInt32LE(b.data() + 31), 3);
  EXPECT_EQ(b[35 + 109 * 3], 0);  // the rest cleared
  // A 31-byte field holds 31 bytes; a double-byte character is never cut in two.
  info.Commands[0].Caption = std::string(30, 'a') + "表";
  WritePluginInfo(info, b);
  EXPECT_EQ(ReadPluginInfo(b).Commands[0].Caption, std::string(30, 'a'));
}

TEST(PluginRecords, MemoInfoAtItsOffsets) {
  std::vector<uint8_t> b(kMemoInfoSize, 0);
  Put(b, 0, "仕事: 会議");
  PutDoubleLE(b.data() + 256, 45000.5);
  Put32(b, 264, 0x12345678);
  Put32(b, 268, 99);
  EXPECT_EQ(ReadMemoInfo(b.data()), (TMemoInfoRecord{"仕事: 会議", 45000.5, 0x12345678, 99}));
  const uint8_t le[8] = {0, 0, 0, 0, 0x10, 0xF9, 0xE5, 0x40};  // 45000.5 little-endian
  EXPECT_EQ(std::memcmp(b.data() + 256, le, 8), 0);

  // A title of 256 bytes without a NUL: read to the end of its field; when that cuts a
  // double-byte character, its lone lead byte is dropped.
  std::string full(254, 'a');
  full += "表";
  Put(b, 0, full);
  EXPECT_EQ(ReadMemoInfo(b.data()).Title, full);
  Put(b, 0, std::string(255, 'a') + "\x95");
  EXPECT_EQ(ReadMemoInfo(b.data()).Title, std::string(255, 'a'));
  Put(b, 0, std::string(253, 'a') + "表\x95");
  EXPECT_EQ(ReadMemoInfo(b.data()).Title, std::string(253, 'a') + "表");

  std::vector<uint8_t> w(kMemoInfoSize, 0xEE);
  WriteMemoInfo({std::string(254, 'b') + "表x", 1.25, 7, 3}, w.data());
  const TMemoInfoRecord back = ReadMemoInfo(w.data());
  EXPECT_EQ(back.Title, std::string(254, 'b'));  // 255 bytes at most, whole characters
  EXPECT_EQ(w[254], 0);
  EXPECT_EQ(w[255], 0);
  EXPECT_EQ(back.Date, 1.25);
  EXPECT_EQ(back.File, 7u);
  EXPECT_EQ(back.TextLength, 3);
}

TEST(PluginRecords, FileInfoAtItsOffsets) {
  std::vector<uint8_t> b(kFileInfoSize, 0xEE);
  WriteFileInfo({"C:\\データ\\予定表.txt", 3}, b.data());
  EXPECT_EQ(GetFixedString(b.data(), 261), "C:\\データ\\予定表.txt");
  EXPECT_EQ(GetInt32LE(b.data() + 261), 3);
  EXPECT_EQ(ReadFileInfo(b.data()), (TFileInfoRecord{"C:\\データ\\予定表.txt", 3}));
  WriteFileInfo({std::string(300, 'p'), -1}, b.data());
  EXPECT_EQ(ReadFileInfo(b.data()), (TFileInfoRecord{std::string(260, 'p'), -1}));
  EXPECT_EQ(b[260], 0);
}

namespace {

// Libraries as the scan sees them: each name gives its record, or does not load.
class FakeLibraries : public IPluginLibraries {
 public:
  std::map<std::string, TPluginInfo> infos;  // by file name
  std::vector<std::string> asked;
  bool GetPluginInfo(const std::string& path, std::span<uint8_t> record) override {
    const std::string name = ExtractFileName(path);
    asked.push_back(name);
    EXPECT_TRUE(std::all_of(record.begin(), record.end(), [](uint8_t x) { return x == 0; }));
    const auto it = infos.find(name);
    if (it == infos.end()) return false;
    if (!it->second.Name.empty()) WritePluginInfo(it->second, record);
    return true;
  }
};

}  // namespace

TEST(PluginRecords, ScanInFolderOrderLaterReplacesEarlier) {
  test::TempDir program;
  ForceDirectories(program / "plugins");
  for (const char* n : {"b.dll", "a.dll", "broken.dll", "silent.dll", "notes.txt"})
    WriteFileBytes(program / "plugins/" + n, "");
  FakeLibraries libs;
  libs.infos["a.dll"] = {"A", {{"one", "一", 1, "Ctrl+1", 0, 1, 4}, {"two", "二", 2, "", 0, 0, 0}}};
  libs.infos["b.dll"] = {"B",
                         {{"ONE", "later one", 9, "", 0, 0, 16},
                          {"", "no id", 3, "", 0, 0, 0},
                          {"x=y", "equals", 3, "", 0, 0, 0},
                          {"sec[t", "bracket", 3, "", 0, 0, 0},
                          {"line\r\nbreak", "break", 3, "", 0, 0, 0},
                          {"blank ", "trailing blank", 3, "", 0, 0, 0},
                          {"ok", "fine", 5, "", 0, 0, 0}}};
  libs.infos["silent.dll"] = {};  // loads but fills nothing: it gets a cleared record
  TAssocArrayPointer<TPluginCommand> plugins;
  ScanPlugins(program.Name(), libs, plugins);
  EXPECT_EQ(libs.asked, (std::vector<std::string>{"a.dll", "b.dll", "broken.dll", "silent.dll"}));
  ASSERT_EQ(plugins.Count(), 3);
  // Keys ignore case: b's "ONE" replaced a's "one".
  const TPluginCommand* one = plugins.GetValue("actPlugin_one");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->LibraryName, "b.dll");
  EXPECT_EQ(one->CommandNo, 9);
  EXPECT_EQ(one->Panes, 16);
  const TPluginCommand* two = plugins.GetValue("actPlugin_two");
  EXPECT_EQ(*two, (TPluginCommand{"二", "a.dll", "actPlugin_two", 2, "", 0, 0, 0}));
  EXPECT_EQ(plugins.GetValue("actPlugin_ok")->Caption, "fine");
}
