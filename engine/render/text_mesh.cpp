/*
 * Turns a string into textured triangles in the object's local space. Setters only mark the
 * geometry dirty when a value really changes, and the next LocalVertices or LocalSize call
 * rebuilds it through TextLayout. Enabling and disabling add and remove the component in the
 * current RenderSystem's list.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace airside {

void TextMesh::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void TextMesh::SetSize(float worldLineHeight) {
  float s = std::max(0.f, worldLineHeight);
  if (s == size_) return;
  size_ = s;
  dirty_ = true;
}

void TextMesh::SetAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  dirty_ = true;
}

void TextMesh::SetAnchor(Anchor a) {
  if (a == anchor_) return;
  anchor_ = a;
  dirty_ = true;
}

TextureId TextMesh::texture() const { return ui::Font::Default(bold).texture(); }

// bold is compared with the value last built because changing it does not set dirty_.
const std::vector<DynamicVertex>& TextMesh::LocalVertices() {
  if (dirty_ || builtBold_ != bold) Rebuild();
  return local_;
}

// Called for its rebuild: blockSize_ is only brought up to date there.
vec2 TextMesh::LocalSize() {
  LocalVertices();
  return blockSize_;
}

void TextMesh::Rebuild() {
  dirty_ = false;
  builtBold_ = bold;
  local_.clear();
  const ui::Font& font = ui::Font::Default(bold);
  float bakedLine = font.LineHeight(ui::Font::kBakedSize);
  // Also guards the division by bakedLine below; the vertices are already cleared, so nothing is
  // drawn.
  if (text_.empty() || size_ <= 0 || bakedLine <= 0) {
    blockSize_ = {0, 0};
    return;
  }
  // Anchors count row by row in threes. Anchor 5 is row 1, column 2; with alignment 0 the layout
  // uses MiddleLeft, and shift then moves the block left by its full width, putting its right edge
  // on the pivot.
  int row = int(anchor_) / 3, anchorColumn = int(anchor_) % 3, alignColumn = int(alignment_);
  ui::TextSettings settings;
  settings.fontSize = size_ * ui::Font::kBakedSize / bakedLine;
  settings.alignment = ui::TextAnchor(row * 3 + alignColumn);
  settings.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  settings.verticalOverflow = ui::VerticalWrapMode::Overflow;
  ui::TextLayout layout;
  layout.Build(font, text_, settings);
  blockSize_ = layout.preferredSize;
  // Lines are aligned among themselves by `alignment`; the whole block sits on the pivot by `anchor`.
  float shift = (float(alignColumn) - float(anchorColumn)) * blockSize_.x * 0.5f;
  const vec4 white{1, 1, 1, 1};
  const vec3 normal{0, 0, -1};
  for (const ui::PlacedGlyph& g : layout.glyphs) {
    vec3 a{g.min.x + shift, g.min.y, 0}, b{g.max.x + shift, g.min.y, 0};
    vec3 c{g.max.x + shift, g.max.y, 0}, d{g.min.x + shift, g.max.y, 0};
    // Atlas v grows downwards: the glyph's top edge uses uvMin.y.
    DynamicVertex va{a, normal, white, {g.uvMin.x, g.uvMax.y}}, vb{b, normal, white, {g.uvMax.x, g.uvMax.y}};
    DynamicVertex vc{c, normal, white, {g.uvMax.x, g.uvMin.y}}, vd{d, normal, white, {g.uvMin.x, g.uvMin.y}};
    local_.insert(local_.end(), {va, vb, vc, va, vc, vd});
  }
}

void TextMesh::OnEnable() { RenderSystem::Current().Add(this); }
void TextMesh::OnDisable() { RenderSystem::Current().Remove(this); }

}  // namespace airside
