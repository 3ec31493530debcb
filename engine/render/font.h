#pragma once
// A TrueType font baked once into a coverage atlas (red channel, drawn as an alpha texture), with the glyph
// metrics needed to measure, wrap and place text at any size. A font whose file is missing still measures
// text with a fixed advance, so layouts keep their shape and nothing crashes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside::ui {

struct Glyph {
  uint32_t codepoint = 0;
  float advance = 0;  // at the baked size
  vec2 boxMin{0};     // quad relative to the pen on the baseline, y up, at the baked size
  vec2 boxMax{0};
  vec2 uvMin{0};      // atlas uv, v = 0 at the top row
  vec2 uvMax{0};
};

class Font {
 public:
  static constexpr float kBakedSize = 64;

  // Reads and bakes the font; false (with a log line) when the file is missing or unreadable.
  bool Load(const std::string& path);

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  TextureId texture() const { return texture_; }

  // Glyph of a code point, falling back to '?'; null when nothing is baked.
  const Glyph* Find(uint32_t codepoint) const;
  float Advance(uint32_t codepoint, float size) const;
  float Ascent(float size) const { return ascent_ * size / kBakedSize; }
  float Descent(float size) const { return descent_ * size / kBakedSize; }  // negative
  float LineHeight(float size) const { return lineHeight_ * size / kBakedSize; }
  // Width of one line of text (a newline counts as an ordinary character).
  float MeasureWidth(std::string_view text, float size) const;

  // The font of the current engine: regular or bold (settings "font.path", "font.bold_path").
  static const Font& Default(bool bold = false);

 private:
  bool loaded_ = false;
  std::string path_;
  TextureId texture_ = 0;
  float ascent_ = 0.8f * kBakedSize;
  float descent_ = -0.2f * kBakedSize;
  float lineHeight_ = 1.17f * kBakedSize;
  std::vector<Glyph> ascii_;       // 0..255 by code point (advance 0 = absent)
  std::vector<Glyph> extra_;       // other code points, sorted
  const Glyph* fallback_ = nullptr;
};

}  // namespace airside::ui
