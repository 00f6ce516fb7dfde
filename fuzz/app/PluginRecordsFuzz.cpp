// Any bytes a plug-in leaves in its records are read without reading past them, give at most 51
// commands of strings within their fields, and read back the same once written again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/core/main/PluginRecords.h"

using namespace qx;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input, so that a read past it is caught.
  auto bytes = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(bytes.get(), data, size);
  const TPluginInfo info = ReadPluginInfo({bytes.get(), size});
  Check(info.Commands.size() <= static_cast<size_t>(kPluginMaxCommands));
  Check(info.Name.size() <= kPluginStringSize);
  for (const TPluginCommandRecord& c : info.Commands)
    Check(c.Id.size() <= kPluginStringSize && c.Caption.size() <= kPluginStringSize &&
          c.ShortCut.size() <= kPluginStringSize);
  std::vector<uint8_t> again(kPluginInfoSize);
  WritePluginInfo(info, again);
  Check(ReadPluginInfo(again) == info);
  for (const TPluginCommand& c : PluginCommandsOf("fuzz.dll", info))
    Check(c.ActionName.compare(0, 10, kPluginActionPrefix) == 0);

  if (size >= kMemoInfoSize) {
    const TMemoInfoRecord memo = ReadMemoInfo(bytes.get());
    Check(memo.Title.size() <= kMemoInfoTitleSize);
    std::vector<uint8_t> out(kMemoInfoSize);
    WriteMemoInfo(memo, out.data());
    Check(ReadMemoInfo(out.data()).Title.size() < kMemoInfoTitleSize);
  }
  if (size >= kFileInfoSize) {
    const TFileInfoRecord file = ReadFileInfo(bytes.get());
    Check(file.Path.size() <= kFileInfoPathSize);
  }
  return 0;
}
