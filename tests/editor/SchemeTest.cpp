/*
 * Tests how colour schemes report changes. A single colour fires its own OnChange. A scheme passes
 * changes to its colours, brackets and switches to each listener added to NotifyEventList under a
 * key pointer. UpdateGuard merges the changes made in its scope into one notification.
 */
#include <gtest/gtest.h>

#include "editor/EditorFountain.h"
#include "editor/ZvFountain.h"

using namespace qx;
using namespace qx::editor;

TEST(FountainColor, NotifiesOnlyOnRealChangesAndAssignOnce) {
  TFountainColor c, d;
  int fired = 0;
  c.OnChange = [&](TObject*) { ++fired; };
  // A new colour already holds clNone, so this is no change and fires nothing.
  c.SetColor(clNone);
  EXPECT_EQ(fired, 0);
  c.SetColor(clRed);
  c.SetStyle(fsBold);
  EXPECT_EQ(fired, 2);
  d.Assign(c);
  // d has no handler; assigning values c already holds still fires c's handler once.
  c.Assign(d);
  EXPECT_EQ(fired, 3);
}

TEST(Scheme, NewSchemeIsEmptyAndEveryChangeReachesEachEditorOnce) {
  auto f = TFountain::Create<TEditorFountain>();
  EXPECT_EQ(f->Brackets().Count(), 0);
  EXPECT_EQ(f->ReserveWordList().Count(), 0);
  EXPECT_EQ(f->Reserve().Color(), clNone);
  EXPECT_EQ(f->Colors().Select().BkColor(), clNavy);
  int a = 0, b = 0;
  f->NotifyEventList().Add(&a, [&](TObject* s) {
    EXPECT_EQ(s, f.get());
    ++a;
  });
  f->NotifyEventList().Add(&b, [&](TObject*) { ++b; });
  f->Colors().Ank().SetColor(clRed);  // colour in the set
  f->Reserve().SetStyle(fsBold);      // the scheme's reserve colour
  f->Brackets().Add();                // the bracket collection
  f->Brackets().BracketItems(0).SetLeftBracket("(");
  f->Brackets().BracketItems(0).ItemColor().SetColor(clRed);
  f->SetQuotation("'");  // switches
  f->SetQuotation("'");  // unchanged: nothing
  f->AddReserveWords({"x"});
  // Seven changes reach each listener: Ank colour, reserve style, new bracket, its left string,
  // its colour, the quotation switch and the reserve words.
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  {
    UpdateGuard<TNotifyEventList> g(f->NotifyEventList());
    f->SetAllBkColor(clRed);
    f->SetUrl(true);
  }
  // The two guarded changes arrive as one notification when the guard ends: 7 + 1 = 8.
  EXPECT_EQ(a, 8);
  f->NotifyEventList().Remove(&a);
  f->SetMail(true);
  EXPECT_EQ(a, 8);
  // Removed under the same key, a stops counting, while b gets 7 + 1 + 1 = 9.
  EXPECT_EQ(b, 9);
}

TEST(Scheme, SetAllSkipsSelectionAndHitAndFindsItalics) {
  auto f = TFountain::Create<TZvFountain>();
  f->Colors().Hit().SetBkColor(clGray);
  // SetAllBkColor skips Select and Hit, which keep clNavy and clGray.
  f->SetAllBkColor(clRed);
  EXPECT_EQ(f->Colors().LocalFile().BkColor(), clRed);
  EXPECT_EQ(f->Colors().Reserve().BkColor(), clRed);
  EXPECT_EQ(f->Colors().Select().BkColor(), clNavy);
  EXPECT_EQ(f->Colors().Hit().BkColor(), clGray);
  EXPECT_FALSE(f->HasItalicFontStyle(f->Colors()));
  f->Colors().LocalFile().SetStyle(fsItalic);
  EXPECT_TRUE(f->HasItalicFontStyle(f->Colors()));
}

TEST(Scheme, BracketLimitAndAssignClosesItsUpdate) {
  auto f = TFountain::Create<TEditorFountain>();
  int fired = 0;
  f->NotifyEventList().Add(&fired, [&](TObject*) { ++fired; });
  for (int i = 0; i < 14; ++i) f->Brackets().Add();
  // At 14 brackets a further Add throws and the count stays 14.
  try {
    f->Brackets().Add();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TFountainBracketCollection\r\nYou can not add item over 14");
  }
  EXPECT_EQ(f->Brackets().Count(), 14);
  TEditorBracketCollection big;
  for (int i = 0; i < 14; ++i) big.Add().SetLeftBracket(std::string(1, static_cast<char>('a' + i)));
  fired = 0;
  f->Brackets().Assign(big);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(f->Brackets().BracketItems(13).LeftBracket(), "n");
  // One notification and an UpdateCount back at 0 show that Assign closed the update it opened.
  EXPECT_EQ(f->Brackets().UpdateCount(), 0);
}

TEST(Scheme, ColorsAssignCopiesEverythingWithOneNotification) {
  auto f = TFountain::Create<TZvFountain>();
  auto g = TFountain::Create<TZvFountain>();
  g->Colors().LocalFile().SetColor(clRed);
  g->Colors().Select().SetColor(clGray);
  g->Reserve().SetColor(clSilver);
  int fired = 0;
  f->NotifyEventList().Add(&fired, [&](TObject*) { ++fired; });
  // Unlike SetAllBkColor, SetColors also copies Select and the reserve colour, with one
  // notification.
  f->SetColors(g->Colors());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(f->Colors().LocalFile().Color(), clRed);
  EXPECT_EQ(f->Colors().Select().Color(), clGray);
  EXPECT_EQ(f->Reserve().Color(), clSilver);
}
