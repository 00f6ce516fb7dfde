#include "app/core/main/HandOver.h"

#include <cstring>

namespace qx {

std::string JoinHandOverParams(const std::vector<std::string>& params) {
  std::string text;
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) text += kHandOverSeparator;
    text += params[i];
  }
  return text;
}

std::string HandOverData(const std::vector<std::string>& params) {
  if (params.empty()) return {};
  std::string data = JoinHandOverParams(params);
  data += '\0';
  return data;
}

std::optional<std::string> ReadHandOverText(uint64_t dataTag, const void* data, uint32_t cbData) {
  if (dataTag != ids::kHandOverDataTag || !data || cbData == 0) return std::nullopt;
  const char* bytes = static_cast<const char*>(data);
  const void* nul = std::memchr(bytes, 0, cbData);
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : cbData;
  return std::string(bytes, length);
}

std::vector<std::string> SplitHandOverText(std::string_view text) {
  // "$" is below every trail byte and "|" follows a "$", so the separator is always three
  // characters of their own: a byte search finds exactly the separators.
  const std::string_view sep(kHandOverSeparator);
  std::vector<std::string> params;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(sep, from);
    if (at == std::string_view::npos) break;
    params.emplace_back(text.substr(from, at - from));
    from = at + sep.size();
  }
  params.emplace_back(text.substr(from));
  return params;
}

}  // namespace qx
