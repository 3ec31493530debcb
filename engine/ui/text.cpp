/*
 * Lays a string out for a box, caches the result and emits one textured quad per glyph. LayoutFor
 * is the centre: measuring calls reach it through layout() and drawing through Populate, and it
 * rebuilds when the key differs. For a shrunk text it also searches for the size and shifts the
 * glyphs, so layout_, shownSize_ and inset_ belong together and are valid for the box in key_.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/ui_mesh.h"

namespace airside::ui {

const Font& Text::font() const {
  const Font*& f = fonts_[bold ? 1 : 0];
  if (!f) f = &Font::Default(bold);
  return *f;
}

const TextLayout& Text::layout() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  return LayoutFor({r.width, r.height});
}

const TextLayout& Text::LayoutFor(vec2 box) {
  const Font& f = font();
  TextSettings s;
  s.fontSize = fontSize;
  s.alignment = alignment;
  // Shrinking needs the full extent of the text, so wrapping and truncation are turned off while
  // it is measured.
  s.horizontalOverflow = shrinkToFit ? HorizontalWrapMode::Overflow : horizontalOverflow;
  s.verticalOverflow = shrinkToFit ? VerticalWrapMode::Overflow : verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.boxSize = box;
  const float pad = outline ? std::max(outlineWidth, 0.0f) : 0;
  // Whatever affects the layout has to be compared here, or a change would keep showing the old
  // one. Colours are left out because they are read at drawing time.
  if (key_.font == &f && key_.settings == s && key_.text == text && key_.shrink == shrinkToFit &&
      key_.minSize == minFontSize && key_.outlinePad == pad)
    return layout_;
  key_ = {text, &f, s, shrinkToFit, minFontSize, pad};
  layout_.Build(f, text, s);
  shownSize_ = fontSize;
  // Must be cleared before InkSpan runs, which adds it to the line positions.
  inset_ = 0;
  if (!shrinkToFit || box.x <= 0 || box.y <= 0 || text.empty()) return layout_;
  // Widths and heights grow in proportion to the size (the outline does not), so one scaled step lands
  // on the fitting size; the second pass only mops up rounding.
  for (int pass = 0; pass < 3; ++pass) {
    vec2 ink = InkSpan(layout_);
    float width = ink.y - ink.x - 2 * pad, height = layout_.preferredSize.y;
    bool fits = ink.y - ink.x <= box.x + 1e-3f && height <= box.y + 1e-3f;
    if (fits || s.fontSize <= minFontSize) break;
    // Box width 200, pad 4 and text width 384 give k = 192 / 384 = 0.5, so size 40 becomes 40 *
    // 0.5 * 0.998 = 19.96 if the height is no tighter.
    float k = std::min((box.x - 2 * pad) / std::max(width, 1e-3f), box.y / std::max(height, 1e-3f));
    s.fontSize = std::max(minFontSize, s.fontSize * std::min(k, 1.0f) * 0.998f);
    layout_.Build(f, text, s);
  }
  shownSize_ = s.fontSize;
  // The outline and glyphs that reach past their advance can still stick out at an aligned edge: slide
  // the text back inside.
  vec2 ink = InkSpan(layout_);
  // A right overhang slides left, but no further than the left edge allows: in a box of 100, ink
  // 10 to 104 moves by -4, while ink 5 to 108 moves by -5.
  inset_ = ink.x < 0 ? -ink.x : ink.y > box.x ? std::max(box.x - ink.y, -ink.x) : 0;
  for (PlacedGlyph& g : layout_.glyphs) {
    g.min.x += inset_;
    g.max.x += inset_;
  }
  return layout_;
}

vec2 Text::InkSpan(const TextLayout& l) const {
  if (l.lines.empty()) return vec2(0);
  float lo = 1e30f, hi = -1e30f;
  const float box = key_.settings.boxSize.x;
  const int column = int(key_.settings.alignment) % 3;
  for (const TextLine& line : l.lines) {
    // Repeats the alignment by hand, since the line's width is used here without a start position.
    float x = (column == 0 ? 0 : column == 1 ? (box - line.width) * 0.5f : box - line.width) + inset_;
    lo = std::min(lo, x);
    hi = std::max(hi, x + line.width);
  }
  for (const PlacedGlyph& g : l.glyphs) {
    lo = std::min(lo, g.min.x);
    hi = std::max(hi, g.max.x);
  }
  const float pad = key_.outlinePad;
  return {lo - pad, hi + pad};
}

void Text::Glyphs(UiMeshBuilder& mesh, vec2 origin, vec2 offset, vec4 c, TextureId texture) {
  for (const PlacedGlyph& g : layout_.glyphs) {
    vec2 a = origin + offset + g.min, b = origin + offset + g.max;
    const vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    // The lower corners take uvMax.y, because v grows downwards while y grows upwards.
    const vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
    mesh.Quad(corners, uvs, c, texture, true);
  }
}

void Text::Populate(UiMeshBuilder& mesh, const Rect& rect, float alpha) {
  if (text.empty()) return;
  LayoutFor({rect.width, rect.height});
  const Font& f = font();
  if (!f.loaded() || layout_.glyphs.empty()) return;
  vec2 origin{rect.x, rect.y};
  if (outline && outlineWidth > 0) {
    // 0.7071 puts the diagonal copies at the same distance as the straight ones. All eight go in
    // before the face, which then covers their middle.
    const float w = outlineWidth, d = outlineWidth * 0.7071f;
    const vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    vec4 oc = DrawColor(outlineColor, alpha);
    for (vec2 o : offsets) Glyphs(mesh, origin, o, oc, f.texture());
  }
  Glyphs(mesh, origin, vec2(0), DrawColor(color, alpha), f.texture());
}

}  // namespace airside::ui
