#pragma once
// RenderSystem: the renderers, lights and effects of the current engine, and the back end that draws them.
// Each frame (after LateUpdate and the interface) it builds a RenderFrame (culling, sorting, batching) and
// hands it to the back end: NullRenderer unless the app installs a GPU one.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/render/frame_builder.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace airside {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class TextMesh;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  static RenderSystem& Current();  // of the current engine

  int order() const override { return 1000; }  // last: everything else has filled its lists
  void OnRender() override;

  void SetRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& renderer() { return *renderer_; }
  // Builds and draws one frame now. OnRender does this every frame for a GPU back end; headless nobody looks
  // at the frame, so it is built (with the interface's draw list) only for whoever asks here: tests and tools
  // that read lastFrame(), stats() or the interface's draw list.
  void RenderNow();
  void SetBuildHeadlessFrames(bool build);
  bool buildsFrames() const { return headlessFrames_ || renderer_->isGpu(); }
  const RenderFrame& lastFrame() const { return frame_; }
  const RenderStats& stats() const { return frame_.stats; }

  void Add(MeshRenderer* r) { meshRenderers.push_back(r); }
  void Add(Light* l) { lights.push_back(l); }
  void Add(ParticleSystem* p) { particleSystems.push_back(p); }
  void Add(LineRenderer* l) { lineRenderers.push_back(l); }
  void Add(TextMesh* t) { textMeshes.push_back(t); }
  void Remove(MeshRenderer* r) { Erase(meshRenderers, r); }
  void Remove(Light* l) { Erase(lights, l); }
  void Remove(ParticleSystem* p) { Erase(particleSystems, p); }
  void Remove(LineRenderer* l) { Erase(lineRenderers, l); }
  void Remove(TextMesh* t) { Erase(textMeshes, t); }

  void SetTargetTexture(Camera* camera, std::shared_ptr<RenderTexture> texture);
  std::shared_ptr<RenderTexture> TargetTexture(const Camera* camera) const;

  // Shared looks: the soft round dot of particles, the material of renderers that have none.
  TextureId particleTexture();
  const Material& defaultMaterial() const { return defaultMaterial_; }

  // Enabled components, kept by their OnEnable / OnDisable.
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<LineRenderer*> lineRenderers;
  std::vector<TextMesh*> textMeshes;
  std::vector<std::pair<Ref<Camera>, std::shared_ptr<RenderTexture>>> cameraTargets;

 private:
  template <class T> static void Erase(std::vector<T*>& v, T* x) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == x) {
        v.erase(v.begin() + long(i));
        return;
      }
  }
  std::unique_ptr<Renderer> renderer_;
  FrameBuilder builder_;
  RenderFrame frame_;
  Material defaultMaterial_{Color(0.8f, 0.8f, 0.8f, 1), "Default-Material"};
  TextureId particleTexture_ = 0;
  bool headlessFrames_ = false;
};

}  // namespace airside
