#include "game/games/passenger/window_cleaning/window_game_spray_manager.h"

#include "engine/camera/camera.h"
#include "engine/content/templates.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/passenger/window_cleaning/window_game.h"

namespace airside::game {

void WindowGameSprayManager::Start() {
  canSpray = true;
  if (sprayCollider) sprayCollider->SetEnabled(true);
}

void WindowGameSprayManager::Update() {
  SubGame* game = SubGame::current();
  Camera* cam = Camera::main();
  if (!game || game->state != SubGame::State::play || !Input::GetMouseButton(0) || !cam) return;
  vec2 p = Input::mousePosition();
  transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, zDistance}));
  if (sprayBottle) Tweens::Rotate(sprayBottle->transform(), vec3(0), 0.4f).SetId(WindowGame::kTweenId);
  if (!canSpray) return;
  game->Haptic(HapticTypes::LightImpact);
  if (sprayCollider) sprayCollider->SetEnabled(true);
  if (sprayParticle) {
    sprayParticle->emissionEnabled = true;
    sprayParticle->Play();
  }
}

void WindowGameColliderSpawner::Update() {
  if (Input::GetMouseButtonUp(0)) {
    if (GameObject* one = GameObject::Find(kColliderName)) GameObject::Destroy(one);
    return;
  }
  Camera* cam = Camera::main();
  if (!Input::GetMouseButton(0) || !cam) return;
  vec2 p = Input::mousePosition();
  GameObject* copy = Templates::Instantiate(colliderTemplate, nullptr, cam->ScreenToWorldPoint({p.x, p.y, kDepth}),
                                            quat(1, 0, 0, 0));
  if (!copy) return;
  Ref<GameObject> dropped(copy);
  Tweens::DelayedCall(kColliderLife, [dropped] {
    if (dropped) GameObject::Destroy(dropped.Get());
  });
}

}  // namespace airside::game
