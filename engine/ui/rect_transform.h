#pragma once
// RectTransform: the layout box of an interface element, relative to its parent's box. The element's own
// Transform carries the result (local position = the pivot in the parent's space), so scale and rotation of
// the Transform apply to the interface as well, and moving the Transform moves the element.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside::ui {

class RectTransform : public Component {
 public:
  // A new interface element (GameObject + RectTransform) below parent.
  static RectTransform* Create(std::string name, Transform* parent);
  static RectTransform* Create(std::string name, RectTransform* parent);

  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0};  // pivot relative to the anchors' reference point
  vec2 sizeDelta{100, 100};  // size minus the anchors' span
  // Drawn scale about the box centre (the pressed look); hit tests ignore it so a press never slips off.
  float visualScale = 1;

  // Edges relative to the anchors (lower-left and upper-right); setting one keeps the other edge.
  vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  vec2 offsetMax() const { return anchoredPosition + sizeDelta * (vec2(1) - pivot); }
  void SetOffsetMin(vec2 v);
  void SetOffsetMax(vec2 v);
  // Shorthands for the usual set-ups.
  void SetAnchors(vec2 min, vec2 max) { anchorMin = min; anchorMax = max; }
  void Stretch(vec2 insetMin = vec2(0), vec2 insetMax = vec2(0));  // fill the parent minus insets
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The box in its own space (origin at the pivot), in canvas units; brought up to date on each call.
  Rect rect();
  // Corners on the screen in pixels, counter-clockwise from the bottom-left (scale and rotation included).
  void GetWorldCorners(vec3 out[4]);
  // Axis-aligned bounds of the world corners, in screen pixels.
  Rect screenRect();
  bool ContainsScreenPoint(vec2 screenPoint);
  // The screen point in this element's own space (origin at the pivot).
  vec2 ScreenToLocalPoint(vec2 screenPoint);

  // Layout plumbing, used by the canvas pass: places this element in the given parent box.
  void ApplyLayout(const Rect& parentRect);
  // A root canvas box of the given size, centred on the pivot; the Transform is the canvas's to place.
  void SetAsRoot(vec2 size);
  const Rect& cachedRect() const { return rect_; }
  // The size this element takes inside a parent box.
  vec2 SizeIn(const Rect& parentBox) const {
    return (anchorMax - anchorMin) * vec2(parentBox.width, parentBox.height) + sizeDelta;
  }
  RectTransform* parentRect() const;

 private:
  void RefreshFromRoot();
  Rect rect_{0, 0, 100, 100};
  vec2 written_{0};  // the local position last written to the Transform
};

}  // namespace airside::ui
