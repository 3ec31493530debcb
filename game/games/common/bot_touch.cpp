/*
 * Turns the autoplayer's intentions into injected presses, moves and releases. Interface taps go
 * through IsOnTop, which raycasts at the element's centre, while world taps go through the main
 * camera's projection and don't test for interface elements in front. HeldFinger keeps the last
 * point itself, so it can let go without being told where.
 */
#include "game/games/common/bot_touch.h"

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace airside::game {

void BotTouch::Tap(vec2 p) {
  long frame = Engine::Current().time.frameCount;
  // At frame 100 the press is scheduled for 101 and the release for 103, so the finger is held
  // across frame 102.
  InputInjector::Press(p, frame + 1);
  InputInjector::Release(p, frame + 3);
  ++taps_;
}

void BotTouch::Press(vec2 p) { InputInjector::Press(p); }
void BotTouch::Move(vec2 p) { InputInjector::Move(p); }
void BotTouch::Release(vec2 p) { InputInjector::Release(p); }

vec2 BotTouch::CenterOf(GameObject* element) {
  auto* rect = element ? element->GetComponent<ui::RectTransform>() : nullptr;
  return rect ? rect->screenRect().center() : vec2(0);
}

GameObject* BotTouch::TopmostAt(vec2 p) {
  auto* canvases = Engine::Current().FindSystem<ui::CanvasSystem>();
  if (!canvases) return nullptr;
  ui::Graphic* hit = canvases->Raycast(p);
  return hit ? hit->gameObject() : nullptr;
}

bool BotTouch::IsOnTop(GameObject* element) {
  if (!element || !element->activeInHierarchy()) return false;
  GameObject* top = TopmostAt(CenterOf(element));
  // The raycast may hit a child graphic, such as a button's label, so descendants of the element
  // count too.
  return top && (top == element || top->transform()->IsChildOf(element->transform()));
}

bool BotTouch::TapElement(GameObject* element) {
  if (!IsOnTop(element)) return false;
  Tap(CenterOf(element));
  return true;
}

bool BotTouch::ScreenOf(vec3 worldPoint, vec2& screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  vec3 s = cam->WorldToScreenPoint(worldPoint);
  screenPoint = vec2(s);
  // The point is written even when this returns false; only a missing camera leaves it untouched.
  return s.z > 0;
}

bool BotTouch::TapWorld(vec3 worldPoint) {
  vec2 p;
  if (!ScreenOf(worldPoint, p)) return false;
  Tap(p);
  return true;
}

HeldFinger::~HeldFinger() {
  // No BotTouch is at hand here, so the release goes straight to the injector.
  if (down_) InputInjector::Release(at_);
}

void HeldFinger::To(BotTouch& touch, vec2 p) {
  at_ = p;
  if (down_) {
    touch.Move(p);
    return;
  }
  touch.Press(p);
  down_ = true;
}

void HeldFinger::Lift(BotTouch& touch) {
  if (!down_) return;
  touch.Release(at_);
  down_ = false;
}

}  // namespace airside::game
