// libjpeg's errors as the program reports them. libjpeg reports a failure by calling error_exit,
// which must not return: ours jumps back to Run, which answers false, and the caller raises EJPEG
// once libjpeg's frames are left.
#pragma once

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "image-codecs/jpeg/JPEGImage.h"

namespace qx::jpeg {

struct TErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int code;  // libjpeg's message code of the failure
};

// Sets up error for a codec object. Warnings are dropped, but with eofIsError a warning that the
// data ended early fails the decode: what follows would be made up.
void InitErrors(j_common_ptr codec, TErrorManager& error, bool eofIsError);

// Runs step(arg), a run of libjpeg calls, under error: false when libjpeg failed, with the code
// in error.code. The codec objects the step works on live in arg, outside the step's frame, and
// the step holds only plain values and pointers, since a failure jumps out of it.
bool Run(TErrorManager& error, void (*step)(void* arg), void* arg);

// Inside a step: fails it with code.
[[noreturn]] void Fail(j_common_ptr codec, int code);

// The error of a failed step: "JPEG エラー #n".
EJPEG Error(int code);

}  // namespace qx::jpeg
