/*
 * Forwards the static Time and Screen calls to state held by the current engine, so an engine must
 * exist before any of them is used. Setters store their values directly and take no further
 * action.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace airside {

static TimeState& T() { return Engine::Current().time; }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// The clock accumulates in double and is narrowed only here; past 131072 seconds a float moves in
// steps of 1/64 s, so long runs lose precision in the returned value.
float Time::time() { return float(T().time); }
float Time::unscaledTime() { return float(T().unscaledTime); }
float Time::realtimeSinceStartup() { return float(T().realtimeSinceStartup); }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not be set to run backward.
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
long Time::frameCount() { return T().frameCount; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) { T().fixedDeltaTime = dt; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

int Screen::width() { return Engine::Current().screen.width; }
int Screen::height() { return Engine::Current().screen.height; }
float Screen::dpi() { return Engine::Current().screen.dpi; }
void Screen::SetSize(int w, int h) {
  Engine::Current().screen.width = w;
  Engine::Current().screen.height = h;
}

}  // namespace airside
