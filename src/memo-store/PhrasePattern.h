#pragma once
// A quoted search phrase compiled once and run over many memo texts. Double-byte characters are
// kept whole, so "\b" sees them as non-word characters and a trail byte never acts as an ASCII
// letter or a backslash.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class EPhrasePattern : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PhrasePattern {
 public:
  // pattern: regular-expression text in code page 932; matched ignoring ASCII case.
  explicit PhrasePattern(std::string_view pattern);  // throws EPhrasePattern
  ~PhrasePattern();
  PhrasePattern(const PhrasePattern&) = delete;
  PhrasePattern& operator=(const PhrasePattern&) = delete;

  bool FoundIn(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
