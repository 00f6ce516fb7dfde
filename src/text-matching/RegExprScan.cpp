/*
 * Copies the search input while finding its first NUL and, when asked, marking the units a match
 * may start at, then offers scanners over UTF-16 units: a memchr-driven search for one unit,
 * vector searches for up to four units or one letter in either case, a walk over the mark bitmap,
 * and a literal test built on them. With SSE2 each scanner compares eight units per vector and
 * finishes the tail unit by unit; without it only the unit loops run. The bitmap CopyFindNulMark
 * fills is the one NextMark reads, so both share the layout bit i % 64 of word i / 64.
 */
#include "text-matching/RegExprScan.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text-matching/RegExprProgram.h"

namespace qx {

namespace regexpr_internal {

namespace {

// Copies, finds the first NUL and, when kMark, marks the start places: one pass, 64 bytes at a
// time. Once the NUL is found, the rest is copied as it is.
template <bool kMark>
size_t CopyScan(char16_t* dst, const char16_t* src, size_t n, const StartProbe& probe,
                uint64_t* marks) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i fold = _mm_set1_epi16(static_cast<short>(probe.fold));
  const __m128i a0 = _mm_set1_epi16(static_cast<short>(probe.any[0]));
  const __m128i a1 = _mm_set1_epi16(static_cast<short>(probe.any[1]));
  const __m128i a2 = _mm_set1_epi16(static_cast<short>(probe.any[2]));
  const __m128i a3 = _mm_set1_epi16(static_cast<short>(probe.any[3]));
  // Each 16-bit lane becomes all ones where (unit | fold) equals a probe unit; when several is
  // false only any[0] is compared, because the other entries then repeat it.
  auto hits = [&](__m128i units) {
    const __m128i f = _mm_or_si128(units, fold);
    __m128i h = _mm_cmpeq_epi16(f, a0);
    if (probe.several)
      h = _mm_or_si128(_mm_or_si128(h, _mm_cmpeq_epi16(f, a1)),
                       _mm_or_si128(_mm_cmpeq_epi16(f, a2), _mm_cmpeq_epi16(f, a3)));
    return h;
  };
  // Thirty-two units per step fill half a marks word: a block at i % 64 == 0 writes bits 0 to 31
  // and clears the upper half, and the next block ORs in bits 32 to 63.
  for (; i + 32 <= n; i += 32) {
    const __m128i* from = reinterpret_cast<const __m128i*>(src + i);
    __m128i* to = reinterpret_cast<__m128i*>(dst + i);
    const __m128i a = _mm_loadu_si128(from), b = _mm_loadu_si128(from + 1);
    const __m128i c = _mm_loadu_si128(from + 2), d = _mm_loadu_si128(from + 3);
    _mm_storeu_si128(to, a);
    _mm_storeu_si128(to + 1, b);
    _mm_storeu_si128(to + 2, c);
    _mm_storeu_si128(to + 3, d);
    if constexpr (kMark) {
      // Packing the 16-bit results to bytes leaves one mask bit per unit.
      const uint64_t low =
          static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(hits(a), hits(b))));
      const uint64_t high =
          static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(hits(c), hits(d))));
      // low holds units i to i+15 and high holds units i+16 to i+31, one bit each.
      const uint64_t m = low | high << 16;
      if (i % 64 == 0)
        marks[i / 64] = m;
      else
        marks[i / 64] |= m << 32;
    }
    const __m128i nul =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero)),
                     _mm_or_si128(_mm_cmpeq_epi16(c, zero), _mm_cmpeq_epi16(d, zero)));
    if (_mm_movemask_epi8(nul) != 0) {
      // The rest past this block is copied unchanged. The scan below always stops inside the
      // block, because one of its lanes was zero.
      if (dst != src) std::memmove(dst + i + 32, src + i + 32, (n - i - 32) * sizeof(char16_t));
      for (size_t k = i;; ++k)
        if (dst[k] == 0) return k;
    }
  }
  // Short inputs (lines) end in eight units at a time.
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    if constexpr (kMark) {
      const uint64_t m = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(hits(v), zero)));
      // After the 32-unit loop i is a multiple of 32 and then steps by 8, so these eight bits
      // never straddle two words.
      if (i % 64 == 0)
        marks[i / 64] = m;
      else
        marks[i / 64] |= m << (i % 64);
    }
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, zero));
    if (mask != 0) {
      if (dst != src) std::memmove(dst + i + 8, src + i + 8, (n - i - 8) * sizeof(char16_t));
      // Each unit gives two mask bits, so ctz / 2 is the unit index: mask 0x0030 has ctz 4, which
      // is unit i + 2.
      return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
  }
#endif
  for (; i < n; ++i) {
    const char16_t c = src[i];
    dst[i] = c;
    // A word is cleared only when this loop starts it, so bits a vector block already wrote in the
    // same word are kept.
    if (kMark && i % 64 == 0) marks[i / 64] = 0;
    if (c == 0) {
      if (dst != src) std::memmove(dst + i + 1, src + i + 1, (n - i - 1) * sizeof(char16_t));
      // Returns before marking, so the NUL itself is never marked.
      return i;
    }
    if (kMark && probe.Hit(c)) marks[i / 64] |= uint64_t(1) << (i % 64);
  }
  return n;
}

}  // namespace

size_t CopyFindNul(char16_t* dst, const char16_t* src, size_t n) {
  // With kMark false the probe is never compared and marks is never written, which is why null is
  // passed.
  return CopyScan<false>(dst, src, n, StartProbe(), nullptr);
}

size_t CopyFindNulMark(char16_t* dst, const char16_t* src, size_t n, const StartProbe& probe,
                       uint64_t* marks) {
  return CopyScan<true>(dst, src, n, probe, marks);
}

// memchr finds one byte of c (the rarer one in Japanese and ASCII text) far faster than a loop
// over units; a unit-by-unit loop takes over when that byte turns out common.
int32_t FindUnit(const char16_t* in, int32_t from, int32_t end, char16_t c) {
  const uint16_t probe = 1;
  const bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
  // A zero low byte would hit at nearly every ASCII unit, so the high byte is searched then.
  const bool useLow = (c & 0xFF) != 0;
  const uint8_t byte = useLow ? (c & 0xFF) : (c >> 8);
  // Example: c = 0x4E00 on a little-endian machine has low byte 0, so byte 0x4E is searched, and
  // it sits at odd byte offsets (inUnit 1).
  const size_t inUnit = (useLow == littleEndian) ? 0 : 1;  // byte's place within a unit
  const uint8_t* base = reinterpret_cast<const uint8_t*>(in);
  size_t b = size_t(from) * 2;
  const size_t e = size_t(end) * 2;
  int32_t misses = 0;
  while (b < e) {
    const void* hit = std::memchr(base + b, byte, e - b);
    if (hit == nullptr) return -1;
    const size_t off = static_cast<const uint8_t*>(hit) - base;
    // memchr can also find the byte in the other half of a unit; only a hit in the expected half
    // whose whole unit equals c counts.
    if (off % 2 == inUnit && in[off / 2] == c) return static_cast<int32_t>(off / 2);
    b = off + 1;
    // After 64 misses, once there is more than one miss per 16 bytes scanned, the unit loop takes
    // over from the unit holding byte b.
    if (++misses > 64 && size_t(misses) * 16 > (b - size_t(from) * 2)) {
      for (int32_t i = static_cast<int32_t>(b / 2); i < end; ++i)
        if (in[i] == c) return i;
      return -1;
    }
  }
  return -1;
}

int32_t NextMark(const uint64_t* marks, int32_t from, int32_t end) {
  if (from >= end) return -1;
  int32_t w = from / 64;
  // Marks below from in the first word are masked off.
  uint64_t bits = marks[w] & (~uint64_t(0) << (from % 64));
  const int32_t last = (end - 1) / 64;
  while (bits == 0) {
    if (++w > last) return -1;
    bits = marks[w];
  }
  const int32_t i = w * 64 + __builtin_ctzll(bits);
  // The last word may hold marks at or past end, so an index that is not below end is refused.
  return i < end ? i : -1;
}

int32_t FindAnyOf(const char16_t* in, int32_t from, int32_t end, const char16_t* any) {
  int32_t i = from;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi16(static_cast<short>(any[0]));
  const __m128i b = _mm_set1_epi16(static_cast<short>(any[1]));
  const __m128i c = _mm_set1_epi16(static_cast<short>(any[2]));
  const __m128i d = _mm_set1_epi16(static_cast<short>(any[3]));
  for (; i + 8 <= end; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, a), _mm_cmpeq_epi16(units, b)),
                     _mm_or_si128(_mm_cmpeq_epi16(units, c), _mm_cmpeq_epi16(units, d)));
    const int mask = _mm_movemask_epi8(hit);
    // Each unit has two mask bits, so ctz / 2 gives the first matching unit.
    if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
  }
#endif
  for (; i < end; ++i)
    if (in[i] == any[0] || in[i] == any[1] || in[i] == any[2] || in[i] == any[3]) return i;
  return -1;
}

int32_t FindLetter(const char16_t* in, int32_t from, int32_t end, char16_t lower) {
  int32_t i = from;
#if defined(__SSE2__)
  // OR with 0x20 maps A to Z onto a to z; since lower has that bit set, only lower and lower -
  // 0x20 satisfy the compare.
  const __m128i caseBit = _mm_set1_epi16(0x20);
  const __m128i want = _mm_set1_epi16(static_cast<short>(lower));
  for (; i + 16 <= end; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
    const __m128i hitA = _mm_cmpeq_epi16(_mm_or_si128(a, caseBit), want);
    const __m128i hitB = _mm_cmpeq_epi16(_mm_or_si128(b, caseBit), want);
    // Sixteen units are tested per step, and the common case of no hit in both vectors costs one
    // movemask.
    if (_mm_movemask_epi8(_mm_or_si128(hitA, hitB)) == 0) continue;
    const int mask = _mm_movemask_epi8(hitA) | _mm_movemask_epi8(hitB) << 16;
    return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
  }
  for (; i + 8 <= end; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(units, caseBit), want));
    if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
  }
#endif
  for (; i < end; ++i)
    if ((in[i] | 0x20) == lower) return i;
  return -1;
}

bool ContainsText(const char16_t* in, int32_t from, int32_t end, std::u16string_view text,
                  bool folded) {
  const int32_t length = static_cast<int32_t>(text.size());
  // An empty text is found everywhere, even in an empty range.
  if (length == 0) return true;
  const char16_t first = text[0];
  const char16_t lower = static_cast<char16_t>(first | 0x20);
  // A first character that is not a letter has one form, so it is searched exactly even when
  // folded.
  const bool letter = folded && lower >= u'a' && lower <= u'z';
  auto same = [folded](char16_t a, char16_t b) { return a == b || (folded && InvertCase(a) == b); };
  // last is the last start that leaves room for the text: with end 10 and length 2, last is 8 and
  // candidates are searched in [from, 9).
  for (int32_t last = end - length; from <= last;) {
    const int32_t at =
        letter ? FindLetter(in, from, last + 1, lower) : FindUnit(in, from, last + 1, first);
    if (at < 0) return false;
    int32_t k = 1;
    while (k < length && same(in[at + k], text[static_cast<size_t>(k)])) ++k;
    if (k == length) return true;
    // Restarting one past the failed candidate keeps overlapping occurrences reachable.
    from = at + 1;
  }
  return false;
}

}  // namespace regexpr_internal

}  // namespace qx
