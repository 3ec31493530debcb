/*
 * Opens an SDL window with an OpenGL 3.3 core context, on a display if one can be reached and
 * offscreen otherwise. Create picks the video driver, sets the context attributes, then makes the
 * window and its context, and reports failure through a null result and the error text. The
 * destructor releases whatever part of that was completed.
 */
#include "engine/render/gl/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace airside {

// A variable that is set but empty counts as no display.
static bool HasDisplayServer() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Left to itself SDL tries every driver it has and settles on its offscreen one when the display server
// is gone, which would look like a window that never appears; a window asks for the display drivers only.
static bool InitVideo(bool offscreen) {
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else if (!std::getenv("SDL_VIDEODRIVER")) {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // With both variables set this builds "x11,wayland,", and the trailing comma is then removed.
    // A driver named in SDL_VIDEODRIVER is left to SDL.
    std::string drivers = std::string(x && *x ? "x11," : "") + (w && *w ? "wayland," : "");
    if (!drivers.empty()) drivers.pop_back();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& o, std::string& error) {
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = (!forced || !*forced) && !HasDisplayServer();
  if ((forced && std::string(forced) == "offscreen") || o.offscreen) offscreen = true;
  std::string displayError;
  if (!InitVideo(offscreen)) {
    if (offscreen) {
      error = std::string("SDL video: ") + SDL_GetError();
      return nullptr;
    }
    // Saved before the second attempt, which can replace SDL's error text. It stays with the
    // window to tell why the display was not used.
    displayError = SDL_GetError();
    offscreen = true;
    if (!InitVideo(true)) {
      error = std::string("SDL video: ") + SDL_GetError();
      return nullptr;
    }
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= (o.hidden || offscreen) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->offscreen_ = offscreen;
  w->displayError_ = std::move(displayError);
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                flags);
  if (!w->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    // The destructor shuts the video subsystem down only when a window exists, so this path has to
    // do it itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate
  // Needs the context to be current. The version is ten times the major number plus the minor, so
  // 3.3 reads as 33.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before its window, and the video subsystem last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::logicalSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// Size in pixels, which can exceed the logical size on a high density display; viewports need this
// one.
glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace airside
