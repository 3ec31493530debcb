#pragma once
// Spline: a smooth curve (Catmull-Rom) through settable points, each with an up vector and a size. A
// SplineRenderer draws it as a line, clipped to a range [clipFrom, clipTo] of its length in 0..1.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class LineRenderer;

struct SplinePoint {
  vec3 position{0};
  vec3 up{0, 1, 0};
  float size = 1;
};

class Spline : public Component {
 public:
  int samplesPerSegment = 8;

  void SetPoints(std::vector<SplinePoint> points);
  void SetPoint(int index, SplinePoint point);  // grows the list when index == pointCount()
  void SetPointPosition(int index, vec3 position);
  void Clear();
  int pointCount() const { return int(points_.size()); }
  SplinePoint GetPoint(int index) const;
  const std::vector<SplinePoint>& points() const { return points_; }
  // Rebuilds the samples now (otherwise done lazily on the next query).
  void Rebuild();

  float length();
  // Point at t in 0..1 of the length.
  vec3 Evaluate(float t);
  // Samples between t0 and t1 (0..1 of the length), ends included.
  void Sample(float t0, float t1, std::vector<vec3>& out);
  uint32_t version() const { return version_; }

 private:
  void EnsureBuilt();
  std::vector<SplinePoint> points_;
  std::vector<vec3> samples_;
  std::vector<float> distances_;  // cumulative, same size as samples_
  bool dirty_ = true;
  uint32_t version_ = 0;
};

class SplineRenderer : public Component {
 public:
  float clipFrom = 0;  // 0..1 of the spline's length
  float clipTo = 1;
  float width = 0.25f;
  Color color{1, 1, 1, 1};

  void SetClipRange(float from, float to);
  void Awake() override;
  void LateUpdate() override;
  // Number of drawn points after the last refresh (0 when the range is empty).
  int drawnPointCount() const { return drawn_; }

 private:
  Ref<LineRenderer> line_;
  std::vector<vec3> scratch_;
  int drawn_ = 0;
};

}  // namespace airside
