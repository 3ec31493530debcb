#pragma once
// TextMesh: a 3D text label lying in its object's XY plane, read from the -Z side (the default camera's
// view). Glyphs come from the interface font atlas; size() is the height of one line in world units.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"

namespace airside {

class TextMesh : public Component {
 public:
  enum class Alignment { Left, Center, Right };
  enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                      LowerLeft, LowerCenter, LowerRight };

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float size() const { return size_; }
  void SetSize(float worldLineHeight);
  Color color = Color::White();
  bool bold = true;
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  Anchor anchor() const { return anchor_; }
  void SetAnchor(Anchor a);

  // Glyph quads in local space (two triangles each), rebuilt when text, size or layout change.
  const std::vector<DynamicVertex>& LocalVertices();
  TextureId texture() const;
  // Local size of the laid-out block (width, height).
  vec2 LocalSize();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();
  std::string text_;
  float size_ = 1;
  Alignment alignment_ = Alignment::Center;
  Anchor anchor_ = Anchor::MiddleCenter;
  bool dirty_ = true;
  bool builtBold_ = true;
  std::vector<DynamicVertex> local_;
  vec2 blockSize_{0};
};

}  // namespace airside
