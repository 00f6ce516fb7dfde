#include "rtl/Cp932.h"

#include "rtl/Cp932Table.h"

namespace qx {

namespace {

int LeadIndex(uint8_t b) {
  return b <= 0x9F ? b - 0x81 : b - 0xE0 + (0xA0 - 0x81);
}

char16_t DecodePair(uint8_t lead, uint8_t trail) {
  if (!IsTrailByte(trail)) return 0;
  return cp932::kDouble[LeadIndex(lead)][trail - 0x40];
}

constexpr char16_t kEscapeBase = 0xDC00;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

TMbcsByteType ByteType(std::string_view Text, size_t Index) {
  if (Index >= Text.size()) return TMbcsByteType::Single;
  size_t i = 0;
  while (i < Index) i += CharLength(Text, i);
  if (i > Index) return TMbcsByteType::Trail;
  return CharLength(Text, i) == 2 ? TMbcsByteType::Lead : TMbcsByteType::Single;
}

size_t CharLength(std::string_view Text, size_t Index) {
  if (Index >= Text.size()) return 0;
  return IsLeadByte(Text[Index]) && Index + 1 < Text.size() && IsTrailByte(Text[Index + 1]) ? 2 : 1;
}

size_t CharBoundaryBefore(std::string_view Text, size_t MaxBytes) {
  if (MaxBytes >= Text.size()) return Text.size();
  size_t i = 0;
  for (;;) {
    size_t n = CharLength(Text, i);
    if (i + n > MaxBytes) return i;
    i += n;
  }
}

std::u16string Cp932ToUtf16(std::string_view Text) {
  // Never more units than bytes: size once, fill by index, cut to length.
  std::u16string out(Text.size(), u'\0');
  char16_t* o = out.data();
  const auto* p = reinterpret_cast<const uint8_t*>(Text.data());
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      *o++ = b;
    } else if (IsLeadByte(b)) {
      if (i + 1 < n) {
        const uint8_t t = p[i + 1];
        if (char16_t c = DecodePair(b, t)) {
          *o++ = c;
          ++i;
          continue;
        }
        if (IsTrailByte(t)) {
          // A pair with no character: keep both bytes, so a 0x5C trail never
          // turns into a backslash.
          *o++ = static_cast<char16_t>(kEscapeBase + b);
          *o++ = static_cast<char16_t>(kEscapeBase + t);
          ++i;
          continue;
        }
      }
      *o++ = static_cast<char16_t>(kEscapeBase + b);
    } else if (char16_t c = cp932::kSingle[b]) {
      *o++ = c;
    } else {
      *o++ = static_cast<char16_t>(kEscapeBase + b);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

std::string Utf16ToCp932(std::u16string_view Text) {
  // Never more than two bytes per unit.
  std::string out(Text.size() * 2, '\0');
  char* o = out.data();
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = Text[i];
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    if (c >= kEscapeBase && c <= kEscapeBase + 0xFF) {
      *o++ = static_cast<char>(c - kEscapeBase);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      ++i;  // one character outside the BMP: one "?"
      *o++ = '?';
      continue;
    }
    const uint8_t block = cp932::kEncodeIndex[c >> 8];
    const uint16_t v = block == 0xFF ? 0 : cp932::kEncodeBlocks[block][c & 0xFF];
    if (v == 0) {
      *o++ = '?';
    } else if (v < 0x100) {
      *o++ = static_cast<char>(v);
    } else {
      *o++ = static_cast<char>(v >> 8);
      *o++ = static_cast<char>(v & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

std::string ForeignUtf16ToCp932(std::u16string_view Text) {
  // The system's conversion has no escapes and gives a "?" for every surrogate unit, paired or
  // not (CP932 holds no character outside the BMP).
  std::u16string plain(Text);
  for (char16_t& c : plain)
    if (c >= 0xD800 && c <= 0xDFFF) c = u'?';
  return Utf16ToCp932(plain);
}

// Walks the bytes beside the converter's output: a character is one unit for one byte or a
// lead and trail pair, and a byte the converter kept as an escape (U+DC00 + byte) is one unit
// for itself, also where the two bytes of a pair have no character.
TCp932Mapped Cp932ToUtf16WithMap(std::string_view Text) {
  TCp932Mapped out;
  out.Text = Cp932ToUtf16(Text);
  out.Offsets.reserve(out.Text.size() + 1);
  size_t i = 0;
  for (size_t k = 0; k < out.Text.size(); ++k) {
    out.Offsets.push_back(static_cast<int32_t>(i));
    if (i >= Text.size()) continue;  // cannot happen with a consistent converter
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (out.Text[k] == char16_t(0xDC00 + b))
      i += 1;
    else if (IsLeadByte(b) && i + 1 < Text.size() && IsTrailByte(Text[i + 1]))
      i += 2;
    else
      i += 1;
  }
  out.Offsets.push_back(static_cast<int32_t>(Text.size()));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  const size_t n = Text.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
      c = b & 0x1F;
      min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      c = b & 0x0F;
      min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      c = b & 0x07;
      min = 0x10000;
    }
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      const uint8_t t = static_cast<uint8_t>(Text[i + k]);
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    // An encoded escape (U+DC00..U+DCFF, as Utf16ToUtf8 writes them) is taken back as one;
    // any other encoded surrogate is no UTF-8.
    const bool escape = c >= kEscapeBase && c <= kEscapeBase + 0xFF;
    if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF && !escape))) ok = false;
    if (!ok) {
      out += static_cast<char16_t>(kEscapeBase + b);
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view Text) {
  std::string out;
  out.reserve(Text.size() * 3);
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = Text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= kEscapeBase && c <= kEscapeBase + 0xFF) {
      // Kept as the three-byte form of the surrogate: the raw byte could join its
      // neighbours into a different character.
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string Cp932ToUtf8(std::string_view Text) {
  return Utf16ToUtf8(Cp932ToUtf16(Text));
}
std::string Utf8ToCp932(std::string_view Text) {
  return Utf16ToCp932(Utf8ToUtf16(Text));
}

}  // namespace qx
