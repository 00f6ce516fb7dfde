#include "editor/EditorWideText.h"

#include "rtl/Cp932.h"

namespace qx::editor {

namespace {
bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
}  // namespace

std::string TypedCharBytes(char16_t ch) {
  // Pairs have no CP932 form, and a lone low half would be read back as a raw byte.
  if (ch == 0 || IsSurrogate(ch)) return {};
  std::string bytes = Utf16ToCp932(std::u16string_view(&ch, 1));
  if (bytes == "?" && ch != u'?') return {};
  return bytes;
}

std::string TypedTextBytes(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += TypedCharBytes(c);
  return out;
}

TWideRun WideRun(std::string_view bytes, int colWidth) {
  TCp932Mapped mapped = Cp932ToUtf16WithMap(bytes);
  TWideRun run;
  run.Text = std::move(mapped.Text);
  run.Advances.reserve(run.Text.size());
  for (size_t i = 0; i < run.Text.size(); ++i) {
    if (run.Text[i] >= 0xDC00 && run.Text[i] <= 0xDCFF) run.Text[i] = u'?';
    run.Advances.push_back((mapped.Offsets[i + 1] - mapped.Offsets[i]) * colWidth);
  }
  return run;
}

}  // namespace qx::editor
