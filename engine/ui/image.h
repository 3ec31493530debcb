#pragma once
// Image: a sprite (an ImageRegistry id; 0 = plain white) or a plain shape, tinted by its colour. Filled
// images show fillAmount of themselves (bars, countdowns, radial timers); plain images can take rounded
// corners and a darker bottom edge (the button style) and an outline.
#include <optional>

#include "engine/render/image.h"
#include "engine/ui/graphic.h"

namespace airside::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  TextureId sprite = 0;
  Rect uvRect{0, 0, 1, 1};  // part of the texture shown, uv space with v = 0 at the top row
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;

  // Shape of the plain style.
  float cornerRadius = 0;
  float bottomEdge = 0;                   // height of the darker strip at the bottom, in canvas units
  std::optional<Color> bottomEdgeColor;   // default: the colour, 30% darker

  // A band drawn just outside the shape.
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 4;

  // Sizes the element to the sprite's pixels.
  void SetNativeSize();

  void Populate(UiMeshBuilder& mesh, const Rect& rect, float alpha) override;

 private:
  Rect AspectFitted(const Rect& rect);
  void Body(UiMeshBuilder& mesh, const Rect& area, const Rect& uvArea, vec4 color);
};

// The colour made darker by a fraction (0.3 = 30% darker), alpha kept.
Color Darker(Color c, float fraction);

}  // namespace airside::ui
