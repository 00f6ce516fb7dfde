/*
 * Keeps one static table that binds each settings-dialog control to its page, its INI section and
 * key, its caption and a read/write pair of function pointers on a TConfig field, exchanged as a
 * TBindingValue variant. WriteBinding checks a value against its binding's kind before storing it.
 * Control ids are handed out in sequence by walking the table's windows and then the fixed control
 * list, so the table's order fixes every id. A check's Enables list ties other controls to it, and
 * BindingEnabled reads those lists.
 */
#include "app/core/settings/ConfigBindings.h"

#include <algorithm>

#include "app/core/ProgramIds.h"
#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// Field is a pointer to a TConfigValues member, applied to a TConfig; the read side wraps the
// field in the variant's bool alternative.
template <auto Field>
TBindingValue ReadBool(const TConfig& c) {
  return static_cast<bool>(c.*Field);
}
template <auto Field>
void WriteBool(TConfig& c, const TBindingValue& v) {
  // std::get throws std::bad_variant_access on another alternative; WriteBinding checks the
  // alternative first, so through it this cannot happen.
  c.*Field = std::get<bool>(v);
}
template <auto Field>
TBindingValue ReadInt(const TConfig& c) {
  // An integer or enumeration field is read as int32_t, and WriteInt casts back to the field's own
  // type, so both field kinds share one variant alternative.
  return static_cast<int32_t>(c.*Field);
}
template <auto Field>
void WriteInt(TConfig& c, const TBindingValue& v) {
  c.*Field = static_cast<std::remove_reference_t<decltype(c.*Field)>>(std::get<int32_t>(v));
}
template <auto Field>
TBindingValue ReadText(const TConfig& c) {
  return c.*Field;
}
template <auto Field>
void WriteText(TConfig& c, const TBindingValue& v) {
  c.*Field = std::get<std::string>(v);
}
// Pair indexes BlockCommenters (the table uses 0 and 1), and Left picks that pair's opening or
// closing text.
template <int Pair, bool Left>
TBindingValue ReadComment(const TConfig& c) {
  const TBlockCommenter& b = c.BlockCommenters[Pair];
  return Left ? b.Left : b.Right;
}
template <int Pair, bool Left>
void WriteComment(TConfig& c, const TBindingValue& v) {
  TBlockCommenter& b = c.BlockCommenters[Pair];
  (Left ? b.Left : b.Right) = std::get<std::string>(v);
}
TBindingValue ReadTitleHelper(const TConfig& c) {
  std::string s;
  // Every line, the last included, ends in "\r\n"; an empty list reads as an empty string.
  for (int i = 0; i < c.TitleHelper.Count(); ++i) s += c.TitleHelper[i] + "\r\n";
  return s;
}
void WriteTitleHelper(TConfig& c, const TBindingValue& v) {
  c.TitleHelper.SetText(std::get<std::string>(v));
}

// Each macro expands to two arguments, the read and write instances for one field, filling a
// builder's read/write parameter pair in one go.
#define QX_BOOL(f) &ReadBool<&TConfigValues::f>, &WriteBool<&TConfigValues::f>
#define QX_INT(f) &ReadInt<&TConfigValues::f>, &WriteInt<&TConfigValues::f>
#define QX_TEXT(f) &ReadText<&TConfigValues::f>, &WriteText<&TConfigValues::f>
#define QX_COMMENT(p, l) &ReadComment<p, l>, &WriteComment<p, l>

using K = TBindingKind;

// enables names the controls that BindingEnabled turns off while this check is clear.
TConfigBinding Check(const char* control, const char* page, const char* section, const char* key,
                     const char* caption, TBindingValue (*read)(const TConfig&),
                     void (*write)(TConfig&, const TBindingValue&),
                     std::vector<const char*> enables = {}) {
  TConfigBinding b{control, page, K::Check, section, key, caption};
  b.Enables = std::move(enables);
  b.Read = read;
  b.Write = write;
  return b;
}

// maxBytes 0 means no limit: WriteBinding only cuts text when it is above 0.
TConfigBinding Edit(const char* control, const char* page, K kind, const char* section,
                    const char* key, const char* caption, TBindingValue (*read)(const TConfig&),
                    void (*write)(TConfig&, const TBindingValue&), int32_t maxBytes = 0) {
  TConfigBinding b{control, page, kind, section, key, caption};
  b.MaxBytes = maxBytes;
  b.Read = read;
  b.Write = write;
  return b;
}

// buddy is the up-down's partner window and gets the id after control; min and max are the range
// WriteBinding clamps to.
TConfigBinding UpDown(const char* control, const char* buddy, const char* page, const char* section,
                      const char* key, const char* caption, int32_t min, int32_t max,
                      TBindingValue (*read)(const TConfig&),
                      void (*write)(TConfig&, const TBindingValue&), bool restart = false) {
  TConfigBinding b{control, page, K::UpDown, section, key, caption, min, max};
  b.Buddy = buddy;
  b.NeedsRestart = restart;
  b.Read = read;
  b.Write = write;
  return b;
}

// For Radio, choices are the button windows and captions their texts; for Combo, choices are the
// items and captions may be empty.
TConfigBinding Choice(const char* control, const char* page, K kind, const char* section,
                      const char* key, const char* caption, std::vector<const char*> choices,
                      std::vector<const char*> captions, TBindingValue (*read)(const TConfig&),
                      void (*write)(TConfig&, const TBindingValue&)) {
  TConfigBinding b{control, page, kind, section, key, caption};
  b.Choices = std::move(choices);
  b.ChoiceCaptions = std::move(captions);
  b.Read = read;
  b.Write = write;
  return b;
}

// Every hot key sits on the keyboard page in the "HotKeys" section, so callers give only the key.
TConfigBinding HotKey(const char* control, const char* key, const char* caption,
                      TBindingValue (*read)(const TConfig&),
                      void (*write)(TConfig&, const TBindingValue&)) {
  // Registered again when the dialog's OK is applied: no restart needed.
  TConfigBinding b{control, "キーボード その他", K::HotKey, "HotKeys", key, caption};
  b.Read = read;
  b.Write = write;
  return b;
}

// The order here is the dialog's id order: ConfigControlId counts windows through this vector, so
// inserting or removing a binding shifts the ids of every later control.
std::vector<TConfigBinding> MakeBindings() {
  const char* general = "全般";
  const char* list = "メモリスト 一般";
  const char* category = "メモリスト カテゴリ";
  const char* tools = "外部ツール";
  const char* keys = "キーボード その他";
  const char* edGeneral = "エディタ 一般";
  const char* edView = "エディタ 表示";
  const char* edPopup = "エディタ ポップアップ";
  std::vector<TConfigBinding> v;
  // General.
  v.push_back(Check("chkUseTaskTray", general, "General", "UseTaskTray",
                    "タスクトレイに常駐する(&T) (*再起動後に有効)", QX_BOOL(UseTaskTray),
                    {"chkShowWindow"}));
  // The caption already carries "(*", so BindingCaption leaves it as it is and this binding adds
  // no page note.
  v.back().NeedsRestart = true;
  v.push_back(Check("chkShowFileExt", general, "View", "ShowFileExt",
                    "ファイルの拡張子を表示する(&X)", QX_BOOL(ShowFileExt)));
  v.push_back(Check(
      "chkInsertCategoryOnCreateMemo", general, "General", "InsertCategoryOnCreateMemo",
      "メモの新規作成時に、タイトルにカテゴリを挿入する(&M)", QX_BOOL(InsertCategoryOnCreateMemo)));
  v.push_back(Check("chkRememberWindowPos", general, "General", "RememberWindowPos",
                    "ウィンドウの位置とサイズを記憶する(&R)", QX_BOOL(RememberWindowPos)));
  v.push_back(Check("chkShowWindow", general, "General", "ShowWindow",
                    "起動時にウィンドウを表示する(&W)", QX_BOOL(ShowWindow)));
  // Memo list.
  // The memo list takes its font, size and line height when the window is made.
  v.push_back(Edit("MemoListFont", list, K::FontName, "MemoList", "FontName",
                   "フォント(&F): ", QX_TEXT(FontName)));
  // Set after the push, as Edit has no restart parameter; the up-downs below pass it as their last
  // argument instead.
  v.back().NeedsRestart = true;
  v.push_back(UpDown("edtMemoListFontSize", "udMemoListFontSize", list, "MemoList", "FontSize",
                     "フォントサイズ(&S): ", kFontSizeMin, kFontSizeMax, QX_INT(FontSize), true));
  v.push_back(UpDown("edtMemoListLineHeight", "udMemoListLineHeight", list, "MemoList",
                     "LineHeight", "行間(&H): ", kSpacingMin, kSpacingMax, QX_INT(LineHeight),
                     true));
  v.push_back(UpDown("edtMemoListLeftMargin", "udMemoListLeftMargin", list, "MemoList",
                     "LeftMargin", "左余白(&L): ", kSpacingMin, kSpacingMax, QX_INT(LeftMargin)));
  v.push_back(UpDown("edtMemoListIconMargin", "udMemoListIconMargin", list, "MemoList",
                     "IconMargin", "アイコン右余白(&I): ", kSpacingMin, kSpacingMax,
                     QX_INT(IconMargin)));
  v.push_back(Check("chkMemoListReduceFlicker", list, "MemoList", "ReduceFlicker",
                    "スクロール時のちらつきを抑える(&R)", QX_BOOL(ReduceFlicker)));
  v.push_back(Check("chkShowSummary", list, "MemoList", "ShowSummary", "概要を表示する(&U)",
                    QX_BOOL(ShowSummary)));
  v.push_back(Check("chkMemoListAllowSort", list, "MemoList", "AllowSort",
                    "カラムクリックでのソートを許可する(&T)", QX_BOOL(AllowSort)));
  v.push_back(Check("chkMemoListMultiLineTab", list, "MemoList", "MultiLineTab",
                    "検索タブを複数行表示する(&M)", QX_BOOL(MultiLineTab)));
  v.push_back(Check("chkMemoListAllowDragTab", list, "MemoList", "AllowDragTab",
                    "タブのドラッグ＆ドロップによるメモの一括移動を許可する",
                    QX_BOOL(AllowDragTab)));
  // Memo list, categories.
  v.push_back(Check("chkShowCategory", category, "MemoList", "DrawCategory",
                    "カテゴリを表示する(&C)", QX_BOOL(DrawCategory)));
  // MaxBytes 1 together with the Delimiter kind limits this to one single-byte character or none.
  v.push_back(Edit("edtEdCategoryDelimiter", category, K::Delimiter, "MemoList",
                   "CategoryDelimiter",
                   "次の文字までをカテゴリとみなす(&G): ", QX_TEXT(CategoryDelimiter), 1));
  v.push_back(Check("chkUseCategoryPriority", category, "MemoList", "UseCategoryPriority",
                    "次のテキストを含むカテゴリを常に先頭に表示する(&P)",
                    QX_BOOL(UseCategoryPriority), {"edtPriorCategory"}));
  v.push_back(Edit("edtPriorCategory", category, K::Text, "MemoList", "PriorCategory",
                   "テキスト(&T)", QX_TEXT(PriorCategory)));
  v.push_back(Check("chkDrawMemoIcons", category, "MemoList", "DrawMemoIcons",
                    "以下のキーワードでカテゴリにアイコンを表示する(&I)", QX_BOOL(DrawMemoIcons),
                    {"lvMemoIconList", "cbIconImageList"}));
  // External tools.
  v.push_back(Edit("edtAltEditorPath", tools, K::Text, "AltTools", "AltEditorPath",
                   "外部エディタ(&E):", QX_TEXT(AltEditorPath)));
  v.push_back(Choice(
      "rbAltEditorMethod", tools, K::Radio, "AltTools", "AltEditorMethod",
      "外部エディタの監視方法(&M)", {"rbAltEditorMethodProcess", "rbAltEditorMethodTimeStamp"},
      {"プロセスを監視する(&P)", "タイムスタンプのみを監視する(&T)"}, QX_INT(AltEditorMethod)));
  v.push_back(Edit("edtWebBrowserPath", tools, K::Text, "AltTools", "WebBrowserPath",
                   "WEBブラウザ(&W):", QX_TEXT(WebBrowserPath)));
  // Keyboard, other.
  v.push_back(Check("chkCloseOnEsc", keys, "HotKeys", "CloseOnEsc",
                    "ファイル一覧で Esc を押したら Quirnel を閉じる(&E)", QX_BOOL(CloseOnEsc)));
  v.push_back(HotKey("cbHkOpenTray", "OpenTray", "トレイから出す(&T): ", QX_INT(OpenTray)));
  v.push_back(HotKey("cbHkTrayMenu", "TrayMenu", "トレイメニュー(&M): ", QX_INT(TrayMenu)));
  v.push_back(Check("chkUseTitleHelper", keys, "TitleHelper", "UseTitleHelper",
                    "カテゴリの入力サポート機能を使用する(&C)", QX_BOOL(UseTitleHelper),
                    {"memTitleHelpers"}));
  // The empty caption and the Lines kind mean the whole list is exchanged as one CRLF-joined
  // string through the title-helper functions.
  v.push_back(Edit("memTitleHelpers", keys, K::Lines, "TitleHelper", "NumTexts", "",
                   &ReadTitleHelper, &WriteTitleHelper));
  // Editor, general.
  v.push_back(Edit("cbEditorFont", edGeneral, K::FontName, "Editor", "FontName",
                   "フォント(&F): ", QX_TEXT(EditorFontName)));
  // FixedPitch is set only on the editor's font binding, not on the memo list's.
  v.back().FixedPitch = true;  // the editor lays text out in columns
  v.push_back(UpDown("edtEditorFontSize", "udEditorFontSize", edGeneral, "Editor", "FontSize",
                     "サイズ(&S): ", kFontSizeMin, kFontSizeMax, QX_INT(EditorFontSize)));
  v.push_back(UpDown("edtWrapCount", "udWrapCount", edGeneral, "Editor", "WrapCount",
                     "折り返し文字数(&W): ", kWrapCountMin, kWrapCountMax, QX_INT(WrapCount)));
  v.push_back(UpDown("edtTabWidth", "udTabWidth", edGeneral, "Editor", "TabWidth",
                     "タブ幅(&T): ", kSpacingMin, kSpacingMax, QX_INT(TabWidth)));
  v.push_back(UpDown("edtLineHeight", "udLineHeight", edGeneral, "Editor", "LineHeight",
                     "行間隔(&L): ", kSpacingMin, kSpacingMax, QX_INT(EditorLineHeight)));
  v.push_back(UpDown("edtCharMargin", "udCharMargin", edGeneral, "Editor", "CharMargin",
                     "文字間隔(&C): ", kSpacingMin, kSpacingMax, QX_INT(CharMargin)));
  v.push_back(Check("edWordBreak", edGeneral, "Editor", "WordBreak", "英文ワードラップ(&E)",
                    QX_BOOL(WordBreak)));
  v.push_back(Check("chkEdIndividualDirForLinkedFile", edGeneral, "Editor",
                    "IndividualDirForLinkedFile",
                    "コピーしてリンクされたファイルはメモファイルごとのフォルダに入れる(&L)",
                    QX_BOOL(IndividualDirForLinkedFile)));
  // Editor, view.
  v.push_back(Check("chkEdTabMark", edView, "Editor", "TabMark", "タブ(&T)", QX_BOOL(TabMark)));
  v.push_back(Check("chkEdEofMark", edView, "Editor", "EofMark", "EOF(&E)", QX_BOOL(EofMark)));
  v.push_back(Check("chkEdRetMark", edView, "Editor", "RetMark", "改行(&R)", QX_BOOL(RetMark)));
  v.push_back(Check("chkEdWideSpaceMark", edView, "Editor", "WideSpaceMark", "全角スペース(&W)",
                    QX_BOOL(WideSpaceMark)));
  v.push_back(Check("chkEdSpaceMark", edView, "Editor", "SpaceMark", "半角スペース(&S)",
                    QX_BOOL(SpaceMark)));
  v.push_back(Check("chkEdUnderline", edView, "Editor", "Underline", "カーソル行下線(&C)",
                    QX_BOOL(Underline)));
  v.push_back(Check("chkEdShowRuler", edView, "Editor", "ShowRuler", "ルーラーを表示する(&L)",
                    QX_BOOL(ShowRuler)));
  v.push_back(Check("chkEdShowLeftbar", edView, "Editor", "ShowLeftbar", "行番号を表示する(&N)",
                    QX_BOOL(ShowLeftbar)));
  v.push_back(Check("chkEdReduceFlicker", edView, "Editor", "ReduceFlicker",
                    "更新時のちらつきを抑える(&K)", QX_BOOL(EditorReduceFlicker)));
  v.push_back(Check("chkEdShowUrl", edView, "Editor", "ShowUrl", "URL(&U)", QX_BOOL(ShowUrl)));
  v.push_back(
      Check("chkEdShowMail", edView, "Editor", "ShowMail", "メール(&M)", QX_BOOL(ShowMail)));
  v.push_back(
      Check("chkEdShowFile", edView, "Editor", "ShowFile", "ファイル(&F)", QX_BOOL(ShowFile)));
  v.push_back(Check("chkEdRelativeLinkPath", edView, "Editor", "RelativeLinkPath",
                    "データフォルダにあるファイルへのリンク時に相対パスを使う(&V)",
                    QX_BOOL(RelativeLinkPath)));
  v.push_back(Edit("edtEdLineCommenter", edView, K::Text, "Editor", "LineCommenter",
                   "行コメント(&L): ", QX_TEXT(LineCommenter)));
  // kBlockCommenterMax caps each half in bytes when WriteBinding stores it.
  v.push_back(Edit("edtEdBlockComment1Left", edView, K::Text, "Editor", "BlockCommenter0Left",
                   "ブロックコメント1(&A): ", QX_COMMENT(0, true), kBlockCommenterMax));
  v.push_back(Edit("edtEdBlockComment1Right", edView, K::Text, "Editor", "BlockCommenter0Right",
                   "～", QX_COMMENT(0, false), kBlockCommenterMax));
  v.push_back(Edit("edtEdBlockComment2Left", edView, K::Text, "Editor", "BlockCommenter1Left",
                   "ブロックコメント2(&B): ", QX_COMMENT(1, true), kBlockCommenterMax));
  v.push_back(Edit("edtEdBlockComment2Right", edView, K::Text, "Editor", "BlockCommenter1Right",
                   "～", QX_COMMENT(1, false), kBlockCommenterMax));
  // Editor, keyword emphasis (the keyword list itself is a list editor).
  v.push_back(Check("chkEdKwEnabled", "エディタ キーワード強調", "EditorKeywords", "StrongKeywords",
                    "キーワードを強調表示する(&E)", QX_BOOL(StrongKeywords)));
  // Editor, pop-up.
  v.push_back(
      Check("chkEdPopupLink", edPopup, "Editor", "PopupLink",
            "リンクされている画像をポップアップする(&P)", QX_BOOL(PopupLink),
            {"edtEdPopupWidth", "udPopupWidth", "edtEdPopupHeight", "udPopupHeight",
             "cbEdPopupResize", "cbEdPopupColor", "edtEdPopupMaxCache", "udPopupMaxCache"}));
  v.push_back(UpDown("edtEdPopupWidth", "udPopupWidth", edPopup, "Editor", "PopupWidth",
                     "最大幅(&W): ", kPopupSizeMin, kPopupSizeMax, QX_INT(PopupWidth)));
  v.push_back(UpDown("edtEdPopupHeight", "udPopupHeight", edPopup, "Editor", "PopupHeight",
                     "最大高(&H): ", kPopupSizeMin, kPopupSizeMax, QX_INT(PopupHeight)));
  // Combo values are indices into these item texts, and WriteBinding rejects one past the end.
  v.push_back(Choice("cbEdPopupResize", edPopup, K::Combo, "Editor", "PopupResizeMethod",
                     "縮小方法(&S): ", {"速度優先", "クオリティ優先"}, {},
                     QX_INT(PopupResizeMethod)));
  v.push_back(Choice("cbEdPopupColor", edPopup, K::Combo, "Editor", "PopupColorMethod",
                     "減色方法(&R): ", {"減色しない", "速度優先", "クオリティ優先"}, {},
                     QX_INT(PopupColorMethod)));
  v.push_back(UpDown("edtEdPopupMaxCache", "udPopupMaxCache", edPopup, "Editor", "PopupMaxCache",
                     "画像のキャッシュ数(&C): ", kPopupMaxCacheMin, kPopupMaxCacheMax,
                     QX_INT(PopupMaxCache), true));
  v.push_back(Check("chkEdFileContextMenu", edPopup, "Editor", "FileContextMenu",
                    "ファイル上ではエクスプローラのコンテキストメニューを出す(&E)",
                    QX_BOOL(FileContextMenu)));
  v.push_back(Check("chkEdAutoPopup", edPopup, "Editor", "AutoPopup",
                    "メモ内の画像を自動的にポップアップする(&A)", QX_BOOL(AutoPopup)));
  v.push_back(Check("chkEdPopupWhenAppActive", edPopup, "Editor", "PopupWhenAppActive",
                    "マウスによるポップアップは、Quirnel がアクティブなときのみ(&X)",
                    QX_BOOL(PopupWhenAppActive)));
  return v;
}

#undef QX_BOOL
#undef QX_INT
#undef QX_TEXT
#undef QX_COMMENT

// One byte that is not a CP932 lead byte; a lone lead byte would be half of a double-byte
// character.
bool IsSingleByteCharacter(std::string_view s) {
  return s.size() == 1 && !IsLeadByte(s[0]);
}

}  // namespace

// A function-local static, built on first call with the language's thread-safe initialisation;
// pointers into it stay valid until exit.
const std::vector<TConfigBinding>& ConfigBindings() {
  static const std::vector<TConfigBinding> bindings = MakeBindings();
  return bindings;
}

// Linear search on the control name; the first match wins and nullptr means no binding.
const TConfigBinding* FindBinding(std::string_view Control) {
  for (const TConfigBinding& b : ConfigBindings()) {
    if (Control == b.Control) return &b;
  }
  return nullptr;
}

TBindingValue ReadBinding(const TConfigBinding& Binding, const TConfig& Config) {
  return Binding.Read(Config);
}

bool WriteBinding(const TConfigBinding& Binding, TConfig& Config, const TBindingValue& Value) {
  // A value of another variant alternative than this binding reads is refused, so each std::get
  // below cannot throw.
  if (Value.index() != Binding.Read(Config).index()) return false;
  switch (Binding.Kind) {
    case TBindingKind::Delimiter: {
      const std::string& s = std::get<std::string>(Value);
      // Empty is accepted and clears the delimiter.
      if (!s.empty() && !IsSingleByteCharacter(s)) return false;
      Binding.Write(Config, s);
      return true;
    }
    case TBindingKind::Text: {
      std::string s = std::get<std::string>(Value);
      if (Binding.MaxBytes > 0) {
        // Text longer than MaxBytes is cut to CharBoundaryBefore's length, so the stored bytes end
        // on a character boundary; with MaxBytes 0 it is kept whole.
        s.resize(CharBoundaryBefore(s, static_cast<size_t>(Binding.MaxBytes)));
      }
      Binding.Write(Config, s);
      return true;
    }
    case TBindingKind::UpDown:
      // Out-of-range numbers are clamped rather than refused, so this still returns true; for
      // example a font size above kFontSizeMax is stored as kFontSizeMax.
      Binding.Write(Config, std::clamp(std::get<int32_t>(Value), Binding.Min, Binding.Max));
      return true;
    case TBindingKind::Combo:
    case TBindingKind::Radio: {
      const int32_t i = std::get<int32_t>(Value);
      // An index outside Choices is refused and the field keeps its value.
      if (i < 0 || i >= static_cast<int32_t>(Binding.Choices.size())) return false;
      Binding.Write(Config, i);
      return true;
    }
    case TBindingKind::HotKey: {
      const int32_t v = std::get<int32_t>(Value);
      // Hot keys must fit in 16 bits, 0 to 0xFFFF; 0 is accepted.
      if (v < 0 || v > 0xFFFF) return false;
      Binding.Write(Config, v);
      return true;
    }
    default:
      // Checks, font names and line lists are stored as given, their alternative already checked.
      Binding.Write(Config, Value);
      return true;
  }
}

const char* const kRestartNote = "(*) 再起動後に有効";

namespace {

bool SaysRestart(const TConfigBinding& b) {
  // The caption carries its own restart marker, as chkUseTaskTray's does.
  return std::string_view(b.Caption).find("(*") != std::string_view::npos;
}

}  // namespace

std::string BindingCaption(const TConfigBinding& Binding) {
  std::string caption = Binding.Caption;
  // Only a restart binding whose caption lacks its own marker is changed.
  if (!Binding.NeedsRestart || SaysRestart(Binding)) return caption;
  size_t end = caption.size();
  while (end > 0 && (caption[end - 1] == ' ' || caption[end - 1] == ':')) --end;
  caption.insert(end, " (*)");
  return caption;
}

// True when some control on the page got " (*)" from BindingCaption. The general page's only
// restart binding marks itself, so this alone gives it no note.
bool PageNeedsRestartNote(std::string_view Page) {
  for (const TConfigBinding& b : ConfigBindings()) {
    if (Page == b.Page && b.NeedsRestart && !SaysRestart(b)) return true;
  }
  return false;
}

std::vector<std::string> BindingWindows(const TConfigBinding& Binding) {
  // The control's own window always comes first and takes the binding's first id.
  std::vector<std::string> names{Binding.Control};
  switch (Binding.Kind) {
    // The window count varies with the kind: an up-down adds its buddy, a radio group its buttons,
    // a hot key a modifier and a key window, and other kinds add nothing.
    case TBindingKind::UpDown:
      names.emplace_back(Binding.Buddy);
      break;
    case TBindingKind::Radio:
      names.insert(names.end(), Binding.Choices.begin(), Binding.Choices.end());
      break;
    case TBindingKind::HotKey:
      names.push_back(names[0] + "Mod");
      names.push_back(names[0] + "Key");
      break;
    default:
      break;
  }
  return names;
}

// Controls with no binding, numbered after all binding windows in this order, so adding one here
// shifts only the ids after it.
const std::vector<const char*>& ConfigDialogControls() {
  static const std::vector<const char*> names = {
      // The frame.
      "TreeView1", "PageControl1", "btnOK", "btnCancel",
      // Buttons beside bound controls.
      "btnSetMemoListLineHeight", "btnBrowseAltEditor", "btnBrowseWebBrowser",
      // The general colours.
      "lvColorTargets", "btnFwColor", "btnFwColorDefault", "btnBgColor", "btnBgColorDefault",
      "ColorBg", "lblColorText0", "lblColorText1", "lblColorText2", "chkColorBold",
      "chkColorItalic", "chkColorUnderline", "Button1", "Button2",
      // The editor colours.
      "lvEditorTargets", "btnEditorFwColor", "btnEditorBgColor", "EditorPrevBg", "EditorPrev",
      "EditorPrevHit", "chkEdBold", "chkEdItalic", "chkEdUnderlines", "chkEdBkTransparent",
      "Button3", "Button4",
      // Key assignment.
      "tvHkCommands", "lbHkShortCuts", "chkHkCtrl", "chkHkShift", "chkHkAlt", "lbHkKey",
      "lblNewKey", "lblConflicts", "hkAdd", "hkDelete",
      // The memo icon rules.
      "lvMemoIconList", "cbIconImageList", "btnUpMemoIcon", "btnDownMemoIcon", "MemoIconHelpLabel",
      // The emphasis keywords.
      "lvEdKwKeywordList", "cbEdKwColor", "chkEdKwWordOnly", "chkEdKwStrongLine",
      "chkEdKwCaseSensitive", "chkEdKwRegExpr", "btnAddKeyword", "btnEditKeyword",
      "btnDeleteKeyword", "btnUpKeyword", "btnDownKeyword",
      // The toolbar.
      "tvMainToolBar", "lvMainToolBar", "btnMainToolBarAdd", "btnMainToolBarSeparator",
      "btnMainToolBarDelete", "btnMainToolBarUp", "btnMainToolBarDown"};
  return names;
}

// Ids are consecutive over BindingWindows of each binding and then this list. For example,
// chkUseTaskTray gets idcFirstConfigControl and chkShowFileExt the next, while edtMemoListFontSize
// takes two ids, itself and its buddy. An unknown name gives 0.
int32_t ConfigControlId(std::string_view Control) {
  int32_t id = ids::idcFirstConfigControl;
  for (const TConfigBinding& b : ConfigBindings()) {
    for (const std::string& name : BindingWindows(b)) {
      if (name == Control) return id;
      ++id;
    }
  }
  for (const char* name : ConfigDialogControls()) {
    if (Control == name) return id;
    ++id;
  }
  return 0;
}

// A control is disabled when any binding lists it in Enables and reads false. For example,
// edtPriorCategory is off while UseCategoryPriority is clear. A control no binding lists is always
// enabled.
bool BindingEnabled(std::string_view Control, const TConfig& Config) {
  for (const TConfigBinding& b : ConfigBindings()) {
    if (std::find(b.Enables.begin(), b.Enables.end(), Control) != b.Enables.end() &&
        !std::get<bool>(b.Read(Config))) {
      return false;
    }
  }
  return true;
}

}  // namespace qx
