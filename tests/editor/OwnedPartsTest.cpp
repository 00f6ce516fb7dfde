// A subclass that supplies its own parts through the virtual factories must get exactly those
// parts, and the owner must use them: made before anyone can reach the owner, bound to its
// notifications, asked for its tokens, undo records and wrapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessEditor.h"
#include "editor/EditorOptions.h"
#include "editor/EditorScreenStrings.h"
#include "editor/ZvFountain.h"

using namespace qx;
using namespace qx::editor;
using qx::editor::testing::Dump;
using qx::editor::testing::HeadlessEditor;

namespace {

// Adds nothing, so the test can tell by dynamic_cast that the scheme used its own factory.
class OwnColors : public TEditorColors {
 public:
  using TEditorColors::TEditorColors;
};

class OwnBrackets : public TEditorBracketCollection {};

// '@' starts a comment that runs to the row's end.
class OwnParser : public TEditorParser {
 public:
  // The base fills the table first; replacing one entry afterwards keeps every other byte's
  // handler as the base set it.
  void InitMethodTable() override {
    TEditorParser::InitMethodTable();
    byteTable_['@'] = &OwnParser::CommentProc;
  }

 protected:
  using TEditorParser::TEditorParser;
};

class OwnScheme : public TEditorFountain {
 public:
  // Counts calls to CreateFountainColor; the test expects exactly one.
  int colorsMade = 0;

 protected:
  // Protected, so instances come only through TFountain::Create<OwnScheme>.
  OwnScheme() = default;
  // Extensions and reserved words compared with case.
  TStringList CreateStringList() const override {
    TStringList list = TEditorFountain::CreateStringList();
    // With case compared, HasFileExt(".MEMO") fails and "begin" does not match the reserved word
    // "Begin".
    list.SetCaseSensitive(true);
    return list;
  }
  void InitFileExtList() override { fileExtList_.Add(".memo"); }
  std::unique_ptr<TFountainColor> CreateFountainColor() override {
    ++colorsMade;
    return TEditorFountain::CreateFountainColor();
  }
  std::unique_ptr<TFountainBracketCollection> CreateBrackets() override {
    return std::make_unique<OwnBrackets>();
  }
  // One "<" ">" pair: it makes "<x>" a single bracket token, and it gives the view one bracket
  // item.
  void InitBracketItems() override {
    auto& item = Brackets().Add();
    item.SetLeftBracket("<");
    item.SetRightBracket(">");
  }
  void InitReserveWordList() override { reserveWordList_.Add("Begin"); }
  std::unique_ptr<TSchemeColors> CreateColors() override {
    return std::make_unique<OwnColors>(this);
  }
  std::unique_ptr<TFountainParser> NewParser() override {
    return TFountainParser::Create<OwnParser>(this);
  }
};

}  // namespace

TEST(OwnedParts, SchemeOwnsAndUsesTheSubclassParts) {
  auto f = TFountain::Create<OwnScheme>();
  EXPECT_NE(dynamic_cast<OwnBrackets*>(&f->Brackets()), nullptr);
  EXPECT_NE(dynamic_cast<OwnColors*>(&f->Colors()), nullptr);
  EXPECT_EQ(f->colorsMade, 1);
  EXPECT_TRUE(f->HasFileExt(".memo"));
  EXPECT_FALSE(f->HasFileExt(".MEMO"));

  auto p = f->CreateParser();
  ASSERT_NE(dynamic_cast<OwnParser*>(p.get()), nullptr);
  // Exactly four tokens are expected before toEof, so the blanks between them must not come back
  // as tokens of their own. Each token's colour must be the very object the scheme's part owns.
  p->NewData("Begin begin <x> @c", TFountainParseData::Initial());
  struct Want {
    std::string text;
    TFountainColor* color;
  } want[] = {
      {"Begin", &f->Reserve()},
      {"begin", &f->Colors().Ank()},
      {"<x>", &f->Brackets().BracketItems(0).ItemColor()},
      {"@c", &f->Colors().Comment()},
  };
  for (const auto& w : want) {
    ASSERT_NE(p->NextToken(), toEof) << w.text;
    EXPECT_EQ(p->TokenString(), w.text);
    EXPECT_EQ(p->TokenToColor(), w.color) << w.text;
  }
  EXPECT_EQ(p->NextToken(), toEof);

  // The parts report to the scheme's editors, whichever class they are.
  int fired = 0;
  // &fired keys the listener; a change in every part must reach it with the scheme itself as
  // sender.
  f->NotifyEventList().Add(&fired, [&](TObject* s) {
    EXPECT_EQ(s, f.get());
    ++fired;
  });
  f->Brackets().BracketItems(0).ItemColor().SetColor(clRed);
  f->Reserve().SetStyle(fsBold);
  f->Colors().Comment().SetColor(clRed);
  EXPECT_EQ(fired, 3);
}

namespace {

class OwnView : public TEditorViewInfo {
 protected:
  OwnView() = default;
  std::unique_ptr<TEditorFountain> CreateFountain() override {
    return TFountain::Create<OwnScheme>();
  }
};

class FailingView : public TEditorViewInfo {
 protected:
  FailingView() = default;
  // Throws from inside Create, so the test can check that Create passes the Exception on instead
  // of returning a view.
  std::unique_ptr<TEditorFountain> CreateFountain() override { throw Exception("no scheme"); }
};

}  // namespace

TEST(OwnedParts, ViewOwnsTheSubclassSchemeAndHearsIt) {
  auto view = TEditorViewInfo::Create<OwnView>();
  ASSERT_NE(dynamic_cast<OwnScheme*>(&view->Fountain()), nullptr);
  // The count comes from OwnScheme's InitBracketItems, so the view's Brackets() are the scheme's.
  EXPECT_EQ(view->Brackets().Count(), 1);
  int fired = 0;
  view->OnChange = [&](TObject*) { ++fired; };
  view->Fountain().Brackets().BracketItems(0).SetLeftBracket("[");
  view->SetUrl(true);
  // One notification comes from the bracket changed inside the scheme and one from SetUrl.
  EXPECT_EQ(fired, 2);

  // A factory that fails leaves no half-made view behind.
  EXPECT_THROW(TEditorViewInfo::Create<FailingView>(), Exception);
}

namespace {

class CountingUndo : public TEditorUndoObj {
 public:
  using TEditorUndoObj::TEditorUndoObj;
  // Counts, then lets the base make the record, so undo and redo still work.
  TUndoData& NewRecord() override {
    ++records;
    return TEditorUndoObj::NewRecord();
  }
  int records = 0;
};

class NarrowWrap : public TEditorWrapOption {
 public:
  NarrowWrap() { SetWrapByte(20); }
};

class OwnStore : public TEditorScreenStrings {
 protected:
  OwnStore() = default;
  std::unique_ptr<TEditorUndoObj> CreateUndoObj() override {
    return std::make_unique<CountingUndo>(*this);
  }
  std::unique_ptr<TEditorWrapOption> CreateWrapOption() override {
    return std::make_unique<NarrowWrap>();
  }
};

}  // namespace

TEST(OwnedParts, StoreRecordsAndWrapsThroughTheSubclassParts) {
  std::shared_ptr<TEditorScreenStrings> store = TEditorScreenStrings::Create<OwnStore>();
  HeadlessEditor e(store);
  auto* undo = dynamic_cast<CountingUndo*>(&store->UndoObj());
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(dynamic_cast<NarrowWrap*>(&store->WrapOption()), nullptr);

  store->SetWordWrap(true);
  const std::string line(30, 'a');
  e.Lines.Add(line);
  // Adding one 30-byte line makes a single undo record, and the store wraps it at NarrowWrap's 20
  // bytes into rows of 20 and 10.
  EXPECT_EQ(undo->records, 1);
  EXPECT_EQ(Dump(*store),
            (std::vector<std::string>{std::string(20, 'a') + "|1", std::string(10, 'a') + "|0"}));
  store->Undo();
  // Undo removes the added line entirely; Redo brings it back with its line break.
  EXPECT_EQ(e.Lines.Count(), 0);
  store->Redo();
  EXPECT_EQ(e.Lines.Text(), line + "\r\n");

  // The subclass's wrap option is bound to the store: changing it re-wraps.
  store->WrapOption().SetWrapByte(25);
  EXPECT_EQ(Dump(*store),
            (std::vector<std::string>{std::string(25, 'a') + "|1", std::string(5, 'a') + "|0"}));
}

namespace {

// The memo scheme's colours in the editor scheme: its typed Colors() could not hold them.
class MismatchedScheme : public TEditorFountain {
 protected:
  MismatchedScheme() = default;
  std::unique_ptr<TSchemeColors> CreateColors() override {
    return std::make_unique<TZvColors>(this);
  }
};

}  // namespace

TEST(OwnedParts, SchemeRefusesPartsItsAccessorsCannotHold) {
  EXPECT_THROW(TFountain::Create<MismatchedScheme>(), Exception);
}
