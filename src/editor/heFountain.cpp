/*
 * Implements colour sets, a bracket-pair collection and the scheme that owns them, plus a row
 * tokenizer that splits one row of CP932 text into typed tokens. Changes to a colour, a bracket
 * string or the collection reach the scheme's notifier through OnChange, so every editor sharing
 * the scheme hears them. The tokenizer dispatches through two 256-entry member-function tables:
 * one indexed by a token's first byte, the other by a token kind carried over from the row before.
 * NewData loads a row together with its saved state, and NextToken then walks the row token by
 * token. UpdateRowData runs that walk to work out the state the following row starts with.
 */
#include "editor/heFountain.h"

#include <algorithm>
#include <cstring>

namespace qx::editor {

// Fields are written directly rather than through the setters, so the single Changed at the end is
// the only report.
void TFountainColor::Assign(const TFountainColor& source) {
  bkColor_ = source.bkColor_;
  color_ = source.color_;
  style_ = source.style_;
  Changed();
}

TFountainBracketItem::TFountainBracketItem(TFountainBracketCollection* collection)
    : collection_(collection) {
  // An item's colour reports to the owning collection's ChangedProc. The collection owns its items
  // through unique_ptr, so collection_ outlives the item.
  itemColor_.OnChange = [this](TObject* s) { collection_->ChangedProc(s); };
}

void TFountainBracketItem::SetLeftBracket(std::string v) {
  // Setting the same string again does nothing and reports no change.
  if (left_ == v) return;
  left_ = std::move(v);
  collection_->Changed();
}

void TFountainBracketItem::SetRightBracket(std::string v) {
  if (right_ == v) return;
  right_ = std::move(v);
  collection_->Changed();
}

void TFountainBracketItem::Assign(const TFountainBracketItem& source) {
  // The bracket strings are written directly, without the setters' per-string Changed, and the
  // whole copy runs under an UpdateGuard on the owning collection.
  UpdateGuard<TFountainBracketCollection> guard(*collection_);
  left_ = source.left_;
  right_ = source.right_;
  itemColor_.Assign(source.itemColor_);
}

TFountainBracketItem& TFountainBracketCollection::Add() {
  // At most MaxItems (14) pairs are allowed. The fifteenth Add throws and leaves the collection
  // unchanged.
  if (Count() >= MaxItems) {
    throw Exception("TFountainBracketCollection\r\nYou can not add item over " +
                    std::to_string(MaxItems));
  }
  // Items are held on the heap, so references returned by Add and BracketItems stay valid while
  // the vector grows.
  items_.push_back(std::make_unique<TFountainBracketItem>(this));
  Changed();
  return *items_.back();
}

void TFountainBracketCollection::Delete(int i) {
  // An out-of-range index throws before anything is erased, so no change is reported.
  if (i < 0 || i >= Count()) throw EStringListError();
  items_.erase(items_.begin() + i);
  Changed();
}

void TFountainBracketCollection::Clear() {
  // Clearing an empty collection reports nothing.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TFountainBracketCollection::Assign(const TFountainBracketCollection& source) {
  // Without this check, Clear would empty the source before the copy loop ran.
  if (&source == this) return;
  UpdateGuard<TFountainBracketCollection> guard(*this);
  Clear();
  // Each copy is made through Add, so it gets this collection as owner and the MaxItems limit, and
  // then takes the source item's strings and colour.
  for (const auto& item : source.items_) Add().Assign(*item);
}

void TFountainBracketCollection::EnumColors(const ColorVisitor& visit) {
  // Every item is visited under the same name "ItemColor", so a visitor cannot tell items apart by
  // name.
  for (auto& item : items_) visit("ItemColor", item->ItemColor());
}

// Flag bit 1 sets the background, 2 the foreground and 4 the style. For example, flags 5 sets
// background and style and leaves the foreground.
void TFountainBracketCollection::SetAllParts(int flags, TColor bk, TColor fg, TFontStyles style) {
  UpdateGuard<TFountainBracketCollection> guard(*this);
  for (auto& item : items_) {
    if (flags & 1) item->ItemColor().SetBkColor(bk);
    if (flags & 2) item->ItemColor().SetColor(fg);
    if (flags & 4) item->ItemColor().SetStyle(style);
  }
}

// Builds a 256-entry membership table with true at each listed kind; listing a kind twice is
// harmless.
TokenKindSet MakeKindSet(std::initializer_list<uint8_t> kinds) {
  TokenKindSet s{};
  for (uint8_t k : kinds) s[k] = true;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

namespace {
bool IsIdentChar(uint8_t b) {
  return IsAlnum(b) || b == '_';
}
bool IsKana(uint8_t b) {
  return b >= 0xA6 && b <= 0xDF;
}
bool IsKanjiLead(uint8_t b) {
  return (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsMailChar(uint8_t b) {
  // strchr also matches the string's terminating NUL, so the b != 0 test keeps byte 0 out of mail
  // characters.
  return IsAlnum(b) || (b != 0 && std::strchr("!$%&*,-./;=?@^_~", b) != nullptr);
}
bool IsUrlChar(uint8_t b) {
  // The b != 0 test is needed for the same reason as in IsMailChar.
  return IsAlnum(b) || (b != 0 && std::strchr("#%&+-./:=?_~", b) != nullptr);
}
bool Is82Digit(uint8_t t) {
  return t >= 0x4F && t <= 0x58;
}
bool Is82Letter(uint8_t t) {
  return (t >= 0x60 && t <= 0x79) || (t >= 0x81 && t <= 0x9A);
}
bool Is82Hira(uint8_t t) {
  return t >= 0x9F && t <= 0xF1;
}
bool Is83Kana(uint8_t t) {
  return t >= 0x40 && t <= 0x96;
}
}  // namespace

TFountainParser::TFountainParser(TFountain* fountain) : fountain_(fountain) {
  if (!fountain) throw Exception("TFountainParser.Create need instance of TFountain");
}

const TFountainBracketCollection& TFountainParser::Brackets() const {
  // A tokenizer with no scheme sees this empty static collection, so bracket lookups find nothing.
  static const TFountainBracketCollection none;
  return fountain_ ? fountain_->Brackets() : none;
}

void TFountainParser::InitMethodTable() {
  // The same for every parser, and a parser is made for every edit and every paint: worked out
  // once, copied into each.
  struct Tables {
    std::array<Handler, 256> Bytes, Kinds;
  };
  static const Tables tables = [] {
    Tables t;
    for (int b = 0; b < 256; ++b) {
      Handler h = &TFountainParser::SymbolProc;
      // The order of the if-chain decides overlaps. Digits are tested before identifier
      // characters, so '0'..'9' start numbers even though IsIdentChar accepts them.
      if (b == 0)
        h = &TFountainParser::NullProc;
      else if (b == 9)
        h = &TFountainParser::TabProc;
      else if (b == 10)
        h = &TFountainParser::LFProc;
      else if (b == 13)
        h = &TFountainParser::CRProc;
      else if (IsDigit(static_cast<uint8_t>(b)))
        h = &TFountainParser::NumberProc;
      else if (IsIdentChar(static_cast<uint8_t>(b)))
        h = &TFountainParser::IdentProc;
      else if (b == 0x81 || (b >= 0x84 && b <= 0x87))
        h = &TFountainParser::DBSymbolProc;
      else if (b == 0x82 || b == 0x83)
        h = &TFountainParser::DBProc;
      else if (IsKanjiLead(static_cast<uint8_t>(b)))
        h = &TFountainParser::KanjiProc;
      else if (b >= 0xA1 && b <= 0xA5)
        h = &TFountainParser::KanaSymbolProc;
      else if (IsKana(static_cast<uint8_t>(b)))
        h = &TFountainParser::KanaProc;
      t.Bytes[static_cast<size_t>(b)] = h;
      // Every kind without its own entry below, toEof and toTab included, falls back to
      // SymbolProc.
      t.Kinds[static_cast<size_t>(b)] = &TFountainParser::SymbolProc;
    }
    auto& k = t.Kinds;
    k[toInteger] = k[toFloat] = &TFountainParser::NumberProc;
    k[toBracket] = &TFountainParser::BracketProc;
    k[toComment] = &TFountainParser::CommentProc;
    k[toReserve] = &TFountainParser::ReserveWordProc;
    k[toAnk] = &TFountainParser::IdentProc;
    k[toDBSymbol] = &TFountainParser::DBSymbolProc;
    // toDBInt through toDBKana are the consecutive values 14..17. DBProc handles all of them and
    // works out the exact kind again from the bytes.
    for (int kind = toDBInt; kind <= toDBKana; ++kind)
      k[static_cast<size_t>(kind)] = &TFountainParser::DBProc;
    k[toDBKanji] = &TFountainParser::KanjiProc;
    k[toKanaSymbol] = &TFountainParser::KanaSymbolProc;
    k[toKana] = &TFountainParser::KanaProc;
    k[toUrl] = &TFountainParser::UrlProc;
    k[toMail] = &TFountainParser::MailProc;
    k[toHex] = &TFountainParser::HexProc;
    k[toSingleQuotation] = &TFountainParser::SingleQuotationProc;
    k[toDoubleQuotation] = &TFountainParser::DoubleQuotationProc;
    return t;
  }();
  // Each instance gets its own copy of both tables, so a descendant's InitMethodTable override can
  // replace entries without touching the shared statics.
  byteTable_ = tables.Bytes;
  kindTable_ = tables.Kinds;
}

bool TFountainParser::LoneLeadSymbol() {
  if (!LoneLead(p_)) return false;
  kind_ = toSymbol;
  ++p_;
  return true;
}

size_t TFountainParser::CharLen(size_t i) const {
  // For example, at i = 5 in a 6-byte row a lead byte gets length 1, because no trail byte follows
  // it.
  return (IsLeadByteCp932(Byte(i)) && i + 1 < text_.size()) ? 2 : 1;
}

bool TFountainParser::StartsWith(size_t i, std::string_view s) const {
  // i <= size is tested first so that size - i cannot underflow. An empty s never matches, so an
  // empty bracket string cannot match everywhere.
  return !s.empty() && i <= text_.size() && text_.size() - i >= s.size() &&
         std::memcmp(text_.data() + i, s.data(), s.size()) == 0;
}

void TFountainParser::NewData(std::string_view text, const TFountainParseData& data) {
  text_.assign(text);
  p_ = pos_ = tokenStart_ = 0;
  // With npos, NoteQuotePair can never set quotePairAtRowEnd_ unless UpdateRowData marks a row end
  // after this call.
  rowEnd_ = std::string::npos;
  tokenBracketIndex_ = -2;
  rowAttribute_ = data.RowAttribute;
  prevRowAttribute_ = data.PrevRowAttribute;
  bracketIndex_ = data.BracketIndex;
  state2_ = data.State2;
  pendingLength_ = data.PendingLength;
  state3_ = data.State3;
  pendingToken_ = data.PendingToken;
  state4_ = data.State4;
  stateText_ = data.StateText;
}

void TFountainParser::SkipBlanks() {
  while (true) {
    const uint8_t b = Byte(pos_);
    // Stops at NUL (Byte's value at and past the row's end), at tab, and at any byte above space.
    // Every other byte up to 32, CR and LF included, is skipped.
    if (b == 0 || b == 9 || b > 32) break;
    ++pos_;
  }
}

uint8_t TFountainParser::NextToken() {
  SkipBlanks();
  tokenStart_ = p_ = pos_;
  // A pending token from the previous row makes this row's first token its continuation.
  // QuotedProc, for example, then does not step over an opening quote.
  continuation_ = pendingToken_ != 0;
  openedBracket_ = false;
  quotePairAtRowEnd_ = false;
  // The checks run in this order: row end first, then a carried-over token, then normal scanning
  // outside brackets, and bracket-body scanning when the row starts inside a bracket (index >= 0).
  if (IsLineEnd(Byte(p_))) {
    kind_ = toEof;
  } else if (pendingToken_ != 0) {
    PendingProc();
  } else if (bracketIndex_ < 0) {
    NormalTokenProc();
  } else {
    BracketProc();
  }
  // A handler resumed on bytes it does not recognise makes no progress; the row must still be
  // walked to its end, so such a byte becomes a symbol of its own.
  if (p_ <= tokenStart_ && kind_ != toEof) {
    kind_ = toSymbol;
    p_ = tokenStart_ + CharLen(tokenStart_);
  }
  // pos_ never passes the text end, so TokenLength and TokenString stay in range.
  pos_ = std::min(p_, text_.size());
  return kind_;
}

void TFountainParser::PendingProc() {
  const uint8_t token = pendingToken_;
  // A positive length means the previous row cut the token, and exactly that many bytes at the row
  // start finish it under the carried kind. With no length, the kind's handler rescans from the
  // row start.
  if (pendingLength_ > 0) {
    kind_ = token;
    p_ = std::min(p_ + static_cast<size_t>(pendingLength_), text_.size());
    if (token == toBracket) {
      tokenBracketIndex_ = bracketIndex_;
      // If the left string was cut, its rest was just consumed and the body is scanned for the
      // right string. Otherwise the consumed bytes were the end of the right string, so the
      // bracket closes.
      if (state3_ & LeftBracketCut) {
        state3_ &= ~LeftBracketCut;
        const auto& b = Brackets();
        if (bracketIndex_ >= 0 && bracketIndex_ < b.Count())
          ScanBracketBody(b.BracketItems(bracketIndex_).RightBracket());
      } else {
        bracketIndex_ = -1;
      }
    }
  } else {
    RunKindHandler(token);
  }
  // A carry-over applies to one token only.
  pendingToken_ = 0;
  pendingLength_ = 0;
}

void TFountainParser::NormalTokenProc() {
  // Left strings are tried only at -1, outside every bracket. The unparsed value -2 goes straight
  // to byte dispatch.
  if (bracketIndex_ == -1 && IsBracket()) {
    BracketProc();
  } else {
    RunByteHandler();
  }
}

bool TFountainParser::IsBracket() {
  const auto& brackets = Brackets();
  // Items are tried in index order and the first matching left string wins. With "(" at 0 and "(*"
  // at 1, the text "(*" opens item 0.
  for (int i = 0; i < brackets.Count(); ++i) {
    const auto& item = brackets.BracketItems(i);
    // A pair without a right string could never close; it is not a bracket at all.
    if (item.LeftBracket().empty() || item.RightBracket().empty()) continue;
    if (StartsWith(p_, item.LeftBracket())) {
      bracketIndex_ = i;
      p_ += item.LeftBracket().size();
      openedBracket_ = true;
      return true;
    }
  }
  return false;
}

void TFountainParser::ScanBracketBody(const std::string& right) {
  // Reaching the line end leaves bracketIndex_ set, so the next row resumes inside the bracket.
  // The right string is tested only at character starts, never at a trail byte.
  while (!IsLineEnd(Byte(p_))) {
    if (StartsWith(p_, right)) {
      p_ += right.size();
      bracketIndex_ = -1;
      return;
    }
    p_ += CharLen(p_);
  }
}

void TFountainParser::BracketProc() {
  const auto& brackets = Brackets();
  const int i = bracketIndex_;
  // An index outside the current collection, or a pair with no right string, yields toEof and ends
  // the row's tokens.
  if (i < 0 || i >= brackets.Count() || brackets.BracketItems(i).RightBracket().empty()) {
    kind_ = toEof;
    return;
  }
  kind_ = toBracket;
  tokenBracketIndex_ = i;
  ScanBracketBody(brackets.BracketItems(i).RightBracket());
}

bool TFountainParser::IsMail() {
  const uint8_t first = Byte(p_);
  if (!IsMailChar(first) || first == '@') return false;
  bool at = false;
  for (size_t q = p_ + 1; IsMailChar(Byte(q)); ++q) {
    if (Byte(q) == '@') {
      at = true;
    } else if (Byte(q) == '.' && at) {
      p_ = q + 1;
      return true;
    }
  }
  return false;
}

void TFountainParser::MailProc() {
  kind_ = toMail;
  ScanWhile(IsMailChar);
}

bool TFountainParser::IsUrl() {
  // The prefixes are compared case-sensitively. The first-byte test rejects most positions before
  // any string compare, and p_ advances past the matched prefix only.
  static const char* const prefixes[] = {"http:", "https:", "ftp:", "www."};
  const uint8_t b = Byte(p_);
  if (b != 'h' && b != 'f' && b != 'w') return false;
  for (const char* prefix : prefixes) {
    if (static_cast<uint8_t>(prefix[0]) == b && StartsWith(p_, prefix)) {
      p_ += std::strlen(prefix);
      return true;
    }
  }
  return false;
}

void TFountainParser::UrlProc() {
  kind_ = toUrl;
  ScanWhile(IsUrlChar);
}

void TFountainParser::ReserveWordProc() {
  // Scans with the byte handler for the current byte, then relabels the token as reserved,
  // whatever kind the scan produced.
  RunByteHandler();
  kind_ = toReserve;
}

void TFountainParser::TabProc() {
  kind_ = toTab;
  ++p_;
}

void TFountainParser::LFProc() {
  kind_ = toEof;
  if (Byte(p_) == 10) ++p_;
}

void TFountainParser::CRProc() {
  kind_ = toEof;
  if (Byte(p_) == 13) ++p_;
  // Consumes CR, LF or CR LF as one row end.
  if (Byte(p_) == 10) ++p_;
}

void TFountainParser::CommentProc() {
  kind_ = toComment;
  while (!IsLineEnd(Byte(p_))) ++p_;
}

void TFountainParser::HexProc() {
  kind_ = toHex;
  ScanWhile(IsHexDigit);
}

// For example, "12.5e-3" scans digits, a dot, fraction digits, then an exponent with sign and
// digits, giving one 7-byte toFloat.
void TFountainParser::NumberProc() {
  kind_ = toInteger;
  ScanWhile(IsDigit);
  auto exponent = [this] {
    ++p_;
    if (Byte(p_) == '+' || Byte(p_) == '-') ++p_;
    ScanWhile(IsDigit);
  };
  const uint8_t b = Byte(p_);
  if (b == '.') {
    kind_ = toFloat;
    ++p_;
    const uint8_t n = Byte(p_);
    if (IsDigit(n)) {
      ScanWhile(IsDigit);
      if (Byte(p_) == 'E' || Byte(p_) == 'e') exponent();
    } else if (n == 'E' || n == 'e') {
      exponent();
    } else {
      // In "12." followed by neither a digit nor E, the dot is left for the next token, yet the
      // kind stays toFloat.
      --p_;
    }
  } else if (b == 'E' || b == 'e') {
    kind_ = toFloat;
    exponent();
  }
}

void TFountainParser::IdentProc() {
  kind_ = toAnk;
  ScanWhile(IsIdentChar);
}

void TFountainParser::DBSymbolProc() {
  // Only a lead byte moves the scan, by two bytes. On any other byte reached through the kind
  // table nothing is consumed, and NextToken's fallback makes a one-byte symbol.
  if (LoneLeadSymbol()) return;
  kind_ = toDBSymbol;
  if (IsLeadByteCp932(Byte(p_))) p_ += 2;
}

void TFountainParser::DBProc() {
  const uint8_t lead = Byte(p_);
  // Reached through the kind table on another byte, the token is rescanned by the byte table's
  // handler for that byte.
  if (lead != 0x82 && lead != 0x83) {
    RunByteHandler();
    return;
  }
  if (LoneLeadSymbol()) return;
  const uint8_t trail = Byte(p_ + 1);
  auto run = [this](uint8_t wantLead, bool (*trailOk)(uint8_t), bool (*extra)(uint8_t)) {
    while (true) {
      const uint8_t l = Byte(p_), t = Byte(p_ + 1);
      // A lead byte with no trail byte inside the row ends the run before it.
      if (p_ + 1 >= text_.size()) return;
      // The extra predicate lets some 0x81-led characters continue a run of another lead. toDBAlph
      // passes none, so its runs hold only 0x82 letters.
      if ((l == wantLead && trailOk(t)) || (l == 0x81 && extra(t))) {
        p_ += 2;
      } else {
        return;
      }
    }
  };
  auto commaStop = [](uint8_t t) { return t == 0x43 || t == 0x44; };
  auto longMark = [](uint8_t t) { return t == 0x5B || t == 0x7C; };
  auto none = [](uint8_t) { return false; };
  // The first character's trail byte chooses the kind, and the run then takes following characters
  // of the same class.
  if (lead == 0x82 && Is82Digit(trail)) {
    kind_ = toDBInt;
    run(0x82, Is82Digit, commaStop);
  } else if (lead == 0x82 && Is82Letter(trail)) {
    kind_ = toDBAlph;
    run(0x82, Is82Letter, none);
  } else if (lead == 0x82 && Is82Hira(trail)) {
    kind_ = toDBHira;
    run(0x82, Is82Hira, longMark);
  } else if (lead == 0x83 && Is83Kana(trail)) {
    kind_ = toDBKana;
    run(0x83, Is83Kana, longMark);
  } else {
    // Symbols of the block, and byte pairs outside it, are one double-byte character each.
    kind_ = toDBSymbol;
    // LoneLeadSymbol has already made sure a trail byte exists, so stepping two stays inside the
    // row.
    p_ += 2;
  }
}

void TFountainParser::KanjiProc() {
  // Each two-byte step needs a trail byte inside the row, so a lone lead byte at the end is left
  // for the next token.
  if (LoneLeadSymbol()) return;
  kind_ = toDBKanji;
  while (IsKanjiLead(Byte(p_)) && p_ + 1 < text_.size()) p_ += 2;
}

void TFountainParser::KanaSymbolProc() {
  kind_ = toKanaSymbol;
  const uint8_t b = Byte(p_);
  // On a byte outside this range nothing is consumed, and NextToken's fallback applies.
  if (b >= 0xA1 && b <= 0xA5) ++p_;
}

void TFountainParser::KanaProc() {
  kind_ = toKana;
  ScanWhile(IsKana);
}

void TFountainParser::SymbolProc() {
  kind_ = toSymbol;
  // Never steps onto a line-end byte itself.
  if (!IsLineEnd(Byte(p_))) p_ += CharLen(p_);
}

void TFountainParser::SkipCutQuotePair(size_t quoteSize) {
  // The flag is cleared as it is used, so only the row's first token skips.
  if (!(state3_ & QuotePairCut)) return;
  state3_ &= ~QuotePairCut;
  p_ = std::min(p_ + quoteSize, text_.size());
}

void TFountainParser::QuotedProc(uint8_t kind, char quote) {
  kind_ = kind;
  // A fresh quotation steps over its opening quote. A continued one starts inside the text and
  // skips only a cut pair's second quote.
  if (!continuation_) {
    ++p_;
  } else {
    SkipCutQuotePair(1);
  }
  while (!IsLineEnd(Byte(p_))) {
    // A doubled quote is a literal and the quotation goes on; a single quote ends it, closing
    // quote included. For example, 'it''s' is one 7-byte token.
    if (Byte(p_) == static_cast<uint8_t>(quote)) {
      ++p_;
      if (Byte(p_) != static_cast<uint8_t>(quote)) return;
      NoteQuotePair();
      ++p_;
    } else {
      p_ += CharLen(p_);
    }
  }
}

bool TFountainParser::IsReserveWord() {
  // Continuations, row ends, bracket bodies and comments are never reserved. Other tokens are
  // looked up by their full text, and a tokenizer with no scheme finds none.
  if (continuation_ || kind_ == toEof || kind_ == toBracket || kind_ == toComment) return false;
  int index = 0;
  return fountain_ && fountain_->ReserveWordList().Find(TokenString(), index);
}

bool TFountainParser::ReserveKind(uint8_t& kind) {
  const bool r = IsReserveWord();
  if (r) kind = toReserve;
  return r;
}

const TokenKindSet& TFountainParser::WrappedTokens() const {
  // Kinds whose handler, resumed on the next row, scans on to their own end, so they carry only
  // the kind.
  static const TokenKindSet s = MakeKindSet({toComment, toSingleQuotation, toDoubleQuotation});
  return s;
}

const TokenKindSet& TFountainParser::LineEndTokens() const {
  // Kinds that always run to the row end.
  static const TokenKindSet s = MakeKindSet({toComment});
  return s;
}

void TFountainParser::UpdateRowData(int index, const TRowAttributeStringList& rows,
                                    TFountainParseData& data) {
  // A row that starts inside a comment is comment to its end. The comment carries into the next
  // row only when this row wraps (RowAttribute 1).
  if (LineEndTokens()[data.PendingToken]) {
    if (data.RowAttribute != 1) data.PendingToken = 0, data.PendingLength = 0;
    return;
  }
  std::string s = rows.Get(index);
  const size_t l = s.size();
  // An empty row counts as all spaces, because all_of is true for an empty range.
  if (std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; })) {
    // Nothing here carries a token on, and nothing continues past a real line end.
    if (data.RowAttribute != 1) data.PendingToken = 0, data.PendingLength = 0, data.State3 = 0;
    return;
  }
  // A wrapped row is scanned together with the next row's text, so a token cut by the wrap is seen
  // whole; l keeps this row's own length to show where the cut falls.
  if (data.RowAttribute == 1 && index + 1 < rows.Count()) s += rows.Get(index + 1);
  // b keeps the bracket index of the last bracket token, and v keeps the State2 reached by the
  // last token, including the one that crosses the cut.
  int32_t b = data.BracketIndex;
  int32_t v = data.State2;
  uint8_t lastKind = 0;
  bool crossed = false;
  NewData(s, data);
  // Must come after NewData, which resets rowEnd_ to npos.
  rowEnd_ = l;
  // The cut flags describe only the boundary being computed, so older ones are cleared before the
  // scan.
  data.State3 &= ~(LeftBracketCut | QuotePairCut);
  while (uint8_t k = NextToken()) {
    lastKind = k;
    data.BracketIndex = bracketIndex_;
    if (k == toBracket) b = tokenBracketIndex_;
    v = state2_;
    // The first token ending past l is the one the wrap cuts. Its State2 and State4 are not
    // committed here; v holds its State2 for later.
    if (pos_ > l) {
      crossed = true;
      break;
    }
    data.State2 = state2_;
    data.State4 = state4_;
  }
  data.PendingLength = 0;
  data.PendingToken = 0;
  if (!crossed) return;
  // A token starting at or past l lies wholly in the next row, so nothing is cut and the next row
  // starts outside brackets.
  if (tokenStart_ >= l) {
    data.BracketIndex = -1;
    return;
  }
  // The number of the crossing token's bytes that lie in the next row, capped at 255. For example,
  // l = 10 and pos_ = 13 give 3.
  const int32_t cut = static_cast<int32_t>(std::min<size_t>(pos_ - l, 255));
  data.State2 = v;
  if (lastKind == toBracket) {
    const auto& brackets = Brackets();
    if (b < 0 || b >= brackets.Count()) return;
    const auto& item = brackets.BracketItems(b);
    if (openedBracket_ && tokenStart_ + item.LeftBracket().size() > l) {
      // The left string itself is cut: the next row first finishes it, then looks for the right.
      data.BracketIndex = b;
      data.PendingToken = toBracket;
      // For example, left "<!--" with the token at 8 and l = 10 gives a PendingLength of 8 + 4 -
      // 10 = 2.
      data.PendingLength = static_cast<int32_t>(tokenStart_ + item.LeftBracket().size() - l);
      data.State3 |= LeftBracketCut;
    } else if (data.BracketIndex == -1) {
      data.BracketIndex = b;
      if (static_cast<int32_t>(item.RightBracket().size()) > cut) {
        data.PendingToken = toBracket;
        data.PendingLength = cut;
      }
    }
    return;
  }
  uint8_t kind = lastKind;
  // A cut word that matches a reserved word carries on as toReserve, so its rest on the next row
  // is coloured the same.
  ReserveKind(kind);
  data.PendingToken = kind;
  if (WrappedTokens()[kind]) {
    if (quotePairAtRowEnd_) data.State3 |= QuotePairCut;
    return;
  }
  const bool nextWrapped = index + 1 < rows.Count() && rows.GetRowAttribute(index + 1) == 1;
  // When the token ends at the scanned text's end and no row follows, or the next row wraps too,
  // only the kind is carried and the next row rescans with that kind's handler.
  if (pos_ >= s.size() && (index + 1 >= rows.Count() || nextWrapped)) return;
  data.PendingLength = cut;
}

// ---------------------------------------------------------------------------------------------
// Scheme

TFountain::TFountain() = default;
TFountain::~TFountain() {
  // Free-notification users hear of the scheme's end here, before its members are destroyed.
  freeNotifications_.CallAll(this);
}

void TFountain::Init() {
  TFileExtComponent::Init();
  // Everything that reports to the notifier is made after it.
  notifyEventList_ = std::make_unique<TNotifyEventList>(this);
  brackets_ = CreateBrackets();
  brackets_->OnChange = [this](TObject* s) { notifyEventList_->ChangedProc(s); };
  // Default items are added only after OnChange is bound, so adding them reports to the notifier.
  InitBracketItems();
  reserveWordList_ = CreateStringList();
  InitReserveWordList();
  // The reserve colour is made last, once the notifier it binds to through CreateFountainColor
  // exists.
  CreateReserve();
}

std::unique_ptr<TFountainColor> TFountain::CreateFountainColor() {
  auto c = std::make_unique<TFountainColor>();
  c->OnChange = [this](TObject* s) { notifyEventList_->ChangedProc(s); };
  return c;
}

std::unique_ptr<TFountainBracketCollection> TFountain::CreateBrackets() {
  return std::make_unique<TFountainBracketCollection>();
}

void TFountain::SetReserveWordList(const TStringList& v) {
  // Replaces the list, then reports a single change with the scheme as sender.
  AssignWords(reserveWordList_, v);
  notifyEventList_->ChangedProc(this);
}

void TFountain::AddReserveWords(std::initializer_list<std::string_view> words) {
  for (auto w : words) reserveWordList_.Add(std::string(w));
  notifyEventList_->ChangedProc(this);
}

void TFountain::EnumColors(TObject& instance, const ColorVisitor& visit) {
  // A lone colour is visited under an empty name.
  if (auto* b = dynamic_cast<TFountainBracketCollection*>(&instance))
    b->EnumColors(visit);
  else if (auto* c = dynamic_cast<TFountainColor*>(&instance))
    visit("", *c);
}

void TFountain::SetAllColors(TObject& instance, const TFountainColor& color, int flags) {
  // SetAllColorsProc reads the colour and flags from these members, so they are set before the
  // walk and the pointer is cleared after it.
  setAllColor_ = &color;
  setAllFlags_ = flags;
  EnumColors(instance,
             [this](std::string_view name, TFountainColor& c) { SetAllColorsProc(name, c); });
  setAllColor_ = nullptr;
}

void TFountain::SetAllColorsProc(std::string_view, TFountainColor& color) {
  if (setAllFlags_ & 1) color.SetBkColor(setAllColor_->BkColor());
  if (setAllFlags_ & 2) color.SetColor(setAllColor_->Color());
  if (setAllFlags_ & 4) color.SetStyle(setAllColor_->Style());
}

bool TFountain::HasItalicFontStyle(TObject& instance) {
  bool italic = false;
  EnumColors(instance, [&](std::string_view, TFountainColor& c) {
    // Once one colour is italic the result stays true, though every colour is still visited.
    italic = italic || (c.Style() & fsItalic);
  });
  return italic;
}

}  // namespace qx::editor
