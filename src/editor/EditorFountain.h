// The editor's general-purpose colouring scheme; an editor's View owns one and uses it whenever
// no other scheme is assigned.
#pragma once

#include "editor/SchemeBase.h"

namespace qx::editor {

class TEditorColor : public TFountainColor {};

class TEditorColors : public TSchemeColors {
 public:
  using TSchemeColors::TSchemeColors;
  void Assign(TEditorColors& source) { AssignColors(source); }
};

class TEditorBracketCollection : public TSchemeBracketCollection {};

class TEditorFountain : public TSwitchedFountain {
 public:
  // The cast relies on CreateColors below making the scheme's colour set as a TEditorColors.
  TEditorColors& Colors() { return static_cast<TEditorColors&>(SchemeColors()); }
  // Goes through Assign, so the scheme keeps its own colour set object and takes the colours of v
  // into it.
  void SetColors(TEditorColors& v) { Colors().Assign(v); }
  // Like Colors, relies on CreateBrackets making a TEditorBracketCollection.
  TEditorBracketCollection& EditorBrackets() {
    return static_cast<TEditorBracketCollection&>(Brackets());
  }

 protected:
  // The constructor is protected, so the scheme is made only by code of this class, its subclasses
  // or friends.
  TEditorFountain() = default;
  void Init() override;
  std::unique_ptr<TFountainBracketCollection> CreateBrackets() override {
    return std::make_unique<TEditorBracketCollection>();
  }
  std::unique_ptr<TSchemeColors> CreateColors() override {
    return std::make_unique<TEditorColors>(this);
  }
  std::unique_ptr<TFountainParser> NewParser() override;
};

class TEditorParser : public TSwitchedParser {
 protected:
  explicit TEditorParser(TEditorFountain* fountain) : TSwitchedParser(fountain) {}
};

}  // namespace qx::editor
