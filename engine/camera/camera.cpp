/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and screen space in both directions. Cameras enter the engine's registry when enabled
 * and leave it when disabled, and the main camera is picked from that list. Screen conversions go
 * through viewport space, where 0..1 spans the camera's own rect, so a camera covering part of the
 * screen works the same way.
 */
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace airside {

Camera* Camera::main() {
  // Unlike the other accessors this one copes with a missing registry, so asking before any camera
  // exists gives null.
  auto* reg = Engine::Current().FindSystem<CameraRegistry>();
  if (!reg) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : reg->cameras) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Remembered as the fallback while the search for the tag goes on.
    if (!first) first = c;
  }
  return first;
}

const std::vector<Camera*>& Camera::allCameras() { return Engine::Current().System<CameraRegistry>().cameras; }

void Camera::OnEnable() { Engine::Current().System<CameraRegistry>().cameras.push_back(this); }
void Camera::OnDisable() {
  auto& v = Engine::Current().System<CameraRegistry>().cameras;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Rounds to the nearest pixel, and the floor of 1 keeps aspect() from dividing by zero on an empty
// rect.
int Camera::pixelWidth() const { return std::max(1, int(float(Screen::width()) * rect.width + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, int(float(Screen::height()) * rect.height + 0.5f)); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

mat4 Camera::viewMatrix() const {
  const Transform* t = transform();
  vec3 eye = t->position();
  return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

vec3 Camera::WorldToViewportPoint(vec3 world) const {
  vec4 clip = viewProjectionMatrix() * vec4(world, 1);
  // In perspective w is 0 for a point level with the eye; a tiny value avoids the division by
  // zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  vec3 ndc = vec3(clip) / w;
  // Taken from view space because projected depth isn't linear in perspective.
  // ViewportToWorldPoint needs this distance to undo the conversion.
  float depthAlongView = (viewMatrix() * vec4(world, 1)).z;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAlongView};
}

vec3 Camera::ViewportToWorldPoint(vec3 v) const {
  // Point at distance v.z in front of the camera along its forward axis.
  const Transform* t = transform();
  float x = v.x * 2 - 1, y = v.y * 2 - 1;
  vec3 local;
  if (orthographic) {
    local = {x * orthographicSize * aspect(), y * orthographicSize, v.z};
  } else {
    // The visible half height grows with distance: at 60 degrees and v.z = 10 it is tan(30) * 10,
    // about 5.77.
    float halfH = std::tan(glm::radians(fieldOfView) * 0.5f) * v.z;
    local = {x * halfH * aspect(), y * halfH, v.z};
  }
  return t->position() + t->rotation() * local;
}

vec3 Camera::ScreenToViewportPoint(vec3 s) const {
  float px = float(Screen::width()) * rect.x, py = float(Screen::height()) * rect.y;
  return {(s.x - px) / float(pixelWidth()), (s.y - py) / float(pixelHeight()), s.z};
}
vec3 Camera::ViewportToScreenPoint(vec3 v) const {
  float px = float(Screen::width()) * rect.x, py = float(Screen::height()) * rect.y;
  return {px + v.x * float(pixelWidth()), py + v.y * float(pixelHeight()), v.z};
}
vec3 Camera::WorldToScreenPoint(vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
vec3 Camera::ScreenToWorldPoint(vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(vec2 v) const {
  const Transform* t = transform();
  if (orthographic) {
    vec3 o = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    return {o, t->forward()};
  }
  vec3 p = ViewportToWorldPoint({v.x, v.y, 1});
  vec3 o = t->position();
  vec3 d = glm::normalize(p - o);
  // Starts the ray on the near plane. A slanted ray travels further to reach it: 30 degrees off
  // axis with a near distance of 0.3, it starts 0.3 / 0.866 = 0.35 along.
  return {o + d * nearClipPlane / std::max(1e-6f, glm::dot(d, t->forward())), d};
}

Ray Camera::ScreenPointToRay(vec2 s) const {
  vec3 v = ScreenToViewportPoint({s.x, s.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace airside
