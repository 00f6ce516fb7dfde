#include "app/core/main/CommandLine.h"

#include <algorithm>

#include "app/core/main/FilterTabs.h"
#include "app/core/main/MemoBody.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/SearchText.h"
#include "memo-store/MemoFile.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

bool IsSeparator(char c) {
  return static_cast<uint8_t>(c) <= ' ';
}

// Bytes from..to (0-based, to excluded) of s, cut to what s holds.
std::string Slice(std::string_view s, size_t from, size_t to) {
  from = std::min(from, s.size());
  to = std::clamp(to, from, s.size());
  return std::string(s.substr(from, to - from));
}

// The "-s" parameter is read as it always was, by fixed positions: the name ends before the
// first ":" or, without one, at byte 259; the search begins after that position.
constexpr size_t kNoColonPosition = 260;

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> params;
  size_t i = 0;
  const size_t n = commandLine.size();
  for (;;) {
    while (i < n && IsSeparator(commandLine[i])) ++i;
    if (i >= n) break;
    std::string param;
    bool quoted = false;
    while (i < n && (quoted || !IsSeparator(commandLine[i]))) {
      if (commandLine[i] == '"')
        quoted = !quoted;
      else
        param += commandLine[i];
      ++i;
    }
    params.push_back(std::move(param));
  }
  return params;
}

std::vector<std::string> CommandLineParams(std::string_view commandLine) {
  std::vector<std::string> params = SplitCommandLine(commandLine);
  if (!params.empty()) params.erase(params.begin());
  return params;
}

TParamCommand InterpretParams(const std::vector<std::string>& params) {
  TParamCommand c;
  if (params.empty()) return c;
  const std::string& first = params[0];
  if (first.size() > 2 && first.compare(0, 2, "-s") == 0) {
    const size_t colon = first.find(':');  // ":" is never the trail byte of a character
    const size_t p = colon == std::string::npos ? kNoColonPosition : colon + 1;  // 1-based
    c.What = TParamCommand::kSelectFile;
    c.FileName = ChangeFileExt(Slice(first, 2, p - 1), ".txt");
    c.Search = Slice(first, p, std::string::npos);
    return c;
  }
  if (SameText(first, "-m") && params.size() >= 3) {
    c.What = TParamCommand::kAddMemo;
    if (params[1] == "*")
      c.File = TParamCommand::kFirstFile;
    else if (params[1] == "**")
      c.File = TParamCommand::kSelectedFile;
    else
      c.FileName = ChangeFileExt(params[1], ".txt");
    c.Title = params[2];
    if (params.size() > 3) c.Text = params[3];
    return c;
  }
  if (SameText(first, "-a")) {
    c.What = TParamCommand::kAppendText;
    for (size_t i = 1; i < params.size(); ++i) c.Text += params[i] + "\r\n";
  }
  return c;
}

bool CanAddMemoFromParams(const TMemoFileList& files) {
  for (int32_t i = 0; i < files.Count(); ++i)
    if (!files[i]->IsTrash) return true;
  return false;
}

int32_t AddMemoTargetIndex(const TParamCommand& command, const TMemoFileList& files,
                           int32_t selectedIndex) {
  if (command.What != TParamCommand::kAddMemo || !CanAddMemoFromParams(files)) return -1;
  switch (command.File) {
    case TParamCommand::kFirstFile:
      return 0;
    case TParamCommand::kSelectedFile:
      return selectedIndex >= 0 && selectedIndex < files.Count() ? selectedIndex : -1;
    case TParamCommand::kNamedFile:
      return files.IndexOfName(command.FileName);
  }
  return -1;
}

TMemoItem* AddMemoFromParams(TMemoFile& file, const std::string& title, const std::string& text) {
  TMemoItem* memo = file.NewMemo(0);
  memo->SetTitle(title);
  SetMemoBodyText(*memo, text);
  return memo;
}

namespace {

void Select(IParamTarget& target, int32_t index) {
  if (index >= 0 && index != target.SelectedFileIndex()) target.SelectFile(index);
}

}  // namespace

void RunParams(const std::vector<std::string>& params, IParamTarget& target) {
  const TParamCommand c = InterpretParams(params);
  TMemoFileList& files = target.MemoFiles();
  switch (c.What) {
    case TParamCommand::kNone:
      return;
    case TParamCommand::kSelectFile: {
      Select(target, files.IndexOfName(c.FileName));
      const int32_t selected = target.SelectedFileIndex();
      if (selected >= 0 && selected < files.Count())
        target.SetTabIndex(FindFilterTab(*files[selected], c.Search));
      return;
    }
    case TParamCommand::kAddMemo: {
      if (!CanAddMemoFromParams(files)) return;
      const int32_t index = AddMemoTargetIndex(c, files, target.SelectedFileIndex());
      if (index >= 0) {
        TMemoFile& file = *files[index];
        TMemoItem* memo = AddMemoFromParams(file, c.Title, c.Text);
        Select(target, index);
        if (target.SelectedTab() != 0) target.SetTabIndex(0);
        MarkFiltersDirty(&file);
        target.MemoAdded(*memo);
      }
      target.ShowMainWindow();
      return;
    }
    case TParamCommand::kAppendText:
      if (target.MemoSelected()) target.AppendToEditor(c.Text);
      return;
  }
}

}  // namespace qx
