#include "game/ui/item_collect.h"

#include "engine/camera/camera.h"
#include "engine/tween/tweens.h"

namespace airside::game {

void ItemCollect::Start() {
  screenEndPosition = {xEndPosition, yEndPosition, zEndPosition};
  Invoke("SwitchOn", delay, [this] { SwitchOn(); });
}

void ItemCollect::Update() {
  if (!canStart) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  endPosition = cam->ViewportToWorldPoint(screenEndPosition);
  // A fresh move every frame towards where the corner is now; the previous one gives way to it.
  Tweens::Kill(transform());
  Tweens::Move(transform(), endPosition, duration);
}

}  // namespace airside::game
