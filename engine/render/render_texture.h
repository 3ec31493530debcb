#pragma once
// RenderTexture: an offscreen colour target (with an optional depth buffer) that a camera or a video player
// draws into and that materials and interface images use as a texture through texture().
#include <memory>

#include "engine/render/image.h"

namespace airside {

class Engine;
class Camera;

class RenderTexture {
 public:
  static constexpr int kMaxSize = 8192;
  // Sizes outside 1..kMaxSize are clamped with a log line.
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
    return std::make_shared<RenderTexture>(width, height, depthBits);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasDepth() const { return depthBits_ > 0; }
  TextureId texture() const { return texture_; }

 private:
  int width_, height_, depthBits_;
  TextureId texture_ = 0;
  Engine* owner_ = nullptr;
};

// Makes the camera draw into the texture instead of the screen (null: back to the screen).
void SetTargetTexture(Camera* camera, std::shared_ptr<RenderTexture> texture);
std::shared_ptr<RenderTexture> GetTargetTexture(const Camera* camera);

}  // namespace airside
