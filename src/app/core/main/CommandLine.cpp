/*
 * Splits a command line into parameters, reads the first one as a "-s", "-m" or "-a" command, and
 * carries it out on the main window through IParamTarget. RunParams asks TAltEditorState whether
 * the target may change now; when not, it stores a THeldParams instead. RunHeldParams later
 * replays those once nothing is out, finding the file again by id and the memo by id, then by
 * title and date, then the selected memo. AddMemo and AppendMemoText make the actual changes for
 * both paths.
 */
#include "app/core/main/CommandLine.h"

#include <algorithm>

#include "app/core/main/ExternalEditor.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MemoBody.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/SearchText.h"
#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

bool IsSeparator(char c) {
  // Every byte up to the blank, control characters included, separates; bytes from 0x80 up, read
  // unsigned, never do, so double-byte characters stay whole.
  return static_cast<uint8_t>(c) <= ' ';
}

// Bytes from..to (0-based, to excluded) of s, cut to what s holds.
std::string Slice(std::string_view s, size_t from, size_t to) {
  from = std::min(from, s.size());
  // to is clamped to at least from, so a range ending before it gives an empty string, and npos
  // becomes the end of s.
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
    // While quoted, separators are kept; each quote flips the state and is dropped. An unclosed
    // quote runs the parameter to the end of the line.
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
  // Drops the program's own name; an empty command line gives no parameters.
  if (!params.empty()) params.erase(params.begin());
  return params;
}

TParamCommand InterpretParams(const std::vector<std::string>& params) {
  TParamCommand c;
  if (params.empty()) return c;
  const std::string& first = params[0];
  // Longer than two bytes, so a bare "-s" is no command; this prefix test is case-sensitive,
  // unlike "-m" and "-a". Example "-smemo:abc": colon at 6, p is 7, name bytes 2..5 give
  // "memo.txt", search is "abc". Without a colon the name is bytes 2..258 and the search starts at
  // 260.
  if (first.size() > 2 && first.compare(0, 2, "-s") == 0) {
    const size_t colon = first.find(':');  // ":" is never the trail byte of a character
    const size_t p = colon == std::string::npos ? kNoColonPosition : colon + 1;  // 1-based
    c.What = TParamCommand::kSelectFile;
    c.FileName = ChangeFileExt(Slice(first, 2, p - 1), ".txt");
    c.Search = Slice(first, p, std::string::npos);
    return c;
  }
  // With fewer than three parameters "-m" falls through, fails the "-a" test and ends as kNone.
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
    // Each later parameter becomes one line ending in CR LF; "-a" alone is still kAppendText, with
    // empty Text.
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
  // Returns -1 for anything but "-m", and when no open file is outside the trash.
  if (command.What != TParamCommand::kAddMemo || !CanAddMemoFromParams(files)) return -1;
  switch (command.File) {
    case TParamCommand::kFirstFile:
      return 0;
    case TParamCommand::kSelectedFile:
      // The selected index is checked against the list, since -1 or a stale index must not reach
      // files[index].
      return selectedIndex >= 0 && selectedIndex < files.Count() ? selectedIndex : -1;
    case TParamCommand::kNamedFile:
      return files.IndexOfName(command.FileName);
  }
  return -1;
}

TMemoItem* AddMemoFromParams(TMemoFile& file, const std::string& title, const std::string& text) {
  // NewMemo(0) inserts at position 0, the top of the file.
  TMemoItem* memo = file.NewMemo(0);
  memo->SetTitle(title);
  SetMemoBodyText(*memo, text);
  return memo;
}

std::string AppendedLine(const std::string& text) {
  std::string line = text;
  // Only one trailing break goes: "x\r\ny\r\n" gives "x\r\ny", and "a\r\n\r\n" keeps one CR LF.
  if (line.ends_with("\r\n"))
    line.resize(line.size() - 2);
  else if (line.ends_with('\n') || line.ends_with('\r'))
    line.pop_back();
  return line;
}

void AppendMemoText(TMemoItem& memo, const std::string& text) {
  // The break AppendedLine removed is added back once, so each append ends the body with one CR
  // LF.
  SetMemoBodyText(memo, MemoBodyText(memo) + AppendedLine(text) + "\r\n");
  memo.SetModified(true);
}

namespace {

void Select(IParamTarget& target, int32_t index) {
  // A negative index (name not found) and the file already selected both leave the selection as it
  // is, keeping the rule that SelectFile is never called for the selected file.
  if (index >= 0 && index != target.SelectedFileIndex()) target.SelectFile(index);
}

void AddMemo(IParamTarget& target, const TParamCommand& c, int32_t index) {
  TMemoFile& file = *target.MemoFiles()[index];
  TMemoItem* memo = AddMemoFromParams(file, c.Title, c.Text);
  Select(target, index);
  // MemoAdded expects its file selected on tab 0, so selection and tab change must come before it.
  if (target.SelectedTab() != 0) target.SetTabIndex(0);
  MarkFiltersDirty(&file);
  target.MemoAdded(*memo);
}

// The memo a held "-a" was aimed at, or the one that took its place.
TMemoItem* HeldAppendTarget(IParamTarget& target, const THeldParams& held) {
  const TMemoFileList& files = target.MemoFiles();
  // After a whole-file reload its memos have new ids, so the title and date inside the file found
  // by id come next; the selected memo is the last fallback.
  if (TMemoItem* memo = FindMemoById(files, held.MemoId)) return memo;
  if (const TMemoFile* file = FindFileById(files, held.FileId)) {
    for (TMemoItem* memo : file->Items.Raw())
      if (memo->Title() == held.MemoTitle && memo->Date == held.MemoDate) return memo;
  }
  return target.SelectedMemo();
}

}  // namespace

void RunParams(const std::vector<std::string>& params, IParamTarget& target, TAltEditorState& out) {
  const TParamCommand c = InterpretParams(params);
  TMemoFileList& files = target.MemoFiles();
  switch (c.What) {
    case TParamCommand::kNone:
      return;
    case TParamCommand::kSelectFile: {
      // The tab then follows whichever file is selected, so when the name is not found the search
      // is matched against the file that was already selected.
      Select(target, files.IndexOfName(c.FileName));
      const int32_t selected = target.SelectedFileIndex();
      if (selected >= 0 && selected < files.Count())
        target.SetTabIndex(FindFilterTab(*files[selected], c.Search));
      return;
    }
    case TParamCommand::kAddMemo: {
      // The only-trash case returns before ShowMainWindow, so the window stays hidden; a file not
      // found still shows it.
      if (!CanAddMemoFromParams(files)) return;
      const int32_t index = AddMemoTargetIndex(c, files, target.SelectedFileIndex());
      // A held "-m" records only the file id; memo id, title and date stay empty.
      if (index >= 0 && !out.MayChangeFile(*files[index]))
        out.Hold({c, files[index]->Id(), 0, {}, 0});
      else if (index >= 0)
        AddMemo(target, c, index);
      target.ShowMainWindow();
      return;
    }
    case TParamCommand::kAppendText: {
      TMemoItem* memo = target.SelectedMemo();
      if (!memo) return;
      // A memo that may change gets the text through the editor, whose change flag commits it
      // later, rather than being written directly.
      if (out.MayChangeMemo(*memo)) {
        target.AppendToEditor(c.Text);
        return;
      }
      const TMemoFile* file = memo->Owner();
      // A memo without an owning file is held with file id 0.
      out.Hold({c, file ? file->Id() : 0, memo->Id(), memo->Title(), memo->Date});
      return;
    }
  }
}

void RunHeldParams(IParamTarget& target, TAltEditorState& out) {
  // TakeHeld gives nothing while something is still out, so an early call runs nothing and the
  // held list stays.
  for (const THeldParams& held : out.TakeHeld()) {
    const TParamCommand& c = held.Command;
    if (c.What == TParamCommand::kAddMemo) {
      int32_t index = -1;
      // When the file held by id is gone, the target is chosen again by the command's own rule in
      // the current list.
      if (!FindFileById(target.MemoFiles(), held.FileId, &index))
        index = AddMemoTargetIndex(c, target.MemoFiles(), target.SelectedFileIndex());
      // A held "-m" with no target left is dropped without showing the window.
      if (index >= 0) AddMemo(target, c, index);
    } else if (c.What == TParamCommand::kAppendText) {
      if (TMemoItem* memo = HeldAppendTarget(target, held)) {
        AppendMemoText(*memo, c.Text);
        // Here the memo is changed directly, not through the editor, so the window is told to show
        // it again.
        target.MemoChanged(*memo);
      }
    }
  }
}

}  // namespace qx
