#pragma once
// How the memo store tells the user about a problem it survives (a bad date while reading, a
// save that failed): the application shows an error box, tests collect the texts.
#include <string>

namespace qx {

class IMemoMessages {
 public:
  virtual ~IMemoMessages() = default;
  virtual void ShowError(const std::string& text) = 0;  // code-page-932 text
};

}  // namespace qx
