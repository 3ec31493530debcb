/*
 * Turns control points into a polyline with cumulative distances, so that queries go by length
 * along the curve and not by control point. Edits only mark this cache dirty; length, Evaluate and
 * Sample rebuild it through EnsureBuilt. Changing samplesPerSegment does not mark it, so that
 * needs an explicit Rebuild. The renderer samples the Spline on its own object each LateUpdate and
 * copies the clipped points into a LineRenderer.
 */
#include "engine/kits/spline.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"

namespace airside {

namespace {
// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, which are (p2 - p0) / 2
// and (p3 - p1) / 2.
vec3 CatmullRom(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

void Spline::SetPoints(std::vector<SplinePoint> points) {
  points_ = std::move(points);
  dirty_ = true;
}

void Spline::SetPoint(int index, SplinePoint p) {
  AIRSIDE_ASSERT(index >= 0 && index <= pointCount(), "spline points are set in order: index <= pointCount()");
  if (index == pointCount()) points_.push_back(p);
  else points_[size_t(index)] = p;
  dirty_ = true;
}

void Spline::SetPointPosition(int index, vec3 position) {
  SplinePoint p = index < pointCount() ? points_[size_t(index)] : SplinePoint{};
  p.position = position;
  SetPoint(index, p);
}

void Spline::Clear() {
  points_.clear();
  dirty_ = true;
}

SplinePoint Spline::GetPoint(int index) const {
  AIRSIDE_ASSERT(index >= 0 && index < pointCount(), "spline point index out of range");
  return points_[size_t(index)];
}

void Spline::Rebuild() {
  dirty_ = false;
  // Counts rebuilds, not edits: several edits before the next query raise it once.
  ++version_;
  samples_.clear();
  distances_.clear();
  size_t n = points_.size();
  if (n == 0) return;
  if (n == 1) {
    samples_.push_back(points_[0].position);
    distances_.push_back(0);
    return;
  }
  int steps = std::max(1, samplesPerSegment);
  // Indexes beyond either end repeat the end point, which gives the first and last segments the
  // neighbour they lack.
  auto P = [&](long i) { return points_[size_t(std::clamp<long>(i, 0, long(n) - 1))].position; };
  samples_.push_back(P(0));
  // k starts at 1 because the segment's start is already in the list. Four points at 8 steps give
  // 1 + 3 * 8 = 25 samples.
  for (size_t s = 0; s + 1 < n; ++s)
    for (int k = 1; k <= steps; ++k)
      samples_.push_back(CatmullRom(P(long(s) - 1), P(long(s)), P(long(s) + 1), P(long(s) + 2), float(k) / float(steps)));
  distances_.resize(samples_.size());
  distances_[0] = 0;
  for (size_t i = 1; i < samples_.size(); ++i)
    distances_[i] = distances_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

void Spline::EnsureBuilt() {
  if (dirty_) Rebuild();
}

float Spline::length() {
  EnsureBuilt();
  return distances_.empty() ? 0 : distances_.back();
}

vec3 Spline::Evaluate(float t) {
  EnsureBuilt();
  if (samples_.empty()) return transform()->position();
  float total = distances_.back();
  if (total <= 0 || samples_.size() == 1) return samples_[0];
  float d = std::clamp(t, 0.0f, 1.0f) * total;
  // Finds the first distance not below d, which ends the segment holding d. With distances 0, 2, 6
  // and t = 0.5, d is 3, i is 2 and f is 0.25. At t = 0 the index is raised to 1 so that i - 1
  // exists.
  auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
  size_t i = size_t(std::max<long>(1, it - distances_.begin()));
  if (i >= samples_.size()) return samples_.back();
  float seg = distances_[i] - distances_[i - 1];
  float f = seg > 0 ? (d - distances_[i - 1]) / seg : 0;
  return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

void Spline::Sample(float t0, float t1, std::vector<vec3>& out) {
  out.clear();
  EnsureBuilt();
  t0 = std::clamp(t0, 0.0f, 1.0f);
  t1 = std::clamp(t1, 0.0f, 1.0f);
  if (samples_.size() < 2 || t1 <= t0) return;
  float total = distances_.back();
  float d0 = t0 * total, d1 = t1 * total;
  out.push_back(Evaluate(t0));
  // Strict comparisons skip samples lying exactly on either end, since Evaluate supplies both
  // ends.
  for (size_t i = 0; i < samples_.size(); ++i)
    if (distances_[i] > d0 && distances_[i] < d1) out.push_back(samples_[i]);
  out.push_back(Evaluate(t1));
}

void SplineRenderer::SetClipRange(float from, float to) {
  clipFrom = std::clamp(from, 0.0f, 1.0f);
  clipTo = std::clamp(to, 0.0f, 1.0f);
}

void SplineRenderer::Awake() {
  LineRenderer* l = gameObject()->GetComponent<LineRenderer>();
  if (!l) l = gameObject()->AddComponent<LineRenderer>();
  l->useWorldSpace = true;
  line_ = l;
}

void SplineRenderer::LateUpdate() {
  LineRenderer* l = line_.Get();
  Spline* s = GetComponent<Spline>();
  if (!l || !s) return;
  s->Sample(clipFrom, clipTo, scratch_);
  drawn_ = int(scratch_.size());
  l->SetWidth(width);
  l->SetColor(color);
  // An empty or reversed clip range leaves scratch_ empty, so the count becomes 0 and no position
  // is set.
  l->SetPositionCount(drawn_);
  for (int i = 0; i < drawn_; ++i) l->SetPosition(i, scratch_[size_t(i)]);
}

}  // namespace airside
