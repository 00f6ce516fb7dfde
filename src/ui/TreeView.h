#pragma once
// The system tree view with nodes that carry a text and the caller's data.
//
// What callers rely on:
// - Nodes belong to the tree: Add gives a node that lives until it (or a parent of it) is
//   deleted or the tree is cleared or ends. Data are the caller's and never freed here.
// - OnChange fires whenever the selected node changes, by the user or from code
//   (SetSelected), and also when the selection goes because its node is deleted.
// - The selection stays visible while the tree has no focus; the user cannot edit texts.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/WinControl.h"

namespace ui {

class TTreeView;

class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& Text() const { return text_; }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  TTreeNode* Parent() const { return parent_; }
  // 0 for a root.
  int Level() const;
  const std::vector<TTreeNode*>& Children() const { return children_; }
  HTREEITEM Handle() const { return item_; }

 private:
  friend class TTreeView;
  TTreeNode(std::string text, void* data, TTreeNode* parent)
      : text_(std::move(text)), data_(data), parent_(parent) {}

  std::string text_;
  void* data_;
  TTreeNode* parent_;
  std::vector<TTreeNode*> children_;
  HTREEITEM item_ = nullptr;
};

class TTreeView : public TWinControl {
 public:
  TTreeView();
  ~TTreeView() override;

  // A node at the end of parent's children (a root for nullptr).
  TTreeNode* Add(TTreeNode* parent, const std::string& text, void* data = nullptr);
  void Delete(TTreeNode* node);
  void Clear();
  int Count() const { return static_cast<int>(nodes_.size()); }
  const std::vector<TTreeNode*>& Roots() const { return roots_; }

  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  void Expand(TTreeNode* node);
  void FullExpand();

  std::function<void(TTreeView& sender, TTreeNode* node)> OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TTreeNode* NodeOf(HTREEITEM item) const;
  void Forget(TTreeNode* node);

  std::vector<std::unique_ptr<TTreeNode>> nodes_;
  std::vector<TTreeNode*> roots_;
};

}  // namespace ui
