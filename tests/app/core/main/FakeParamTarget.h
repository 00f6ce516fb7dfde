#pragma once
// The main window as the command-line parameters see it, with a log of what they asked of it:
// memo files by name (the one named "trash_.txt" the trash), a selected file, tab and memo.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/core/main/CommandLine.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

namespace qx {

class FakeParamTarget : public IParamTarget {
 public:
  TConfig settings;
  TMemoFileList files;
  int32_t file = -1, tab = 0;
  TMemoItem* memo = nullptr;
  std::string log;

  explicit FakeParamTarget(std::initializer_list<const char*> names) {
    settings.CategoryDelimiter = ":";
    for (const char* n : names) {
      auto f = std::make_unique<TMemoFile>(&settings);
      f->FileName = std::string("C:\\d\\") + n;
      f->IsTrash = std::string(n) == "trash_.txt";
      files.Add(std::move(f));
    }
  }
  TMemoFileList& MemoFiles() override { return files; }
  int32_t SelectedFileIndex() override { return file; }
  void SelectFile(int32_t index) override {
    file = index;
    log += "file " + std::to_string(index) + ";";
  }
  int32_t SelectedTab() override { return tab; }
  void SetTabIndex(int32_t t) override {
    tab = t < 0 ? 0 : t;
    log += "tab " + std::to_string(t) + ";";
  }
  void ShowMainWindow() override { log += "show;"; }
  TMemoItem* SelectedMemo() override { return memo; }
  void AppendToEditor(const std::string& text) override { log += "append " + text + ";"; }
  void MemoAdded(TMemoItem& m) override { log += "added " + m.Title() + ";"; }
  void MemoChanged(TMemoItem& m) override { log += "changed " + m.Title() + ";"; }
};

}  // namespace qx
