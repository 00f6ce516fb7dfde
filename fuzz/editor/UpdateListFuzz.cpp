// Random edit scripts: each step is (row, count, text length) followed by the text; a count byte
// with its top bit set first puts a mark on the row. After each step the rows keep their
// invariants and equal a fresh load of the text, the marks are where the row store puts them,
// and at the end undoing everything gives the start text.
#include "../../tests/editor/MarkExpectation.h"
#include "FuzzCommon.h"

using namespace qx::editor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  testing::HeadlessEditor e;
  fuzzing::Configure(e, in);
  e.screenRows = 2;
  e.Lines.SetText("ab\r\n/* c\r\n\x82\xa0\x82\xa2 d */\r\n");
  e.store->SetRowMarks(0, 1);
  e.store->SetMarkBits(1);
  const std::string start = e.Lines.Text();
  int steps = 0;
  while (in.size() >= 3 && steps < 64) {
    const int rows = e.store->Count();
    const int index = static_cast<uint8_t>(in[0]) % (rows + 2);
    const uint8_t countByte = static_cast<uint8_t>(in[1]);
    const int count = countByte % 4;
    const size_t length = std::min<size_t>(static_cast<uint8_t>(in[2]) % 40, in.size() - 3);
    const std::string text(in.substr(3, length));
    in.remove_prefix(3 + length);
    e.col = count & 1;
    if ((countByte & 0x80) && index < rows) {
      // As the editor sets a mark: off any other row, onto this one.
      const uint16_t mark = static_cast<uint16_t>(1u << ((countByte >> 2) % 10));
      for (int r = 0; r < rows; ++r)
        e.store->SetRowMarks(r, static_cast<uint16_t>(e.store->GetRowMarks(r) & ~mark));
      e.store->SetRowMarks(index, static_cast<uint16_t>(e.store->GetRowMarks(index) | mark));
      e.store->SetMarkBits(mark);
    }
    const testing::MarkExpectation marks(*e.store, index, count);
    e.store->UpdateList(index, count, text);
    fuzzing::Require(marks.Check(*e.store).empty());
    fuzzing::CheckRows(*e.store);
    fuzzing::CheckFreshLoad(e);
    ++steps;
  }
  if (steps <= 64) {
    while (e.store->UndoObj().CanUndo()) e.store->Undo();
    fuzzing::Require(e.Lines.Text() == start);
  }
  return 0;
}
