#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform. sharedMaterial() is what is drawn;
// material() makes it this renderer's own copy on first use, so changing it leaves everyone else alone.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace airside {

class GameObject;

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (copied from the shared one on first access).
  Material* material();
  // Uses the given material as this renderer's own: later material() calls edit it without copying.
  void SetMaterial(std::shared_ptr<Material> material);
  bool hasOwnMaterial() const { return ownsMaterial_; }

  // World-space bounding sphere of the mesh (centre, radius) for culling.
  vec4 WorldBoundingSphere() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

// A new object with a primitive mesh and a material of the given colour (shared by nobody).
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr,
                            Color color = Color::White());

}  // namespace airside
