/*
 * Tests the settings' case-insensitive associative arrays: one maps strings to strings, the other
 * owns plug-in commands through unique pointers. Reading an absent key inserts it with an empty
 * string or null. Keys stay sorted in the system's order. Assign replaces all contents with deep
 * copies, and index access out of range raises EAssocArrayOutOfRange.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memo-store/settings/Assocary.h"
#include "memo-store/settings/PluginCommand.h"

using namespace qx;

// GetValue is not read-only: an absent key is inserted, so Count grows to one.
TEST(AssocArray, ReadingAnAbsentKeyAddsIt) {
  TAssocArrayString map;
  EXPECT_EQ(map.GetValue("actX"), "");
  EXPECT_EQ(map.Count(), 1);
  TAssocArrayPointer<TPluginCommand> pointers;
  EXPECT_EQ(pointers.GetValue("actX"), nullptr);
  EXPECT_EQ(pointers.Count(), 1);
}

TEST(AssocArray, KeysIgnoreCaseAndStaySorted) {
  TAssocArrayString map;
  map.SetValue("ActA", "1");
  // The same key as "ActA" once case is ignored, so the value is replaced and five calls leave
  // four keys.
  map.SetValue("acta", "2");
  map.SetValue("b", "x");
  map.SetValue("Ab", "y");
  map.SetValue("_u", "z");
  ASSERT_EQ(map.Count(), 4);
  EXPECT_EQ(map.GetValue("ACTA"), "2");
  // The system's order: punctuation before letters, case not counted.
  EXPECT_EQ(map.GetKey(0), "_u");
  EXPECT_EQ(map.GetKey(1), "Ab");
  EXPECT_EQ(map.GetKey(2), "ActA");  // the first spelling stays
  EXPECT_EQ(map.GetKey(3), "b");
  EXPECT_EQ(map.IndexOf("B"), 3);
  EXPECT_EQ(map.IndexOf("c"), -1);

  // Plug-in commands are enumerated in this order when the settings are written.
  TAssocArrayString plugins;
  // "_" sorts before letters, yet "actPlugin_A-b" lands last, after "actPlugin_aa".
  for (const char* name : {"actPlugin_aa", "actPlugin_a_b", "actPlugin_a", "actPlugin_A-b"})
    plugins.SetValue(name, "");
  std::vector<std::string> keys;
  for (int i = 0; i < plugins.Count(); ++i) keys.push_back(plugins.GetKey(i));
  EXPECT_EQ(keys, (std::vector<std::string>{"actPlugin_a", "actPlugin_a_b", "actPlugin_aa",
                                            "actPlugin_A-b"}));
}

TEST(AssocArray, GetKeyOutsideTheRangeRaises) {
  TAssocArrayString map;
  map.SetValue("a", "");
  // Both -1 and any index at or beyond Count raise, each with the same fixed message.
  for (int index : {-1, 1, 100}) {
    try {
      map.GetKey(index);
      FAIL() << index;
    } catch (const EAssocArrayOutOfRange& e) {
      EXPECT_EQ(e.Message(), "Index is Invalid");
    }
  }
}

TEST(AssocArray, AssignCopiesInSortedOrderAndDeeply) {
  TAssocArrayString source;
  source.SetValue("b", "2");
  source.SetValue("a", "1");
  TAssocArrayString copy;
  copy.SetValue("stale", "x");
  // Assign discards the stale entry and takes the source's keys in sorted order.
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.GetKey(0), "a");
  EXPECT_EQ(copy.GetKey(1), "b");
  EXPECT_EQ(copy.GetValue("b"), "2");

  TAssocArrayPointer<TPluginCommand> commands;
  auto command = std::make_unique<TPluginCommand>();
  command->Caption = "元";
  command->Panes = 16;
  commands.SetValue("actPlugin_x", std::move(command));
  // Reading creates an entry holding null, which Assign copies as null.
  commands.GetValue("actPlugin_empty");
  TAssocArrayPointer<TPluginCommand> commandsCopy;
  commandsCopy.Assign(commands);
  ASSERT_EQ(commandsCopy.Count(), 2);
  TPluginCommand* copied = commandsCopy.GetValue("actPlugin_x");
  ASSERT_NE(copied, nullptr);
  // The copy is a distinct object that compares equal, and changing it leaves the source
  // untouched.
  EXPECT_NE(copied, commands.GetValue("actPlugin_x"));
  EXPECT_EQ(*copied, *commands.GetValue("actPlugin_x"));
  copied->Caption = "写";
  EXPECT_EQ(commands.GetValue("actPlugin_x")->Caption, "元");
  EXPECT_EQ(commandsCopy.GetValue("actPlugin_empty"), nullptr);
}

// The second key equals the first once case is ignored, so one entry remains, holding the later
// command.
TEST(AssocArray, ALaterCommandUnderTheSameNameReplacesTheEarlier) {
  TAssocArrayPointer<TPluginCommand> commands;
  auto first = std::make_unique<TPluginCommand>();
  first->LibraryName = "a.dll";
  auto second = std::make_unique<TPluginCommand>();
  second->LibraryName = "b.dll";
  commands.SetValue("actPlugin_Same", std::move(first));
  commands.SetValue("actPlugin_same", std::move(second));
  ASSERT_EQ(commands.Count(), 1);
  EXPECT_EQ(commands.GetValue("actPlugin_Same")->LibraryName, "b.dll");
}
