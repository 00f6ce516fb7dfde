// The libFuzzer flags a target is built with (qx_fuzz's MAX_LEN and FLAGS, in
// QX_LIBFUZZER_FLAGS) go in front of the flags it is run with, so that a run by hand behaves as
// the run of scripts/test; a flag given on the command line comes later and wins.
#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> flags;
  static std::vector<char*> args;
  const std::string builtIn = QX_LIBFUZZER_FLAGS;
  for (size_t at = 0; at < builtIn.size();) {
    const size_t end = std::min(builtIn.find(' ', at), builtIn.size());
    if (end > at) flags.push_back(builtIn.substr(at, end - at));
    at = end + 1;
  }
  args.push_back((*argv)[0]);
  for (std::string& f : flags) args.push_back(f.data());
  for (int i = 1; i < *argc; ++i) args.push_back((*argv)[i]);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size() - 1);
  *argv = args.data();
  return 0;
}
