#include "engine/ui/text.h"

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
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.boxSize = box;
  if (key_.font == &f && key_.settings == s && key_.text == text) return layout_;
  key_.font = &f;
  key_.settings = s;
  key_.text = text;
  layout_.Build(f, text, s);
  return layout_;
}

void Text::Glyphs(UiMeshBuilder& mesh, vec2 origin, vec2 offset, vec4 c, TextureId texture) {
  for (const PlacedGlyph& g : layout_.glyphs) {
    vec2 a = origin + offset + g.min, b = origin + offset + g.max;
    const vec2 corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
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
    const float w = outlineWidth, d = outlineWidth * 0.7071f;
    const vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    vec4 oc = DrawColor(outlineColor, alpha);
    for (vec2 o : offsets) Glyphs(mesh, origin, o, oc, f.texture());
  }
  Glyphs(mesh, origin, vec2(0), DrawColor(color, alpha), f.texture());
}

}  // namespace airside::ui
