#pragma once
// For tests inside the test's own process: while it lives, what the application would show as
// an error box is recorded instead, so a test can say which failures were reported (and that
// none were).
#include <string>
#include <vector>

namespace testsupport {

class ExceptionLog {
 public:
  ExceptionLog();
  ExceptionLog(const ExceptionLog&) = delete;
  ExceptionLog& operator=(const ExceptionLog&) = delete;
  // Gives the application its error boxes back.
  ~ExceptionLog();

  const std::vector<std::string>& Messages() const { return messages_; }
  bool Empty() const { return messages_.empty(); }
  void Clear() { messages_.clear(); }

 private:
  std::vector<std::string> messages_;
};

}  // namespace testsupport
