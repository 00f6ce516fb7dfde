/*
 * Supplies TempFolder with the process id through each platform's call.
 */
#include "TestSupport.h"

#ifdef _WIN32
#include <process.h>
long TempFolder::Pid() {
  return static_cast<long>(_getpid());
}
#else
#include <unistd.h>

using namespace qx;
long TempFolder::Pid() {
  return static_cast<long>(getpid());
}
#endif
