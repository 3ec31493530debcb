/*
 * Fits an interface tree to the screen and ties it to the systems that lay it out and feed it
 * clicks. Enabling a canvas registers it with the canvas pass, which calls ApplyScreen before it
 * walks the children. The scale is worked out from the current screen on each call and not stored,
 * so a resize takes effect at the next pass.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace airside::ui {

Canvas* Canvas::Create(std::string name, int sortingOrder) {
  GameObject* go = GameObject::Create(std::move(name));
  go->AddComponent<RectTransform>();
  Canvas* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

float Canvas::ScaleFor(vec2 screen, vec2 reference, float match) {
  // A zero or negative side has no usable ratio or logarithm, so it gives a scale of 1.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blend in log space so that doubling one side and halving the other cancel out.
  float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
  // A 2160 x 960 screen against 1080 x 1920 gives lw = 1 and lh = -1: match 0 scales by 2, match
  // 0.5 by 1.
  return std::exp2(lw + (lh - lw) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::scaleFactor() const {
  const ScreenState& s = Engine::Current().screen;
  return ScaleFor({float(s.width), float(s.height)}, referenceResolution, matchWidthOrHeight);
}

vec2 Canvas::size() const {
  const ScreenState& s = Engine::Current().screen;
  return vec2(float(s.width), float(s.height)) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
  // An enabled canvas at any height above counts, not just one on the direct parent; a disabled
  // one is passed over.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ApplyScreen() {
  RectTransform* rt = rectTransform();
  AIRSIDE_ASSERT(rt, "a Canvas needs a RectTransform on its object: create it with Canvas::Create");
  const ScreenState& s = Engine::Current().screen;
  float scale = scaleFactor();
  vec2 box = vec2(float(s.width), float(s.height)) / scale;
  Transform* t = transform();
  vec3 centre{float(s.width) * 0.5f, float(s.height) * 0.5f, 0};
  if (!t->parent()) {
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    if (t->localScale() != vec3(scale)) t->SetLocalScale(vec3(scale));
    if (t->localRotation() != quat(1, 0, 0, 0)) t->SetLocalRotation(quat(1, 0, 0, 0));
  } else {
    // Below a parent the pose is set in world space, and the parent's scale is divided out: scale
    // 2 under a parent scaled by 4 becomes 0.5. A parent axis of zero keeps the plain scale
    // instead of dividing by zero.
    if (t->position() != centre) t->SetPosition(centre);
    t->SetRotation(quat(1, 0, 0, 0));
    vec3 ps = t->parent()->lossyScale();
    t->SetLocalScale({ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale});
  }
  rt->SetAsRoot(box);
}

void Canvas::ForceUpdateCanvases() {
  if (Engine* e = Engine::CurrentOrNull())
    if (CanvasSystem* cs = e->FindSystem<CanvasSystem>()) cs->Update(false);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Engine::Current().System<CanvasSystem>().Register(this);
  Engine::Current().System<EventSystem>();  // clicks need it even if nobody asks about the pointer
}

void Canvas::OnDisable() {
  if (CanvasSystem* cs = Engine::Current().FindSystem<CanvasSystem>()) cs->Unregister(this);
}

}  // namespace airside::ui
