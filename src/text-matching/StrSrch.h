// Plain search for a fixed byte pattern in code-page-932 text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

using TStringSearchOptions = uint8_t;
constexpr TStringSearchOptions soIgnoreCase = 1;
// Hits starting on the trail byte of a double-byte character are skipped. Ignoring case implies
// it: folding a trail byte as if it were a letter would report characters that differ.
constexpr TStringSearchOptions soDoubleByteAware = 2;
// Folds with the file-name case mapping. For code page 932 it agrees with the plain one: only
// single-byte ASCII letters have case.
constexpr TStringSearchOptions soFileNameCase = 4;

class TStringSearch {
 public:
  TStringSearch(std::string_view pattern, TStringSearchOptions options);
  TStringSearch(const TStringSearch&) = delete;
  TStringSearch& operator=(const TStringSearch&) = delete;

  // First hit in [start, end), or nullptr. `boundary` (default: start) is a character boundary
  // at or before start, from which double-byte characters are counted.
  const char* Find(const char* start, const char* end, const char* boundary = nullptr) const;

  const std::string& Pattern() const { return pattern_; }
  TStringSearchOptions Options() const { return options_; }

  struct MbcsNode {
    int32_t shift;  // window move when comparison fails at this node
    uint8_t byte1;  // accepted byte, lower-case form
    uint8_t byte2;  // accepted byte, upper-case form
    int32_t depth;  // distance from the pattern's last byte
  };

 private:
  enum class Method { None, OneByte, OneByteUpper, BoyerMoore, Automaton };
  const char* FindRaw(const char* start, const char* end) const;
  const char* FindBoyerMoore(const char* start, const char* end) const;
  const char* FindRareByte(const char* start, const char* end) const;
  const char* FindAutomaton(const char* start, const char* end) const;
  void BuildTables();
  void BuildAutomaton();

  std::string pattern_;
  TStringSearchOptions options_;
  Method method_ = Method::None;
  bool rejectTrail_ = false;
  int32_t rare_ = -1;  // index of the pattern byte least likely in memo text, -1 = not used
  int32_t SkipTable[256];
  std::vector<int32_t> GoodSuffix;
  std::vector<MbcsNode> MbcsTable;
};

struct TFindState {
  std::string Text;
  std::string Pattern;
  int32_t Pos = 0;
  std::unique_ptr<TStringSearch> Searcher;
};

bool FindText(std::string_view text, std::string_view pattern, TStringSearchOptions options,
              TFindState& state);
bool FindNext(TFindState& state);
void FindClose(TFindState& state);

}  // namespace qx
