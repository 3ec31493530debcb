#pragma once
// Frame clock of the current engine. Scaled time drives the game; unscaled time keeps running at time scale 0.

namespace airside {

struct TimeState {
  float deltaTime = 0;           // scaled
  float unscaledDeltaTime = 0;
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  long frameCount = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = -1;      // -1: platform default
  bool inFixedStep = false;
};

// Static facade over the current engine's clock.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace airside
