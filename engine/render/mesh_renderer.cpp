/*
 * Ties a mesh and a material to an object and registers it for drawing while enabled. The
 * ownership flag decides whether material() may hand out the current material or must copy it
 * first; both setters have to keep that flag in step with the pointer.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace airside {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
  if (!ownsMaterial_) {
    // Without a shared material a default one is made, so the result is not null.
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    if (material_) copy->name = material_->name + " (Instance)";
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_.get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Null cannot be owned; leaving the flag false makes the next material() call create one.
  ownsMaterial_ = material_ != nullptr;
}

vec4 MeshRenderer::WorldBoundingSphere() const {
  const mat4& m = transform()->localToWorldMatrix();
  const Bounds& b = mesh ? mesh->bounds() : Bounds{};
  vec3 c = vec3(m * vec4(b.center, 1));
  // The longest axis scales the radius, so uneven scaling stays covered: a unit cube has a half
  // diagonal of 0.87, and at scale (1, 2, 1) its radius becomes 1.73.
  float s = std::max({glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2]))});
  return {c, glm::length(b.extents) * s};
}

void MeshRenderer::OnEnable() { RenderSystem::Current().Add(this); }
void MeshRenderer::OnDisable() { RenderSystem::Current().Remove(this); }

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, Color color) {
  // Indexed by the enum value, so the order must match PrimitiveType.
  static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
  GameObject* go = GameObject::Create(name.empty() ? kNames[int(type)] : std::move(name), parent);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = MeshLibrary::Primitive(type);
  r->SetSharedMaterial(Material::Create(color));
  return go;
}

}  // namespace airside
