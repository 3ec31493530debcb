#pragma once
// Line breaking and glyph placement of a text inside a box. Used by the interface Text and by 3D labels.
// Coordinates are the box's own: origin at its bottom-left corner, y up, in the units of the font size.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace airside::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLine {
  uint32_t begin = 0, end = 0;  // byte range, trailing spaces and the newline excluded
  float width = 0;
};

struct PlacedGlyph {
  vec2 min{0}, max{0};
  vec2 uvMin{0}, uvMax{0};
};

struct TextSettings {
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  vec2 boxSize{0};  // a width of 0 never wraps
  bool operator==(const TextSettings&) const = default;
};

// Breaks text into lines no wider than maxWidth (maxWidth <= 0: only at newlines). Words wider than the
// width are split between characters. Reuses `out`.
void BreakLines(const Font& font, std::string_view text, float size, float maxWidth, std::vector<TextLine>& out);

class TextLayout {
 public:
  // Lays the text out; keeps its vectors between calls so a steady text allocates nothing.
  void Build(const Font& font, std::string_view text, const TextSettings& settings);

  std::vector<TextLine> lines;       // the lines shown (after truncation)
  std::vector<PlacedGlyph> glyphs;   // visible glyphs only
  vec2 preferredSize{0};             // widest line by the height of all lines
  int lineCount() const { return int(lines.size()); }

 private:
  std::vector<TextLine> all_;
};

}  // namespace airside::ui
