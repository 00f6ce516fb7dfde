// Random scripts of typing, moves, selections, drags, clipboard work and undo: after every step
// the model keeps its invariants and its rows equal a fresh load of its text.
#include <gtest/gtest.h>

#include <random>

#include "ModelScript.h"

using namespace qx::editor;
using namespace qx::editor::testing;

TEST(ModelProperty, RandomScriptsKeepTheInvariants) {
  for (int seed = 0; seed < 40; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 3u);
    ModelFixture f;
    FakeClipboard clip;
    f.model.SetClipboard(&clip);
    ConfigureModel(f.model, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
    std::string text;
    for (int i = 0; i < 30; ++i) text += ScriptPieces()[rng() % ScriptPieces().size()];
    f.model.Lines().SetText(text);
    for (int step = 0; step < 150; ++step) {
      const uint8_t op = static_cast<uint8_t>(rng()), arg = static_cast<uint8_t>(rng());
      ApplyAction(f, clip, op, arg);
      const std::string broken = CheckModel(f);
      ASSERT_EQ(broken, "") << "seed " << seed << " step " << step << " op " << op % 24 << " arg "
                            << int(arg);
    }
  }
}
