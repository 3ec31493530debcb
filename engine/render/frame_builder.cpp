/*
 * Builds the draw list of a frame in two stages. Build first caches lighting and per-renderer data
 * that do not depend on the camera, then orders the cameras and runs BuildPass for each. BuildPass
 * culls, batches the opaque meshes, then sorts meshes, particles, lines and text into one
 * far-to-near list and emits them. Commands hold only ranges into the frame's shared instance and
 * vertex arrays, so data must be appended in one contiguous run per command. The member vectors
 * are scratch space reused between passes and frames, which keeps their capacity but makes a
 * builder unfit for concurrent builds.
 */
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

// Six world-space planes with normals pointing inwards, taken directly from a view-projection
// matrix.
struct Frustum {
  vec4 planes[6];
  explicit Frustum(const mat4& m) {
    // glm stores columns first, so a row is gathered across them. Clip x is row 0 times the point
    // and w is row 3, so the test -w <= x becomes (row 3 + row 0) times the point >= 0; the other
    // planes follow the same way.
    auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    // With unit normals the plane equation gives a distance in world units, which can be compared
    // with a sphere's radius. The floor prevents a division by zero.
    for (vec4& p : planes) p /= std::max(1e-12f, glm::length(vec3(p)));
  }
  bool Sees(vec4 sphere) const {
    // A sphere is rejected only when it lies wholly behind one plane: with radius 2, a distance of
    // -1.5 stays and -2.5 is culled. Near the frustum's corners a sphere outside may still pass,
    // which costs a draw but hides nothing visible.
    for (const vec4& p : planes)
      if (glm::dot(vec3(p), vec3(sphere)) + p.w < -sphere.w) return false;
    return true;
  }
};

InstanceData MakeInstance(const mat4& model, const Material& material) {
  InstanceData d;
  d.model = model;
  d.color = material.color.ToVec4();
  d.emission = vec4(material.emissionColor.r, material.emissionColor.g, material.emissionColor.b, 0);
  glm::mat3 m3(model);
  float det = glm::determinant(m3);
  // A model flattened to zero volume has no inverse, so its normal rows keep the defaults of
  // InstanceData.
  if (std::fabs(det) > 1e-12f) {
    glm::mat3 inv = glm::inverse(m3);  // rows of the normal matrix are the columns of the inverse
    d.normal0 = vec4(inv[0], 0);
    d.normal1 = vec4(inv[1], 0);
    d.normal2 = vec4(inv[2], 0);
  }
  return d;
}

// The layer is reduced to 0..31 because a shift by 32 or more is undefined. Layer 3 tests the bit
// with value 8.
bool InMask(uint32_t mask, const Component* c) { return (mask >> (c->gameObject()->layer() & 31)) & 1u; }

// Views are left-handed here, so a larger z is farther from the camera.
float ViewDepth(const mat4& view, vec3 p) { return (view * vec4(p, 1)).z; }

}  // namespace

void FrameBuilder::Build(RenderSystem& system, RenderFrame& frame) {
  frame.Clear();
  frame.screenWidth = Screen::width();
  frame.screenHeight = Screen::height();

  RenderSettingsState& rs = Engine::Current().System<RenderSettingsState>();
  FrameLighting& l = frame.lighting;
  l.ambient = rs.ambientLight;
  // An empty or reversed range turns fog off: start 50 with end 50 gives none.
  l.fog = rs.fog && rs.fogEndDistance > rs.fogStartDistance;
  l.fogColor = rs.fogColor;
  l.fogStart = rs.fogStartDistance;
  l.fogEnd = rs.fogEndDistance;
  Light* sun = nullptr;
  // The first enabled light in the list lights the whole frame; later ones are ignored.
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
    l.lightIntensity = 0.75f;
  }

  // World matrices, colours and round sizes once per frame, shared by every camera.
  const MeshLibrary& library = Engine::Current().System<MeshLibrary>();
  size_t n = system.meshRenderers.size();
  // Entry i belongs to system.meshRenderers[i], so that list must stay unchanged until the last
  // pass is built. Resizing keeps old entries, and an unusable one may still hold last frame's
  // pointers: check usable before reading anything else.
  renderers_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    MeshRenderer* r = system.meshRenderers[i];
    RendererFrame& f = renderers_[i];
    f.usable = r->mesh && r->mesh->IsValid() && !r->mesh->triangles.empty() && r->isActiveAndEnabled();
    if (!f.usable) continue;
    const mat4& model = r->transform()->localToWorldMatrix();
    f.material = r->sharedMaterial() ? r->sharedMaterial().get() : &system.defaultMaterial();
    f.instance = MakeInstance(model, *f.material);
    f.detail = library.DetailOf(r->mesh.get());
    if (f.detail) {
      // The round primitives are 1 across: their round part's radius is half the largest scale.
      float scale = std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
      f.roundRadius = 0.5f * scale;
    }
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
      // The aspect is that of the camera's part of the texture, not of the whole: a 1024 by 512
      // texture gives 2 with a full rect and 1 when the rect is half as wide.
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
    // The image is drawn upside down, so its viewport is mirrored too: in a texture 100 high, a
    // rect with y 0 and height 0.25 starts at 75 instead of 0.
    if (pass.target) pass.viewport.y = float(pass.targetHeight) - pass.viewport.y - pass.viewport.height;
    BuildPass(system, frame, camera, pass);
  }
  frame.stats.cameras = int(frame.passes.size());
}

// Takes the pass by value, completes this copy with its command range and stores it in the frame.
// The cached renderers_ must already be filled by Build.
void FrameBuilder::BuildPass(RenderSystem& system, RenderFrame& frame, Camera* camera, CameraPass pass) {
  pass.firstCommand = uint32_t(frame.commands.size());
  passFirstCommand_ = pass.firstCommand;
  // Culling uses the same matrices as drawing, including the flip for offscreen targets, which
  // merely exchanges the top and bottom planes.
  Frustum frustum(pass.projection * pass.view);
  uint32_t mask = camera->cullingMask;
  opaque_.clear();
  transparentItems_.clear();
  transparent_.clear();

  const mat4 viewProjection = pass.projection * pass.view;
  for (size_t i = 0; i < system.meshRenderers.size(); ++i) {
    const RendererFrame& f = renderers_[i];
    if (!f.usable) continue;
    MeshRenderer* r = system.meshRenderers[i];
    if (!InMask(mask, r)) continue;
    if (!frustum.Sees(r->WorldBoundingSphere())) {
      ++frame.stats.culledRenderers;
      continue;
    }
    ++frame.stats.visibleRenderers;
    const Material* m = f.material;
    Item item{MeshFor(*r, uint32_t(i), pass, viewProjection), m->mainTexture, m->lit, uint32_t(i),
              ViewDepth(pass.view, vec3(f.instance.model[3]))};
    if (m->isTransparent()) {
      // For kind 0 the index points into transparentItems_; for the other kinds it points into the
      // matching list of the render system.
      transparent_.push_back({item.depth, 0, uint32_t(transparentItems_.size())});
      transparentItems_.push_back(item);
    } else {
      opaque_.push_back(item);
    }
  }

  // Opaque: one instanced command per mesh and kind of surface; the colours are per instance. Near to far,
  // inside a batch and from batch to batch (by its nearest object), so hidden surfaces fail the depth test
  // before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    // Mesh, texture and lit come first so that everything that Joins accepts is adjacent; depth
    // only orders items within such a group. The order of the mesh pointers themselves has no
    // meaning.
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.lit != b.lit) return a.lit < b.lit;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.renderer < b.renderer;
  });
  opaqueBatches_.clear();
  for (size_t i = 0; i < opaque_.size();) {
    size_t j = i;
    DrawCommand cmd;
    cmd.mesh = opaque_[i].mesh;
    cmd.texture = opaque_[i].texture;
    cmd.lit = opaque_[i].lit;
    cmd.first = uint32_t(frame.instances.size());
    // Copies the group's instances in one run, starting at cmd.first. If the first three of five
    // items join, this command counts 3 and the next round starts at the fourth.
    for (; j < opaque_.size() && opaque_[j].Joins(opaque_[i]); ++j)
      frame.instances.push_back(renderers_[opaque_[j].renderer].instance);
    cmd.count = uint32_t(j - i);
    // The group is sorted by depth, so its first item is the nearest.
    opaqueBatches_.push_back({opaque_[i].depth, cmd});
    ++frame.stats.meshBatches;
    i = j;
  }
  // Batches were made in order of their first instance, so that breaks ties as a stable sort would, without
  // the buffer it allocates every frame.
  std::sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.first < b.second.first;
  });
  for (const auto& batch : opaqueBatches_) frame.commands.push_back(batch.second);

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
    // The whole line sorts by the average of its points, so a long line gets one place among the
    // transparent things even where it passes both in front of and behind one.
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

  // Transparent: far to near; neighbours with the same mesh and kind of surface still share a draw. Entries were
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
        // Only a command of this pass may be extended; otherwise the first mesh here could be
        // added to the previous camera's draw. Requiring a transparent command also matters
        // because opaque batches were reordered, so the last of those need not own the end of the
        // instance array.
        if (frame.commands.size() > pass.firstCommand) {
          DrawCommand& last = frame.commands.back();
          if (last.kind == DrawCommand::Kind::MeshInstances && last.transparent && last.mesh == item.mesh &&
              last.texture == item.texture && last.lit == item.lit) {
            frame.instances.push_back(renderers_[item.renderer].instance);
            ++last.count;
            break;
          }
        }
        DrawCommand cmd;
        cmd.mesh = item.mesh;
        cmd.first = uint32_t(frame.instances.size());
        cmd.count = 1;
        cmd.texture = item.texture;
        cmd.lit = item.lit;
        cmd.transparent = true;
        frame.instances.push_back(renderers_[item.renderer].instance);
        frame.commands.push_back(cmd);
        break;
      }
      case 1: EmitParticles(system, frame, t.index, pass); break;
      case 2: EmitLine(frame, t.index, system, pass); break;
      default: EmitText(frame, t.index, system); break;
    }
  }
  // Everything emitted since firstCommand belongs to this pass, whatever was merged on the way.
  pass.commandCount = uint32_t(frame.commands.size()) - pass.firstCommand;
  frame.passes.push_back(pass);
}

// Estimates the radius in pixels that a round primitive covers and picks a level from it, so the
// same renderer can use different meshes in different passes. Other meshes are returned as they
// are.
const Mesh* FrameBuilder::MeshFor(const MeshRenderer& r, uint32_t index, const CameraPass& pass,
                                  const mat4& viewProjection) const {
  const RendererFrame& f = renderers_[index];
  if (!f.detail) return r.mesh.get();
  // Its size at its near side: w is the distance along the view (1 for orthographic views).
  float w = (viewProjection * vec4(vec3(f.instance.model[3]), 1)).w;
  // The last diagonal element is 1 in an orthographic projection and 0 in a perspective one. Only
  // in perspective does the distance change the size.
  bool orthographic = pass.projection[3][3] > 0.5f;
  if (!orthographic) w -= f.roundRadius;
  // The eye touches or is inside the round part, or the object is behind it: there is no useful
  // size to divide by, so the last level is taken.
  if (w < 1e-4f) return f.detail->levels[PrimitiveDetail::kLevels - 1];
  // The projection's y scale turns radius over distance into a share of half the viewport. Radius
  // 1, a 90 degree field of view (scale 1), 1080 pixels and w 10 give 54 pixels. The absolute
  // value undoes the flip of offscreen passes.
  float pixelRadius = f.roundRadius * std::fabs(pass.projection[1][1]) * 0.5f * pass.viewport.height / w;
  return f.detail->levels[PrimitiveDetail::LevelFor(pixelRadius)];
}

void FrameBuilder::EmitParticles(RenderSystem& system, RenderFrame& frame, uint32_t index, const CameraPass& pass) {
  ParticleSystem* ps = system.particleSystems[index];
  // The rows of the view's rotation are the camera's axes in world space, so quads built from them
  // face the camera squarely. The third row points forward and is negated to point back at the
  // viewer.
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
    // endSize is a factor on the starting size, not a size: with size 2 and endSize 0.5, a
    // particle halfway through its life has the factor 0.75 and a half width of 0.75. endAlpha
    // works the same way.
    float half = 0.5f * p.size * (1 + (ps->endSize - 1) * t);
    vec4 color = p.color.ToVec4();
    color.a *= 1 + (ps->endAlpha - 1) * t;
    // Only the centre goes through the transform; the object's scale does not change the size of
    // the quads.
    vec3 centre = local ? vec3(m * vec4(p.position, 1)) : p.position;
    for (int k : kOrder)
      frame.dynamicVertices.push_back(
          {centre + (right * kCorners[k].x + up * kCorners[k].y) * half, toCamera, color, kUvs[k]});
  }
  cmd.count = uint32_t(frame.dynamicVertices.size()) - cmd.first;
  PushDynamic(frame, cmd);
}

void FrameBuilder::EmitLine(RenderFrame& frame, uint32_t index, RenderSystem& system, const CameraPass& pass) {
  LineRenderer* line = system.lineRenderers[index];
  // Read again because linePoints_ is shared scratch: after BuildPass it holds the points of
  // whichever line was measured last.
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
    // Inner points use the direction from the previous to the next point, so the ribbon bends
    // evenly at a corner; the ends use their single neighbour. Coinciding points have no direction
    // and take a fixed one.
    vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1];
    if (glm::length(tangent) < 1e-9f) tangent = math::Right;
    // Perpendicular to both the line and the direction to the eye, so the ribbon turns its flat
    // side to the camera. The product vanishes when the line points straight at the eye, hence the
    // fixed replacement.
    vec3 side = glm::cross(glm::normalize(tangent), pass.eye - pts[i]);
    float len = glm::length(side);
    side = len > 1e-9f ? side / len : math::Up;
    // Width and colour follow the distance travelled, not the point's number: with segments of
    // length 1 and 3 the middle point has t 0.25.
    float t = total > 0 ? run / total : 0;
    float half = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t);
    vec4 c = Color::Lerp(line->startColor, line->endColor, t).ToVec4();
    vec3 L = pts[i] - side * half, R = pts[i] + side * half;
    // Each point after the first closes a quad of two triangles with the previous edge. Reusing
    // that edge exactly leaves no gap between segments.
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
  PushDynamic(frame, cmd);
}

void FrameBuilder::EmitText(RenderFrame& frame, uint32_t index, RenderSystem& system) {
  TextMesh* text = system.textMeshes[index];
  const std::vector<DynamicVertex>& local = text->LocalVertices();
  if (local.empty()) return;
  const mat4& m = text->transform()->localToWorldMatrix();
  // The text's readable side looks along its local -Z; the 0 in w keeps the object's position out
  // of the direction.
  vec3 normal = glm::normalize(vec3(m * vec4(0, 0, -1, 0)));
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Dynamic;
  cmd.first = uint32_t(frame.dynamicVertices.size());
  cmd.texture = text->texture();
  cmd.alphaTexture = true;
  cmd.lit = false;
  cmd.transparent = true;
  const vec4 tint = text->color.ToVec4();
  for (const DynamicVertex& v : local)
    frame.dynamicVertices.push_back({vec3(m * vec4(v.position, 1)), normal, v.color * tint, v.uv});
  cmd.count = uint32_t(local.size());
  PushDynamic(frame, cmd);
}

// Call this after the vertices have been appended. A last command with first 0 and count 6
// followed by one with first 6 and count 12 becomes a single draw of 18; a gap, another state or
// the start of a new pass makes a new command.
void FrameBuilder::PushDynamic(RenderFrame& frame, const DrawCommand& cmd) {
  if (cmd.count == 0) return;
  // Colours are in the vertices: geometry right after the last command's, drawn the same way, joins its draw.
  if (frame.commands.size() > passFirstCommand_) {
    DrawCommand& last = frame.commands.back();
    if (last.kind == DrawCommand::Kind::Dynamic && last.first + last.count == cmd.first &&
        last.texture == cmd.texture && last.alphaTexture == cmd.alphaTexture && last.lit == cmd.lit &&
        last.transparent == cmd.transparent && last.color == cmd.color && last.emission == cmd.emission) {
      last.count += cmd.count;
      return;
    }
  }
  frame.commands.push_back(cmd);
}

}  // namespace airside
