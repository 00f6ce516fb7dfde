#include "app/core/edit/EditorSettingsMap.h"

namespace qx {

namespace {

using editor::TFountainColor;

TFontStyles EntryStyles(const TEditorColorEntry& e) {
  return StylesOf(e.Bold, e.Italic, e.Underline);
}

// A transparent row shows the normal text background.
TColor Background(const TConfig& c, const TEditorColorEntry& e) {
  return e.Transparent ? c.EditorColors[EditorColorRow::Normal].BgColor : e.BgColor;
}

void SetSchemeColor(const TConfig& c, int row, TFountainColor& target) {
  const TEditorColorEntry& e = c.EditorColors[static_cast<size_t>(row)];
  target.SetColor(e.FwColor);
  target.SetBkColor(Background(c, e));
  target.SetStyle(EntryStyles(e));
}

TLabelLook LabelOf(const TColorEntry& e) {
  return {e.FwColor, TConfig::ColorStyles(e)};
}

}  // namespace

void ApplyEditorSettings(const TConfig& c, TEditorSettingsTarget& t, TEditorLook& look) {
  const TEditorColorTable& ec = c.EditorColors;
  // Font, spacing, tabs, word break.
  look.FontName = c.EditorFontName;
  look.FontSize = c.EditorFontSize;
  t.Margin.SetLine(c.EditorLineHeight);
  t.Margin.SetCharacter(c.CharMargin);
  t.Caret.SetTabSpaceCount(c.TabWidth);
  t.WrapOption.SetWordBreak(c.WordBreak);

  // The control's colours; the caret is drawn by XOR over the background, so it takes the
  // colour that XOR turns into the configured one (system colours resolved first). The caret's
  // colour is written without a change report: a reported caret change empties the undo lists.
  const TEditorColorEntry& normal = ec[EditorColorRow::Normal];
  look.Color = normal.BgColor;
  look.FontColor = normal.FwColor;
  t.Caret.Color = ResolveColor(normal.BgColor) ^ ResolveColor(ec[EditorColorRow::Caret].FwColor);

  // Selection and search hit.
  SetSchemeColor(c, EditorColorRow::Selected, t.View.Colors().Select());
  t.View.Colors().Hit().SetBkColor(ec[EditorColorRow::Hit].BgColor);

  // The memo scheme: link, file and comment colours, switches and block comments.
  editor::TZvColors& zc = t.Fountain.Colors();
  SetSchemeColor(c, EditorColorRow::LocalFile, zc.LocalFile());
  SetSchemeColor(c, EditorColorRow::Link, zc.Url());
  SetSchemeColor(c, EditorColorRow::Link, zc.Mail());
  SetSchemeColor(c, EditorColorRow::Comment, zc.Comment());
  t.Fountain.SetUrl(c.ShowUrl);
  t.Fountain.SetMail(c.ShowMail);
  t.Fountain.SetLocalFile(c.ShowFile);
  t.Fountain.SetCommenter(c.LineCommenter);
  editor::TFountainBracketCollection& brackets = t.Fountain.Brackets();
  brackets.Clear();
  for (const TBlockCommenter& bc : c.BlockCommenters) {
    if (bc.Left.empty()) continue;
    editor::TFountainBracketItem& item = brackets.Add();
    item.SetLeftBracket(bc.Left);
    item.SetRightBracket(bc.Right);
  }

  // Keyword emphasis: ten colour classes from the keyword rows, and copies of the keywords.
  look.StrongKeywords = c.StrongKeywords;
  for (size_t i = 0; i < look.KeywordColors.size(); ++i) {
    const TEditorColorEntry& e = ec[kFirstKeywordColorRow + i];
    TZvKeywordColor& k = look.KeywordColors[i];
    k = TZvKeywordColor{};
    k.FwColor = e.FwColor;
    k.BgColor = e.BgColor;
    k.Transparent = e.Transparent;
    k.Bold = e.Bold;
    k.Italic = e.Italic;
    k.Underline = e.Underline;
  }
  look.Keywords.Assign(c.Keywords);

  // Marks, all in the mark colour.
  const TColor markColor = ec[EditorColorRow::Mark].FwColor;
  {
    editor::UpdateGuard<editor::TNotifyPersistent> guard(t.Marks);
    for (editor::TEditorMark* m : {&t.Marks.EofMark, &t.Marks.RetMark, &t.Marks.WrapMark,
                                   &t.Marks.HideMark, &t.Marks.Underline}) {
      m->SetColor(markColor);
    }
    t.Marks.EofMark.SetVisible(c.EofMark);
    t.Marks.RetMark.SetVisible(c.RetMark);
    t.Marks.Underline.SetVisible(c.Underline);
  }
  look.SpaceMark = {markColor, c.SpaceMark};
  look.TabMark = {markColor, c.TabMark};
  look.WideSpaceMark = {markColor, c.WideSpaceMark};

  // Line numbers and ruler.
  const TEditorColorEntry& ruler = ec[EditorColorRow::Ruler];
  t.Leftbar.SetVisible(c.ShowLeftbar);
  t.Leftbar.SetColor(ruler.FwColor);
  t.Leftbar.SetBkColor(ruler.BgColor);
  t.Ruler.SetVisible(c.ShowRuler);
  t.Ruler.SetColor(ruler.FwColor);
  t.Ruler.SetBkColor(ruler.BgColor);

  // The information panel.
  look.TopPanelColor = c.Colors[ColorRow::Info].BgColor;
  look.TitleLabel = LabelOf(c.Colors[ColorRow::Info]);
  look.NameLabel = LabelOf(c.Colors[ColorRow::InfoLabel]);
}

TColor TopPanelColor(const TConfig& c, bool EditorFocused) {
  return c.Colors[EditorFocused ? ColorRow::InfoActive : ColorRow::Info].BgColor;
}

void ApplyEditorDesignValues(TEditorSettingsTarget& t) {
  editor::TEditorCaret caret;
  caret.Assign(t.Caret);
  caret.AutoIndent = true;
  caret.BackSpaceUnIndent = true;
  caret.FreeCaret = false;
  caret.KeepCaret = true;
  caret.NextLine = true;
  caret.RowSelect = true;
  caret.SelMove = true;
  caret.Cursors.LeftMarginCursor = editor::crRightArrow;
  caret.Cursors.DragSelCopyCursor = editor::crDragSelCopy;
  t.Caret.Assign(caret);

  t.Leftbar.SetShowNumber(true);
  t.Leftbar.SetShowNumberMode(editor::TEditorShowNumberMode::nmLine);
  t.Leftbar.SetZeroBase(false);
  t.Leftbar.SetColumn(3);
  t.Leftbar.SetEdge(true);
  t.Ruler.SetGaugeRange(10);

  editor::TEditorWrapOption& w = t.WrapOption;
  w.SetFollowRetMark(true);
  w.SetFollowPunctuation(true);
  w.SetLeading(true);
  w.SetFollowStr("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ");
  w.SetLeadStr("（［｛「『([{｢");
  w.SetPunctuationStr("、。，．,.｡､");
  w.SetWrapByte(80);
}

}  // namespace qx
