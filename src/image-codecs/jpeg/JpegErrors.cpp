/*
 * Installs libjpeg error handlers that record the message code and jump back to Run's setjmp
 * instead of returning.
 */
#include "image-codecs/jpeg/JpegErrors.h"

#include "rtl/SysUtils.h"

namespace qx::jpeg {

namespace {

[[noreturn]] void OnError(j_common_ptr codec) {
  auto* e = reinterpret_cast<TErrorManager*>(codec->err);
  e->code = e->pub.msg_code;
  std::longjmp(e->jump, 1);
}

void OnWarningFatalAtEnd(j_common_ptr codec, int level) {
  // A negative level is libjpeg's warning level; only the premature-end warning is turned into a
  // failure.
  if (level < 0 && codec->err->msg_code == JWRN_JPEG_EOF) OnError(codec);
}

void OnWarning(j_common_ptr, int) {}

}  // namespace

void InitErrors(j_common_ptr codec, TErrorManager& error, bool eofIsError) {
  codec->err = jpeg_std_error(&error.pub);
  error.pub.error_exit = OnError;
  error.pub.emit_message = eofIsError ? OnWarningFatalAtEnd : OnWarning;
  error.code = 0;
}

bool Run(TErrorManager& error, void (*step)(void*), void* arg) {
  // setjmp returns nonzero only when OnError jumps back here.
  if (setjmp(error.jump)) return false;
  step(arg);
  return true;
}

void Fail(j_common_ptr codec, int code) {
  codec->err->msg_code = code;
  OnError(codec);
}

EJPEG Error(int code) {
  return EJPEG(Format("JPEG エラー #%d", code));
}

}  // namespace qx::jpeg
