#pragma once
// The records exchanged with plug-in libraries, read and written at their fixed byte offsets on
// byte buffers (never through a structure's packing): integers 32-bit little-endian, dates
// 64-bit IEEE little-endian, strings code-page-932 bytes in fixed fields, NUL-terminated when
// shorter than the field.
//
// Plug-in information record (filled by the plug-in, 5594 bytes):
//   0 name[31], 31 Count, 35 Count command records of 109 bytes (room for 51)
// Command record:
//   0 Id[31], 31 Caption[31], 62 CommandNo, 66 ShortCut[31], 97 Reserved, 101 Flags, 105 Mask
// Memo information record (272 bytes):
//   0 Title[256], 256 Date, 264 File handle, 268 TextLength
// File information record (265 bytes):
//   0 Path[261], 261 Index
//
// Also the scan of the "plugins\" folder, which turns each library's commands into the settings'
// plug-in commands.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/settings/Assocary.h"
#include "memo-store/settings/PluginCommand.h"

namespace qx {

inline constexpr size_t kPluginStringSize = 31;
inline constexpr int32_t kPluginMaxCommands = 51;
inline constexpr size_t kPluginCountOffset = 31;
inline constexpr size_t kPluginCommandsOffset = 35;
inline constexpr size_t kPluginCommandSize = 109;
inline constexpr size_t kPluginInfoSize =
    kPluginCommandsOffset + kPluginCommandSize * kPluginMaxCommands;  // 5594

inline constexpr size_t kCommandIdOffset = 0;
inline constexpr size_t kCommandCaptionOffset = 31;
inline constexpr size_t kCommandNoOffset = 62;
inline constexpr size_t kCommandShortCutOffset = 66;
inline constexpr size_t kCommandReservedOffset = 97;
inline constexpr size_t kCommandFlagsOffset = 101;
inline constexpr size_t kCommandMaskOffset = 105;

inline constexpr size_t kMemoInfoTitleSize = 256;
inline constexpr size_t kMemoInfoDateOffset = 256;
inline constexpr size_t kMemoInfoFileOffset = 264;
inline constexpr size_t kMemoInfoTextLengthOffset = 268;
inline constexpr size_t kMemoInfoSize = 272;

inline constexpr size_t kFileInfoPathSize = 261;
inline constexpr size_t kFileInfoIndexOffset = 261;
inline constexpr size_t kFileInfoSize = 265;

// Flags bit 0 of a command: it also gets an item in the plug-in menu.
inline constexpr int32_t kPluginCommandMenuItem = 1;
inline constexpr const char* kPluginActionPrefix = "actPlugin_";
inline constexpr const char* kPluginFolder = "plugins\\";

int32_t GetInt32LE(const uint8_t* p);
void PutInt32LE(uint8_t* p, int32_t value);
double GetDoubleLE(const uint8_t* p);
void PutDoubleLE(uint8_t* p, double value);
// A string field: the bytes up to the first NUL, or the whole field when it has none.
std::string GetFixedString(const uint8_t* p, size_t size);
// text cut to the field at a character boundary (one byte kept for the NUL when nulTerminated,
// as a handed-out field always is), the rest of the field zero.
void PutFixedString(uint8_t* p, size_t size, std::string_view text, bool nulTerminated);

struct TPluginCommandRecord {
  std::string Id;
  std::string Caption;
  int32_t CommandNo = 0;
  std::string ShortCut;
  int32_t Reserved = 0;
  int32_t Flags = 0;
  int32_t Mask = 0;
  bool operator==(const TPluginCommandRecord&) const = default;
};

struct TPluginInfo {
  std::string Name;
  std::vector<TPluginCommandRecord> Commands;
  bool operator==(const TPluginInfo&) const = default;
};

// A plug-in's information record as it filled it. The count is clamped to 0..51 and to the
// records the buffer holds, so nothing beyond it is ever read; every string is read up to its
// NUL or to the end of its 31 bytes.
TPluginInfo ReadPluginInfo(std::span<const uint8_t> record);
// The record for info (the count as given, at most 51 commands written); for tests and tools.
void WritePluginInfo(const TPluginInfo& info, std::span<uint8_t> record);

struct TMemoInfoRecord {
  std::string Title;
  double Date = 0;
  uint32_t File = 0;
  int32_t TextLength = 0;
  bool operator==(const TMemoInfoRecord&) const = default;
};
// The title is read up to its NUL within the 256 bytes; a title that fills them without one is
// cut there, and a double-byte character cut in two loses its lone lead byte.
TMemoInfoRecord ReadMemoInfo(const uint8_t* record);
// The title cut to 255 bytes at a character boundary and NUL-terminated.
void WriteMemoInfo(const TMemoInfoRecord& info, uint8_t* record);

struct TFileInfoRecord {
  std::string Path;
  int32_t Index = 0;
  bool operator==(const TFileInfoRecord&) const = default;
};
TFileInfoRecord ReadFileInfo(const uint8_t* record);
// The path cut to 260 bytes at a character boundary and NUL-terminated.
void WriteFileInfo(const TFileInfoRecord& info, uint8_t* record);

// ---- the scan ------------------------------------------------------------------------------

// The libraries in programDir + "plugins\", in the order they are asked.
std::vector<std::string> PluginLibraryNames(const std::string& programDir);

// The commands of one library: the action name is "actPlugin_" + Id. A command whose action name
// cannot be a key of the settings file (an empty Id; "=", "[", "]", ";" or a line break in it;
// blanks at its ends) is left out.
std::vector<TPluginCommand> PluginCommandsOf(const std::string& libraryName,
                                             const TPluginInfo& info);

// How the scan asks a library for its record: load it, call Plugin_GetPluginInfo with the
// record, free it. False when the library does not load or lacks the entry point (the scan
// skips it silently).
class IPluginLibraries {
 public:
  virtual ~IPluginLibraries() = default;
  virtual bool GetPluginInfo(const std::string& path, std::span<uint8_t> record) = 0;
};

// Asks every library in the folder's order, each with a cleared record, and stores its commands
// in plugins under their action names: a later command with the same name replaces the earlier.
void ScanPlugins(const std::string& programDir, IPluginLibraries& libraries,
                 TAssocArrayPointer<TPluginCommand>& plugins);

}  // namespace qx
