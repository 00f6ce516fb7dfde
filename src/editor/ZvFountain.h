// The memo editor's colouring scheme: the general scheme's switches plus file links, a wider
// set of web-address characters, and bracket spans drawn as block comments.
#pragma once

#include "editor/SchemeBase.h"

namespace qx::editor {

// Adds nothing to TFountainColor.
class TZvColor : public TFountainColor {};

class TZvColors : public TSchemeColors {
 public:
  explicit TZvColors(TFountain* fountain) : TSchemeColors(fountain) { Bind(localFile_); }
  TFountainColor& LocalFile() { return localFile_; }
  // Copies the colours through AssignColors.
  void Assign(TZvColors& source) { AssignColors(source); }
  void EnumColors(const ColorVisitor& visit) override;

 private:
  TFountainColor localFile_;
};

class TZvBracketCollection : public TSchemeBracketCollection {};

class TZvFountain : public TSwitchedFountain {
 public:
  // The cast holds because CreateColors below makes a TZvColors, once Init has built the parts.
  TZvColors& Colors() { return static_cast<TZvColors&>(SchemeColors()); }
  void SetColors(TZvColors& v) { Colors().Assign(v); }
  bool LocalFile() const { return localFile_; }
  void SetLocalFile(bool v) { Store(localFile_, v); }

 protected:
  // Protected, so the fountain is built in two steps and Init runs with the overriding factories
  // below in force.
  TZvFountain() = default;
  void Init() override;
  std::unique_ptr<TFountainBracketCollection> CreateBrackets() override {
    return std::make_unique<TZvBracketCollection>();
  }
  std::unique_ptr<TSchemeColors> CreateColors() override {
    return std::make_unique<TZvColors>(this);
  }
  std::unique_ptr<TFountainParser> NewParser() override;

 private:
  bool localFile_ = false;
};

class TZvParser : public TSwitchedParser {
 public:
  void InitMethodTable() override;

 protected:
  // zv_ is the same fountain, typed for its LocalFile switch and colours.
  explicit TZvParser(TZvFountain* fountain) : TSwitchedParser(fountain), zv_(fountain) {}
  virtual bool IsLocalFile();
  virtual void LocalFileProc();
  void UrlProc() override;
  bool ExtraTokenProc() override;
  TFountainColor* KindColor(uint8_t kind) override;

 private:
  // Not owned; the fountain passed in at construction.
  TZvFountain* zv_;
};

}  // namespace qx::editor
