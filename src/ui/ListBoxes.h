#pragma once
// Lists of texts: the list box, the combo box (an edit with a drop-down list, or a drop-down
// list alone, optionally drawn by its owner with items of one fixed height) and the extended
// combo box, whose items carry pictures of an image list.
//
// What callers rely on:
// - Items are given once the window exists (after Create).
// - An index set from code (SetItemIndex) fires no event. A choice of the user fires the
//   list box's OnClick (the base's), and the combo box's OnSelect and then OnChange; typing
//   into a combo box's edit fires OnChange.
// - An owner-drawn combo box asks OnMeasureItem for its item height while it is being made
//   (before Create returns); OnDrawItem paints each item into its rectangle on a canvas whose
//   font is the control's. Without OnDrawItem the text is drawn as the system would.
// - DropDownCount is the number of items the open list shows without scrolling.
// - Item data are the caller's: the lists never own or free them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/WinControl.h"

namespace ui {

class TCanvas;
class TImageList;

using TOwnerDrawState = uint8_t;
inline constexpr TOwnerDrawState odSelected = 1;
inline constexpr TOwnerDrawState odFocused = 2;
inline constexpr TOwnerDrawState odDisabled = 4;
inline constexpr TOwnerDrawState odComboBoxEdit = 8;  // the item shown in the closed box

class TListBox : public TWinControl {
 public:
  TListBox();

  int Count() const;
  std::string Item(int index) const;
  void SetItem(int index, const std::string& text);
  int Add(const std::string& text);
  void Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  void SetItems(const std::vector<std::string>& items);
  std::vector<std::string> Items() const;
  int IndexOf(const std::string& text) const;

  // -1: none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int ItemHeight() const;
  void SetItemHeight(int value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  int itemHeight_ = 0;
};

enum class TComboBoxStyle { csDropDown, csDropDownList, csOwnerDrawFixed };

class TComboBox : public TWinControl {
 public:
  TComboBox();

  // Before Create.
  void SetStyle(TComboBoxStyle value) { style_ = value; }
  TComboBoxStyle Style() const { return style_; }

  int Count() const;
  std::string Item(int index) const;
  int Add(const std::string& text, void* data = nullptr);
  void Insert(int index, const std::string& text, void* data = nullptr);
  void Delete(int index);
  void Clear();
  void SetItems(const std::vector<std::string>& items);
  void* Data(int index) const;
  // Exact text; -1 when absent.
  int IndexOf(const std::string& text) const;

  int ItemIndex() const;
  void SetItemIndex(int index);
  // The edit's text (csDropDown), else the selected item's.
  std::string Text() const;
  void SetText(const std::string& text);

  int ItemHeight() const;
  // The height of the list's items and of the closed box's item.
  void SetItemHeight(int value);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value);
  bool DroppedDown() const;

  std::function<void(TComboBox& sender)> OnChange;
  std::function<void(TComboBox& sender)> OnSelect;
  std::function<void(TComboBox& sender, int index, int& height)> OnMeasureItem;
  std::function<void(TComboBox& sender, int index, TCanvas& canvas, const TRect& rect,
                     TOwnerDrawState state)>
      OnDrawItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // What an owner-drawn box paints; the default fires OnDrawItem or draws the text.
  virtual void DrawItem(int index, TCanvas& canvas, const TRect& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

 private:
  void ApplyDropDownCount();

  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int itemHeight_ = 16;
  int dropDownCount_ = 8;
};

// The extended combo box: a drop-down list whose items show a picture of its image list.
class TComboBoxEx : public TWinControl {
 public:
  TComboBoxEx();
  ~TComboBoxEx() override;

  // The list must outlive the box, or be taken away first (nullptr).
  void SetImages(TImageList* images);
  int Count() const;
  int Add(const std::string& text, int imageIndex);
  void Clear();
  std::string Item(int index) const;
  int ImageIndex(int index) const;

  int ItemIndex() const;
  void SetItemIndex(int index);
  void SetDropDownCount(int value);

  std::function<void(TComboBoxEx& sender)> OnSelect;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  HWND Combo() const;

  TImageList* images_ = nullptr;
  int dropDownCount_ = 8;
};

}  // namespace ui
