/*
 * Wraps the system tree view control, with each node object owned by nodes_. The native item keeps
 * the node pointer in lParam, and the node keeps the item handle. Add inserts the native item
 * first and records the node only when that succeeds. Delete and Clear remove native items, then
 * drop the node objects. The reflected TVN_SELCHANGED is turned into OnChange by looking the new
 * item up among the owned nodes, and methods that send messages do nothing before the handle
 * exists.
 */
#include "ui/TreeView.h"

#include <algorithm>

#include "ui/WinText.h"

namespace ui {

int TTreeNode::Level() const {
  int level = 0;
  // Counts the steps up the parent chain: a child of a child of a root gives 2.
  for (const TTreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

TTreeView::TTreeView() {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
}

TTreeView::~TTreeView() {
  // The window goes while nodes_ still exists; DestroyHandle detaches first, so the window's
  // closing messages do not reach this object.
  DestroyHandle();
}

void TTreeView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = WC_TREEVIEWW;
  // Makes CreateHandle create the common-control class and subclass it, instead of registering a
  // class of its own.
  p.SystemClass = true;
  p.Style |= TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

TTreeNode* TTreeView::Add(TTreeNode* parent, const std::string& text, void* data) {
  // Without a window no node is made, since it would have no item.
  if (!HandleAllocated()) return nullptr;
  // The unique_ptr keeps the node until insertion succeeds, so a failed insert frees it on return.
  std::unique_ptr<TTreeNode> node(new TTreeNode(text, data, parent));
  std::wstring w = ToWide(text);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent ? parent->item_ : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = w.data();
  insert.item.lParam = reinterpret_cast<LPARAM>(node.get());
  node->item_ = reinterpret_cast<HTREEITEM>(
      SendMessageW(Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  // A zero handle from TVM_INSERTITEMW is a failure: the node is freed and neither list changes.
  if (!node->item_) return nullptr;
  TTreeNode* added = node.get();
  (parent ? parent->children_ : roots_).push_back(added);
  nodes_.push_back(std::move(node));
  return added;
}

void TTreeView::Forget(TTreeNode* node) {
  // Iterates over a copy, because each recursive call erases that child from node->children_;
  // children go before their parent, so their parent_ still points at a live node.
  for (TTreeNode* child : std::vector<TTreeNode*>(node->children_)) Forget(child);
  auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  // Destroys the node itself; the pointer must not be used afterwards.
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [&](const std::unique_ptr<TTreeNode>& n) { return n.get() == node; }),
               nodes_.end());
}

void TTreeView::Delete(TTreeNode* node) {
  if (!node || !HandleAllocated()) return;
  // The selection may move to a live node first (OnChange); the node goes after.
  SendMessageW(Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->item_));
  Forget(node);
}

void TTreeView::Clear() {
  // Deleting TVI_ROOT removes every native item; the object lists are emptied even without a
  // window.
  if (HandleAllocated())
    SendMessageW(Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  roots_.clear();
  nodes_.clear();
}

TTreeNode* TTreeView::NodeOf(HTREEITEM item) const {
  if (!item) return nullptr;
  // A linear scan over all owned nodes, so each lookup costs time in proportion to the node count.
  for (const auto& n : nodes_)
    if (n->item_ == item) return n.get();
  return nullptr;
}

TTreeNode* TTreeView::Selected() const {
  if (!HandleAllocated()) return nullptr;
  return NodeOf(
      reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TTreeView::SetSelected(TTreeNode* node) {
  if (HandleAllocated())
    SendMessageW(Handle(), TVM_SELECTITEM, TVGN_CARET,
                 reinterpret_cast<LPARAM>(node ? node->item_ : nullptr));
}

void TTreeView::Expand(TTreeNode* node) {
  if (node && HandleAllocated())
    SendMessageW(Handle(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node->item_));
}

void TTreeView::FullExpand() {
  // Only nodes with children are expanded.
  for (const auto& n : nodes_)
    if (!n->children_.empty()) Expand(n.get());
}

bool TTreeView::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == TVN_SELCHANGEDW) {
      const auto* tv = reinterpret_cast<const NMTREEVIEWW*>(lParam);
      // NodeOf gives nullptr when the notification carries no item.
      if (OnChange) OnChange(*this, NodeOf(tv->itemNew.hItem));
      result = 0;
      return true;
    }
    // Other notifications stay unanswered, so the parent goes on handling them.
    return false;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
