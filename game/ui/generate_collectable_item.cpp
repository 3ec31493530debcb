/*
 * Waits for a pointer press, then spawns copies on a timer and sends each through a spread and a
 * flight. Update keeps endPosition at the corner's current world point, and each copy reads it
 * when its flight begins. isRunning is set by the press and not cleared here, so later presses do
 * nothing.
 */
#include "game/ui/generate_collectable_item.h"

#include "engine/camera/camera.h"
#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"

namespace airside::game {

void GenerateCollectableItem::Start() { screenEndPosition = {xEndPosition, yEndPosition, zEndPosition}; }

void GenerateCollectableItem::Update() {
  // Stays above the return, because copies still need a fresh corner after the burst has started.
  if (Camera* cam = Camera::main()) endPosition = cam->ViewportToWorldPoint(screenEndPosition);
  if (isRunning || !Input::GetMouseButtonDown(0)) return;
  isRunning = true;
  Tweens::ShakeScale(transform(), 0.5f, 0.4f, 10, 90, true);
  for (int i = 0; i < amount; ++i) Invoke("SpawnOne", delay + float(i) * interval, [this] { SpawnOne(); });
}

void GenerateCollectableItem::SpawnOne() {
  if (item.empty()) {
    Log::Warning("Collectable burst of '" + gameObject()->name + "' has no item template");
    return;
  }
  GameObject* copy = Templates::Instantiate(item, nullptr, transform()->position());
  if (!copy) return;
  Transform* t = copy->transform();
  vec3 offset{Random::Range(-maxDistance, maxDistance), Random::Range(-maxDistance, maxDistance),
              Random::Range(-maxDistance, maxDistance)};
  Ref<GenerateCollectableItem> self(this);
  Sequence s = Tweens::NewSequence();
  s.SetTarget(t);
  s.Append(Tweens::Move(t, t->position() + offset, moveDuration));
  // The corner is read when the flight starts: the camera may have moved during the spread.
  s.AppendCallback([self, t = Ref<Transform>(t)] {
    // A separate tween outside the sequence, since its target is known only at this moment.
    if (self && t) Tweens::Move(t.Get(), self->endPosition, self->collectDuration).SetEase(Ease::InQuad);
  });
}

}  // namespace airside::game
