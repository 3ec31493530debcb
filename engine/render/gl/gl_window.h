#pragma once
// GlWindow: an SDL2 window with an OpenGL 3.3 core context (through libepoxy). Without any display server
// it falls back to SDL's offscreen driver (EGL), so screenshots and GL tests also run on bare machines.
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace airside {

struct GlWindowOptions {
  std::string title = "Airside";
  int width = 540, height = 960;  // logical pixels
  bool hidden = false;
  bool resizable = true;
  bool offscreen = false;  // never show a window: SDL's offscreen driver (EGL)
};

class GlWindow {
 public:
  // Null with the reason in `error` when no GL 3.3 context can be made.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  glm::ivec2 logicalSize() const;   // window size in logical pixels (what Screen reports)
  glm::ivec2 drawableSize() const;  // framebuffer pixels (larger on high-DPI screens)
  bool offscreen() const { return offscreen_; }
  // Why a window on a display was not opened when it fell back to offscreen ("" when it did not).
  const std::string& displayError() const { return displayError_; }
  void MakeCurrent();
  void Swap();

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  std::string displayError_;
};

}  // namespace airside
