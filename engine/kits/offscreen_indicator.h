#pragma once
// Off-screen indicator: tracked objects that leave the view show an arrow at the screen edge pointing
// towards them. Arrows are interface images on the indicator's own canvas; each style has its colour.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

namespace ui {
class Image;
}

struct EdgeArrow {
  bool offScreen = false;
  vec2 position{0};  // screen pixels, origin bottom-left
  float angle = 0;   // degrees, 0 = pointing right, counter-clockwise
};

// Where the arrow for a point at this viewport position (z = depth in front of the camera) goes.
EdgeArrow PlaceEdgeArrow(vec3 viewportPoint, vec2 screenSize, float margin);

class OffScreenIndicator : public Component {
 public:
  std::vector<Color> styles{{1, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 1, 1}, {1, 0.85f, 0.2f, 1}, {0.4f, 0.9f, 0.4f, 1}};
  float margin = 60;      // pixels from the screen edge
  float arrowSize = 90;   // canvas units

  void AddIndicator(Transform* target, int styleIndex);
  void RemoveIndicator(Transform* target);
  bool IsTracking(const Transform* target) const;
  int trackedCount() const { return int(tracked_.size()); }
  // The arrow of a tracked target as of the last frame (offScreen false: no arrow shown).
  EdgeArrow ArrowOf(const Transform* target) const;

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Tracked {
    Ref<Transform> target;
    int style;
    Ref<ui::Image> arrow;
    EdgeArrow last;
  };
  ui::Image* MakeArrow(int style);
  std::vector<Tracked> tracked_;
  Ref<GameObject> canvas_;
};

}  // namespace airside
