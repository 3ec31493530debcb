#pragma once
// Cockpit push button A or B: pressed through its collider while it is interactable.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class PlaneController;

class PlaneButton : public Component {
 public:
  enum class ButtonType { A = 0, B = 1 };

  ButtonType buttonType = ButtonType::A;
  Ref<PlaneController> planeController;
  Ref<GameObject> highlight;
  bool canBePressed = true;
  Ref<Collider> buttonCollider;
  Ref<MeshRenderer> meshRenderer;
  std::shared_ptr<Material> activeMaterial;
  std::shared_ptr<Material> inactiveMaterial;

  void Start() override { canBePressed = true; }
  void OnMouseDown() override;
  void SetHighlight(bool isVisible);
  void SetInteractable(bool canBePressed);
  void CanBePressedAgain() { canBePressed = true; }
  // Whether a touch can reach it now (its collider is on).
  bool IsInteractable() const { return buttonCollider && buttonCollider->enabled(); }
};

}  // namespace airside::game
