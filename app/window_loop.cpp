/*
 * Runs the game frame by frame until a quit request, a signal or a frame or time limit ends it,
 * and gives back the process's exit status. All the loops share one shape: the condition looks for
 * a quit, the engine steps once, then the limits are checked, so a frame in progress is completed
 * first. The headless loops step a constant 1/60 s without sleeping. The window loop first turns
 * SDL events into input and screen size, then steps by measured time, swaps and waits for the next
 * frame. Both drawing loops hand their renderer to the render system before the first step and
 * keep only a plain pointer to it.
 */
#include "app/window_loop.h"

#include "app/frame_pacer.h"
#include "app/frame_stats.h"
#include "app/session_record.h"
#include "app/signals.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/keyboard.h"
#include "engine/platform/save_writer.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"

namespace airside {
namespace {

// A quit signal ends the run after the frame in progress.
bool QuitRequestedBySignal(Engine& engine) {
  // The loops test quitRequested first, so a signal arriving after another quit request does not
  // replace that request's status.
  if (int sig = QuitSignal()) {
    engine.Quit(128 + sig);
    return true;
  }
  return false;
}

// A running total, so the cost of one frame is the difference between readings before and after
// its step; 0 when the engine has no save writer.
double SaveSeconds(const Engine& engine) {
  const SaveWriter* saves = engine.FindSystem<SaveWriter>();
  return saves ? saves->frameThreadSeconds() : 0;
}

// A negative limit means no limit. The loops ask after stepping, so a limit of 0 still plays one
// frame. The small tolerance keeps rounding in the summed time from costing an extra frame.
bool LimitReached(const Engine& engine, const AppOptions& o) {
  if (o.frames >= 0 && engine.time.frameCount >= o.frames) return true;
  return o.seconds >= 0 && engine.time.unscaledTime + 1e-9 >= o.seconds;
}

// The result is the exit status of the whole run: 0 once the picture is written, 2 when it could
// not be.
int WriteScreenshot(GlRenderer& gl, const AppOptions& o, long frame) {
  Image shot = gl.ReadScreen();
  if (!WritePng(o.screenshot, shot)) return 2;
  Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + o.screenshot + " (" +
            std::to_string(shot.width) + "x" + std::to_string(shot.height) + ")");
  return 0;
}

// The development shortcuts of the window.
void FeedKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE: Keyboard::Press(Key::Space); break;
    case SDLK_z: Keyboard::Press(Key::Z); break;
    case SDLK_q: Keyboard::Press(Key::Q); break;
    case SDLK_s: Keyboard::Press(Key::S); break;
    case SDLK_h: Keyboard::Press(Key::H); break;
    default: break;
  }
}

// Mouse and the first finger both drive the primary pointer; screen points have their origin bottom-left.
class PointerFeed {
 public:
  // SDL counts y downwards from the top, so it is flipped against the logical height: with a
  // height of 800, y = 100 becomes 700. Finger positions arrive as fractions of the window and are
  // scaled by the logical size first.
  void Handle(const SDL_Event& e, Engine& engine, glm::ivec2 logical) {
    auto queue = [&](PointerEvent::Kind kind, float x, float y) {
      PointerSource source = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP
                                 ? PointerSource::Touch
                                 : PointerSource::Mouse;
      engine.input.Queue(PointerEvent{kind, vec2(x, float(logical.y) - y), -1, source});
    };
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID; taking those too
        // would press twice for one tap. The real mouse is ignored while a finger holds the
        // pointer.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
          queue(PointerEvent::Kind::Press, float(e.button.x), float(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
          queue(PointerEvent::Kind::Move, float(e.motion.x), float(e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
          queue(PointerEvent::Kind::Release, float(e.button.x), float(e.button.y));
        break;
      case SDL_FINGERDOWN:
        // Later fingers are ignored until the tracked one lifts, so the pointer cannot jump
        // between them.
        if (finger_ >= 0) break;
        finger_ = long(e.tfinger.fingerId);
        queue(PointerEvent::Kind::Press, e.tfinger.x * float(logical.x), e.tfinger.y * float(logical.y));
        break;
      case SDL_FINGERMOTION:
        if (long(e.tfinger.fingerId) == finger_)
          queue(PointerEvent::Kind::Move, e.tfinger.x * float(logical.x), e.tfinger.y * float(logical.y));
        break;
      case SDL_FINGERUP:
        if (long(e.tfinger.fingerId) != finger_) break;
        queue(PointerEvent::Kind::Release, e.tfinger.x * float(logical.x), e.tfinger.y * float(logical.y));
        finger_ = -1;
        break;
      default: break;
    }
  }

 private:
  // Id of the finger driving the pointer, -1 when none is down.
  long finger_ = -1;
};

// "DISPLAY=:99: <why>", so the line names the display that failed.
std::string DisplayDescription(const std::string& error) {
  // An empty variable counts as unset; when both are set, both are named, separated by a comma.
  std::string where;
  if (const char* d = std::getenv("DISPLAY"); d && *d) where = std::string("DISPLAY=") + d;
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w)
    where += (where.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + w;
  if (where.empty()) where = "DISPLAY and WAYLAND_DISPLAY are unset";
  return where + ": " + error;
}

}  // namespace

int RunHeadlessLoop(Engine& engine, const AppOptions& o) {
  const float dt = 1.0f / 60.0f;
  while (!engine.quitRequested && !QuitRequestedBySignal(engine)) {
    engine.Step(dt);
    if (LimitReached(engine, o)) break;
  }
  return engine.exitCode;
}

int RunHeadlessScreenshot(Engine& engine, const AppOptions& o) {
  std::string error;
  GlWindowOptions wo;
  wo.width = engine.screen.width;
  wo.height = engine.screen.height;
  wo.offscreen = true;
  wo.resizable = false;
  auto window = GlWindow::Create(wo, error);
  if (!window) {
    Log::Error("Screenshots need OpenGL, which is not available here (" + error + ")");
    return 2;
  }
  // The render system takes ownership, so the plain pointer is fetched before the move and used
  // for reading the picture.
  auto owned = std::make_unique<GlRenderer>(std::move(window));
  GlRenderer* gl = owned.get();
  RenderSystem::Current().SetRenderer(std::move(owned));
  const float dt = 1.0f / 60.0f;
  while (!engine.quitRequested && !QuitRequestedBySignal(engine)) {
    engine.Step(dt);
    // Tested before the limits, so a run limited to exactly the screenshot's frame still writes
    // it.
    if (engine.time.frameCount >= o.screenshotFrame) return WriteScreenshot(*gl, o, engine.time.frameCount);
    if (LimitReached(engine, o)) break;
  }
  Log::Error("The run ended before frame " + std::to_string(o.screenshotFrame) + ": no screenshot written");
  // A missing screenshot is a failure even after a normal quit, so status 0 becomes 2; any other
  // status is kept.
  return engine.exitCode ? engine.exitCode : 2;
}

int RunWindowLoop(Engine& engine, const AppOptions& o) {
  std::string error;
  GlWindowOptions wo;
  wo.width = o.screenWidth ? o.screenWidth : kWindowWidth;
  wo.height = o.screenHeight ? o.screenHeight : kWindowHeight;
  auto window = GlWindow::Create(wo, error);
  // A window was asked for: playing on unseen, offscreen instead would look like a hang.
  if (window && window->offscreen()) {
    error = window->displayError().empty() ? "no display server could be reached" : window->displayError();
    window.reset();
  }
  if (!window) {
    std::fprintf(stderr, "airside: no display could be opened (%s); use --headless to run without a window\n",
                 DisplayDescription(error).c_str());
    return 2;
  }
  engine.headless = false;
  auto owned = std::make_unique<GlRenderer>(std::move(window));
  GlRenderer* gl = owned.get();
  RenderSystem::Current().SetRenderer(std::move(owned));
  const bool shooting = !o.screenshot.empty();
  PointerFeed pointer;
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  FrameStats stats;
  const Uint64 first = last;
  FramePacer pacer;
  double frameSeconds = 1.0 / 60.0;
  while (!engine.quitRequested && !QuitRequestedBySignal(engine)) {
    // Pointer events are converted with the size from before polling; it is read again afterwards
    // because the events may include a resize.
    glm::ivec2 logical = gl->window().logicalSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) engine.Quit(0);
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SendApplicationEvent(engine, ApplicationEvent::Focus, true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SendApplicationEvent(engine, ApplicationEvent::Focus, false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SendApplicationEvent(engine, ApplicationEvent::Pause, true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) SendApplicationEvent(engine, ApplicationEvent::Pause, false);
      }
      pointer.Handle(e, engine, logical);
      // Holding a key down counts as one press, since SDL's repeats are dropped.
      if (e.type == SDL_KEYDOWN && !e.key.repeat) FeedKey(e.key.keysym.sym);
    }
    // Closing the window leaves here, without stepping another frame.
    if (engine.quitRequested) break;
    logical = gl->window().logicalSize();
    // At least 1, so a window with no area never gives the game a zero dimension.
    engine.screen.width = std::max(1, logical.x);
    engine.screen.height = std::max(1, logical.y);

    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    frameSeconds = 1.0 / double(fps);
    Uint64 now = SDL_GetPerformanceCounter();
    // Measured from the previous frame's start, so it includes the wait. The clamp below limits a
    // stall: after 2 s away, the game advances only 0.25 s.
    double elapsed = double(now - last) / double(frequency);
    last = now;
    // A screenshot shows the same moment on every machine: step exactly one frame's time.
    float dt = shooting ? float(frameSeconds) : float(std::clamp(elapsed, 0.0, 0.25));
    double savesBefore = SaveSeconds(engine);
    engine.Step(dt);
    // Read before the swap, because OpenGL leaves the back buffer undefined after it.
    if (shooting && engine.time.frameCount >= o.screenshotFrame) return WriteScreenshot(*gl, o, engine.time.frameCount);
    gl->window().Swap();
    // Covers the step and the swap but not the pacer's wait, with the save time of this frame
    // passed separately.
    stats.Add(double(SDL_GetPerformanceCounter() - now) / double(frequency), engine.time.frameCount,
              SaveSeconds(engine) - savesBefore);
    // Checked before waiting, so the last frame does not sleep.
    if (LimitReached(engine, o)) break;
    pacer.Wait(frameSeconds);
  }
  if (std::string summary = stats.Summary(); !summary.empty()) Log::Info(summary);
  if (pacer.report().intervals > 0)
    Log::Info(pacer.Describe(frameSeconds, double(SDL_GetPerformanceCounter() - first) / double(frequency)));
  if (shooting) {
    Log::Error("The run ended before frame " + std::to_string(o.screenshotFrame) + ": no screenshot written");
    return 2;
  }
  return engine.exitCode;
}

}  // namespace airside
