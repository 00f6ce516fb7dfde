// What the editor's general scheme and the memo scheme share: a colour set per token class,
// switches for line comments, quotations, hex numbers, control codes, mail and web addresses,
// and the tokenizer steps those switches enable.
#pragma once

#include <memory>
#include <string>

#include "editor/heFountain.h"

namespace qx::editor {

class TSchemeColors : public TNotifyPersistent {
 public:
  explicit TSchemeColors(TFountain* fountain);
  TFountainColor& Ank() { return ank_; }
  TFountainColor& Comment() { return comment_; }
  TFountainColor& DBCS() { return dbcs_; }
  TFountainColor& Hit() { return hit_; }
  TFountainColor& Int() { return int_; }
  TFountainColor& Mail() { return mail_; }
  TFountainColor& Reserve() { return fountain_->Reserve(); }
  TFountainColor& Select() { return select_; }
  TFountainColor& Str() { return str_; }
  TFountainColor& Symbol() { return symbol_; }
  TFountainColor& Url() { return url_; }
  // Visits every colour under its published name, in name order.
  virtual void EnumColors(const ColorVisitor& visit);

 protected:
  // Copies every colour the two sets share, with one notification.
  void AssignColors(TSchemeColors& source);
  void Bind(TFountainColor& c);

 private:
  TFountainColor ank_, comment_, dbcs_, hit_, int_, mail_, select_, str_, symbol_, url_;
  TFountain* fountain_;
};

class TSchemeBracketCollection : public TFountainBracketCollection {
 public:
  void SetAllBkColor(TColor v) { SetAllParts(1, v, 0, 0); }
  void SetAllColor(TColor v) { SetAllParts(2, 0, v, 0); }
  void SetAllStyle(TFontStyles v) { SetAllParts(4, 0, 0, v); }
};

class TSwitchedFountain : public TFountain {
 public:
  const std::string& Commenter() const { return commenter_; }
  bool ControlCode() const { return controlCode_; }
  const std::string& HexPrefix() const { return hexPrefix_; }
  bool Mail() const { return mail_; }
  const std::string& Quotation() const { return quotation_; }
  bool Url() const { return url_; }
  // Each switch tells the editors when it changes, so their row colouring never goes stale.
  void SetCommenter(std::string v) { Store(commenter_, std::move(v)); }
  void SetControlCode(bool v) { Store(controlCode_, v); }
  void SetHexPrefix(std::string v) { Store(hexPrefix_, std::move(v)); }
  void SetMail(bool v) { Store(mail_, v); }
  void SetQuotation(std::string v) { Store(quotation_, std::move(v)); }
  void SetUrl(bool v) { Store(url_, v); }

  TSchemeColors& SchemeColors() { return *colors_; }
  void SetAllBkColor(TColor v);
  void SetAllColor(TColor v);
  void SetAllStyle(TFontStyles v);
  void EnumColors(TObject& instance, const ColorVisitor& visit) override;

 protected:
  void Init() override;
  virtual std::unique_ptr<TSchemeColors> CreateColors() = 0;
  void SetAllColorsProc(std::string_view name, TFountainColor& color) override;
  // A scheme's typed accessors rely on the classes of its colour set and bracket collection,
  // so a factory that returns another kind is refused when the scheme is made.
  template <class Colors, class Brackets>
  void RequireParts(const char* scheme) {
    if (!dynamic_cast<Colors*>(colors_.get()) || !dynamic_cast<Brackets*>(brackets_.get())) {
      throw Exception(std::string(scheme) + ": colours or brackets of another kind");
    }
  }
  template <class T>
  void Store(T& field, T v) {
    if (field == v) return;
    field = std::move(v);
    SwitchChanged();
  }

 private:
  void SetAllOf(int flags, TColor bk, TColor fg, TFontStyles style);
  std::unique_ptr<TSchemeColors> colors_;
  std::string commenter_, hexPrefix_, quotation_;
  bool controlCode_ = false, mail_ = false, url_ = false;
};

class TSwitchedParser : public TFountainParser {
 public:
  void InitMethodTable() override;
  TFountainColor* TokenToColor() override;

 protected:
  explicit TSwitchedParser(TSwitchedFountain* fountain)
      : TFountainParser(fountain), scheme_(fountain) {}
  virtual bool IsQuotation();
  virtual void QuotationProc();
  virtual bool IsCommenter();
  virtual bool IsHexPrefix();
  virtual bool IsControlHex();
  virtual void ControlHexProc();
  virtual bool IsControlCode();
  virtual void ControlCodeProc();
  void NormalTokenProc() override;
  const TokenKindSet& WrappedTokens() const override;
  // A descendant's own recogniser, tried after every shared one.
  virtual bool ExtraTokenProc() { return false; }
  // The colour of a kind that is not a reserved word, or nullptr for the editor's own colours.
  virtual TFountainColor* KindColor(uint8_t kind);

  TSwitchedFountain* scheme_;
};

}  // namespace qx::editor
