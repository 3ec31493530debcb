#pragma once
// EventSystem: the pointer against the interface, once per frame right after the input poll. It finds the
// topmost raycast target under the pointer and sends enter/exit, down/up, click (press and release on the
// same element) and drag events to the nearest handlers above it. It reads no clock, so the interface keeps
// answering while the time scale is 0.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"

namespace airside {
class GameObject;
}

namespace airside::ui {

class EventSystem : public EngineSystem {
 public:
  // Installs the interface hit test of the input, so a press on an element never reaches a collider behind.
  EventSystem();
  ~EventSystem() override;

  // Whether the pointer is over an interface element that catches it (as of this frame's start).
  static bool IsPointerOverGameObject();
  // The same for a mouse only: a finger has no hover, so a touch press never counts as over the interface.
  static bool IsMousePointerOverGameObject();
  // The topmost element under the pointer, or null.
  static GameObject* currentHoveredObject();
  // The element the latest press selected (the clickable one it landed on); a press on nothing clickable
  // clears it.
  static GameObject* currentSelectedGameObject();

  int order() const override { return -100; }  // before other systems read the pointer
  void OnFrameBegin() override;
  void OnSceneUnloaded() override;

  // Movement of the held pointer (screen pixels) before a drag begins.
  float pixelDragThreshold = 10;

  bool pointerOverUi() const { return bool(hovered_); }
  GameObject* hovered() const { return hovered_.Get(); }
  GameObject* pressed() const { return press_.Get(); }
  GameObject* selected() const { return selected_.Get(); }

 private:
  GameObject* HitObject(vec2 screenPoint);
  void UpdateHover(GameObject* hit, PointerEventData& e);
  void Press(GameObject* hit, PointerEventData& e);
  void Release(PointerEventData& e);

  Ref<GameObject> hovered_;
  std::vector<Ref<GameObject>> enterChain_;  // objects that got OnPointerEnter, innermost first
  std::vector<Ref<GameObject>> newChain_;
  Ref<GameObject> press_;  // took the press: down handler, else click handler
  Ref<GameObject> click_;  // click handler found at the press
  Ref<GameObject> drag_;   // drag handler found at the press
  Ref<GameObject> selected_;
  bool pressActive_ = false;
  bool dragging_ = false;
};

}  // namespace airside::ui
