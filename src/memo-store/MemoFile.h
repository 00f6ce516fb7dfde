#pragma once
// A memo file in memory: its memos in display order, its search tabs and its modified flag;
// reads and writes the memo file format and keeps the previous version as ".bak".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memo-store/Filter.h"
#include "memo-store/MemoItem.h"

namespace qx {

class IFileStore;
class IMemoMessages;
class TConfig;

class TMemoFile {
 public:
  // messages and files may be null: messages are then dropped, files go to the disk.
  explicit TMemoFile(const TConfig* config, IMemoMessages* messages = nullptr,
                     IFileStore* files = nullptr);
  ~TMemoFile();
  TMemoFile(const TMemoFile&) = delete;
  TMemoFile& operator=(const TMemoFile&) = delete;

  std::string FileName;
  TMemoItemList Items;  // display and file order; the memos are owned by this file
  bool Modified = true;
  bool IsTrash = false;
  TFilterList Filters;  // filter 0 shows every memo and is locked
  int32_t TabIndex = 0;

  const TConfig* Config() const { return config_; }
  std::string GetName() const;
  // See NewMemoStoreId.
  uint32_t Id() const { return id_; }

  // A new memo owned by this file, inserted at index (appended when index is -1).
  TMemoItem* NewMemo(int32_t index = -1);
  // Removes memo from the file and its tabs and frees it; does nothing for a foreign memo.
  void DeleteMemo(TMemoItem* memo);

  // Creates a filter for text, fills it at once and appends it; a bad phrase throws and
  // nothing is added.
  TFilter* AddFilter(const std::string& text);
  void CopyMemoTo(TMemoFile& dest, const TMemoItem& memo);
  // Hands memo over to dest, at its top (dest may be this file); a memo that is not in this
  // file stays where it is.
  void MoveMemoTo(TMemoFile& dest, TMemoItem* memo);

  // Reads name when it exists. The memos are replaced only when the whole file was read;
  // a read failure throws EFileError and leaves the object as it was. Headers without a usable
  // date are told in one message for the file, after the memos are in place.
  void LoadFromFile(const std::string& name);
  // Writes every memo; on failure the files on disk stay as they were, the message is shown
  // (unless reportFailure is false), the file stays modified and false is returned.
  bool Save(bool reportFailure = true);
  // Mode 0 newest first, 1 oldest first, 2 title ascending, 3 title descending (others as 0);
  // stable, so memos that compare equal keep their order.
  void Sort(bool usePriority, int32_t mode);
  // Renames the file on disk (when it exists) and takes the new name only if that worked.
  void Rename(const std::string& newName);

  // Replaces the memos by the entries of a ChangeLog; nothing changes when the file is missing,
  // and on a date error (EConvertError) or read error the memos stay as they were.
  void ImportChangeLog(const std::string& fileName);

  IFileStore& Files() const { return *files_; }
  IMemoMessages* Messages() const { return messages_; }

 private:
  void ReplaceMemos(std::vector<std::unique_ptr<TMemoItem>> memos);
  bool PutInPlace(const std::string& temp);
  void ShowError(const std::string& text) const;

  const uint32_t id_ = NewMemoStoreId();
  const TConfig* config_;
  IMemoMessages* messages_;
  IFileStore* files_;
  std::vector<std::unique_ptr<TMemoItem>> owned_;
};

// Every open memo file of the main window; owns them.
class TMemoFileList {
 public:
  int32_t Count() const { return static_cast<int32_t>(files_.size()); }
  TMemoFile* Items(int32_t i) const;  // throws EListError
  TMemoFile* operator[](int32_t i) const { return Items(i); }
  TMemoFile* Add(std::unique_ptr<TMemoFile> file);
  // index may be Count (appends); throws EListError beyond.
  TMemoFile* Insert(int32_t index, std::unique_ptr<TMemoFile> file);
  void Delete(int32_t i);
  // Takes file i out of the list without freeing it.
  std::unique_ptr<TMemoFile> Extract(int32_t i);
  // File from moves to position to, the others keep their order; throws EListError.
  void Move(int32_t from, int32_t to);
  int32_t IndexOf(const TMemoFile* file) const;
  // The first file whose name without folder equals name ignoring ASCII case, or -1.
  int32_t IndexOfName(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TMemoFile>> files_;
};

}  // namespace qx
