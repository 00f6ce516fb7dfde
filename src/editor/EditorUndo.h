// Undo and redo of the row store: every edit leaves one record, the replaced rows as text.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qx::editor {

class TEditorScreenStrings;

struct TUndoData {
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t FirstRow = -1;
  int32_t NewRowCount = 0;
  uint8_t LastAttr = 3;  // 3: no rows were replaced
  std::string Text;
  // Each replaced row's length and attribute, so undo puts back the very rows: a part of a
  // wrapped line wrapped again on its own could break elsewhere.
  std::vector<uint32_t> Layout;
  static uint32_t RowShape(uint32_t length, int attribute) {
    return (length << 2) | (static_cast<uint32_t>(attribute) & 3);
  }
  static size_t ShapeLength(uint32_t shape) { return shape >> 2; }
  static int ShapeAttribute(uint32_t shape) { return static_cast<int>(shape & 3); }
};

class TEditorUndoObj {
 public:
  explicit TEditorUndoObj(TEditorScreenStrings& owner) : owner_(owner) {}
  virtual ~TEditorUndoObj() = default;

  virtual TUndoData& NewRecord();
  virtual bool CanRedo() const { return !redo_.empty(); }
  virtual bool CanUndo() const { return !undo_.empty(); }
  virtual void Redo() { Restore(false); }
  virtual void Undo() { Restore(true); }
  virtual void PushRedo(const TUndoData& record);
  virtual void Clear();

  int ListMax() const { return listMax_; }
  // The limit never goes below 64.
  void SetListMax(int v) { listMax_ = v < 64 ? 64 : v; }
  int UndoCount() const { return static_cast<int>(undo_.size()); }
  int RedoCount() const { return static_cast<int>(redo_.size()); }

 private:
  // Records where the active editor's caret is, to put it back there later.
  void StampCaret(TUndoData& record) const;
  void Restore(bool undo);
  void Trim();

  TEditorScreenStrings& owner_;
  int listMax_ = 64;
  bool restoring_ = false;
  std::deque<TUndoData> redo_;
  std::deque<TUndoData> undo_;
};

}  // namespace qx::editor
