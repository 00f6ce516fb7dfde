// Colouring schemes ("fountains") and the row tokenizer they create. A scheme tells the editor
// which bracket pairs enclose coloured spans, which words are reserved and which colours tokens
// get; one scheme serves several editors and broadcasts every change to all of them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/heClasses.h"
#include "editor/heStringList.h"
#include "rtl/graphics/Color.h"

namespace qx::editor {

// The run-time layer's colour type and colours, under the editor's names too, for code that
// opens only this namespace.
using qx::clBlack;
using qx::clGray;
using qx::clNavy;
using qx::clNone;
using qx::clRed;
using qx::clSilver;
using qx::clWhite;
using qx::TColor;

using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

class TFountainColor : public TNotifyPersistent {
 public:
  TColor BkColor() const { return bkColor_; }
  TColor Color() const { return color_; }
  TFontStyles Style() const { return style_; }
  void SetBkColor(TColor v) { SetValue(bkColor_, v); }
  void SetColor(TColor v) { SetValue(color_, v); }
  void SetStyle(TFontStyles v) { SetValue(style_, v); }
  // Copies all three and notifies once, changed or not.
  void Assign(const TFountainColor& source);

 private:
  TColor bkColor_ = clNone;
  TColor color_ = clNone;
  TFontStyles style_ = 0;
};

// Visits every colour of a colour set by its published name; this stands in for the walk over
// published properties that setting all colours and the italics test need.
using ColorVisitor = std::function<void(std::string_view name, TFountainColor& color)>;

class TFountainBracketCollection;

class TFountainBracketItem : public TObject {
 public:
  explicit TFountainBracketItem(TFountainBracketCollection* collection);
  TFountainColor& ItemColor() { return itemColor_; }
  const TFountainColor& ItemColor() const { return itemColor_; }
  void SetItemColor(const TFountainColor& c) { itemColor_.Assign(c); }
  const std::string& LeftBracket() const { return left_; }
  const std::string& RightBracket() const { return right_; }
  // Bracket strings change how rows are coloured, so a change is reported like a colour change.
  void SetLeftBracket(std::string v);
  void SetRightBracket(std::string v);
  void Assign(const TFountainBracketItem& source);

 private:
  TFountainBracketCollection* collection_;
  TFountainColor itemColor_;
  std::string left_, right_;
};

// Change reports of the collection and of its items surface as one OnChange of the collection.
class TFountainBracketCollection : public TNotifyPersistent {
 public:
  static constexpr int MaxItems = 14;
  int Count() const { return static_cast<int>(items_.size()); }
  TFountainBracketItem& BracketItems(int i) { return *items_.at(static_cast<size_t>(i)); }
  const TFountainBracketItem& BracketItems(int i) const {
    return *items_.at(static_cast<size_t>(i));
  }
  TFountainBracketItem& Add();
  void Delete(int i);
  void Clear();
  void Assign(const TFountainBracketCollection& source);
  void EnumColors(const ColorVisitor& visit);

 protected:
  void SetAllParts(int flags, TColor bk, TColor fg, TFontStyles style);

 private:
  std::vector<std::unique_ptr<TFountainBracketItem>> items_;
};

// The tokenizer's state at the start of a row. There is no default: the state before the first
// row (outside every bracket) and the not-yet-computed state differ and must be chosen.
struct TFountainParseData {
  uint8_t RowAttribute = 0;
  uint8_t PrevRowAttribute = 0;
  int32_t BracketIndex;
  int32_t State2 = 0;
  int32_t PendingLength = 0;
  int32_t State3 = 0;
  uint8_t PendingToken = 0;
  uint8_t State4 = 0;
  std::string StateText;

  static TFountainParseData Initial() { return TFountainParseData(-1); }
  static TFountainParseData Unparsed() { return TFountainParseData(-2); }
  bool operator==(const TFountainParseData&) const = default;

 private:
  explicit TFountainParseData(int32_t bracket) : BracketIndex(bracket) {}
};

// Token kinds; the numbers are part of the editor's interface.
enum : uint8_t {
  toEof = 0,
  toSymbol = 1,
  toInteger = 3,
  toFloat = 4,
  toBracket = 6,
  toComment = 7,
  toReserve = 8,
  toTab = 9,
  toAnk = 11,
  toDBSymbol = 12,
  toDBInt = 14,
  toDBAlph = 15,
  toDBHira = 16,
  toDBKana = 17,
  toDBKanji = 18,
  toKanaSymbol = 19,
  toKana = 20,
  toUrl = 21,
  toMail = 22,
  toHex = 23,
  toSingleQuotation = 24,
  toDoubleQuotation = 25,
  toQuotation = 26,
  toControlCode = 27,
  toControlHex = 28,
  toLocalFile = 29,
};

using TokenKindSet = std::array<bool, 256>;
TokenKindSet MakeKindSet(std::initializer_list<uint8_t> kinds);

class TFountain;

// Tokenizers are made with TFountainParser::Create<T>(scheme), which fills the concrete
// tokenizer's method tables; a scheme makes its own kind with CreateParser.
class TFountainParser : public TObject {
 public:
  template <class T, class S>
  static std::unique_ptr<T> Create(S&& fountain) {
    static_assert(std::is_base_of_v<TFountainParser, T>);
    return CreateOwner<T>(std::forward<S>(fountain));
  }

  virtual void InitMethodTable();
  void NewData(std::string_view text, const TFountainParseData& data);
  uint8_t NextToken();
  void UpdateRowData(int index, const TRowAttributeStringList& rows, TFountainParseData& data);
  virtual bool IsReserveWord();
  virtual TFountainColor* TokenToColor() = 0;

  int SourcePos() const { return static_cast<int>(tokenStart_); }
  int TokenLength() const { return static_cast<int>(pos_ - tokenStart_); }
  std::string TokenString() const { return text_.substr(tokenStart_, pos_ - tokenStart_); }
  uint8_t TokenKind() const { return kind_; }
  int32_t BracketIndex() const { return bracketIndex_; }
  int32_t TokenBracketIndex() const { return tokenBracketIndex_; }

  // A piece of a cut left bracket string waits at the row start (kept in State3).
  static constexpr int32_t LeftBracketCut = 1;
  // The row before ended between the two quotes of a doubled quote: the quote at this row's
  // start is the second one, a literal quote, not the end of the quotation (kept in State3).
  static constexpr int32_t QuotePairCut = 2;

 protected:
  // Raises when there is no scheme: a tokenizer without one has no colours or brackets.
  explicit TFountainParser(TFountain* fountain);
  // The neutral tokenizer's: no scheme, so no brackets, reserved words or colours.
  struct NoScheme {};
  explicit TFountainParser(NoScheme) : fountain_(nullptr) {}
  void Init() { InitMethodTable(); }
  const TFountainBracketCollection& Brackets() const;

  using Handler = void (TFountainParser::*)();

  virtual void SkipBlanks();
  virtual bool IsBracket();
  virtual void BracketProc();
  virtual bool IsMail();
  virtual void MailProc();
  virtual bool IsUrl();
  virtual void UrlProc();
  virtual void ReserveWordProc();
  virtual void NullProc() { kind_ = toEof; }
  virtual void TabProc();
  virtual void LFProc();
  virtual void CRProc();
  virtual void CommentProc();
  virtual void HexProc();
  virtual void NumberProc();
  virtual void IdentProc();
  virtual void DBSymbolProc();
  virtual void DBProc();
  virtual void KanjiProc();
  virtual void KanaSymbolProc();
  virtual void KanaProc();
  virtual void SymbolProc();
  virtual void SingleQuotationProc() { QuotedProc(toSingleQuotation, '\''); }
  virtual void DoubleQuotationProc() { QuotedProc(toDoubleQuotation, '"'); }
  virtual void PendingProc();
  virtual void NormalTokenProc();
  virtual bool ReserveKind(uint8_t& kind);
  virtual const TokenKindSet& WrappedTokens() const;
  virtual const TokenKindSet& LineEndTokens() const;

  // Byte at i, or 0 at and past the row's end: every scan stops there.
  uint8_t Byte(size_t i) const { return i < text_.size() ? static_cast<uint8_t>(text_[i]) : 0; }
  static bool IsLineEnd(uint8_t b) { return b == 0 || b == 10 || b == 13; }
  // Two for a lead byte with a byte after it, else one: a lone lead byte at the row's end is
  // never stepped past.
  size_t CharLen(size_t i) const;
  bool LoneLead(size_t i) const { return IsLeadByteCp932(Byte(i)) && i + 1 >= text_.size(); }
  // Makes a lone lead byte at the scan position a one-byte symbol; false when there is none.
  bool LoneLeadSymbol();
  bool StartsWith(size_t i, std::string_view s) const;
  void RunByteHandler() { (this->*byteTable_[Byte(p_)])(); }
  void RunKindHandler(uint8_t kind) { (this->*kindTable_[kind])(); }
  void ScanWhile(bool (*pred)(uint8_t)) {
    while (pred(Byte(p_))) ++p_;
  }
  void QuotedProc(uint8_t kind, char quote);
  // A continued quotation first steps over the second quote of a pair the wrap cut.
  void SkipCutQuotePair(size_t quoteSize);
  // Called with the scan on the second quote of a doubled quote.
  void NoteQuotePair() { quotePairAtRowEnd_ = quotePairAtRowEnd_ || p_ == rowEnd_; }
  void ScanBracketBody(const std::string& right);

  std::string text_;
  int32_t bracketIndex_ = -1;
  std::string stateText_;
  int32_t tokenBracketIndex_ = -2;
  int32_t state2_ = 0;
  TFountain* fountain_;
  bool continuation_ = false;
  bool openedBracket_ = false;
  std::array<Handler, 256> byteTable_{};
  size_t p_ = 0;
  uint8_t prevRowAttribute_ = 0, state4_ = 0;
  int32_t state3_ = 0;
  uint8_t rowAttribute_ = 0;
  size_t pos_ = 0;
  uint8_t pendingToken_ = 0, kind_ = 0;
  std::array<Handler, 256> kindTable_{};
  size_t tokenStart_ = 0;
  int32_t pendingLength_ = 0;
  // Where the row ends inside the text that UpdateRowData scans (the next row is appended).
  size_t rowEnd_ = std::string::npos;
  bool quotePairAtRowEnd_ = false;
};

// Tokens without a colouring scheme, for word stops and the token under a point where no
// scheme's brackets or reserved words should count. Every token's colour is none.
class TTokenParser : public TFountainParser {
 public:
  static std::unique_ptr<TTokenParser> Create() { return CreateOwner<TTokenParser>(NoScheme{}); }
  TFountainColor* TokenToColor() override { return nullptr; }

 protected:
  explicit TTokenParser(NoScheme none) : TFountainParser(none) {}
};

// Schemes are made with TFountain::Create<T>(), which runs the concrete scheme's factories.
class TFountain : public TFileExtComponent {
 public:
  ~TFountain() override;

  TFountainBracketCollection& Brackets() { return *brackets_; }
  void SetBrackets(const TFountainBracketCollection& v) { brackets_->Assign(v); }
  TNotifyEventList& NotifyEventList() { return *notifyEventList_; }
  // Who uses the scheme without owning it hears when it goes (the scheme the sender), so that
  // it lets go; key: who registered, to take it out again.
  void AddFreeNotification(const void* key, TNotifyEvent handler) {
    freeNotifications_.Add(key, std::move(handler));
  }
  void RemoveFreeNotification(const void* key) { freeNotifications_.Remove(key); }
  TFountainColor& Reserve() { return *reserve_; }
  void SetReserve(const TFountainColor& v) { reserve_->Assign(v); }
  const TStringList& ReserveWordList() const { return reserveWordList_; }
  void SetReserveWordList(const TStringList& v);
  // Adds words and tells the editors once.
  void AddReserveWords(std::initializer_list<std::string_view> words);

  // A new tokenizer of the scheme's own kind; the caller owns it.
  std::unique_ptr<TFountainParser> CreateParser() { return NewParser(); }
  void SetAllColors(TObject& instance, const TFountainColor& color, int flags);
  virtual bool HasItalicFontStyle(TObject& instance);
  // The colour sets a scheme knows how to walk; others are ignored.
  virtual void EnumColors(TObject& instance, const ColorVisitor& visit);

 protected:
  TFountain();
  void Init() override;
  virtual std::unique_ptr<TFountainColor> CreateFountainColor();
  virtual void CreateReserve() { reserve_ = CreateFountainColor(); }
  // Init binds the collection to the notifier, whichever class a descendant returns.
  virtual std::unique_ptr<TFountainBracketCollection> CreateBrackets();
  virtual std::unique_ptr<TFountainParser> NewParser() = 0;
  virtual void InitBracketItems() {}
  virtual void InitReserveWordList() {}
  virtual void SetAllColorsProc(std::string_view name, TFountainColor& color);
  // Switches of descendants report through here, so editors repaint when a switch changes.
  void SwitchChanged() { notifyEventList_->ChangedProc(this); }

  std::unique_ptr<TNotifyEventList> notifyEventList_;
  TMethodList freeNotifications_;
  std::unique_ptr<TFountainBracketCollection> brackets_;
  TStringList reserveWordList_;
  std::unique_ptr<TFountainColor> reserve_;
  const TFountainColor* setAllColor_ = nullptr;
  int setAllFlags_ = 0;
};

}  // namespace qx::editor
