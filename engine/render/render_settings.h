#pragma once
// Scene-wide lighting and fog of the current engine: ambient colour and linear fog (start/end distances from
// the camera, fog colour). RenderSettings is the static facade the game calls.
#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace airside {

struct RenderSettingsState : EngineSystem {
  // Each scene brings its own lighting: loading another scene starts from the defaults again.
  void OnSceneUnloaded() override { *this = RenderSettingsState{}; }
  RenderSettingsState() = default;
  RenderSettingsState& operator=(const RenderSettingsState&) = default;

  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;
  float fogEndDistance = 300;
};

struct RenderSettings {
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static bool fog();
  static void SetFog(bool enabled);
  static Color fogColor();
  static void SetFogColor(Color c);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
};

}  // namespace airside
