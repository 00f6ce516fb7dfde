// How the settings reach the memo edit window's editor: the editor's option objects and
// colouring scheme take their values here, and what no option object holds (font, colours of
// the control, keyword emphasis, the three blank marks, the information panel) is collected in
// TEditorLook for the window to hand on. One function, so that a table test covers every
// setting the editor shows.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "editor/EditorOptions.h"
#include "editor/EditorWrap.h"
#include "editor/ZvFountain.h"
#include "memo-store/settings/Cfg.h"

namespace qx {

// The editor's own option objects and its memo colouring scheme.
struct TEditorSettingsTarget {
  editor::TEditorCaret& Caret;
  editor::TEditorMargin& Margin;
  editor::TEditorMarks& Marks;
  editor::TEditorRuler& Ruler;
  editor::TEditorLeftbar& Leftbar;
  editor::TEditorViewInfo& View;
  editor::TEditorWrapOption& WrapOption;
  editor::TZvFountain& Fountain;
};

struct TMarkLook {
  TColor Color = 0;
  bool Visible = false;
  bool operator==(const TMarkLook&) const = default;
};

struct TLabelLook {
  TColor Color = 0;
  TFontStyles Style = 0;
  bool operator==(const TLabelLook&) const = default;
};

struct TEditorLook {
  std::string FontName;
  int32_t FontSize = 0;
  TColor Color = 0;      // the editor's background
  TColor FontColor = 0;  // its text colour
  bool StrongKeywords = false;
  std::array<TZvKeywordColor, 10> KeywordColors{};
  TZvKeywordList Keywords;  // copies of the settings' keywords
  TMarkLook TabMark, SpaceMark, WideSpaceMark;
  // The information panel above the editor.
  TColor TopPanelColor = 0;
  TLabelLook TitleLabel;  // the title and date
  TLabelLook NameLabel;   // "件名:" and "作成日:"
};

// Everything the edit window applies from the settings, in the window's order; the wrap mode
// is applied afterwards (WrapModeView).
void ApplyEditorSettings(const TConfig& Config, TEditorSettingsTarget& Target, TEditorLook& Look);

// The information panel's colour while the editor has the focus or not.
TColor TopPanelColor(const TConfig& Config, bool EditorFocused);

// What the edit window's editor is made with and no setting changes: caret behaviour, the
// line-number bar, the ruler's gauge and the Japanese line-breaking rules.
void ApplyEditorDesignValues(TEditorSettingsTarget& Target);

// The rows of the editor colour table the editor uses.
namespace EditorColorRow {
enum : int {
  Normal = 0,
  Selected = 1,
  Link = 2,
  LocalFile = 3,
  Mark = 4,
  Ruler = 5,
  Comment = 6,
  Hit = 7,
  Caret = 8,
};
}
namespace ColorRow {
enum : int { Info = 12, InfoActive = 13, InfoLabel = 14 };
}

}  // namespace qx
