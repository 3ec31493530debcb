/*
 * Registers a render target as an image without pixels in the current engine's ImageRegistry,
 * keeps its id and removes it on destruction; the free functions pass camera bindings on to
 * RenderSystem.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace airside {

// Runs in the constructor's initialiser list, so the registered image gets sizes already in range:
// 0 becomes 1 and 10000 becomes 8192.
static int ClampSize(int v, const char* what) {
  if (v >= 1 && v <= RenderTexture::kMaxSize) return v;
  int c = std::clamp(v, 1, RenderTexture::kMaxSize);
  Log::Warning(std::string("RenderTexture ") + what + " " + std::to_string(v) + " is out of range; using " +
               std::to_string(c));
  return c;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(ClampSize(width, "width")), height_(ClampSize(height, "height")), depthBits_(depthBits) {
  // Remembered so the destructor removes texture_ only while this engine is the current one.
  owner_ = &Engine::Current();
  Image img;
  img.width = width_;
  img.height = height_;
  img.renderTarget = true;
  texture_ = owner_->System<ImageRegistry>().Add(std::move(img));
}

RenderTexture::~RenderTexture() {
  // The engine may be gone already (textures held by static content outliving a test engine).
  if (Engine::CurrentOrNull() == owner_)
    if (auto* reg = owner_->FindSystem<ImageRegistry>()) reg->Remove(texture_);
}

void SetTargetTexture(Camera* camera, std::shared_ptr<RenderTexture> texture) {
  RenderSystem::Current().SetTargetTexture(camera, std::move(texture));
}

std::shared_ptr<RenderTexture> GetTargetTexture(const Camera* camera) {
  return RenderSystem::Current().TargetTexture(camera);
}

}  // namespace airside
