/*
 * Defines the default row of each main-window and editor colour, and the helper that packs style
 * flags into TFontStyles bits. A row's place in its table is its index in TColorTable or
 * TEditorColorTable. KeyName is the key prefix in the settings file, so reordering or renaming
 * rows moves or orphans stored values. Colours given through SYS stay in system-colour form until
 * ResolveColor turns them into RGB at load.
 */
#include "memo-store/settings/Colors.h"

namespace qx {

// SYS(Window) is the system-colour value of SysColor::Window, left unresolved in the table.
#define SYS(n) SystemColor(SysColor::n)

// Fields per row: KeyName, FwColor, BgColor, Bold, StylesWritten. StylesWritten is set only on the
// Even rows, Info, InfoLabel, Search and SearchActive.
const std::array<TColorDefault, kColorCount> kColorDefaults{{
    {"MemolistEvenTitle", SYS(WindowText), RGBToColor(250, 245, 240), true, true},
    {"MemolistEvenSummary", SYS(InactiveCaption), clNone, false, true},
    {"MemolistEvenCategory", RGBToColor(0, 128, 0), clNone, false, true},
    {"MemolistOddTitle", SYS(WindowText), RGBToColor(230, 240, 255), true, false},
    {"MemolistOddSummary", SYS(InactiveCaption), clNone, false, false},
    {"MemolistOddCategory", RGBToColor(0, 128, 0), clNone, false, false},
    {"MemolistSelectedTitle", SYS(HighlightText), SYS(Highlight), true, false},
    {"MemolistSelectedSummary", SYS(HighlightText), clNone, false, false},
    {"MemolistSelectedCategory", SYS(HighlightText), clNone, false, false},
    {"MemolistInactiveTitle", SYS(WindowText), SYS(InactiveBorder), true, false},
    {"MemolistInactiveSummary", SYS(InactiveCaption), clNone, false, false},
    {"MemolistInactiveCategory", SYS(InactiveCaption), clNone, false, false},
    {"Info", SYS(WindowText), SYS(InfoBk), false, true},
    {"InfoActive", SYS(WindowText), SYS(InfoBk), false, false},
    {"InfoLabel", SYS(WindowText), clNone, true, true},
    {"FileList", SYS(HighlightText), SYS(BtnShadow), false, false},
    {"FileListHighlight", SYS(Highlight), SYS(HighlightText), false, false},
    {"FileListInactive", SYS(BtnText), SYS(BtnFace), false, false},
    {"Search", SYS(WindowText), SYS(Window), false, true},
    {"SearchActive", SYS(WindowText), SYS(InfoBk), false, true},
}};

// Fields per row: KeyName, DisplayName, FwColor, BgColor, Bold, Underline, Transparent. Keyword1
// is row 9, which matches kFirstKeywordColorRow. Keyword1 .. Keyword5 are transparent with a
// clNone background, while Keyword6 .. Keyword10 carry their own background.
const std::array<TEditorColorDefault, kEditorColorCount> kEditorColorDefaults{{
    {"Normal", "通常テキスト", SYS(WindowText), SYS(Window), false, false, false},
    {"Selected", "選択", SYS(HighlightText), SYS(Highlight), false, false, false},
    {"Link", "URL・メール", RGBToColor(0, 0, 255), SYS(Window), false, true, false},
    {"LocalFile", "ファイルへのリンク", RGBToColor(0, 0, 255), SYS(Window), false, true, false},
    {"Mark", "特殊マーク", SYS(InactiveCaption), SYS(Window), false, false, false},
    {"Ruler", "行番号・ルーラー", SYS(WindowText), SYS(Window), false, false, false},
    {"Comment", "コメント", RGBToColor(0, 128, 0), SYS(Window), false, false, false},
    {"Hit", "検索テキスト", RGBToColor(0, 0, 255), RGBToColor(255, 0, 0), false, false, false},
    {"Caret", "キャレット", RGBToColor(0, 0, 0), clNone, false, false, false},
    {"Keyword1", "キーワード強調1", RGBToColor(255, 0, 0), clNone, false, false, true},
    {"Keyword2", "キーワード強調2", RGBToColor(128, 0, 128), clNone, false, false, true},
    {"Keyword3", "キーワード強調3", RGBToColor(0, 128, 0), clNone, false, false, true},
    {"Keyword4", "キーワード強調4", RGBToColor(0, 0, 255), clNone, true, false, true},
    {"Keyword5", "キーワード強調5", RGBToColor(255, 0, 0), clNone, true, false, true},
    {"Keyword6", "キーワード強調6", RGBToColor(0, 0, 0), RGBToColor(255, 255, 0), false, false,
     false},
    {"Keyword7", "キーワード強調7", RGBToColor(0, 0, 0), RGBToColor(0, 255, 0), false, false,
     false},
    {"Keyword8", "キーワード強調8", RGBToColor(0, 0, 0), RGBToColor(192, 192, 192), false, false,
     false},
    {"Keyword9", "キーワード強調9", RGBToColor(255, 255, 0), RGBToColor(0, 0, 255), false, false,
     false},
    {"Keyword10", "キーワード強調10", RGBToColor(0, 0, 0), RGBToColor(0, 255, 255), false, false,
     false},
}};

#undef SYS

// Each flag sets its own bit, so Bold with Underline gives fsBold | fsUnderline = 1 | 4 = 5.
TFontStyles StylesOf(bool Bold, bool Italic, bool Underline) {
  return static_cast<TFontStyles>((Bold ? fsBold : 0) | (Italic ? fsItalic : 0) |
                                  (Underline ? fsUnderline : 0));
}

}  // namespace qx
