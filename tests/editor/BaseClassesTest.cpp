/*
 * Tests the editor's base notification classes and text helpers. It covers update nesting in
 * TNotifyPersistent and its guard, the keyed handler list TNotifyEventList, walks over double-byte
 * text, substring search that respects character boundaries, and extension lists that ignore case.
 */
#include <gtest/gtest.h>

#include "editor/heClasses.h"
#include "editor/heUtils.h"

using namespace qx;
using namespace qx::editor;

TEST(NotifyPersistent, NestedUpdatesNotifyOnceAndUnmatchedEndSilences) {
  TNotifyPersistent p;
  int fired = 0;
  p.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &p);
    ++fired;
  };
  // With two updates open, the Changed call is held back. It fires once, when the outer EndUpdate
  // brings the count to 0.
  p.BeginUpdate();
  p.BeginUpdate();
  p.Changed();
  p.EndUpdate();
  EXPECT_EQ(fired, 0);
  p.EndUpdate();
  EXPECT_EQ(fired, 1);
  p.EndUpdate();  // unmatched: count goes to -1 and stays silent
  EXPECT_EQ(p.UpdateCount(), -1);
  p.Changed();
  EXPECT_EQ(fired, 1);
  // From -1 a BeginUpdate returns the count to 0, so the next Changed fires at once.
  p.BeginUpdate();
  p.Changed();
  EXPECT_EQ(fired, 2);
  p.ChangedProc(&p);  // a self-notification is ignored
  EXPECT_EQ(fired, 2);
  TNotifyPersistent other;
  // A change reported by another object is passed on to OnChange, unlike the self-notification
  // just before.
  p.ChangedProc(&other);
  EXPECT_EQ(fired, 3);
}

TEST(NotifyPersistent, GuardClosesTheUpdateWhenAnExceptionLeaves) {
  TNotifyPersistent p;
  int fired = 0;
  p.OnChange = [&](TObject*) { ++fired; };
  try {
    UpdateGuard<TNotifyPersistent> g(p);
    throw EListError();
  } catch (const EListError&) {
  }
  // Unwinding runs the guard's end of update. That end fires OnChange once, even though nothing
  // called Changed.
  EXPECT_EQ(p.UpdateCount(), 0);
  EXPECT_EQ(fired, 1);
}

// Handlers are keyed by pointer, and a key may be added twice. Remove drops only the entry added
// last for the key, so "A" goes and "a" stays.
TEST(NotifyEventList, CallsInOrderWithOwnerAndRemovesLastMatchOnly) {
  TObject owner;
  TNotifyEventList list(&owner);
  std::string calls;
  int keyA = 0, keyB = 0;
  list.Add(&keyA, [&](TObject* s) {
    EXPECT_EQ(s, &owner);
    calls += "a";
  });
  list.Add(&keyB, [&](TObject*) { calls += "b"; });
  list.Add(&keyA, [&](TObject*) { calls += "A"; });
  list.Changed();
  EXPECT_EQ(calls, "abA");
  list.Remove(&keyA);
  calls.clear();
  list.Changed();
  EXPECT_EQ(calls, "ab");
  list.Remove(&calls);  // never added: nothing happens
  EXPECT_EQ(list.Count(), 2);
  // Two Changed calls inside an update give a single round of calls at EndUpdate.
  list.BeginUpdate();
  list.Changed();
  list.Changed();
  calls.clear();
  list.EndUpdate();
  EXPECT_EQ(calls, "ab");
}

// The first handler removes itself and k2 and adds k3 during a round. In that round k2 is skipped
// and k3 is not yet called. The next round calls only k3.
TEST(NotifyEventList, SurvivesHandlersThatChangeTheList) {
  TObject owner;
  TNotifyEventList list(&owner);
  std::string calls;
  int k1 = 0, k2 = 0, k3 = 0;
  list.Add(&k1, [&](TObject*) {
    calls += "1";
    list.Remove(&k1);
    list.Remove(&k2);  // removed before its turn: not called
    list.Add(&k3, [&](TObject*) { calls += "3"; });
  });
  list.Add(&k2, [&](TObject*) { calls += "2"; });
  list.Changed();
  EXPECT_EQ(calls, "1");
  list.Changed();
  EXPECT_EQ(calls, "13");
}

TEST(TextHelpers, DoubleByteWalk) {
  // "a" + kanji 0x88 0x9F + kana-range trail: 0x83 0x81 (trail 0x81 is itself a lead value)
  const std::string s =
      "a\x88\x9f\x83\x81"
      "b";
  // Indexes are 1-based: 0 and any index past the end read as NUL. Byte 0x81 at index 5 counts as
  // a trail because of where it stands, not because of its value.
  struct Case {
    int index;
    bool lead, trail;
    char ch;
  } cases[] = {
      {0, false, false, '\0'},  {1, false, false, 'a'},   {2, true, false, '\x88'},
      {3, false, true, '\x9f'}, {4, true, false, '\x83'}, {5, false, true, '\x81'},
      {6, false, false, 'b'},   {7, false, false, '\0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDBCS1(s, c.index), c.lead) << c.index;
    EXPECT_EQ(IsDBCS2(s, c.index), c.trail) << c.index;
    EXPECT_EQ(CharAt(s, c.index), c.ch) << c.index;
  }
  // The third argument bounds the count to the first n characters. "a3b3" holds two '3's, and a
  // bound of 0 counts none.
  EXPECT_EQ(CountChar("a3b33", '3', 4), 2);
  EXPECT_EQ(CountChar("333", '3', 0), 0);
}

TEST(TextHelpers, IncludeStrOnlyAtCharacterBoundaries) {
  const std::string s = "\x82\xa0\x82\xa2";  // two hiragana
  // A match counts only where it starts on a character boundary. An empty pattern, or one longer
  // than the text, is never found.
  EXPECT_TRUE(IncludeStr("\x82\xa2", s));
  EXPECT_FALSE(IncludeStr("\xa0\x82", s));  // would start on a trail byte
  EXPECT_FALSE(IncludeStr("", s));
  EXPECT_FALSE(IncludeStr("abc", "ab"));
}

TEST(FileExtComponent, ExtensionsAreFoundWithoutRegardToCase) {
  auto component = TFileExtComponent::Create<TFileExtComponent>();
  TFileExtComponent& c = *component;
  TStringList exts;
  exts.Add(".txt");
  exts.Add(".TXT");
  // ".TXT" duplicates ".txt" when case is ignored, so only one entry is kept. HasFileExt ignores
  // case as well.
  c.SetFileExtList(exts);
  EXPECT_EQ(c.FileExtList().Count(), 1);
  EXPECT_TRUE(c.HasFileExt(".Txt"));
  EXPECT_FALSE(c.HasFileExt(".md"));
}
