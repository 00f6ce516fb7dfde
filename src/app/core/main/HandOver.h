#pragma once
// The parameters a second start hands to the running program: joined by "$|$" into one
// NUL-terminated text sent in WM_COPYDATA under a data tag of its own (ids::kHandOverDataTag).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ProgramIds.h"

namespace qx {

inline constexpr const char* kHandOverSeparator = "$|$";
// A second start that nothing answers waits this long for the running program's window or its
// end, and fails then.
inline constexpr uint32_t kHandOverTimeoutMs = 10000;

std::string JoinHandOverParams(const std::vector<std::string>& params);
// The bytes sent: the joined text and its NUL (cbData is their count). Nothing is sent for no
// parameters.
std::string HandOverData(const std::vector<std::string>& params);

// The text of a received record: none when the tag is another, the data is missing or cbData is
// 0. At most cbData bytes are read, up to the first NUL, so a sender that forgot its NUL never
// makes the receiver read past the data.
std::optional<std::string> ReadHandOverText(uint64_t dataTag, const void* data, uint32_t cbData);
// The parameters of a received text: the pieces between the separators (a parameter that held
// "$|$" itself is split there; an empty text is one empty parameter).
std::vector<std::string> SplitHandOverText(std::string_view text);

}  // namespace qx
