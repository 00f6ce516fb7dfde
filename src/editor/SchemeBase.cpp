/*
 * Provides the colour set and the switch-driven tokenizer that schemes share. TSchemeColors owns
 * ten colours and reaches the fountain's reserved-word colour through Reserve(). Each owned
 * colour's OnChange calls the set's ChangedProc, and TSwitchedFountain forwards the set's own
 * changes to its notify list. NormalTokenProc tries the recognisers in a fixed order. Each Is...
 * method moves p_ past its prefix only when it matches, and the matching ...Proc then reads the
 * rest and sets kind_, which TokenToColor maps to a colour of the set.
 */
#include "editor/SchemeBase.h"

#include <utility>
#include <vector>

#include "editor/heUtils.h"

namespace qx::editor {

TSchemeColors::TSchemeColors(TFountain* fountain) : fountain_(fountain) {
  // Reserve is not bound here: it is the fountain's colour, not a member of this set.
  for (TFountainColor* c :
       {&ank_, &comment_, &dbcs_, &hit_, &int_, &mail_, &select_, &str_, &symbol_, &url_})
    Bind(*c);
  select_.SetBkColor(clNavy);
  select_.SetColor(clWhite);
}

void TSchemeColors::Bind(TFountainColor& c) {
  c.OnChange = [this](TObject* s) { ChangedProc(s); };
}

// A name the source lacks leaves that colour unchanged; a name the source visits twice is assigned
// twice, so the later one wins.
void TSchemeColors::AssignColors(TSchemeColors& source) {
  // Colours are matched by name, so a set never needs a second list of its colours to copy.
  std::vector<std::pair<std::string_view, TFountainColor*>> from;
  source.EnumColors([&](std::string_view name, TFountainColor& c) { from.emplace_back(name, &c); });
  // Reserve reports to the scheme directly, so the scheme's notifier is held too: one
  // notification for the whole copy.
  UpdateGuard<TNotifyEventList> schemeGuard(fountain_->NotifyEventList());
  // Locals are destroyed in reverse order, so this set's guard ends before the scheme's.
  UpdateGuard<TNotifyPersistent> guard(*this);
  EnumColors([&](std::string_view name, TFountainColor& c) {
    for (const auto& [n, color] : from) {
      if (n == name) c.Assign(*color);
    }
  });
}

// Reserve is visited as the fountain's colour, so copying or enumerating a set includes it too.
void TSchemeColors::EnumColors(const ColorVisitor& visit) {
  visit("Ank", ank_);
  visit("Comment", comment_);
  visit("DBCS", dbcs_);
  visit("Hit", hit_);
  visit("Int", int_);
  visit("Mail", mail_);
  visit("Reserve", Reserve());
  visit("Select", select_);
  visit("Str", str_);
  visit("Symbol", symbol_);
  visit("Url", url_);
}

void TSwitchedFountain::Init() {
  TFountain::Init();
  // Made here rather than in the constructor because a virtual call during construction would not
  // reach the derived CreateColors.
  colors_ = CreateColors();
  colors_->OnChange = [this](TObject* s) { notifyEventList_->ChangedProc(s); };
}

void TSwitchedFountain::EnumColors(TObject& instance, const ColorVisitor& visit) {
  // Any instance other than a scheme colour set falls back to the base enumeration.
  if (auto* c = dynamic_cast<TSchemeColors*>(&instance))
    c->EnumColors(visit);
  else
    TFountain::EnumColors(instance, visit);
}

// Callers pass one flag each (1 background, 2 foreground, 4 style) and leave the other two fields
// 0; the guard makes the whole sweep one notification.
void TSwitchedFountain::SetAllOf(int flags, TColor bk, TColor fg, TFontStyles style) {
  TFountainColor value;
  value.SetBkColor(bk);
  value.SetColor(fg);
  value.SetStyle(style);
  UpdateGuard<TNotifyEventList> guard(*notifyEventList_);
  SetAllColors(*colors_, value, flags);
}

void TSwitchedFountain::SetAllBkColor(TColor v) {
  SetAllOf(1, v, 0, 0);
}
void TSwitchedFountain::SetAllColor(TColor v) {
  SetAllOf(2, 0, v, 0);
}
void TSwitchedFountain::SetAllStyle(TFontStyles v) {
  SetAllOf(4, 0, 0, v);
}

void TSwitchedFountain::SetAllColorsProc(std::string_view name, TFountainColor& color) {
  // The selection and search-hit colours are the editor's own, never the tokens'.
  if (SameText(name, "Select") || SameText(name, "Hit")) return;
  TFountain::SetAllColorsProc(name, color);
}

void TSwitchedParser::InitMethodTable() {
  TFountainParser::InitMethodTable();
  // These three kinds are added on top of the base table's handlers.
  kindTable_[toQuotation] = static_cast<Handler>(&TSwitchedParser::QuotationProc);
  kindTable_[toControlCode] = static_cast<Handler>(&TSwitchedParser::ControlCodeProc);
  kindTable_[toControlHex] = static_cast<Handler>(&TSwitchedParser::ControlHexProc);
}

const TokenKindSet& TSwitchedParser::WrappedTokens() const {
  static const TokenKindSet s =
      MakeKindSet({toComment, toSingleQuotation, toDoubleQuotation, toQuotation});
  return s;
}

// Order decides overlaps: '#$' is tried before '#', so "#$1F" is a control hex, not a control code
// with a stray '$'; a commenter that also starts a quotation counts as a comment.
void TSwitchedParser::NormalTokenProc() {
  if (bracketIndex_ == -1 && IsBracket()) return BracketProc();
  if (scheme_->Mail() && IsMail()) return MailProc();
  if (scheme_->Url() && IsUrl()) return UrlProc();
  if (IsCommenter()) return CommentProc();
  if (IsQuotation()) return QuotationProc();
  if (IsControlHex()) return ControlHexProc();
  if (IsControlCode()) return ControlCodeProc();
  if (IsHexPrefix()) return HexProc();
  if (ExtraTokenProc()) return;
  RunByteHandler();
}

// The Is... tests consume their prefix on success, so the paired Proc starts just after it.
bool TSwitchedParser::IsCommenter() {
  const std::string& c = scheme_->Commenter();
  if (c.empty() || !StartsWith(p_, c)) return false;
  p_ += c.size();
  return true;
}

bool TSwitchedParser::IsQuotation() {
  const std::string_view q = FirstChar(scheme_->Quotation());
  if (q.empty() || !StartsWith(p_, q)) return false;
  p_ += q.size();
  return true;
}

// Only the first character of Quotation is used. A doubled quote stays inside the string: with q =
// "'", in 'it''s' the pair after "it" is noted and skipped, and the final quote ends the token. An
// unclosed quotation runs to the line end.
void TSwitchedParser::QuotationProc() {
  const std::string_view q = FirstChar(scheme_->Quotation());
  if (q.empty()) {
    // With no quotation character there is nothing to scan, so the kind becomes toEof.
    kind_ = toEof;
    return;
  }
  kind_ = toQuotation;
  if (continuation_) SkipCutQuotePair(q.size());
  while (!IsLineEnd(Byte(p_))) {
    if (StartsWith(p_, q)) {
      p_ += q.size();
      if (!StartsWith(p_, q)) return;
      NoteQuotePair();
      p_ += q.size();
    } else {
      p_ += CharLen(p_);
    }
  }
}

bool TSwitchedParser::IsControlHex() {
  if (!scheme_->ControlCode() || !StartsWith(p_, "#$")) return false;
  p_ += 2;
  return true;
}

void TSwitchedParser::ControlHexProc() {
  kind_ = toControlHex;
  ScanWhile(IsHexDigit);
}

bool TSwitchedParser::IsControlCode() {
  if (!scheme_->ControlCode() || Byte(p_) != '#') return false;
  ++p_;
  return true;
}

void TSwitchedParser::ControlCodeProc() {
  kind_ = toControlCode;
  ScanWhile(IsDigit);
}

bool TSwitchedParser::IsHexPrefix() {
  const std::string& h = scheme_->HexPrefix();
  // The p_ > size test comes first, so the unsigned size() - p_ cannot wrap to a huge value.
  if (h.empty() || p_ > text_.size() || text_.size() - p_ < h.size()) return false;
  // Letters match in either case; the bytes of a double-byte character are compared as they are.
  if (!SameText(std::string_view(text_).substr(p_, h.size()), h)) return false;
  p_ += h.size();
  return true;
}

TFountainColor* TSwitchedParser::TokenToColor() {
  // A reserved word takes its colour whatever kind the token was scanned as.
  if (IsReserveWord()) return &scheme_->SchemeColors().Reserve();
  return KindColor(kind_);
}

TFountainColor* TSwitchedParser::KindColor(uint8_t kind) {
  TSchemeColors& c = scheme_->SchemeColors();
  switch (kind) {
    case toSymbol:
      return &c.Symbol();
    case toInteger:
    case toFloat:
    case toHex:
      return &c.Int();
    case toBracket: {
      auto& b = scheme_->Brackets();
      // A bracket index left over from an older bracket list colours nothing.
      if (tokenBracketIndex_ < 0 || tokenBracketIndex_ >= b.Count()) return nullptr;
      return &b.BracketItems(tokenBracketIndex_).ItemColor();
    }
    case toComment:
      return &c.Comment();
    case toReserve:
      return &c.Reserve();
    case toAnk:
      return &c.Ank();
    case toDBSymbol:
    case toDBInt:
    case toDBAlph:
    case toDBHira:
    case toDBKana:
    case toDBKanji:
    case toKanaSymbol:
    case toKana:
      return &c.DBCS();
    case toUrl:
      return &c.Url();
    case toMail:
      return &c.Mail();
    case toQuotation:
    case toControlCode:
    case toControlHex:
      return &c.Str();
    default:
      return nullptr;
  }
}

}  // namespace qx::editor
