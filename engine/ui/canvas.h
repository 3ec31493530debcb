#pragma once
// Canvas: root of a screen-space interface. Its children are laid out against a reference resolution
// (1080 x 1920 by default) and scaled to the screen by blending the width and height ratios; canvases draw
// in ascending sortingOrder, each over the 3D scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::ui {

class RectTransform;

class Canvas : public Component {
 public:
  // A root canvas object with its RectTransform.
  static Canvas* Create(std::string name = "Canvas", int sortingOrder = 0);

  int sortingOrder = 0;
  vec2 referenceResolution{1080, 1920};
  // 0 keeps the reference width across the screen, 1 the reference height; values between blend the two.
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit, for the current screen.
  float scaleFactor() const;
  // The canvas box in canvas units (the screen divided by the scale factor).
  vec2 size() const;
  static float ScaleFor(vec2 screen, vec2 reference, float match);

  // Whether this canvas is the root of its tree (a canvas below another one is laid out as a plain element).
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;
  // Places the canvas box on the screen; the canvas pass calls it before laying out the children.
  void ApplyScreen();

  // Brings every canvas's layout up to date now (normally done at frame begin and before drawing).
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airside::ui
