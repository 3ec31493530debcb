#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/ui_draw_list.h"

namespace airside {

RenderSystem::RenderSystem() : renderer_(std::make_unique<NullRenderer>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() { return Engine::Current().System<RenderSystem>(); }

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderSystem::OnRender() {
  if (buildsFrames()) {
    RenderNow();
    return;
  }
  // No frame, but a broken mesh is still reported (once, as a drawn frame would): headless runs are where
  // content faults are caught. The check is remembered per mesh version, so this costs a look per renderer.
  for (MeshRenderer* r : meshRenderers)
    if (r->mesh && r->isActiveAndEnabled()) r->mesh->IsValid();
}

void RenderSystem::SetBuildHeadlessFrames(bool build) {
  headlessFrames_ = build;
  if (!buildsFrames()) frame_.Clear();  // no stale frame for a reader who stopped asking
}

void RenderSystem::RenderNow() {
  builder_.Build(*this, frame_);
  if (auto* ui = Engine::Current().FindSystem<UiDrawQueue>()) frame_.ui = &ui->list;
  renderer_->Render(frame_);
}

void RenderSystem::SetTargetTexture(Camera* camera, std::shared_ptr<RenderTexture> texture) {
  AIRSIDE_ASSERT(camera, "SetTargetTexture needs a camera");
  for (size_t i = 0; i < cameraTargets.size();) {
    if (!cameraTargets[i].first || cameraTargets[i].first == camera)
      cameraTargets.erase(cameraTargets.begin() + long(i));
    else
      ++i;
  }
  if (texture) cameraTargets.push_back({Ref<Camera>(camera), std::move(texture)});
}

std::shared_ptr<RenderTexture> RenderSystem::TargetTexture(const Camera* camera) const {
  for (auto& [cam, rt] : cameraTargets)
    if (cam.Get() == camera) return rt;
  return nullptr;
}

TextureId RenderSystem::particleTexture() {
  auto& images = Engine::Current().System<ImageRegistry>();
  if (particleTexture_ && images.Get(particleTexture_)) return particleTexture_;
  // A soft round dot: full in the middle, fading to the edge.
  Image img;
  img.width = img.height = 64;
  img.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = (float(x) + 0.5f) / 32.f - 1, dy = (float(y) + 0.5f) / 32.f - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp((1 - d) / 0.35f, 0.f, 1.f);
      uint8_t* p = &img.rgba[size_t(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(a * a * (3 - 2 * a) * 255.f);
    }
  particleTexture_ = images.Add(std::move(img));
  return particleTexture_;
}

}  // namespace airside
