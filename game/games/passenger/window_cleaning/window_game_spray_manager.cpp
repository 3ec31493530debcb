/*
 * Two separate components turn the held pointer into world points through the main camera. The
 * manager moves the tool and runs its spray, only while the sub-game is in play. The spawner
 * leaves timed colliders at its own depth and reuses them from a list, without looking at the game
 * state.
 */
#include "game/games/passenger/window_cleaning/window_game_spray_manager.h"

#include "engine/camera/camera.h"
#include "engine/content/templates.h"
#include "engine/core/time.h"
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
  // Tested after the move, so the holder still follows the finger when spraying is off.
  if (!canSpray) return;
  game->Haptic(HapticTypes::LightImpact);
  if (sprayCollider) sprayCollider->SetEnabled(true);
  if (sprayParticle) {
    sprayParticle->emissionEnabled = true;
    sprayParticle->Play();
  }
}

void WindowGameColliderSpawner::Update() {
  const float now = Time::time();
  // Expiry runs before any drop, so a collider whose time ends this frame can be reused by Drop in
  // the same frame.
  for (Dropped& d : dropped_)
    if (GameObject* g = d.object.Get(); g && g->activeSelf() && now >= d.expires) g->SetActive(false);
  if (Input::GetMouseButtonUp(0)) {
    for (Dropped& d : dropped_)
      if (GameObject* g = d.object.Get(); g && g->activeSelf()) {
        // Takes the first active one in list order, which need not be the newest; the others run
        // out their time.
        g->SetActive(false);
        break;
      }
    return;
  }
  Camera* cam = Camera::main();
  if (!Input::GetMouseButton(0) || !cam) return;
  vec2 p = Input::mousePosition();
  Drop(cam->ScreenToWorldPoint({p.x, p.y, kDepth}));
}

void WindowGameColliderSpawner::Drop(vec3 at) {
  const float expires = Time::time() + kColliderLife;
  // At 60 frames a second a life of 0.5 spans about 30 frames, so a long press levels off near 30
  // objects.
  for (Dropped& d : dropped_) {
    GameObject* g = d.object.Get();
    if (!g || g->activeSelf()) continue;
    g->transform()->SetPosition(at);  // before it wakes: it never touches anything where it was
    g->SetActive(true);
    d.expires = expires;
    return;
  }
  GameObject* copy = Templates::Instantiate(colliderTemplate, nullptr, at, quat(1, 0, 0, 0));
  if (!copy) return;
  // Entries whose object was destroyed elsewhere are skipped by the loop above and cleared out
  // only here, when the list is about to grow.
  std::erase_if(dropped_, [](const Dropped& d) { return !d.object; });
  dropped_.push_back({Ref<GameObject>(copy), expires});
}

void WindowGameColliderSpawner::OnDestroy() {
  // The colliders were spawned without a parent, so they do not go away with this object and must
  // be destroyed one by one.
  for (Dropped& d : dropped_)
    if (GameObject* g = d.object.Get()) GameObject::Destroy(g);
  dropped_.clear();
}

}  // namespace airside::game
