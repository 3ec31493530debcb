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

}  // namespace airside::ui
