/*
 * Carries out the plug-in calls through the host interface. Handles are ids: MemoHandle and
 * FileHandle give them out, and each call maps them back through IdOf and FindMemoById or
 * FindFileById among the host's live files, returning false or 0 on a miss. Setters check
 * MayChangeMemo, mark the memo modified and call MemoChanged so the windows refresh. Getters copy
 * into the plug-in's buffer or record.
 */
#include "app/core/main/PluginExports.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "app/core/main/MemoBody.h"
#include "app/core/main/PluginRecords.h"
#include "app/core/main/SelectionHistory.h"
#include "memo-store/MemoFile.h"
#include "rtl/DateUtils.h"

namespace qx {

namespace {

// A date whose memo header can be written: finite and within the years 1 to 9999 once rounded
// as the header rounds it.
bool IsWritableDate(double date) {
  if (!std::isfinite(date)) return false;
  uint16_t year = 0, month = 0, day = 0;
  // isfinite comes first because a NaN or an infinity has no year to decode.
  DecodeDate(date, year, month, day);
  return year >= 1 && year <= 9999;
}

// The id a handle holds; 0 (none) for a value no id can have.
uint32_t IdOf(uintptr_t handle) {
  const auto id = static_cast<uint32_t>(handle);
  // A handle wider than 32 bits maps to 0, no handle, rather than to whatever id its low 32 bits
  // hold.
  return id == handle ? id : 0;
}

}  // namespace

uintptr_t MemoHandle(const TMemoItem* memo) {
  return memo ? memo->Id() : 0;
}

uintptr_t FileHandle(const TMemoFile* file) {
  return file ? file->Id() : 0;
}

TMemoItem* TPluginExports::FindMemo(uintptr_t handle, TMemoFile** owner) {
  return FindMemoById(host_.MemoFiles(), IdOf(handle), owner);
}

uintptr_t TPluginExports::GetMainForm() {
  return host_.MainWindowHandle();
}

int32_t TPluginExports::SetMemoText(uintptr_t memo, const char* text) {
  TMemoItem* m = FindMemo(memo);
  // Every check runs before any change, so a refused call leaves the memo untouched.
  if (!m || !text || !host_.MayChangeMemo(*m)) return kPluginFalse;
  SetMemoBodyText(*m, text);
  // Marked modified so the next save writes it, before the host is told.
  m->SetModified(true);
  host_.MemoChanged(*m);
  return kPluginTrue;
}

int32_t TPluginExports::SetMemoInfo(uintptr_t memo, const uint8_t* info) {
  TMemoItem* m = FindMemo(memo);
  if (!m || !info || !host_.MayChangeMemo(*m)) return kPluginFalse;
  const TMemoInfoRecord record = ReadMemoInfo(info);
  // The date is checked before the title is set, so a bad date leaves the title as it was.
  if (!IsWritableDate(record.Date)) return kPluginFalse;
  m->SetTitle(record.Title);
  m->Date = record.Date;
  m->SetModified(true);
  host_.MemoChanged(*m);
  return kPluginTrue;
}

int32_t TPluginExports::GetMemoText(uintptr_t memo, char* buffer, int32_t size) {
  const TMemoItem* m = FindMemo(memo);
  // A size of 0 writes only the NUL and returns 0.
  if (!m || !buffer || size < 0) return 0;
  const std::string text = MemoBodyText(*m);
  // Cuts the text to size: a 10-byte text with size 4 copies 4 bytes, puts the NUL at buffer[4]
  // and returns 4.
  const size_t n = std::min(text.size(), static_cast<size_t>(size));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int32_t>(n);
}

int32_t TPluginExports::GetMemoInfo(uintptr_t memo, uint8_t* info) {
  TMemoFile* owner = nullptr;
  const TMemoItem* m = FindMemo(memo, &owner);
  if (!m || !info) return kPluginFalse;
  const size_t length = MemoBodyText(*m).size();
  WriteMemoInfo(
      {m->Title(), m->Date, static_cast<uint32_t>(FileHandle(owner)),
       static_cast<int32_t>(std::min<size_t>(length, std::numeric_limits<int32_t>::max()))},
      info);
  return kPluginTrue;
}

int32_t TPluginExports::GetFileInfo(uintptr_t file, uint8_t* info) {
  int32_t index = -1;
  // index receives the file's position in the list, written to the record beside its name.
  const TMemoFile* f = FindFileById(host_.MemoFiles(), IdOf(file), &index);
  if (!f || !info) return kPluginFalse;
  WriteFileInfo({f->FileName, index}, info);
  return kPluginTrue;
}

uintptr_t TPluginExports::GetSelectedMemo() {
  return MemoHandle(host_.SelectedMemo());
}

uintptr_t TPluginExports::GetSelectedFile() {
  return FileHandle(host_.SelectedFile());
}

}  // namespace qx
