#pragma once
// Text: a string drawn in the interface font inside the element's box, aligned to one of nine positions,
// wrapped at the box width (or overflowing it), optionally outlined. With shrinkToFit the text keeps its
// own line breaks and is drawn at the largest size up to fontSize at which every glyph, outline included,
// sits inside the box (titles of any length on any screen).
#include <string>

#include "engine/ui/graphic.h"
#include "engine/render/text_layout.h"

namespace airside::ui {

class Text : public Graphic {
 public:
  Text() { color = Color::FromHex(0x323232); }

  std::string text;
  float fontSize = 40;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool shrinkToFit = false;
  float minFontSize = 1;  // the smallest size shrinking goes to

  bool outline = false;
  Color outlineColor{0, 0, 0, 0.5f};
  float outlineWidth = 3;

  const Font& font() const;
  // Layout for the current box (recomputed only when something changed).
  const TextLayout& layout();
  int lineCount() { return layout().lineCount(); }
  // Size of the laid-out text (widest line, all lines' height) in canvas units.
  vec2 preferredSize() { return layout().preferredSize; }
  // The size the text is drawn at: fontSize, or less when shrinkToFit made it smaller.
  float shownFontSize() {
    layout();
    return shownSize_;
  }
  // Left and right edge of the drawn glyphs (outline included) in the box's own units, from its left edge.
  vec2 inkSpan() { return InkSpan(layout()); }

  void Populate(UiMeshBuilder& mesh, const Rect& rect, float alpha) override;

 private:
  // What the cached layout was built from (the font already says whether it is bold).
  struct Key {
    std::string text;
    const Font* font = nullptr;
    TextSettings settings{-1};
    bool shrink = false;
    float minSize = 0, outlinePad = 0;
  };
  const TextLayout& LayoutFor(vec2 box);
  vec2 InkSpan(const TextLayout& layout) const;
  void Glyphs(UiMeshBuilder& mesh, vec2 origin, vec2 offset, vec4 color, TextureId texture);
  TextLayout layout_;
  Key key_;
  float shownSize_ = 0;
  float inset_ = 0;  // sideways shift that keeps a shrunk text inside its box
  mutable const Font* fonts_[2] = {nullptr, nullptr};  // the engine's fonts outlive its texts
};

}  // namespace airside::ui
