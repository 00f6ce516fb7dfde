/*
 * Builds the link text inserted for dropped files and queues the copies those links point at.
 * CopyAndInsertLinksText picks each destination, asks before an existing or queued one is
 * replaced, adds the copy to TDropCopyQueue and appends the link at once. The queue then retries
 * in Tick until each copy succeeds or runs out of attempts, and Flush gives every remaining entry
 * one last try. All file access and every question to the user go through IFileAccess and
 * IDropDialogs.
 */
#include "app/core/edit/DropCopyQueue.h"

#include <algorithm>

#include "app/core/edit/LinkText.h"
#include "memo-store/ZvCommonFuncs.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

bool TLocalFileAccess::FileExists(const std::string& FileName) {
  return qx::FileExists(FileName);
}
bool TLocalFileAccess::DirectoryExists(const std::string& Dir) {
  return qx::DirectoryExists(Dir);
}
bool TLocalFileAccess::ForceDirectories(const std::string& Dir) {
  return qx::ForceDirectories(Dir);
}
bool TLocalFileAccess::CopyFile(const std::string& Source, const std::string& Dest) {
  return qx::CopyFile(Source, Dest, false);
}
std::string TLocalFileAccess::ReadInternetShortcutUrl(const std::string& FileName) {
  return qx::ReadInternetShortcutUrl(FileName);
}

std::string CopyFailedMessage(std::string_view Source, std::string_view Dest) {
  return "ファイルをコピーできませんでした。\r\nコピー元: " + std::string(Source) +
         "\r\nコピー先: " + std::string(Dest);
}

std::string OverwriteQuestion(std::string_view Dest) {
  return std::string(Dest) + " は既に存在します。" + "\r\n" + "上書きしますか？";
}

std::string UnrepresentableNameMessage(std::string_view Name) {
  return "ファイル名に使用できない文字が含まれているため、リンクを作成できません。\r\n" +
         std::string(Name);
}

void TDropCopyQueue::Add(std::string Source, std::string Dest) {
  if (AnsiSameText(Source, Dest)) return;  // already where the link points
  // Only the newest copy to a destination is kept, so each destination is in the queue once and
  // IsPending answers for that one entry.
  std::erase_if(entries_, [&](const TCopyEntry& e) { return AnsiSameText(e.Dest, Dest); });
  entries_.push_back({std::move(Source), std::move(Dest), 0});
}

bool TDropCopyQueue::IsPending(std::string_view Dest) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const TCopyEntry& e) { return AnsiSameText(e.Dest, Dest); });
}

bool TDropCopyQueue::TryCopy(const TCopyEntry& Entry) {
  const std::string dir = ExtractFileDir(Entry.Dest);
  // An empty dir (a bare file name) needs no folder; a folder that could not be made shows up as a
  // failed copy, which Tick counts as an attempt.
  if (!dir.empty() && !files_.DirectoryExists(dir)) files_.ForceDirectories(dir);
  return files_.CopyFile(Entry.Source, Entry.Dest);
}

std::vector<std::string> TDropCopyQueue::Tick() {
  std::vector<std::string> messages;
  std::vector<TCopyEntry> waiting;
  for (TCopyEntry& e : entries_) {
    if (TryCopy(e)) continue;
    // Every failure counts: with kMaxAttempts 50, an entry that fails its 50th try is reported and
    // dropped in that same Tick.
    if (++e.Attempts >= kMaxAttempts) {
      messages.push_back(CopyFailedMessage(e.Source, e.Dest));
    } else {
      waiting.push_back(std::move(e));
    }
  }
  // Rebuilding from the kept entries drops both the copied ones and those given up, without
  // erasing while iterating.
  entries_ = std::move(waiting);
  return messages;
}

std::vector<std::string> TDropCopyQueue::Flush() {
  std::vector<std::string> messages;
  for (const TCopyEntry& e : entries_) {
    if (!TryCopy(e)) messages.push_back(CopyFailedMessage(e.Source, e.Dest));
  }
  // Cleared whether or not the copies succeeded, so nothing is retried after the window is gone.
  entries_.clear();
  return messages;
}

TDroppedName DroppedName(std::u16string_view WideName) {
  TDroppedName n;
  n.Name = Utf16ToCp932(WideName);
  // A name is representable only when converting it back to UTF-16 gives the dropped name again; a
  // character with no CP932 form does not survive that round trip.
  n.Representable = Cp932ToUtf16(n.Name) == WideName;
  return n;
}

bool DropInsertsDirectly(const std::vector<TDroppedName>& Names) {
  return Names.size() == 1 && FileExtIs(Names[0].Name, ".url");
}

namespace {

std::string LinkTo(const std::string& path, const TDropContext& c, IFileAccess& files) {
  return MakeLinkText(path, c.DataPath, c.RelativeLinkPath,
                      [&](const std::string& f) { return files.ReadInternetShortcutUrl(f); });
}

bool Refused(const TDroppedName& n, IDropDialogs& dialogs) {
  if (n.Representable) return false;
  dialogs.ShowError(UnrepresentableNameMessage(n.Name));
  return true;
}

}  // namespace

std::string InsertLinksText(const std::vector<TDroppedName>& Names, const TDropContext& Context,
                            bool ExpandLongNames, IFileAccess& Files, IDropDialogs& Dialogs) {
  std::string text;
  for (const TDroppedName& n : Names) {
    // A refused name is reported and skipped, and the other names still get their links.
    if (Refused(n, Dialogs)) continue;
    text += LinkTo(ExpandLongNames ? Files.ExpandLongPath(n.Name) : n.Name, Context, Files);
  }
  return text;
}

std::string LinkedFileDestination(const TDropContext& Context, std::string_view Base,
                                  std::string_view Ext) {
  std::string dest = Context.DataPath + "files\\";
  if (Context.IndividualDirForLinkedFile) {
    const std::string memoBase = ChangeFileExt(ExtractFileName(Context.MemoFileName), "");
    // Example: memo "a.txt" adds the folder "a\"; a memo file name with no base name adds no
    // folder level.
    if (!memoBase.empty()) dest += memoBase + "\\";
  }
  return dest + std::string(Base) + std::string(Ext);
}

std::string CopyAndInsertLinksText(const std::vector<TDroppedName>& Names, bool Rename,
                                   const TDropContext& Context, IFileAccess& Files,
                                   TDropCopyQueue& Queue, IDropDialogs& Dialogs) {
  std::string text;
  for (size_t i = 0; i < Names.size(); ++i) {
    if (Refused(Names[i], Dialogs)) continue;
    const std::string src = Files.ExpandLongPath(Names[i].Name);
    // A folder is neither linked nor copied here.
    if (Files.DirectoryExists(src)) continue;
    if (FileExtIs(src, ".url")) {
      text += LinkTo(src, Context, Files);
      continue;
    }
    // Rename names the copy by Context.Now, passing the name's index i to DateFileName; otherwise
    // the source's own base name is kept.
    const std::string base = Rename ? DateFileName(Context.Now, static_cast<int32_t>(i))
                                    : ChangeFileExt(ExtractFileName(src), "");
    const std::string dest = LinkedFileDestination(Context, base, ExtractFileExt(src));
    // A destination still waiting in the queue counts as existing; answering No skips both the
    // copy and the link.
    if ((Files.FileExists(dest) || Queue.IsPending(dest)) &&
        !Dialogs.Confirm(OverwriteQuestion(dest))) {
      continue;
    }
    Queue.Add(src, dest);
    // The link goes in at once, though the copy to dest is only queued.
    text += LinkTo(dest, Context, Files);
  }
  return text;
}

}  // namespace qx
