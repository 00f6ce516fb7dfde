// The editor's Lines: the text as logical lines over the row store. Line changes go through
// the store's edit primitive and can be undone; loading and assigning the whole text fill the
// rows directly, without undo, OnChange or Modified.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorScreenStrings.h"

namespace qx::editor {

class TEditorStrings {
 public:
  using StoreAccess = std::function<TEditorScreenStrings&()>;
  // The store is looked up on each use: an editor may move to another editor's store.
  TEditorStrings(IEditorClient& editor, StoreAccess store)
      : editor_(editor), store_(std::move(store)) {}

  int Count() const;
  std::string Get(int index) const;
  std::string operator[](int index) const { return Get(index); }
  void Put(int index, std::string_view s);
  void Insert(int index, std::string_view s);
  int Add(std::string_view s);
  void Delete(int index);
  void Clear();

  std::string Text() const;
  void SetText(std::string_view value);
  void Assign(const TEditorStrings& source);
  // Every line ends with a line break; the rows are the lines themselves, not joined and split
  // again.
  void AssignLines(const std::vector<std::string>& lines);
  // Reads the file (a CP932 path) once; a file that cannot be read leaves the text as it was
  // and raises the file error.
  void LoadFromFile(const std::string& fileName);
  void LoadFromBytes(std::string_view bytes);

  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateCount_ > 0; }
  int LineToRow(int index) const;

 private:
  TEditorScreenStrings& Store() const { return store_(); }
  void SetUpdateState(bool updating);
  void FillRows(std::vector<std::string> lines, int lastAttr);
  void CaretToEnd();
  void Edit(int row, int count, const std::string& text, int caretOffset);

  IEditorClient& editor_;
  StoreAccess store_;
  int updateCount_ = 0;
};

// Splits file bytes into lines: CR, LF or CR LF end a line, 0x1A ends the text, every other
// byte (NUL too) is text. lastAttr is 2 when the text does not end with a line break.
std::vector<std::string> ScanTextFile(std::string_view bytes, int& lastAttr);

}  // namespace qx::editor
