#pragma once
// The OpenGL 3.3 back end. Owns its window so that GL objects die before the context does. Meshes and
// images are uploaded lazily and again when their version changes; opaque batches draw instanced.
// The screen is drawn into a multisampled framebuffer (setting "render.msaa", samples; 0 or 1 draws straight
// to the window) and resolved into the window's (or the offscreen EGL surface's) buffer. Unset, it is 4, except
// in a window on a software rasteriser, where four samples cost more than half the frame: that window draws
// with hard edges to hold 60 frames a second, and screenshots (offscreen) stay smooth.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace airside {

class Mesh;

// Samples of the screen when "render.msaa" is unset, from where it is drawn and the GL_RENDERER string.
int DefaultScreenSamples(bool offscreen, std::string_view glRenderer);

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(std::unique_ptr<GlWindow> window);
  ~GlRenderer() override;
  // False when the shaders failed to build (logged); such a renderer draws nothing.
  bool ready() const { return surfaceProgram_ && uiProgram_; }

  void Render(RenderFrame& frame) override;
  bool isGpu() const override { return true; }
  GlWindow& window() { return *window_; }

  // The last drawn screen image (drawable pixels, first row at the top, opaque).
  Image ReadScreen();
  // Clears of the screen in the last frame: one, unless the first camera leaves part of it uncovered.
  int screenClears() const { return screenClears_; }

 private:
  struct MeshGpu {
    std::weak_ptr<const Mesh> owner;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct TextureGpu {
    GLuint texture = 0, fbo = 0, depth = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
  };
  MeshGpu* Upload(const Mesh* mesh);
  TextureGpu* Texture(TextureId id);
  void BindTexture(TextureId id);
  void DrawPass(RenderFrame& frame, const struct CameraPass& pass, glm::ivec2 drawable);
  void DrawUi(RenderFrame& frame, glm::ivec2 drawable);
  void PointInstances(uint32_t firstInstance);
  void SweepCaches();
  // The framebuffer the screen is drawn into this frame: the multisampled one, or 0.
  GLuint ScreenTarget(glm::ivec2 drawable);
  void ResolveScreen(glm::ivec2 drawable);
  void DeleteScreenTarget();
  void EndFrame();
  static bool FirstScreenPassCoversScreen(const RenderFrame& frame, glm::ivec2 drawable);

  std::unique_ptr<GlWindow> window_;
  GLuint surfaceProgram_ = 0, uiProgram_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint dynamicVao_ = 0, dynamicBuffer_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::unordered_map<const Mesh*, MeshGpu> meshes_;
  std::unordered_map<TextureId, TextureGpu> textures_;
  struct Uniforms {
    GLint viewProjection, texture, textured, alphaTexture, lit, lightDirection, lightColor, ambient, eye, fog, fogColor,
        fogRange;
  } u_{};
  GLint uiScreen_ = -1, uiTexture_ = -1, uiAlphaTexture_ = -1;
  long frames_ = 0;
  struct Multisampled {
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};
    int samples = 0;
    bool failed = false;  // could not be made: draw to the window directly from then on
  } msaa_;
  GLuint screenFbo_ = 0;
  int defaultSamples_ = 4;  // when "render.msaa" is unset
  GLsync previousFrame_ = nullptr;  // the frame before the one just submitted, until the GPU has finished it
  bool frameWaitTimedOut_ = false;
  int screenClears_ = 0;
};

}  // namespace airside
