#pragma once
// Camera: projection and the screen / viewport / world conversions. Screen points are logical pixels,
// origin bottom-left; the z of a screen or viewport point is the distance in front of the camera.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace airside {

class Camera : public Component {
 public:
  // The enabled camera tagged "MainCamera" (else the first enabled camera), or null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees
  float orthographicSize = 5;    // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};         // normalised viewport on the screen
  int depth = 0;                 // draw order among cameras
  uint32_t cullingMask = 0xffffffffu;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  mat4 viewMatrix() const;        // world -> camera (left-handed, looks along +Z)
  mat4 projectionMatrix() const;  // camera -> clip, OpenGL depth range
  mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  vec3 WorldToViewportPoint(vec3 world) const;
  vec3 ViewportToWorldPoint(vec3 viewport) const;
  vec3 WorldToScreenPoint(vec3 world) const;
  vec3 ScreenToWorldPoint(vec3 screen) const;
  vec3 ScreenToViewportPoint(vec3 screen) const;
  vec3 ViewportToScreenPoint(vec3 viewport) const;
  Ray ViewportPointToRay(vec2 viewport) const;
  Ray ScreenPointToRay(vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

// Keeps the list of enabled cameras for the current engine.
class CameraRegistry : public EngineSystem {
 public:
  std::vector<Camera*> cameras;
};

}  // namespace airside
