// Loading a text file: every byte sequence loads, and the rows give back the text up to the
// first 0x1A with its line breaks as CR LF.
#include "FuzzCommon.h"

using namespace qx::editor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  testing::HeadlessEditor e;
  fuzzing::Configure(e, in);
  e.Lines.LoadFromBytes(in);
  fuzzing::CheckRows(*e.store);
  int lastAttr = 0;
  std::string expected;
  for (const auto& line : ScanTextFile(in, lastAttr)) {
    expected.append(line);
    expected.append("\r\n");
  }
  if (lastAttr == 2) expected.resize(expected.size() - 2);
  fuzzing::Require(e.Lines.Text() == expected);
  return 0;
}
