#pragma once
// LineRenderer: a flat ribbon through a list of points, turned towards the camera, with a width and a colour
// that run from start to end. Points are in world space unless useWorldSpace is false.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace airside {

class LineRenderer : public Component {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  TextureId texture = 0;

  int positionCount() const { return int(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(size_t(n < 0 ? 0 : n)); }
  void SetPosition(int i, vec3 p);
  vec3 GetPosition(int i) const;
  void SetPositions(std::vector<vec3> points) { positions_ = std::move(points); }
  const std::vector<vec3>& positions() const { return positions_; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  // The points in world space.
  void WorldPoints(std::vector<vec3>& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<vec3> positions_;
};

}  // namespace airside
