// What another instance hands over by WM_COPYDATA, and the command line the program starts with,
// are read and acted on whatever they hold. Input: a flags byte, then the data of the record
// (exactly cbData bytes, so a read past them is caught), which is also read as a command line.
// The text ends at the data's first NUL or at cbData; its parameters join back to it and frame
// again to the same text; the interpreter acts on a main window of two memo files, tabs in the
// first, and the trash.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../tests/app/core/main/FakeParamTarget.h"
#include "../../tests/app/core/main/StandInHolders.h"
#include "app/core/main/ExternalEditor.h"
#include "app/core/main/HandOver.h"

using namespace qx;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// flags: bits 2-3 the selected file (3: none), bit 4 a memo selected, bit 5 tab 1 selected,
// bit 6 the first file out in the external editor (what is handed over for it is held, and run
// once the editor is done).
void Run(const std::vector<std::string>& params, uint8_t flags) {
  const TParamCommand c = InterpretParams(params);
  if (c.What == TParamCommand::kSelectFile ||
      (c.What == TParamCommand::kAddMemo && c.File == TParamCommand::kNamedFile))
    Check(c.FileName.size() >= 4 && c.FileName.compare(c.FileName.size() - 4, 4, ".txt") == 0);

  FakeParamTarget target({"inbox.txt", "work.txt", "trash_.txt"});
  target.files[0]->AddFilter("x");
  target.files[0]->AddFilter("a b");
  const int32_t selected = (flags >> 2) & 3;
  target.file = selected == 3 ? -1 : selected;
  target.tab = (flags & 32) && selected == 0 ? 1 : 0;
  if (flags & 16) target.memo = target.files[0]->NewMemo();
  TAltEditorState out;
  if (flags & 64) out.FileStarted(*target.files[0], {}, kAltMethodProcess);
  int32_t before = 0;
  for (int32_t i = 0; i < target.files.Count(); ++i) before += target.files[i]->Items.Count();
  RunParams(params, target, out);
  test::StandInHolders holders;
  out.FinishFile(target.files, holders);
  RunHeldParams(target, out);
  Check(!out.HasHeld());
  int32_t after = 0;
  for (int32_t i = 0; i < target.files.Count(); ++i) after += target.files[i]->Items.Count();
  // At most the one memo asked for.
  Check(after == before || (c.What == TParamCommand::kAddMemo && after == before + 1));
  Check(target.file >= -1 && target.file < target.files.Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const uint32_t cbData = static_cast<uint32_t>(size - 1);
  auto bytes = std::make_unique<char[]>(cbData ? cbData : 1);
  if (cbData) std::memcpy(bytes.get(), data + 1, cbData);

  // The record as the window receives it: another data tag or no data give nothing.
  const uint64_t tag = (flags & 1) ? ids::kHandOverDataTag + 1 : ids::kHandOverDataTag;
  const void* record = (flags & 2) ? nullptr : bytes.get();
  const std::optional<std::string> text = ReadHandOverText(tag, record, cbData);
  Check(text.has_value() == (!(flags & 3) && cbData > 0));
  if (text) {
    const std::string_view all(bytes.get(), cbData);
    Check(*text == all.substr(0, all.find('\0')));
    const std::vector<std::string> params = SplitHandOverText(*text);
    Check(JoinHandOverParams(params) == *text);
    const std::string sent = HandOverData(params);
    Check(ReadHandOverText(ids::kHandOverDataTag, sent.data(),
                           static_cast<uint32_t>(sent.size())) == *text);
    Run(params, flags);
  }

  // The same bytes as the program's own command line.
  const std::vector<std::string> params = CommandLineParams(std::string_view(bytes.get(), cbData));
  for (const std::string& p : params) Check(p.find('"') == std::string::npos);
  Run(params, flags);
  return 0;
}
