// Exceptions, case folding, comparisons, number and string helpers on CP932 text.
//
// Case folding never touches the bytes of a double-byte character: a trail byte in 0x41-0x5A
// or 0x61-0x7A is part of a kanji, not a letter, and folding it would turn one character into
// another (or make two different names compare equal).
#pragma once
#include <cstdarg>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace qx {

// Base of every error the program raises itself; the message is CP932 text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string Message) : message_(std::move(Message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A list index out of range.
class EListError : public Exception {
 public:
  EListError();
  explicit EListError(std::string Message) : Exception(std::move(Message)) {}
};

// A text that is no number, a date or time that does not exist.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A file that could not be read, written, created or replaced.
class EFileError : public Exception {
 public:
  using Exception::Exception;
};

// No byte of 0x80 or above, so no double-byte character either.
bool IsAscii(std::string_view S);

// ASCII letters only, outside double-byte characters.
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);

// Unsigned byte order after folding a-z to A-Z (outside double-byte characters); when one
// text is a prefix of the other, the shorter sorts first. <0, 0 or >0.
int CompareText(std::string_view A, std::string_view B);
bool SameText(std::string_view A, std::string_view B);
// Unsigned byte order, no folding.
int CompareStr(std::string_view A, std::string_view B);

// The system's comparison "ignoring case" that string-keyed maps, lists sorted ignoring case
// and folder listings use: the order of Windows' Japanese locale (CompareStringW with
// NORM_IGNORECASE), built from a fixed table (SortKey.h) so that it is the same on every
// machine whatever its locale.
int AnsiCompareText(std::string_view A, std::string_view B);
bool AnsiSameText(std::string_view A, std::string_view B);
// The case-sensitive counterpart: unsigned bytes.
int AnsiCompareStr(std::string_view A, std::string_view B);
// The folding AnsiCompareText uses, to upper and to lower case.
std::string AnsiUpperCase(std::string_view S);
std::string AnsiLowerCase(std::string_view S);
// File names fold ASCII letters only (outside double-byte characters).
std::string AnsiUpperCaseFileName(std::string_view S);
std::string AnsiLowerCaseFileName(std::string_view S);

// Blanks and control characters (bytes up to 0x20) off both ends / the start / the end.
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

std::string IntToStr(int64_t Value);
// Upper-case hex digits, at least Digits of them.
std::string IntToHex(uint64_t Value, int Digits);
// Optional leading blanks, an optional sign and decimal digits up to the end, within the
// range of int32_t. Anything else is no number.
bool TryStrToInt(std::string_view S, int32_t& Value);
int32_t StrToInt(std::string_view S);  // EConvertError when S is no number
int32_t StrToIntDef(std::string_view S, int32_t Default);

// printf-style formatting into a string, the C99 way on every platform (%zu, %lld, %a work
// under Windows too).
#if defined(__clang__)
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));
#else
std::string Format(const char* Fmt, ...) __attribute__((format(gnu_printf, 1, 2)));
#endif
std::string FormatV(const char* Fmt, va_list Args);

enum TReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
// Matches start only on character boundaries; rfIgnoreCase folds as AnsiUpperCase.
std::string StringReplace(std::string_view S, std::string_view OldPattern,
                          std::string_view NewPattern, unsigned Flags);

// 1-based position of the first Sub in S that starts on a character boundary; 0 if none.
// An empty Sub is never found.
size_t AnsiPos(std::string_view Sub, std::string_view S);
// 1-based position of the last byte of S that is one of Delimiters and not part of a
// double-byte character; 0 if none.
size_t LastDelimiter(std::string_view Delimiters, std::string_view S);

}  // namespace qx
