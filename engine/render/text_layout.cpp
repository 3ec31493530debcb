#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/utf8.h"

namespace airside::ui {

void BreakLines(const Font& font, std::string_view text, float size, float maxWidth, std::vector<TextLine>& out) {
  out.clear();
  if (text.empty()) return;
  const bool wrap = maxWidth > 0;
  size_t lineStart = 0;
  float width = 0;          // of the line so far, spaces included
  size_t lastSpace = SIZE_MAX;  // byte offset of the last space run's start in this line
  size_t afterSpace = 0;    // where the next line starts when breaking at lastSpace
  bool lastWasSpace = false;

  auto trimmedWidth = [&](size_t begin, size_t end) {
    while (end > begin && text[end - 1] == ' ') --end;
    return std::pair<size_t, float>{end, font.MeasureWidth(text.substr(begin, end - begin), size)};
  };
  auto emit = [&](size_t begin, size_t end) {
    auto [e, w] = trimmedWidth(begin, end);
    out.push_back({uint32_t(begin), uint32_t(e), w});
  };

  size_t i = 0;
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = NextCodepoint(text, i);
    if (cp == '\n') {
      emit(lineStart, at);
      lineStart = i;
      width = 0;
      lastSpace = SIZE_MAX;
      lastWasSpace = false;
      continue;
    }
    if (cp == '\r') continue;
    float adv = font.Advance(cp, size);
    if (cp == ' ') {
      if (!lastWasSpace) {
        lastSpace = at;
      }
      afterSpace = i;
      lastWasSpace = true;
      width += adv;  // trailing spaces may hang past the edge
      continue;
    }
    lastWasSpace = false;
    if (wrap && width + adv > maxWidth && at > lineStart) {
      if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
        emit(lineStart, lastSpace);
        lineStart = afterSpace;
        width = font.MeasureWidth(text.substr(lineStart, at - lineStart), size);
      } else {
        emit(lineStart, at);  // a word longer than the line: split it here
        lineStart = at;
        width = 0;
      }
      lastSpace = SIZE_MAX;
    }
    width += adv;
  }
  emit(lineStart, text.size());
}

void TextLayout::Build(const Font& font, std::string_view text, const TextSettings& s) {
  glyphs.clear();
  lines.clear();
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && s.boxSize.x > 0;
  BreakLines(font, text, s.fontSize, wrap ? s.boxSize.x : 0, all_);

  const float lineHeight = font.LineHeight(s.fontSize) * s.lineSpacing;
  size_t shown = all_.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.boxSize.y > 0 && !all_.empty()) {
    // Lines that do not fit the box are dropped; the first one always stays so a tight box still reads.
    size_t fit = size_t((s.boxSize.y + 0.01f * lineHeight) / std::max(lineHeight, 1e-3f));
    shown = std::clamp<size_t>(fit, 1, all_.size());
  }
  lines.assign(all_.begin(), all_.begin() + long(shown));

  float widest = 0;
  for (const TextLine& l : lines) widest = std::max(widest, l.width);
  const float blockHeight = lineHeight * float(lines.size());
  preferredSize = {widest, blockHeight};

  int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
  float top = row == 0 ? s.boxSize.y : row == 1 ? (s.boxSize.y + blockHeight) * 0.5f : blockHeight;
  const float scale = s.fontSize / Font::kBakedSize;
  const float ascent = font.Ascent(s.fontSize);
  // Centre the glyphs inside their line box: half the spacing above, half below.
  const float lead = (lineHeight - (ascent - font.Descent(s.fontSize))) * 0.5f;

  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    float x = column == 0 ? 0 : column == 1 ? (s.boxSize.x - line.width) * 0.5f : s.boxSize.x - line.width;
    float baseline = top - float(li) * lineHeight - lead - ascent;
    std::string_view part = text.substr(line.begin, line.end - line.begin);
    for (size_t i = 0; i < part.size();) {
      uint32_t cp = NextCodepoint(part, i);
      const Glyph* g = font.Find(cp);
      if (g && cp != ' ' && g->boxMax.x > g->boxMin.x) {
        glyphs.push_back({vec2(x, baseline) + g->boxMin * scale, vec2(x, baseline) + g->boxMax * scale, g->uvMin,
                          g->uvMax});
      }
      x += font.Advance(cp, s.fontSize);
    }
  }
}

}  // namespace airside::ui
