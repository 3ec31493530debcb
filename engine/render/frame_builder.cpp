#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/text_mesh.h"

namespace airside {
namespace {

struct Frustum {
  vec4 planes[6];
  explicit Frustum(const mat4& m) {
    auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    for (vec4& p : planes) p /= std::max(1e-12f, glm::length(vec3(p)));
  }
  bool Sees(vec4 sphere) const {
    for (const vec4& p : planes)
      if (glm::dot(vec3(p), vec3(sphere)) + p.w < -sphere.w) return false;
    return true;
  }
};

InstanceData MakeInstance(const mat4& model) {
  InstanceData d;
  d.model = model;
  glm::mat3 m3(model);
  float det = glm::determinant(m3);
  if (std::fabs(det) > 1e-12f) {
    glm::mat3 inv = glm::inverse(m3);  // rows of the normal matrix are the columns of the inverse
    d.normal0 = vec4(inv[0], 0);
    d.normal1 = vec4(inv[1], 0);
    d.normal2 = vec4(inv[2], 0);
  }
  return d;
}

bool InMask(uint32_t mask, const Component* c) { return (mask >> (c->gameObject()->layer() & 31)) & 1u; }

float ViewDepth(const mat4& view, vec3 p) { return (view * vec4(p, 1)).z; }

}  // namespace

void FrameBuilder::Build(RenderSystem& system, RenderFrame& frame) {
  frame.Clear();
  frame.screenWidth = Screen::width();
  frame.screenHeight = Screen::height();

  RenderSettingsState& rs = Engine::Current().System<RenderSettingsState>();
  FrameLighting& l = frame.lighting;
  l.ambient = rs.ambientLight;
  l.fog = rs.fog && rs.fogEndDistance > rs.fogStartDistance;
  l.fogColor = rs.fogColor;
  l.fogStart = rs.fogStartDistance;
  l.fogEnd = rs.fogEndDistance;
  Light* sun = nullptr;
  for (Light* light : system.lights)
    if (light->isActiveAndEnabled()) {
      sun = light;
      break;
    }
  if (sun) {
    l.lightDirection = sun->transform()->forward();
    l.lightColor = sun->color;
    l.lightIntensity = sun->intensity;
  } else {
    l.lightDirection = math::Euler(50, -30, 0) * math::Forward;
    l.lightColor = {1, 0.96f, 0.88f, 1};
    l.lightIntensity = 0.9f;
  }

  // World matrices once per frame, shared by every camera.
  size_t n = system.meshRenderers.size();
  rendererInstances_.resize(n);
  rendererUsable_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    MeshRenderer* r = system.meshRenderers[i];
    bool ok = r->mesh && r->mesh->IsValid() && !r->mesh->triangles.empty() && r->isActiveAndEnabled();
    rendererUsable_[i] = ok;
    if (ok) rendererInstances_[i] = MakeInstance(r->transform()->localToWorldMatrix());
  }

  cameras_.clear();
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // Offscreen cameras first so the screen can show what they drew this frame; then by depth. An insertion
  // sort keeps equal cameras in their order without the buffer a stable sort allocates every frame.
  auto before = [&](Camera* a, Camera* b) {
    bool ta = system.TargetTexture(a) != nullptr, tb = system.TargetTexture(b) != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  };
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
  for (Camera* camera : cameras_) {
    CameraPass pass;
    pass.view = camera->viewMatrix();
    pass.eye = camera->transform()->position();
    pass.clearColor = camera->backgroundColor;
    if (auto rt = system.TargetTexture(camera)) {
      pass.target = rt->texture();
      pass.targetWidth = rt->width();
      pass.targetHeight = rt->height();
      float aspect = float(rt->width()) * camera->rect.width / std::max(1e-6f, float(rt->height()) * camera->rect.height);
      if (camera->orthographic) {
        float h = camera->orthographicSize, w = h * aspect;
        pass.projection = glm::orthoLH_NO(-w, w, -h, h, camera->nearClipPlane, camera->farClipPlane);
      } else {
        pass.projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect, camera->nearClipPlane,
                                                camera->farClipPlane);
      }
      // Textures keep their top row first (v = 0 at the top), so draw offscreen images upside down.
      pass.projection = glm::scale(mat4(1), vec3(1, -1, 1)) * pass.projection;
    } else {
      pass.targetWidth = frame.screenWidth;
      pass.targetHeight = frame.screenHeight;
      pass.projection = camera->projectionMatrix();
    }
    pass.viewport = {camera->rect.x * float(pass.targetWidth), camera->rect.y * float(pass.targetHeight),
                     camera->rect.width * float(pass.targetWidth), camera->rect.height * float(pass.targetHeight)};
    if (pass.target) pass.viewport.y = float(pass.targetHeight) - pass.viewport.y - pass.viewport.height;
    BuildPass(system, frame, camera, pass);
  }
  frame.stats.cameras = int(frame.passes.size());
}

void FrameBuilder::BuildPass(RenderSystem& system, RenderFrame& frame, Camera* camera, CameraPass pass) {
  pass.firstCommand = uint32_t(frame.commands.size());
  Frustum frustum(pass.projection * pass.view);
  uint32_t mask = camera->cullingMask;
  opaque_.clear();
  transparentItems_.clear();
  transparent_.clear();

  for (size_t i = 0; i < system.meshRenderers.size(); ++i) {
    if (!rendererUsable_[i]) continue;
    MeshRenderer* r = system.meshRenderers[i];
    if (!InMask(mask, r)) continue;
    if (!frustum.Sees(r->WorldBoundingSphere())) {
      ++frame.stats.culledRenderers;
      continue;
    }
    ++frame.stats.visibleRenderers;
    const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : &system.defaultMaterial();
    Item item{r->mesh.get(), m, uint32_t(i), 0};
    if (m->isTransparent()) {
      item.depth = ViewDepth(pass.view, vec3(rendererInstances_[i].model[3]));
      transparent_.push_back({item.depth, 0, uint32_t(transparentItems_.size())});
      transparentItems_.push_back(item);
    } else {
      opaque_.push_back(item);
    }
  }

  // Opaque: one command per mesh-and-material batch, instanced.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.material != b.material) return a.material < b.material;
    return a.renderer < b.renderer;
  });
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i;
    DrawCommand cmd;
    cmd.mesh = opaque_[i].mesh;
    cmd.material = opaque_[i].material;
    cmd.first = uint32_t(frame.instances.size());
    for (; j < opaque_.size() && opaque_[j].mesh == cmd.mesh && opaque_[j].material == cmd.material; ++j)
      frame.instances.push_back(rendererInstances_[opaque_[j].renderer]);
    cmd.count = uint32_t(j - i);
    cmd.color = cmd.material->color;
    cmd.emission = cmd.material->emissionColor;
    cmd.texture = cmd.material->mainTexture;
    cmd.lit = cmd.material->lit;
    frame.commands.push_back(cmd);
    ++frame.stats.meshBatches;
    i = j;
  }

  // Effects are blended: they join the transparent list.
  for (size_t i = 0; i < system.particleSystems.size(); ++i) {
    ParticleSystem* p = system.particleSystems[i];
    if (p->particleCount() == 0 || !InMask(mask, p)) continue;
    transparent_.push_back({ViewDepth(pass.view, p->transform()->position()), 1, uint32_t(i)});
  }
  for (size_t i = 0; i < system.lineRenderers.size(); ++i) {
    LineRenderer* line = system.lineRenderers[i];
    if (line->positionCount() < 2 || !InMask(mask, line)) continue;
    line->WorldPoints(linePoints_);
    vec3 mid(0);
    for (const vec3& p : linePoints_) mid += p;
    mid /= float(linePoints_.size());
    transparent_.push_back({ViewDepth(pass.view, mid), 2, uint32_t(i)});
  }
  for (size_t i = 0; i < system.textMeshes.size(); ++i) {
    TextMesh* t = system.textMeshes[i];
    if (t->text().empty() || !InMask(mask, t)) continue;
    transparent_.push_back({ViewDepth(pass.view, t->transform()->position()), 3, uint32_t(i)});
  }

  // Transparent: far to near; neighbours with the same mesh and material still share a draw. Entries were
  // added by kind, then index, so that order breaks ties as a stable sort would, without its buffer.
  std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.index < b.index;
  });
  for (const Transparent& t : transparent_) {
    switch (t.kind) {
      case 0: {
        const Item& item = transparentItems_[t.index];
        if (frame.commands.size() > pass.firstCommand) {
          DrawCommand& last = frame.commands.back();
          if (last.kind == DrawCommand::Kind::MeshInstances && last.transparent && last.mesh == item.mesh &&
              last.material == item.material) {
            frame.instances.push_back(rendererInstances_[item.renderer]);
            ++last.count;
            break;
          }
        }
        DrawCommand cmd;
        cmd.mesh = item.mesh;
        cmd.material = item.material;
        cmd.first = uint32_t(frame.instances.size());
        cmd.count = 1;
        cmd.color = item.material->color;
        cmd.emission = item.material->emissionColor;
        cmd.texture = item.material->mainTexture;
        cmd.lit = item.material->lit;
        cmd.transparent = true;
        frame.instances.push_back(rendererInstances_[item.renderer]);
        frame.commands.push_back(cmd);
        break;
      }
      case 1: EmitParticles(system, frame, t.index, pass); break;
      case 2: EmitLine(frame, t.index, system, pass); break;
      default: EmitText(frame, t.index, system); break;
    }
  }
  pass.commandCount = uint32_t(frame.commands.size()) - pass.firstCommand;
  frame.passes.push_back(pass);
}

void FrameBuilder::EmitParticles(RenderSystem& system, RenderFrame& frame, uint32_t index, const CameraPass& pass) {
  ParticleSystem* ps = system.particleSystems[index];
  vec3 right{pass.view[0][0], pass.view[1][0], pass.view[2][0]};
  vec3 up{pass.view[0][1], pass.view[1][1], pass.view[2][1]};
  vec3 toCamera = -vec3(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
  bool local = ps->simulationSpace == ParticleSystem::Space::Local;
  const mat4& m = ps->transform()->localToWorldMatrix();
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Dynamic;
  cmd.first = uint32_t(frame.dynamicVertices.size());
  cmd.texture = ps->texture ? ps->texture : system.particleTexture();
  cmd.lit = false;
  cmd.transparent = true;
  static const vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static const vec2 kUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  static const int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (const Particle& p : ps->particles()) {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    float half = 0.5f * p.size * (1 + (ps->endSize - 1) * t);
    vec4 color = p.color.ToVec4();
    color.a *= 1 + (ps->endAlpha - 1) * t;
    vec3 centre = local ? vec3(m * vec4(p.position, 1)) : p.position;
    for (int k : kOrder)
      frame.dynamicVertices.push_back(
          {centre + (right * kCorners[k].x + up * kCorners[k].y) * half, toCamera, color, kUvs[k]});
  }
  cmd.count = uint32_t(frame.dynamicVertices.size()) - cmd.first;
  if (cmd.count) frame.commands.push_back(cmd);
}

void FrameBuilder::EmitLine(RenderFrame& frame, uint32_t index, RenderSystem& system, const CameraPass& pass) {
  LineRenderer* line = system.lineRenderers[index];
  line->WorldPoints(linePoints_);
  const std::vector<vec3>& pts = linePoints_;
  size_t n = pts.size();
  if (n < 2) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += glm::length(pts[i] - pts[i - 1]);
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Dynamic;
  cmd.first = uint32_t(frame.dynamicVertices.size());
  cmd.texture = line->texture;
  cmd.lit = false;
  cmd.transparent = true;
  // Edge points of each line point, facing the camera.
  float run = 0;
  vec3 prevL{0}, prevR{0};
  vec4 prevC{0};
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) run += glm::length(pts[i] - pts[i - 1]);
    vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    if (glm::length(tangent) < 1e-9f) tangent = math::Right;
    vec3 side = glm::cross(glm::normalize(tangent), pass.eye - pts[i]);
    float len = glm::length(side);
    side = len > 1e-9f ? side / len : math::Up;
    float t = total > 0 ? run / total : 0;
    float half = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t);
    vec4 c = Color::Lerp(line->startColor, line->endColor, t).ToVec4();
    vec3 L = pts[i] - side * half, R = pts[i] + side * half;
    if (i > 0) {
      vec3 nrm = glm::normalize(pass.eye - pts[i]);
      frame.dynamicVertices.push_back({prevL, nrm, prevC, {0, 1}});
      frame.dynamicVertices.push_back({prevR, nrm, prevC, {0, 0}});
      frame.dynamicVertices.push_back({R, nrm, c, {1, 0}});
      frame.dynamicVertices.push_back({prevL, nrm, prevC, {0, 1}});
      frame.dynamicVertices.push_back({R, nrm, c, {1, 0}});
      frame.dynamicVertices.push_back({L, nrm, c, {1, 1}});
    }
    prevL = L;
    prevR = R;
    prevC = c;
  }
  cmd.count = uint32_t(frame.dynamicVertices.size()) - cmd.first;
  if (cmd.count) frame.commands.push_back(cmd);
}

void FrameBuilder::EmitText(RenderFrame& frame, uint32_t index, RenderSystem& system) {
  TextMesh* text = system.textMeshes[index];
  const std::vector<DynamicVertex>& local = text->LocalVertices();
  if (local.empty()) return;
  const mat4& m = text->transform()->localToWorldMatrix();
  vec3 normal = glm::normalize(vec3(m * vec4(0, 0, -1, 0)));
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Dynamic;
  cmd.first = uint32_t(frame.dynamicVertices.size());
  cmd.color = text->color;
  cmd.texture = text->texture();
  cmd.alphaTexture = true;
  cmd.lit = false;
  cmd.transparent = true;
  for (const DynamicVertex& v : local)
    frame.dynamicVertices.push_back({vec3(m * vec4(v.position, 1)), normal, v.color, v.uv});
  cmd.count = uint32_t(local.size());
  frame.commands.push_back(cmd);
}

}  // namespace airside
