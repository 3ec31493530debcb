#pragma once
// Minimal UTF-8 reading for text layout: malformed bytes read as U+FFFD and never stall the cursor.
#include <cstdint>
#include <string_view>

namespace airside::ui {

// Decodes the code point at text[i] and advances i past it.
inline uint32_t NextCodepoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return uint8_t(text[k]); };
  uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + size_t(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Number of code points in the text.
inline size_t CodepointCount(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) NextCodepoint(text, i);
  return n;
}

// Byte offset of the first `count` code points (the whole text when it has fewer).
inline size_t ByteOffsetOfCodepoint(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) NextCodepoint(text, i);
  return i;
}

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing cut short): the text a
// JSON writer may pass through as it is.
inline bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;  // cut short
    for (size_t k = 1; k <= n; ++k) {
      unsigned b = static_cast<unsigned char>(s[i + k]);
      unsigned first = k == 1 ? lo : 0x80, last = k == 1 ? hi : 0xBF;
      if (b < first || b > last) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace airside::ui
