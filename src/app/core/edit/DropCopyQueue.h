// Files dropped on the memo editor: the links inserted for them and the copies made into the
// data folder's "files" folder. The links go in first; the copies follow from a queue that the
// edit window's 200 ms timer works off (Tick) and that it works off once more when it closes
// for good (Flush). File access goes through IFileAccess, so failures can be tested.
//
// What the queue promises: every entry copies into its own destination folder (made with its
// parents); an entry that keeps failing is given up after a bounded number of attempts with a
// message naming source and destination, so no link silently points at a file that never
// arrives; a destination still waiting in the queue counts as existing, so a second file of the
// same name is asked about instead of overwriting the first unasked.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateUtils.h"
// Undoes windows.h's CopyFile macro, which would rename IFileAccess::CopyFile in Windows code.
#include "rtl/Files.h"

namespace qx {

class IFileAccess {
 public:
  virtual ~IFileAccess() = default;
  virtual bool FileExists(const std::string& FileName) = 0;
  virtual bool DirectoryExists(const std::string& Dir) = 0;
  // Creates Dir with its missing parents; true when it exists afterwards.
  virtual bool ForceDirectories(const std::string& Dir) = 0;
  // Copies Source over Dest (an existing Dest is replaced).
  virtual bool CopyFile(const std::string& Source, const std::string& Dest) = 0;
  // The long form of a path (short 8.3 names expanded); the path itself where there is none.
  virtual std::string ExpandLongPath(const std::string& Path) { return Path; }
  virtual std::string ReadInternetShortcutUrl(const std::string& FileName) = 0;
};

// The run-time layer's files; ExpandLongPath is the Windows side's to add.
class TLocalFileAccess : public IFileAccess {
 public:
  bool FileExists(const std::string& FileName) override;
  bool DirectoryExists(const std::string& Dir) override;
  bool ForceDirectories(const std::string& Dir) override;
  bool CopyFile(const std::string& Source, const std::string& Dest) override;
  std::string ReadInternetShortcutUrl(const std::string& FileName) override;
};

std::string CopyFailedMessage(std::string_view Source, std::string_view Dest);
std::string OverwriteQuestion(std::string_view Dest);
std::string UnrepresentableNameMessage(std::string_view Name);

struct TCopyEntry {
  std::string Source;
  std::string Dest;
  int32_t Attempts = 0;
};

class TDropCopyQueue {
 public:
  // 200 ms apart: about ten seconds for a slow or locked source before giving up.
  static constexpr int32_t kMaxAttempts = 50;

  explicit TDropCopyQueue(IFileAccess& Files) : files_(Files) {}

  // A copy to make. A file dropped onto itself needs none; a later copy to a pending
  // destination replaces the earlier one (the user agreed to overwrite it).
  void Add(std::string Source, std::string Dest);
  bool IsPending(std::string_view Dest) const;
  bool Empty() const { return entries_.empty(); }
  const std::vector<TCopyEntry>& Entries() const { return entries_; }

  // One attempt at every entry; what succeeds leaves the queue. The result holds the messages
  // of the entries given up now.
  std::vector<std::string> Tick();
  // The last attempt when the window goes: every entry is tried once more and every one that
  // still fails is reported; the queue is empty afterwards.
  std::vector<std::string> Flush();

 private:
  bool TryCopy(const TCopyEntry& Entry);
  IFileAccess& files_;
  std::vector<TCopyEntry> entries_;
};

// A dropped (or chosen) file name as the program can keep it: names with a character that has
// no CP932 form would become "?" paths, broken links and copies that never succeed.
struct TDroppedName {
  std::string Name;  // CP932
  bool Representable = true;
};
TDroppedName DroppedName(std::u16string_view WideName);

// Asks and tells the user.
class IDropDialogs {
 public:
  virtual ~IDropDialogs() = default;
  virtual bool Confirm(const std::string& Question) = 0;  // Yes / No
  virtual void ShowError(const std::string& Message) = 0;
};

struct TDropContext {
  std::string DataPath;  // ends with a path delimiter
  bool RelativeLinkPath = false;
  bool IndividualDirForLinkedFile = false;
  std::string MemoFileName;  // the current memo's file
  TDateTime Now = 0;
};

// Exactly one ".url" file is linked at once, without the drop menu.
bool DropInsertsDirectly(const std::vector<TDroppedName>& Names);

// Links to the files where they are (folders too). ExpandLongNames for dropped names; the
// file dialog's names are taken as they are. The result is the text to insert at the caret.
std::string InsertLinksText(const std::vector<TDroppedName>& Names, const TDropContext& Context,
                            bool ExpandLongNames, IFileAccess& Files, IDropDialogs& Dialogs);

// Where a copy goes: DataPath + "files\" [+ memo file base + "\"] + Base + Ext.
std::string LinkedFileDestination(const TDropContext& Context, std::string_view Base,
                                  std::string_view Ext);

// Copies into the "files" folder, under the files' own names or (Rename) named by date, and the
// links to the copies; folders are skipped, ".url" files give their URL. Asks before replacing
// an existing or pending destination. The copies are queued; the result is the text to insert.
std::string CopyAndInsertLinksText(const std::vector<TDroppedName>& Names, bool Rename,
                                   const TDropContext& Context, IFileAccess& Files,
                                   TDropCopyQueue& Queue, IDropDialogs& Dialogs);

}  // namespace qx
