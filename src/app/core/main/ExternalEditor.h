#pragma once
// Editing a memo's body, or a whole memo file, in the external editor of the settings, and
// reading the result back. A memo goes out through the exchange file "temp\temp.txt" of the
// data folder; a file is edited where it is. Method 0 starts the editor as a process whose end
// a timer notices; method 1 opens it through the shell and reads back at the next activation.
//
// What is out is kept by id: when the editor is done, the memo or file is looked up among the
// live ones, so one freed meanwhile (the trash emptied, the file deleted or reloaded) is never
// written to; the result is dropped with a message instead, and stays in the exchange file.
//
// What the editor gives back replaces what the program holds: the memo's body, or every memo of
// the file. So until it has come back nothing else may change that, and no memo may move into or
// out of that file: TAltEditorState is the one place that answers whether a memo or a file may
// change now, and every writer asks it (the editor, the memo and file commands, drags and drops,
// hand-overs, plug-ins). A hand-over aimed at what is out is held here and run once it is back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/main/CommandLine.h"
#include "rtl/Files.h"

namespace qx {

class IMemoHolders;
class TMemoFile;
class TMemoFileList;
class TMemoItem;

inline constexpr int32_t kAltMethodProcess = 0;
inline constexpr int32_t kAltMethodShell = 1;
inline constexpr const char* kAltTempFolder = "temp";
inline constexpr const char* kAltTempFile = "temp\\temp.txt";
// The timer that polls the editor's process, and the longest wait for the editor to become
// ready for input after its start (one that never does must not freeze the program).
inline constexpr uint32_t kAltEditorPollMs = 100;
inline constexpr uint32_t kAltEditorIdleWaitMs = 10000;

inline constexpr const char* kAltEditorRunningMessage = "既に外部エディタが起動しています";
inline constexpr const char* kAltEditorStartFailedMessage = "外部エディタの起動に失敗しました";
inline constexpr const char* kMemoInAltEditorMessage =
    "外部エディタで編集中のメモです。\r\n先にエディタを閉じてください。";
inline constexpr const char* kAltMemoGoneMessage =
    "外部エディタで編集していたメモはもうありません。\r\n"
    "編集結果は読み込まずに次のファイルに残しました。\r\n";
inline constexpr const char* kAltFileGoneMessage =
    "外部エディタで編集していたメモファイルはもう一覧にありません。\r\n"
    "編集結果は読み込みませんでした。\r\n";

std::string AltTempFilePath(const std::string& dataPath);
// Method 0's command line: the editor path as the user gave it (quoted by the user when it holds
// blanks), one blank, the file path in double quotes.
std::string AltEditorCommandLine(std::string_view editorPath, std::string_view filePath);
// Method 1's parameters: the file path in double quotes.
std::string AltEditorShellParameters(std::string_view filePath);
// The editor's program: the path without the quotes the user may have put around it (and
// without what follows them), as the shell opens it in method 1.
std::string AltEditorProgram(std::string_view editorPath);
// The folder the editor starts in: that of its program ("" when the path names no folder).
std::string AltEditorFolder(std::string_view editorPath);

// Writes the memo's body into the exchange file (the folders made when missing) and returns the
// file's stamp; EFileError when it cannot be written.
TFileStamp WriteAltTempFile(const TMemoItem& memo, const std::string& dataPath);
// Whether what the editor left differs from what was handed out: the full-resolution write time
// or the size changed. A missing file is no result.
bool AltResultChanged(const TFileStamp& handedOut, const TFileStamp& now);

struct TAltFinish {
  enum Kind {
    kNothing,    // nothing was out
    kUnchanged,  // the editor saved nothing: nothing read back
    kChanged,    // read back: the memo's lines, or the whole file, marked modified
    kGone,       // the memo or file no longer exists: nothing read back, show Message
  };
  Kind What = kNothing;
  TMemoItem* Memo = nullptr;  // the memo read back
  TMemoFile* File = nullptr;  // its file now, or the file read back
  std::string Message;
};

class TAltEditorState {
 public:
  bool MemoOut() const { return memoId_ != 0; }
  bool FileOut() const { return fileOut_; }
  bool AnyOut() const { return MemoOut() || FileOut(); }
  int32_t Method() const { return method_; }
  bool IsMemoOut(const TMemoItem& memo) const;

  // Its title, date or body may change: it is neither the memo that is out nor a memo of the file
  // that is out (the editor shows such a memo read-only). Whichever method started the editor:
  // the shell's editor too is read back over the memo or file, at the next activation.
  bool MayChangeMemo(const TMemoItem& memo) const;
  // A memo may be added to it or taken out of it, and it may be renamed or deleted: it is not
  // the file that is out.
  bool MayChangeFile(const TMemoFile& file) const;
  // Memo may leave its file for to (a drag, or the trash at a delete): both files may change,
  // and the memo that is out never goes to the trash, where its result could not follow.
  bool MayMoveMemo(const TMemoItem& memo, const TMemoFile& to) const;

  // A hand-over that would change what is out waits here until it has come back.
  void Hold(THeldParams params) { held_.push_back(std::move(params)); }
  bool HasHeld() const { return !held_.empty(); }
  // The held hand-overs, in the order they came, once nothing is out (none before).
  std::vector<THeldParams> TakeHeld();

  // A close for good waits for a watched editor when the program alone can bring its work home:
  // a memo's result comes back through the exchange file, which only the program reads, and a
  // held hand-over is the program's to deliver after the editor's text (read back at the close,
  // the editor could still save its file over it). A file out with no hand-over held is edited
  // where it is, and the shell's editor is read back at a close as at an activation.
  bool HoldsProgram() const {
    return method_ == kAltMethodProcess && (MemoOut() || (FileOut() && HasHeld()));
  }

  // After the editor started on the exchange file with stamp.
  void MemoStarted(const TMemoItem& memo, const TFileStamp& stamp, int32_t method);
  // After the editor started on the file (saved just before), with the file's stamp then.
  void FileStarted(const TMemoFile& file, const TFileStamp& stamp, int32_t method);

  // The editor of a memo is done: a changed exchange file replaces the body lines of the memo,
  // looked up by id among files. Nothing stays out afterwards.
  TAltFinish FinishMemo(const TMemoFileList& files, const std::string& dataPath);
  // The editor of a file is done: a changed file is read again from disk (its memos replaced,
  // Modified set), after every holder let go of its memos (LetGoOf). A read error throws
  // (EFileError) after the state is cleared.
  TAltFinish FinishFile(const TMemoFileList& files, IMemoHolders& holders);

 private:
  uint32_t memoId_ = 0;
  uint32_t fileId_ = 0;
  bool fileOut_ = false;
  TFileStamp stamp_;
  int32_t method_ = kAltMethodProcess;
  std::vector<THeldParams> held_;
};

}  // namespace qx
