// Tokenizing any rows with any scheme switches: every token lies inside its row and moves the
// scan forward, and the per-row states carry on without running past a row's end.
#include "FuzzCommon.h"
#include "editor/ZvFountain.h"

using namespace qx::editor;

namespace {
// Walk runs one parser over the rows in order and hands each row the state the previous row left
// in d, so a comment, quotation or bracket opened in one row carries into the next.
void Walk(TFountain& f, const TRowAttributeStringList& rows) {
  auto parser = f.CreateParser();
  auto d = TFountainParseData::Initial();
  for (int r = 0; r < rows.Count(); ++r) {
    d.RowAttribute = static_cast<uint8_t>(rows.GetRowAttribute(r));
    const std::string& row = rows[r];
    parser->NewData(row, d);
    int last = 0;
    // guard bounds a parser that keeps returning tokens without advancing: each token is at least
    // one byte long and starts at or after the previous token's end, so the count cannot keep
    // growing past the row's byte count.
    for (int guard = 0; parser->NextToken() != 0; ++guard) {
      fuzzing::Require(guard <= static_cast<int>(row.size()));
      fuzzing::Require(parser->SourcePos() >= last && parser->TokenLength() > 0);
      fuzzing::Require(parser->SourcePos() + parser->TokenLength() <= static_cast<int>(row.size()));
      last = parser->SourcePos() + parser->TokenLength();
      parser->TokenToColor();
    }
    // UpdateRowData leaves in d the state for the next row: a pending length that fits in a byte,
    // and a bracket index that is -1 or one of the scheme's brackets.
    parser->UpdateRowData(r, rows, d);
    fuzzing::Require(d.PendingLength >= 0 && d.PendingLength <= 255);
    fuzzing::Require(d.BracketIndex >= -1 && d.BracketIndex < f.Brackets().Count());
    // This is set only after the update, so the next row sees whether this one was wrapped.
    d.PrevRowAttribute = static_cast<uint8_t>(rows.GetRowAttribute(r));
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // The first byte holds the switches and is taken off, so it is never part of a row; empty input
  // leaves every switch off and gives one empty row.
  const uint8_t a = in.empty() ? 0 : static_cast<uint8_t>(in[0]);
  if (!in.empty()) in.remove_prefix(1);
  auto z = TFountain::Create<TZvFountain>();
  z->SetUrl(a & 1);
  z->SetMail(a & 2);
  z->SetLocalFile(a & 4);
  z->SetControlCode(a & 8);
  z->SetHexPrefix((a & 16) ? "0x" : "");
  z->SetCommenter((a & 32) ? ";" : "");
  z->SetQuotation((a & 64) ? "\x81\x75" : "'");
  z->AddReserveWords({"begin", "end"});
  auto& b0 = z->Brackets().Add();
  b0.SetLeftBracket("<!--");
  b0.SetRightBracket("-->");
  auto& b1 = z->Brackets().Add();
  b1.SetLeftBracket("{");
  // With bit 128 the brace bracket has no right side, so a bracket opened by "{" is never closed.
  b1.SetRightBracket((a & 128) ? "" : "}");
  // Rows are the input's pieces between 0x0A bytes; a piece ending in 0x01 is wrapped.
  TRowAttributeStringList rows;
  size_t start = 0;
  while (start <= in.size()) {
    size_t end = in.find('\n', start);
    if (end == std::string_view::npos) end = in.size();
    std::string row(in.substr(start, end - start));
    const bool wrapped = !row.empty() && row.back() == '\x01';
    rows.SetRowAttribute(rows.Add(row), wrapped ? 1 : 0);
    start = end + 1;
  }
  // The last row always gets attribute 2, replacing the wrapped mark it may have been given in the
  // loop.
  rows.SetRowAttribute(rows.Count() - 1, 2);
  Walk(*z, rows);
  // The second scheme gets the first one's brackets, quotation and commenter, so both parsers walk
  // the same rows under the same settings.
  auto e = TFountain::Create<TEditorFountain>();
  e->SetBrackets(z->Brackets());
  e->SetQuotation(z->Quotation());
  e->SetCommenter(z->Commenter());
  Walk(*e, rows);
  return 0;
}
