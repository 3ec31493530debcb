/*
 * Keeps a line's points and hands them out in world space, registering with the render system
 * while enabled.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/check.h"
#include "engine/render/render_system.h"

namespace airside {

void LineRenderer::SetPosition(int i, vec3 p) {
  AIRSIDE_ASSERT(i >= 0 && i < positionCount(), "LineRenderer::SetPosition: call SetPositionCount first");
  positions_[size_t(i)] = p;
}

vec3 LineRenderer::GetPosition(int i) const {
  AIRSIDE_ASSERT(i >= 0 && i < positionCount(), "LineRenderer::GetPosition: index below positionCount()");
  return positions_[size_t(i)];
}

// Replaces whatever `out` held, so a caller can pass the same vector again.
void LineRenderer::WorldPoints(std::vector<vec3>& out) const {
  out.clear();
  if (useWorldSpace) {
    out = positions_;
  } else {
    const mat4& m = transform()->localToWorldMatrix();
    for (const vec3& p : positions_) out.push_back(vec3(m * vec4(p, 1)));
  }
  // Closes the line by repeating the first point: 4 points give 5. Two points stay as they are,
  // since closing them would only retrace the segment.
  if (loop && out.size() > 2) out.push_back(out.front());
}

void LineRenderer::OnEnable() { RenderSystem::Current().Add(this); }
void LineRenderer::OnDisable() { RenderSystem::Current().Remove(this); }

}  // namespace airside
