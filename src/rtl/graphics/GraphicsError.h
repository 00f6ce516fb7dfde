// Errors of the graphics model. They carry a code-page-932 message like every error of the
// program, so a caller can show Message() as it is.
#pragma once

#include <exception>
#include <string>
#include <utility>

class EGraphicError : public std::exception {
public:
  explicit EGraphicError(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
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
