// Writes src/rtl/SortTable.cpp: the sort weights of every character code page 932 gives (and of
// the escapes our converter makes of bytes without one), as Windows' Japanese locale sorts them
// ignoring case. The system's comparison is the comparison of LCMapStringW sort keys; this tool
// asks the system for the key of each character, and of a few pairs where a character's weight
// depends on its neighbour, and writes what it learns as a table.
//
// Built by the Windows build on request and run under Wine:
//   cmake --build --preset windows --target make_sort_table
//   scripts/wine-run build/windows/wineprefix build/windows/tests/rtl/make_sort_table.exe
//     src/rtl/SortTable.cpp   (one line)
// The output is the same for the same Wine, so the table is committed; the Windows tests check
// the comparison built on it against CompareStringW.
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "rtl/Cp932Table.h"
#include "rtl/SortTable.h"

namespace {

using qx::sorttable::TSortRecord;
using Bytes = std::vector<uint8_t>;

const LCID kJapanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT);
constexpr wchar_t kKa = 0x304B;                   // a kana whose neighbours change
constexpr wchar_t kProlong = 0x30FC;              // its prolonged sound mark
constexpr wchar_t kSemiVoicedHalfWidth = 0xFF9F;  // a mark that adds a diacritic weight

Bytes SortKey(const std::wstring& s) {
  BYTE buf[256];
  const int n = LCMapStringW(kJapanese, LCMAP_SORTKEY | NORM_IGNORECASE, s.data(),
                             static_cast<int>(s.size()), reinterpret_cast<LPWSTR>(buf), sizeof buf);
  if (n <= 0) {
    std::fprintf(stderr, "no sort key\n");
    std::exit(1);
  }
  return Bytes(buf, buf + n);
}

// A key is: primary weights, 1, diacritic weights, 1, case weights, 1, the kana weights, 1,
// special weights, 0.
struct Sections {
  Bytes primary, diacritic, caseWeights, kana, special;
};

Sections Split(const Bytes& key) {
  Sections s;
  Bytes* parts[] = {&s.primary, &s.diacritic, &s.caseWeights, &s.kana};
  size_t i = 0;
  for (Bytes* part : parts) {
    while (key.at(i) != 1) part->push_back(key[i++]);
    ++i;
  }
  s.special.assign(key.begin() + static_cast<std::ptrdiff_t>(i), key.end() - 1);
  return s;
}

// The kana section: small-kana weights, 0xFF, mark weights, 2, kana-type weights, 0xFF, width
// weights, 0xFF; each stream without its trailing defaults.
struct KanaStreams {
  Bytes small, marks, type, width;
};

KanaStreams SplitKana(const Bytes& k) {
  KanaStreams s;
  size_t i = 0;
  while (k.at(i) != 0xFF) s.small.push_back(k[i++]);
  ++i;
  while (k.at(i) != 2) s.marks.push_back(k[i++]);
  ++i;
  while (k.at(i) != 0xFF) s.type.push_back(k[i++]);
  ++i;
  while (k.at(i) != 0xFF) s.width.push_back(k[i++]);
  return s;
}

uint8_t At(const Bytes& b, size_t i, uint8_t fallback) {
  return i < b.size() ? b[i] : fallback;
}

TSortRecord Learn(wchar_t c) {
  TSortRecord r{};
  const Sections s = Split(SortKey(std::wstring(1, c)));
  if (s.primary.empty() && s.diacritic.empty() && s.caseWeights.empty() && s.kana.empty() &&
      s.special.empty()) {
    r.Kind = qx::sorttable::skIgnore;  // NUL
    return r;
  }
  if (!s.special.empty()) {
    // Punctuation that sorts after everything else, by its place in the text.
    r.Kind = qx::sorttable::skSpecial;
    r.Extra[0] = s.special.at(2);
    r.Extra[1] = s.special.at(3);
    return r;
  }
  if (s.primary.empty()) {
    // A mark that only adds to the diacritic weight before it.
    r.Kind = qx::sorttable::skDiacritic;
    r.Extra[0] = s.diacritic.at(0);
    return r;
  }
  if (s.primary == Bytes{0xFF, 0xFF}) {
    // A mark that repeats or prolongs the character before it.
    const Sections pair = Split(SortKey({kKa, c}));
    const KanaStreams k = SplitKana(pair.kana);
    if (At(k.marks, 1, 3) == 5) {
      r.Kind = qx::sorttable::skProlong;
      r.Extra[0] = At(k.width, 1, qx::sorttable::kDefaultWidth);
    } else {
      r.Kind = qx::sorttable::skIterate;
      r.Extra[0] = At(pair.diacritic, 1, qx::sorttable::kDefaultDiacritic);
    }
    r.Length = 2;
    r.Primary[0] = r.Primary[1] = 0xFF;
    return r;
  }
  r.Kind = qx::sorttable::skPlain;
  if (s.primary.size() > sizeof r.Primary) {
    std::fprintf(stderr, "U+%04X: %zu primary bytes\n", static_cast<unsigned>(c), s.primary.size());
    std::exit(1);
  }
  r.Length = static_cast<uint8_t>(s.primary.size());
  for (size_t i = 0; i < s.primary.size(); ++i) r.Primary[i] = s.primary[i];
  const int units = qx::sorttable::Units(r);
  // Whether the character has a diacritic entry at all: a mark after it adds to that entry, or
  // makes one of its own.
  const Sections marked = Split(SortKey({c, kSemiVoicedHalfWidth}));
  const bool hasDiacritic = marked.diacritic != Split(SortKey({kSemiVoicedHalfWidth})).diacritic;
  for (int u = 0; u < units; ++u) {
    r.Diacritic[u] = hasDiacritic ? At(s.diacritic, u, qx::sorttable::kDefaultDiacritic) : 0;
    r.Case[u] = At(s.caseWeights, u, qx::sorttable::kDefaultCase);
  }
  if (!s.kana.empty()) {
    const KanaStreams k = SplitKana(s.kana);
    r.Small = At(k.small, 0, qx::sorttable::kDefaultSmall);
    r.KanaType = At(k.type, 0, qx::sorttable::kDefaultKanaType);
    r.Width = At(k.width, 0, qx::sorttable::kDefaultWidth);
    const Sections prolonged = Split(SortKey({c, kProlong}));
    r.Vowel[0] = prolonged.primary.at(prolonged.primary.size() - 2);
    r.Vowel[1] = prolonged.primary.back();
  }
  return r;
}

std::string Literal(const TSortRecord& r) {
  // Trailing zeros are left to the aggregate's defaults.
  const int v[] = {r.Kind,       r.Length,       r.Primary[0],   r.Primary[1], r.Primary[2],
                   r.Primary[3], r.Diacritic[0], r.Diacritic[1], r.Case[0],    r.Case[1],
                   r.Small,      r.KanaType,     r.Width,        r.Vowel[0],   r.Vowel[1],
                   r.Extra[0],   r.Extra[1]};
  const int groups[] = {1, 1, 4, 2, 2, 1, 1, 1, 2, 2};
  int last = static_cast<int>(std::size(v));
  while (last > 0 && v[last - 1] == 0) --last;
  std::string s = "{";
  int i = 0;
  for (int g : groups) {
    if (i >= last) break;
    if (i) s += ", ";
    if (g > 1) s += "{";
    for (int k = 0; k < g; ++k) s += (k ? ", " : "") + std::to_string(v[i + k]);
    if (g > 1) s += "}";
    i += g;
  }
  return s + "}";
}

// The word of a character (see SortTable.h), with any record it needs added.
uint32_t WordOf(wchar_t c, std::vector<TSortRecord>& records,
                std::map<std::string, uint32_t>& known) {
  const TSortRecord r = Learn(c);
  const bool plain =
      r.Kind == qx::sorttable::skPlain && r.Small == 0 && r.Case[0] == qx::sorttable::kDefaultCase;
  if (plain && r.Length == 2 && r.Diacritic[0] == qx::sorttable::kDefaultDiacritic)
    return uint32_t(r.Primary[0]) << 8 | r.Primary[1];
  if (plain && r.Length == 3 && r.Diacritic[0] == 0)
    return qx::sorttable::kFormThreeBytes | uint32_t(r.Primary[0]) << 16 |
           uint32_t(r.Primary[1]) << 8 | r.Primary[2];
  const std::string literal = Literal(r);
  auto it = known.find(literal);
  if (it != known.end()) return it->second;
  records.push_back(r);
  return known[literal] = qx::sorttable::kFormRecord | static_cast<uint32_t>(records.size() - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sort_table OUTPUT.cpp\n");
    return 2;
  }
  std::vector<TSortRecord> records;
  std::map<std::string, uint32_t> known;
  using namespace qx::cp932;
  uint32_t escapes[256], singles[256];
  static uint32_t doubles[kLeadCount][kTrailCount];
  for (int b = 0; b < 256; ++b)
    escapes[b] = WordOf(static_cast<wchar_t>(0xDC00 + b), records, known);
  for (int b = 0; b < 256; ++b)
    singles[b] = b < 0x80 || kSingle[b]
                     ? WordOf(b < 0x80 ? static_cast<wchar_t>(b) : kSingle[b], records, known)
                     : escapes[b];
  for (int l = 0; l < kLeadCount; ++l)
    for (int t = 0; t < kTrailCount; ++t)
      doubles[l][t] =
          kDouble[l][t] ? WordOf(kDouble[l][t], records, known) : qx::sorttable::kNoCharacter;

  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Generated by tools/sort-table/MakeSortTable.cpp under Wine; do not edit by "
               "hand.\n#include \"rtl/SortTable.h\"\n\nnamespace qx::sorttable {\n\n");
  std::fprintf(out, "const TSortRecord kRecords[%zu] = {\n", records.size());
  for (const TSortRecord& r : records) std::fprintf(out, "    %s,\n", Literal(r).c_str());
  std::fprintf(out, "};\n\n");
  auto row = [&](const char* name, const uint32_t* v, int n) {
    std::fprintf(out, "%s = {\n", name);
    for (int i = 0; i < n; i += 8) {
      std::fprintf(out, "   ");
      for (int k = i; k < n && k < i + 8; ++k) std::fprintf(out, " 0x%X,", v[k]);
      std::fprintf(out, "\n");
    }
    std::fprintf(out, "}");
  };
  row("const uint32_t kEscapes[256]", escapes, 256);
  std::fprintf(out, ";\n\n");
  row("const uint32_t kSingles[256]", singles, 256);
  std::fprintf(out, ";\n\nconst uint32_t kDoubles[cp932::kLeadCount][cp932::kTrailCount] = {\n");
  for (int l = 0; l < kLeadCount; ++l) {
    std::fprintf(out, "    {\n");
    for (int i = 0; i < kTrailCount; i += 8) {
      std::fprintf(out, "       ");
      for (int k = i; k < kTrailCount && k < i + 8; ++k) std::fprintf(out, " 0x%X,", doubles[l][k]);
      std::fprintf(out, "\n");
    }
    std::fprintf(out, "    },\n");
  }
  std::fprintf(out, "};\n\n}  // namespace qx::sorttable\n");
  std::fclose(out);
  std::fprintf(stderr, "%zu records\n", records.size());
  return 0;
}
