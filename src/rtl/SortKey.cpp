#include "rtl/SortKey.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rtl/Cp932.h"
#include "rtl/SortTable.h"

namespace qx {

namespace {

using namespace sorttable;

// The character before the current one, as the marks that repeat or prolong it see it.
struct Previous {
  enum Kind : uint8_t { kNone, kUnresolved, kWeighted, kKana } kind = kNone;
  uint8_t primary[3] = {};  // one unit; length 0: several units, which no mark repeats
  uint8_t length = 0;
  uint8_t diacritic = 0;  // its own diacritic entry, 0: none
  // Kana: the vowel a long vowel mark takes, and the kana weights it passes on.
  uint8_t vowel[2] = {};
  uint8_t small = 0, kanaType = 0, width = 0;
};

// The weights of the character at p[i] (one word, or two for a pair without a character: the
// second then in `second`), as Cp932ToUtf16 reads the bytes; moves i past it.
uint32_t NextWord(const uint8_t* p, size_t n, size_t& i, uint32_t& second) {
  second = kNoCharacter;
  const uint8_t b = p[i++];
  if (!IsLeadByte(b)) return kSingles[b];
  if (i < n) {
    const uint8_t t = p[i];
    if (t >= 0x40 && t <= 0xFC) {
      const uint32_t word = kDoubles[b < 0xE0 ? b - 0x81 : b - 0xE0 + 31][t - 0x40];
      if (word != kNoCharacter) {
        ++i;
        return word;
      }
    }
    if (IsTrailByte(t)) {
      ++i;
      second = kEscapes[t];
    }
  }
  return kEscapes[b];
}

class KeyBuilder {
 public:
  void Build(std::string_view text, std::string& key) {
    Start(text, false);
    while (!Done()) Step();
    Finish(key);
  }

  // Character by character, for comparing the primary weights while they are made; with
  // `primaryOnly` the other weights are left out.
  void Start(std::string_view text, bool primaryOnly) {
    primaryOnly_ = primaryOnly;
    for (std::string* s :
         {&primary_, &diacritic_, &case_, &small_, &marks_, &type_, &width_, &special_})
      s->clear();
    prev_ = base_ = Previous{};
    text_ = reinterpret_cast<const uint8_t*>(text.data());
    size_ = text.size();
    at_ = 0;
  }
  bool Done() const { return at_ == size_; }
  void Step() {
    uint32_t second;
    Add(Decode(NextWord(text_, size_, at_, second)));
    if (second != kNoCharacter) Add(Decode(second));
  }
  const std::string& Primary() const { return primary_; }

  void Finish(std::string& key) const {
    key = primary_;
    key += '\x01';
    AppendTrimmed(key, diacritic_, kDefaultDiacritic);
    key += '\x01';
    AppendTrimmed(key, case_, kDefaultCase);
    key += '\x01';
    if (!small_.empty()) {
      AppendTrimmed(key, small_, kDefaultSmall);
      key += '\xFF';
      AppendTrimmed(key, marks_, kDefaultMark);
      key += '\x02';
      AppendTrimmed(key, type_, kDefaultKanaType);
      key += '\xFF';
      AppendTrimmed(key, width_, kDefaultWidth);
      key += '\xFF';
    }
    key += '\x01';
    key += special_;
    key += '\0';
  }

 private:
  void Unit(const uint8_t* primary, int length, uint8_t diacritic, uint8_t caseWeight) {
    primary_.append(reinterpret_cast<const char*>(primary), static_cast<size_t>(length));
    if (primaryOnly_) return;
    if (diacritic) diacritic_.push_back(static_cast<char>(diacritic));
    case_.push_back(static_cast<char>(caseWeight));
  }
  void KanaEntry(uint8_t small, uint8_t mark, uint8_t kanaType, uint8_t width) {
    if (primaryOnly_) return;
    small_.push_back(static_cast<char>(small));
    marks_.push_back(static_cast<char>(mark));
    type_.push_back(static_cast<char>(kanaType));
    width_.push_back(static_cast<char>(width));
  }

  void Add(const TSortRecord& r) {
    switch (r.Kind) {
      case skIgnore:
        return;
      case skSpecial: {
        // Placed by the primary weights before it.
        if (!primaryOnly_) {
          const unsigned place = 0xFFFF - static_cast<unsigned>(primary_.size() / 2);
          const char entry[4] = {static_cast<char>(place >> 8), static_cast<char>(place & 0xFF),
                                 static_cast<char>(r.Extra[0]), static_cast<char>(r.Extra[1])};
          special_.append(entry, 4);
        }
        // A mark after it repeats its special weight as a primary one.
        prev_ = Previous{};
        prev_.kind = Previous::kWeighted;
        prev_.primary[0] = 0x06;
        prev_.primary[1] = r.Extra[0];
        prev_.length = 2;
        prev_.diacritic = kDefaultDiacritic;
        return;
      }
      case skDiacritic:
        if (primaryOnly_) return;
        if (diacritic_.empty())
          diacritic_.push_back(static_cast<char>(r.Extra[0]));
        else
          diacritic_.back() =
              static_cast<char>(static_cast<uint8_t>(diacritic_.back()) + r.Extra[0]);
        return;
      case skProlong:
      case skIterate:
        AddMark(r);
        return;
      default:
        break;
    }
    const int units = Units(r);
    for (int u = 0; u < units; ++u)
      Unit(r.Primary + (r.Length == 3 ? 0 : 2 * u), r.Length == 3 ? 3 : 2, r.Diacritic[u],
           r.Case[u]);
    Previous next;
    if (units == 1) {
      std::memcpy(next.primary, r.Primary, r.Length);
      next.length = r.Length;
      next.diacritic = r.Diacritic[0];
    }
    if (r.Small) {
      KanaEntry(r.Small, kDefaultMark, r.KanaType, r.Width);
      next.kind = Previous::kKana;
      next.vowel[0] = r.Vowel[0];
      next.vowel[1] = r.Vowel[1];
      next.small = r.Small;
      next.kanaType = r.KanaType;
      next.width = r.Width;
      base_ = next;
    } else {
      next.kind = Previous::kWeighted;
    }
    prev_ = next;
  }

  // The long vowel and iteration marks: after kana they prolong or repeat it, after another
  // character of one unit they repeat that, and elsewhere they keep their own weight.
  void AddMark(const TSortRecord& r) {
    if (prev_.kind == Previous::kKana) {
      if (r.Kind == skProlong) {
        Unit(prev_.vowel, 2, kDefaultDiacritic, kDefaultCase);
        KanaEntry(prev_.small, 5, prev_.kanaType, r.Extra[0]);
        prev_.primary[0] = prev_.vowel[0];
        prev_.primary[1] = prev_.vowel[1];
        prev_.diacritic = kDefaultDiacritic;
        prev_.width = r.Extra[0];
      } else {
        Unit(base_.primary, 2, r.Extra[0], kDefaultCase);
        KanaEntry(base_.small, 4, base_.kanaType, base_.width);
        prev_ = base_;
      }
      return;
    }
    if ((prev_.kind == Previous::kWeighted) && prev_.length != 0) {
      Unit(prev_.primary, prev_.length, prev_.diacritic, kDefaultCase);
      return;
    }
    primary_.append("\xFF\xFF", 2);
    prev_ = Previous{};
    prev_.kind = Previous::kUnresolved;
  }

  static void AppendTrimmed(std::string& key, const std::string& stream, uint8_t fallback) {
    size_t n = stream.size();
    while (n > 0 && static_cast<uint8_t>(stream[n - 1]) == fallback) --n;
    key.append(stream, 0, n);
  }

  std::string primary_, diacritic_, case_, small_, marks_, type_, width_, special_;
  Previous prev_, base_;
  bool primaryOnly_ = false;
  const uint8_t* text_ = nullptr;
  size_t size_ = 0, at_ = 0;
};

}  // namespace

std::string SortKey(std::string_view Text) {
  std::string key;
  KeyBuilder().Build(Text, key);
  return key;
}

int CompareBySortKey(std::string_view A, std::string_view B) {
  // Most texts hold only characters of one two-byte primary weight and default weights
  // otherwise: their keys differ first where those weights differ, or where the shorter text
  // ends. Anything else (punctuation that weighs by its place, kana, marks that look at their
  // neighbour, wide or accented letters) compares by the whole keys.
  const auto* a = reinterpret_cast<const uint8_t*>(A.data());
  const auto* b = reinterpret_cast<const uint8_t*>(B.data());
  // A common start of single-byte characters weighs the same in both (names share long ones).
  size_t i = 0;
  const size_t common = std::min(A.size(), B.size());
  while (i < common && a[i] == b[i] && a[i] < 0x80) ++i;
  size_t j = i;
  for (;;) {
    if (i == A.size() || j == B.size()) {
      if (i == A.size() && j == B.size()) return 0;
      size_t k = i == A.size() ? j : i;
      uint32_t second;
      const uint32_t next =
          i == A.size() ? NextWord(b, B.size(), k, second) : NextWord(a, A.size(), k, second);
      if ((next & kFormMask) != 0) break;
      return i == A.size() ? -1 : 1;
    }
    uint32_t secondA, secondB;
    const uint32_t wa = NextWord(a, A.size(), i, secondA);
    const uint32_t wb = NextWord(b, B.size(), j, secondB);
    if (((wa | wb) & kFormMask) != 0) break;
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // The keys are compared while they are made: their primary weights come first and usually
  // differ early; the rest of the keys is needed only when those are equal.
  thread_local KeyBuilder x, y;
  x.Start(A, true);
  y.Start(B, true);
  size_t same = 0;
  for (;;) {
    while (x.Primary().size() <= same && !x.Done()) x.Step();
    while (y.Primary().size() <= same && !y.Done()) y.Step();
    const std::string& px = x.Primary();
    const std::string& py = y.Primary();
    const size_t n = std::min(px.size(), py.size());
    if (n == same) break;
    const int r = std::memcmp(px.data() + same, py.data() + same, n - same);
    if (r != 0) return r < 0 ? -1 : 1;
    same = n;
  }
  // Where one text's primary weights end, its key has the separator 1, below every weight.
  if (x.Primary().size() != y.Primary().size())
    return x.Primary().size() < y.Primary().size() ? -1 : 1;
  thread_local std::string keyA, keyB;
  x.Build(A, keyA);
  y.Build(B, keyB);
  const int r = keyA.compare(keyB);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace qx
