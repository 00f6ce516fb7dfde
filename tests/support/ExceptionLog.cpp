/*
 * Each message the application reports through OnException is kept in the log while it lives; the
 * destructor clears that hook.
 */
#include "ExceptionLog.h"

#include "ui/Application.h"

namespace testsupport {

ExceptionLog::ExceptionLog() {
  ui::TApplication::Instance().OnException = [this](ui::TApplication&, const std::string& m) {
    messages_.push_back(m);
  };
}

ExceptionLog::~ExceptionLog() {
  ui::TApplication::Instance().OnException = nullptr;
}

}  // namespace testsupport
