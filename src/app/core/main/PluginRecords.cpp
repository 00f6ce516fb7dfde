/*
 * Converts between the plug-in, memo and file information records and their structures by reading
 * and writing each field at its fixed offset through the little-endian helpers at the top. The
 * read functions take strings with GetFixedString and numbers with GetInt32LE or GetDoubleLE. The
 * write functions pad every string field with zeros through PutFixedString. ScanPlugins runs the
 * scan: it lists the libraries, has IPluginLibraries fill one reused record per library, parses it
 * with ReadPluginInfo, filters and converts the commands with PluginCommandsOf and stores them in
 * the map.
 */
#include "app/core/main/PluginRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "memo-store/settings/Cfg.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"

namespace qx {

int32_t GetInt32LE(const uint8_t* p) {
  // Bytes are widened to uint32_t before shifting so that p[3] << 24 stays unsigned; bytes 01 00
  // 00 80 give 0x80000001, which becomes -2147483647 as int32_t.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

void PutInt32LE(uint8_t* p, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  // Shifting the unsigned copy writes the lowest byte first; -1 is written as four 0xFF bytes.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

double GetDoubleLE(const uint8_t* p) {
  uint64_t v = 0;
  // Walking from the last byte down leaves p[7] as the top byte of v; bit_cast then takes the 64
  // bits as an IEEE double with no numeric conversion.
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return std::bit_cast<double>(v);
}

void PutDoubleLE(uint8_t* p, double value) {
  const auto v = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string GetFixedString(const uint8_t* p, size_t size) {
  if (size == 0) return {};
  // The first NUL ends the string; a field with no NUL yields all size bytes, so a full 31-byte
  // name is read whole.
  const void* nul = std::memchr(p, 0, size);
  const size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : size;
  return std::string(reinterpret_cast<const char*>(p), n);
}

void PutFixedString(uint8_t* p, size_t size, std::string_view text, bool nulTerminated) {
  // A NUL-terminated field keeps its last byte free, so a 256-byte title field takes at most 255
  // text bytes.
  const size_t room = nulTerminated ? size - 1 : size;
  const size_t n = CharBoundaryBefore(text, room);
  std::memcpy(p, text.data(), n);
  // Zeroing from n to the field's end both terminates the text and clears whatever the buffer held
  // there before.
  std::memset(p + n, 0, size - n);
}

TPluginInfo ReadPluginInfo(std::span<const uint8_t> record) {
  TPluginInfo info;
  // A buffer too short to reach the command records yields only the name, read from at most its
  // first 31 bytes.
  if (record.size() < kPluginCommandsOffset) {
    info.Name = GetFixedString(record.data(), std::min(record.size(), kPluginStringSize));
    return info;
  }
  info.Name = GetFixedString(record.data(), kPluginStringSize);
  // fits counts the whole command records after offset 35, capped at 51; a 500-byte buffer holds
  // (500 - 35) / 109 = 4.
  const size_t fits = std::min<size_t>((record.size() - kPluginCommandsOffset) / kPluginCommandSize,
                                       kPluginMaxCommands);
  // The count comes from the plug-in, so it is clamped to 0..fits; with fits 4, a count of 10
  // reads 4 commands and -3 reads none.
  const int32_t count =
      std::clamp(GetInt32LE(record.data() + kPluginCountOffset), 0, static_cast<int32_t>(fits));
  for (int32_t k = 0; k < count; ++k) {
    // Command k starts at 35 + 109 * k, so the last of 51 ends at 35 + 109 * 51 = 5594, the record
    // size.
    const uint8_t* c =
        record.data() + kPluginCommandsOffset + kPluginCommandSize * static_cast<size_t>(k);
    TPluginCommandRecord r;
    r.Id = GetFixedString(c + kCommandIdOffset, kPluginStringSize);
    r.Caption = GetFixedString(c + kCommandCaptionOffset, kPluginStringSize);
    r.CommandNo = GetInt32LE(c + kCommandNoOffset);
    r.ShortCut = GetFixedString(c + kCommandShortCutOffset, kPluginStringSize);
    r.Reserved = GetInt32LE(c + kCommandReservedOffset);
    r.Flags = GetInt32LE(c + kCommandFlagsOffset);
    r.Mask = GetInt32LE(c + kCommandMaskOffset);
    info.Commands.push_back(std::move(r));
  }
  return info;
}

void WritePluginInfo(const TPluginInfo& info, std::span<uint8_t> record) {
  // Clearing the whole buffer first leaves a buffer shorter than 5594 bytes all zero, and leaves
  // the unused command slots of a full one zero.
  std::fill(record.begin(), record.end(), uint8_t{0});
  if (record.size() < kPluginInfoSize) return;
  PutFixedString(record.data(), kPluginStringSize, info.Name, false);
  // The count holds the full size of Commands even when only 51 records follow; ReadPluginInfo
  // clamps such a count back to 51.
  PutInt32LE(record.data() + kPluginCountOffset, static_cast<int32_t>(info.Commands.size()));
  const size_t n = std::min(info.Commands.size(), static_cast<size_t>(kPluginMaxCommands));
  for (size_t k = 0; k < n; ++k) {
    const TPluginCommandRecord& r = info.Commands[k];
    uint8_t* c = record.data() + kPluginCommandsOffset + kPluginCommandSize * k;
    PutFixedString(c + kCommandIdOffset, kPluginStringSize, r.Id, false);
    PutFixedString(c + kCommandCaptionOffset, kPluginStringSize, r.Caption, false);
    PutInt32LE(c + kCommandNoOffset, r.CommandNo);
    PutFixedString(c + kCommandShortCutOffset, kPluginStringSize, r.ShortCut, false);
    PutInt32LE(c + kCommandReservedOffset, r.Reserved);
    PutInt32LE(c + kCommandFlagsOffset, r.Flags);
    PutInt32LE(c + kCommandMaskOffset, r.Mask);
  }
}

TMemoInfoRecord ReadMemoInfo(const uint8_t* record) {
  TMemoInfoRecord info;
  info.Title = GetFixedString(record, kMemoInfoTitleSize);
  // Only a title exactly 256 bytes long had no NUL in its field, so only such a title can end in a
  // cut character.
  if (info.Title.size() == kMemoInfoTitleSize) {
    // Cut without a NUL: a lead byte whose trail byte is missing is no character.
    size_t last = 0;
    // Steps character by character from the start, because in code page 932 a trail byte can look
    // like a single-byte character; last ends at the start of the final character.
    for (size_t i = 0; i < info.Title.size(); i += CharLength(info.Title, i)) last = i;
    if (CharLength(info.Title, last) == 1 && IsLeadByte(info.Title[last])) info.Title.pop_back();
  }
  info.Date = GetDoubleLE(record + kMemoInfoDateOffset);
  // The handle travels as its 32-bit pattern; casting back to uint32_t restores values above
  // 0x7FFFFFFF unchanged.
  info.File = static_cast<uint32_t>(GetInt32LE(record + kMemoInfoFileOffset));
  info.TextLength = GetInt32LE(record + kMemoInfoTextLengthOffset);
  return info;
}

void WriteMemoInfo(const TMemoInfoRecord& info, uint8_t* record) {
  PutFixedString(record, kMemoInfoTitleSize, info.Title, true);
  PutDoubleLE(record + kMemoInfoDateOffset, info.Date);
  PutInt32LE(record + kMemoInfoFileOffset, static_cast<int32_t>(info.File));
  PutInt32LE(record + kMemoInfoTextLengthOffset, info.TextLength);
}

TFileInfoRecord ReadFileInfo(const uint8_t* record) {
  return {GetFixedString(record, kFileInfoPathSize), GetInt32LE(record + kFileInfoIndexOffset)};
}

void WriteFileInfo(const TFileInfoRecord& info, uint8_t* record) {
  PutFixedString(record, kFileInfoPathSize, info.Path, true);
  PutInt32LE(record + kFileInfoIndexOffset, info.Index);
}

std::vector<std::string> PluginLibraryNames(const std::string& programDir) {
  // The names found are returned without the folder; ScanPlugins puts programDir and the folder in
  // front of each again.
  return FindFiles(programDir + kPluginFolder, "*.dll");
}

std::vector<TPluginCommand> PluginCommandsOf(const std::string& libraryName,
                                             const TPluginInfo& info) {
  std::vector<TPluginCommand> commands;
  for (const TPluginCommandRecord& r : info.Commands) {
    TPluginCommand c;
    // The key check below runs on the full name, prefix included.
    c.ActionName = kPluginActionPrefix + r.Id;
    if (!IsStorablePluginKey(c.ActionName)) continue;
    c.Caption = r.Caption;
    c.LibraryName = libraryName;
    c.CommandNo = r.CommandNo;
    c.ShortCut = r.ShortCut;
    c.Reserved = r.Reserved;
    c.Flags = r.Flags;
    c.Panes = r.Mask;
    commands.push_back(std::move(c));
  }
  return commands;
}

void ScanPlugins(const std::string& programDir, IPluginLibraries& libraries,
                 TAssocArrayPointer<TPluginCommand>& plugins) {
  // One buffer of the full record size serves every library in turn.
  std::vector<uint8_t> record(kPluginInfoSize);
  for (const std::string& name : PluginLibraryNames(programDir)) {
    // Clearing before each call means a library that fills only part of the record cannot inherit
    // the previous library's count or commands.
    std::fill(record.begin(), record.end(), uint8_t{0});
    if (!libraries.GetPluginInfo(programDir + kPluginFolder + name, record)) continue;
    for (TPluginCommand& c : PluginCommandsOf(name, ReadPluginInfo(record))) {
      const std::string key = c.ActionName;  // c is moved from before the call runs
      plugins.SetValue(key, std::make_unique<TPluginCommand>(std::move(c)));
    }
  }
}

}  // namespace qx
