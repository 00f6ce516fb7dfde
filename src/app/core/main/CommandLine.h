#pragma once
// The program's command line: splitting it into parameters, and what the parameters ask for.
// The same interpreter runs on the program's own parameters at start-up and on those a second
// start hands over.
//
//   -sNAME:SEARCH       select memo file NAME (".txt" given to it) and its tab with the same
//                       search words as SEARCH, tab 0 when there is none
//   -m FILE TITLE [TEXT] add a memo at the top of FILE ("*" the first file, "**" the selected
//                       one) and show the window
//   -a TEXT ...         append the texts as lines to the memo being edited
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateUtils.h"

namespace qx {

class TAltEditorState;
class TMemoFile;
class TMemoFileList;
class TMemoItem;

// Parameters as the program has always split a command line: runs of blanks and control
// characters separate them, double quotes group blanks into a parameter and are removed
// (a"b c"d is "ab cd"), a backslash is a plain character ("C:\x\" stays whole). The first is the
// program itself.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The parameters after the program's own name.
std::vector<std::string> CommandLineParams(std::string_view commandLine);

struct TParamCommand {
  enum Kind {
    kNone,        // not a command: ignored
    kSelectFile,  // -s: FileName, Search; the window is not shown
    kAddMemo,     // -m: File/FileName, Title, Text; the window is shown
    kAppendText,  // -a: Text, when a memo is selected
  };
  enum Target { kNamedFile, kFirstFile, kSelectedFile };

  Kind What = kNone;
  Target File = kNamedFile;
  std::string FileName;  // ".txt" given to it, to be found by name ignoring case
  std::string Search;
  std::string Title;
  std::string Text;  // -m: the body; -a: every text followed by CR LF
};

TParamCommand InterpretParams(const std::vector<std::string>& params);

// The memo file a "-m" command adds to: its index in files, or -1 when there is none, when only
// the trash is open (then the command does nothing at all) or when the file is not found (then
// only the window is shown). selectedIndex is the selected file's, -1 without one.
int32_t AddMemoTargetIndex(const TParamCommand& command, const TMemoFileList& files,
                           int32_t selectedIndex);
// Whether a "-m" command does anything: some memo file besides the trash is open.
bool CanAddMemoFromParams(const TMemoFileList& files);
// A new memo at the top of file with title (categories, priority and icon follow from it) and
// the lines of text, dated now and modified.
TMemoItem* AddMemoFromParams(TMemoFile& file, const std::string& title, const std::string& text);

// A hand-over that would change what is out in the external editor ("-m" into a file that is
// out, "-a" into a memo that is out or one of a file that is out): taken at once, so that the
// start that sent it ends as delivered, and run once what is out has come back, so that it lands
// after the editor's text. Its target stays the one it was aimed at when it came: the file by id;
// the memo by id, and by its title and date for when its file was read again whole (its memos
// are new ones then).
struct THeldParams {
  TParamCommand Command;
  uint32_t FileId = 0;
  uint32_t MemoId = 0;
  std::string MemoTitle;
  TDateTime MemoDate = 0;
};

// The line "-a" adds at the end of the editor's text: text without its last line break (the
// lines within it stay lines of their own).
std::string AppendedLine(const std::string& text);
// Appends text (lines each followed by a line break, as "-a" gives them) at the end of the
// memo's body, as the editor takes it at its end, and marks the memo modified.
void AppendMemoText(TMemoItem& memo, const std::string& text);

// The main window as the parameters act on it.
class IParamTarget {
 public:
  virtual ~IParamTarget() = default;
  virtual TMemoFileList& MemoFiles() = 0;
  virtual int32_t SelectedFileIndex() = 0;  // -1 without a selection
  // A programmatic selection of another file (never called for the selected one), whose change
  // the window handles as its own.
  virtual void SelectFile(int32_t index) = 0;
  virtual int32_t SelectedTab() = 0;
  virtual void SetTabIndex(int32_t tab) = 0;  // clamped: -1 selects tab 0
  virtual void ShowMainWindow() = 0;          // actShowWindow
  // The memo being edited, none without one.
  virtual TMemoItem* SelectedMemo() = 0;
  // Adds text as one more line at the end of the memo in the editor; the editor's change flag
  // has the edit window commit it later.
  virtual void AppendToEditor(const std::string& text) = 0;
  // A held "-a" changed memo: the edit window shows it again, its file's tabs and the memo list
  // follow.
  virtual void MemoChanged(TMemoItem& memo) = 0;
  // After memo was added at the top of its file, which is selected on tab 0: the file sorted
  // when priority memos come first, the current filter updated, the memo list refreshed, memo
  // selected and shown; the window shown when it is in the notification area and the editor
  // focused when the window was shown before.
  virtual void MemoAdded(TMemoItem& memo) = 0;
};

// Runs what params ask for: "-s" selects the file (when found) and its tab with the same words
// (tab 0 when none) without showing the window; "-m" adds the memo and shows the window (also
// when the file is not found, but not when only the trash is open); "-a" appends to the selected
// memo. Anything else does nothing. A "-m" or "-a" whose file or memo out may not change now
// is held in out (the window is shown for a "-m" all the same).
void RunParams(const std::vector<std::string>& params, IParamTarget& target, TAltEditorState& out);
// Runs the hand-overs held in out, in the order they came, once nothing is out any more: a memo
// added to its file (shown, as a "-m" shows it; the window is not shown again), a text appended
// to its memo, found again by id, or after its file was read again by title and date, or else
// (the editor kept no such memo) the memo being edited, as a "-a" would take it.
void RunHeldParams(IParamTarget& target, TAltEditorState& out);

}  // namespace qx
