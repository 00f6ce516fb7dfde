// Edit scripts on the editor model: two bytes of options, a byte of text pieces, then
// (operation, argument) pairs of typing, moves, selections, drags, clipboard work and undo. After
// every step the model keeps its invariants, and at the end its rows equal a fresh load.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../../tests/editor/ModelScript.h"

using namespace qx::editor;
using namespace qx::editor::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  ModelFixture f;
  FakeClipboard clip;
  f.model.SetClipboard(&clip);
  ConfigureModel(f.model, data[0], data[1]);
  std::string text;
  for (int i = 0; i < data[2] % 24; ++i)
    text += ScriptPieces()[(data[2] + i * 7) % ScriptPieces().size()];
  f.model.Lines().SetText(text);
  for (size_t i = 3; i + 1 < size && i < 3 + 2 * 32; i += 2) {
    ApplyAction(f, clip, data[i], data[i + 1]);
    if (!CheckModel(f, false).empty()) std::abort();
  }
  if (!CheckModel(f).empty()) std::abort();
  return 0;
}
