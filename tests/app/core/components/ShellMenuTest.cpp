// The shell context menu's rules that need no shell: walks over item identifier lists as the
// shell hands them over (bounded by their allocation, stopping at the zero size), and the send-to
// and paste items found by their captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/core/components/ItemIdList.h"
#include "app/core/components/ShellMenuRules.h"

using namespace qx;

namespace {

using Bytes = std::vector<uint8_t>;

struct ShapeCase {
  const char* what;
  Bytes bytes;
  size_t allocation;  // of the bytes given; may be less than bytes.size()
  bool valid;
  int32_t count;
  size_t size;
  size_t lastItem;
};

// The first allocation bytes in a heap block of exactly that size, so that the sanitizers see any
// read past the allocation.
std::unique_ptr<uint8_t[]> Allocation(const Bytes& bytes, size_t allocation) {
  auto block = std::make_unique<uint8_t[]>(allocation);
  std::copy(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(allocation), block.get());
  return block;
}

TEST(ItemIdList, WalksStopAtTheZeroSizeAndStayInsideTheAllocation) {
  // One item of 296 bytes (size 0x0128, little-endian), then the end.
  Bytes large(298, 7);
  large[0] = 0x28, large[1] = 0x01, large[296] = 0, large[297] = 0;
  const ShapeCase cases[] = {
      {"empty list", {0, 0}, 2, true, 0, 2, 0},
      {"one item", {4, 0, 'a', 'b', 0, 0}, 6, true, 1, 6, 0},
      {"two items", {3, 0, 'x', 4, 0, 'y', 'z', 0, 0}, 9, true, 2, 9, 3},
      {"an item of no data", {2, 0, 0, 0}, 4, true, 1, 4, 0},
      {"bytes after the end are not walked", {3, 0, 'x', 0, 0, 5, 0, 1, 2, 3}, 10, true, 1, 5, 0},
      {"a size above 255", large, 298, true, 1, 298, 0},
      {"no end inside the allocation", {4, 0, 'a', 'b', 0, 0}, 4, false, 0, 0, 0},
      {"the end cut in half", {4, 0, 'a', 'b', 0, 0}, 5, false, 0, 0, 0},
      {"an item past the allocation", {9, 0, 'a', 0, 0}, 5, false, 0, 0, 0},
      {"the largest size in a small allocation", {0xFF, 0xFF, 0, 0}, 4, false, 0, 0, 0},
      {"a size shorter than its own field", {1, 0, 0, 0}, 4, false, 0, 0, 0},
      {"a single byte", {0}, 1, false, 0, 0, 0},
      {"nothing", {}, 0, false, 0, 0, 0},
  };
  for (const ShapeCase& c : cases) {
    auto block = Allocation(c.bytes, c.allocation);
    TItemIdListShape shape = InspectItemIdList(block.get(), c.allocation);
    EXPECT_EQ(shape.Valid, c.valid) << c.what;
    if (!c.valid) continue;
    EXPECT_EQ(shape.Count, c.count) << c.what;
    EXPECT_EQ(shape.Size, c.size) << c.what;
    EXPECT_EQ(shape.LastItem, c.lastItem) << c.what;
  }
  EXPECT_FALSE(InspectItemIdList(nullptr, 100).Valid);
}

TEST(ItemIdList, FirstItemAndConcatenationMakeWholeLists) {
  const Bytes two{3, 0, 'x', 4, 0, 'y', 'z', 0, 0};
  const Bytes one{4, 0, 'a', 'b', 0, 0};
  const Bytes empty{0, 0};
  const Bytes broken{4, 0, 'a', 'b'};  // no end

  EXPECT_EQ(FirstItemIdList(two.data(), two.size()), (Bytes{3, 0, 'x', 0, 0}));
  EXPECT_EQ(FirstItemIdList(empty.data(), empty.size()), empty);
  EXPECT_EQ(FirstItemIdList(broken.data(), broken.size()), std::nullopt);

  EXPECT_EQ(ConcatItemIdLists(two.data(), two.size(), one.data(), one.size()),
            (Bytes{3, 0, 'x', 4, 0, 'y', 'z', 4, 0, 'a', 'b', 0, 0}));
  EXPECT_EQ(ConcatItemIdLists(empty.data(), empty.size(), one.data(), one.size()), one);
  EXPECT_EQ(ConcatItemIdLists(one.data(), one.size(), empty.data(), empty.size()), one);
  EXPECT_EQ(ConcatItemIdLists(one.data(), one.size(), broken.data(), broken.size()), std::nullopt);
  EXPECT_EQ(ConcatItemIdLists(broken.data(), broken.size(), one.data(), one.size()), std::nullopt);
}

TEST(ItemIdList, NamesAtAnOffsetEndInsideTheAllocation) {
  const Bytes item{9, 0, 1, 'n', 'a', 'm', 'e', 0, 0, 0, 0};
  EXPECT_EQ(TextInItemIdList(item.data(), item.size(), 3), std::optional<std::string>("name"));
  EXPECT_EQ(TextInItemIdList(item.data(), item.size(), 7), std::optional<std::string>(""));
  // No NUL before the allocation ends, or an offset past it.
  auto cut = Allocation(item, 6);
  EXPECT_EQ(TextInItemIdList(cut.get(), 6, 3), std::nullopt);
  EXPECT_EQ(TextInItemIdList(item.data(), item.size(), item.size()), std::nullopt);
  EXPECT_EQ(TextInItemIdList(item.data(), item.size(), 1000), std::nullopt);
}

TEST(ShellMenuRules, SendToAndPasteAreFoundByTheMnemonicAtTheirPlace) {
  const std::vector<TShellMenuItem> menu{
      {"開く(&O)"},        {"", true, true},
      {"送る(&T)"},         // the older mnemonic: taken only when no "(&N)" item is usable
      {"送る(&N)", false},  // disabled
      {"送る(&N)"},        {"切り取り(&T)"},
      {"貼り付け(&P)"},
  };
  EXPECT_EQ(FindSendToItem(menu), 4);
  EXPECT_TRUE(HasPasteItem(menu));

  const std::vector<TShellMenuItem> older{{"開く(&O)"}, {"送る(&T)"}, {"x(&N)"}, {"コピー(&C)"}};
  EXPECT_EQ(FindSendToItem(older), 1);
  EXPECT_FALSE(HasPasteItem(older));
  // The mnemonic elsewhere in the caption, a caption too short, a separator: none of them.
  const std::vector<TShellMenuItem> none{{"(&N)送る"}, {"送(&N)"},   {"送る"},
                                         {"(&P)"},     {"貼付(&P)"}, {"貼り付け(&P)", true, true}};
  EXPECT_EQ(FindSendToItem(none), -1);
  EXPECT_FALSE(HasPasteItem(none));
  EXPECT_EQ(FindSendToItem({}), -1);
}

// The user who answers a command's own question with Cancel or No has not met a failure.
TEST(ShellMenuRules, ACancelledCommandShowsNoFailure) {
  EXPECT_FALSE(ShowsCommandFailure(0));                                 // S_OK
  EXPECT_FALSE(ShowsCommandFailure(1));                                 // S_FALSE
  EXPECT_FALSE(ShowsCommandFailure(static_cast<int32_t>(0x800704C7)));  // ERROR_CANCELLED
  EXPECT_TRUE(ShowsCommandFailure(static_cast<int32_t>(0x80004005)));   // E_FAIL
  EXPECT_TRUE(ShowsCommandFailure(static_cast<int32_t>(0x80070002)));   // file not found
  EXPECT_TRUE(ShowsCommandFailure(static_cast<int32_t>(0x800704C6)));
}

TEST(ShellMenuRules, SendToCommandsAndStandardVerbs) {
  EXPECT_EQ(SendToEntryOfCommand(kSendToFirstCommand, 3), 0);
  EXPECT_EQ(SendToEntryOfCommand(kSendToFirstCommand + 2, 3), 2);
  EXPECT_EQ(SendToEntryOfCommand(kSendToFirstCommand + 3, 3), std::nullopt);
  EXPECT_EQ(SendToEntryOfCommand(kSendToFirstCommand - 1, 3), std::nullopt);
  EXPECT_EQ(SendToEntryOfCommand(26, 3), std::nullopt);
  EXPECT_EQ(SendToEntryOfCommand(kSendToFirstCommand, 0), std::nullopt);

  ASSERT_TRUE(ShellVerbInfo(svCopy));
  EXPECT_EQ(ShellVerbInfo(svCopy)->Offset, 26u);
  EXPECT_EQ(ShellVerbInfo(svDelete)->RequiredAttributes, 0x20u);
  EXPECT_EQ(ShellVerbInfo(svPaste)->RequiredAttributes, 0u);
  EXPECT_EQ(ShellVerbInfo(6), std::nullopt);
  EXPECT_EQ(ShellVerbInfo(-1), std::nullopt);
}

}  // namespace
