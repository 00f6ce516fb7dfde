#include "PhrasePattern.h"

#include <regex>

#include "ByteText.h"

namespace {

// Each trail byte becomes two bytes of 0x80..0x8F, so every byte of a double-byte character is
// outside ASCII: the regular expression then folds, classes and escapes only real ASCII
// characters. The mapping is the same for pattern and text, so literal characters still meet.
std::string WidenTrails(std::string_view s) {
  std::string r;
  r.reserve(s.size() + s.size() / 2);
  for (size_t i = 0; i < s.size();) {
    size_t len = memo_store::CharLen(s, i);
    r += s[i];
    if (len == 2) {
      const auto t = static_cast<uint8_t>(s[i + 1]);
      r += static_cast<char>(0x80 | (t >> 4));
      r += static_cast<char>(0x80 | (t & 0x0F));
    }
    i += len;
  }
  return r;
}

}  // namespace

struct PhrasePattern::Impl {
  std::regex re;
};

PhrasePattern::PhrasePattern(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  try {
    impl_->re = std::regex(WidenTrails(pattern), std::regex::ECMAScript | std::regex::icase);
  } catch (const std::regex_error& e) {
    throw EPhrasePattern(std::string("invalid phrase: ") + e.what());
  }
}

PhrasePattern::~PhrasePattern() = default;

bool PhrasePattern::FoundIn(std::string_view text) const {
  const std::string wide = WidenTrails(text);
  try {
    return std::regex_search(wide, impl_->re);
  } catch (const std::regex_error& e) {
    throw EPhrasePattern(std::string("phrase search failed: ") + e.what());
  }
}
