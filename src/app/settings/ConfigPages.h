#pragma once
// The pages of the settings dialog, each over the parts the dialog shares (ConfigParts.h):
// - TBoundPages: every control of the binding table, the hot-key pairs and the font lists;
// - TColorPages: the general and the editor colours, export and import;
// - TKeyPage: the key assignment;
// - TListPages: the memo icon rules, the emphasis keywords and the toolbar.
// Each makes its controls on the sheets it is given, fills them from the working copy when the
// dialog shows, and writes changes into the copy as they happen.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/settings/ListEditors.h"
#include "app/settings/ConfigParts.h"
#include "ui/ImageList.h"
#include "ui/StdCtrls.h"

namespace ui {
class TCanvas;
class TLabel;
class TListView;
struct TItemDrawState;
}  // namespace ui

namespace app {

class TBoundPages {
 public:
  explicit TBoundPages(TConfigParts& parts) : parts_(parts) {}
  // Makes the bound controls of page ("メモリスト カテゴリ") on sheet from its top; returns
  // the y below them, where a page's other controls go.
  int Build(const std::string& page, ui::TWinControl& sheet);
  // Every bound control from the working copy (a check box's click handler runs, so the
  // controls it enables follow at once); a font the list lacks becomes its first face.
  void Fill();
  // At OK: the title-helper lines and the up-down positions into the copy.
  void StoreAtOk();
  void MakeActions();
  // After a bound check box changed its setting (the list pages follow some of them).
  std::function<void(const std::string& control)> OnCheckChanged;

 private:
  // One binding's controls on the row at y (moved below them); labelColumn: where the
  // controls after a caption start.
  void BuildBinding(const qx::TConfigBinding& b, ui::TWinControl& parent, int& y, int labelColumn);
  void Show(const qx::TConfigBinding& b);
  void Changed(const qx::TConfigBinding& b);
  void UpdateEnabling();
  void BrowseExecutable(const char* edit);

  TConfigParts& parts_;
  std::map<std::string, ui::TLabel*> labels_;
  bool filling_ = false;
};

// The caret of the editor colour preview: a bitmap of the caret's colour, which Windows puts
// over the preview by XOR.
class TCaretBitmap {
 public:
  TCaretBitmap(HWND window, int width, int height, qx::TColor color);
  ~TCaretBitmap();
  TCaretBitmap(const TCaretBitmap&) = delete;
  TCaretBitmap& operator=(const TCaretBitmap&) = delete;
  HBITMAP Handle() const { return bitmap_; }

 private:
  HBITMAP bitmap_ = nullptr;
};

class TColorPages {
 public:
  explicit TColorPages(TConfigParts& parts) : parts_(parts) {}
  ~TColorPages();
  void BuildGeneral(ui::TTabSheet& sheet);
  void BuildEditor(ui::TTabSheet& sheet);
  void MakeActions();
  // Both pages from the working copy.
  void Fill();

 private:
  int GeneralRow() const;
  int EditorRow() const;
  void ShowGeneralColor();
  void ShowEditorColor();
  bool ChooseColor(qx::TColor& color);
  void ChooseGeneral(bool background);
  void DefaultGeneral(bool background);
  void GeneralStyle(qx::TFontStyles style, bool on);
  void ChooseEditor(bool background);
  void EditorFlag(int which, bool on);
  void Export();
  void Import();
  static void KeepOneSelected(ui::TListView& list);
  void SelectFirstWithoutSelection(const char* list);
  ui::TListView& MakeTargetList(ui::TTabSheet& sheet, const char* name,
                                std::span<const char* const> targets, void (TColorPages::*show)());
  ui::TPanel& MakePreview(ui::TTabSheet& sheet, const char* name, const ui::TListView& targets);
  void MakeExportImport(ui::TWinControl& sheet, const char* import, const char* exportButton);

  TConfigParts& parts_;
  std::unique_ptr<TCaretBitmap> caretBitmap_;
  bool showing_ = false;
};

class TKeyPage {
 public:
  explicit TKeyPage(TConfigParts& parts) : parts_(parts) {}
  void Build(ui::TWinControl& sheet);
  void MakeActions();
  // The command tree from the actions handed in, and the empty reports.
  void Fill();
  // The selected command: a child node of the command tree, none for a category.
  const qx::TActionItem* SelectedAction() const;
  // Shows the selected command's keys and the composed key's conflicts.
  void CommandChanged();

 private:
  void KeyChanged();
  void Add();
  void Delete();

  TConfigParts& parts_;
};

class TListPages {
 public:
  explicit TListPages(TConfigParts& parts)
      : parts_(parts),
        keywords_(parts.Working.Keywords),
        toolBar_(parts.Working.ToolBar, parts.Categories) {}
  void BuildMemoIcons(ui::TWinControl& sheet, int top);
  void BuildKeywords(ui::TWinControl& sheet, int top);
  void BuildToolBar(ui::TWinControl& sheet);
  void MakeActions(const std::string& programFolder);
  void Fill();
  // At OK: the ten memo icon rules into the copy.
  void StoreAtOk();
  // The list views whose captions can be edited in place.
  std::vector<ui::TListView*> EditableLists() const;
  // With icons off the memo icon rows cannot be changed.
  void MemoIconsEnabled(bool enabled);

 private:
  void ClearF2();
  // Memo icons.
  void LoadMemoIcons();
  void ShowMemoIcons();
  void MoveMemoIcon(bool up);
  void DrawMemoIcon(ui::TListView& list, int index, ui::TCanvas& canvas,
                    const ui::TItemDrawState& state);
  // Keywords.
  void ShowKeywords();
  void ShowKeyword();
  void EditKeyword();
  void DrawKeywordColor(int index, ui::TCanvas& canvas, const ui::TRect& rect);
  // Toolbar.
  void ShowToolBar();

  TConfigParts& parts_;
  std::string programFolder_;
  qx::TMemoIconRows memoIcons_;
  bool memoIconsEnabled_ = true;
  qx::TKeywordListEditor keywords_;
  qx::TToolBarListEditor toolBar_;
  ui::TImageList memoIconImages_;
  bool showing_ = false;
};

}  // namespace app
