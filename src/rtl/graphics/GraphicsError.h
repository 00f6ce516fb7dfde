// Errors of the graphics model. They carry a code-page-932 message like every error of the
// program, so a caller can show Message() as it is.
#pragma once

#include <string>
#include <utility>

#include "rtl/SysUtils.h"

namespace qx {

class EGraphicError : public Exception {
 public:
  using Exception::Exception;
};

// A bitmap or buffer larger than the process can sensibly hold.
class EOutOfResources : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

// An operation the graphic class does not support (assigning unrelated classes, ...).
class EInvalidGraphicOperation : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

class EInvalidGraphic : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

// Reading past the end of a stream, or a stream that refuses to write.
class EStreamError : public EGraphicError {
 public:
  using EGraphicError::EGraphicError;
};

}  // namespace qx
