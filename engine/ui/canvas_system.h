#pragma once
// The canvas pass: lays out every enabled root canvas, collects the raycast targets in draw order and, once
// per frame after LateUpdate, fills the renderer's interface draw list. Vectors are kept between frames, so a
// steady interface allocates nothing.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

namespace airside {
class Transform;
class GameObject;
}  // namespace airside

namespace airside::ui {

class Canvas;
class Graphic;

class CanvasSystem : public EngineSystem {
 public:
  int order() const override { return 100; }  // after the camera brain and other late work
  void OnLateFrame() override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // Layout and raycast targets for the current state; `draw` also fills the draw list.
  void Update(bool draw);
  // The topmost raycast target under a screen point (canvas sort order, then draw order), or null. Uses the
  // latest pass.
  Graphic* Raycast(vec2 screenPoint) const;

  const UiDrawList& drawList() const;

 private:
  struct Node {
    mat4 hit{1};     // element -> screen, as laid out
    mat4 drawn{1};   // with the pressed look's scale
    float alpha = 1;
    bool blocks = true;
  };
  struct Target {
    Ref<Graphic> graphic;
    vec2 corners[4];
  };
  void Walk(Transform* t, const Rect& parentBox, const Node& parent, bool draw, bool root);
  void SortCanvases();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Target> targets_;
  std::vector<Graphic*> graphics_;
  UiMeshBuilder mesh_;
};

}  // namespace airside::ui
