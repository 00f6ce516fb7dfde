#pragma once
// A memo's body as one text, as plug-ins and the external editor see it.
#include <string>
#include <string_view>

namespace qx {

class TMemoItem;

// Every body line followed by CR LF ("" for no lines).
std::string MemoBodyText(const TMemoItem& memo);
// The body lines of text, split at CR LF, CR or LF; a final line break adds no empty line.
void SetMemoBodyText(TMemoItem& memo, std::string_view text);

}  // namespace qx
