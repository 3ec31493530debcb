#include "game/games/common/key_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/prop_builder.h"
#include "game/meta/wallet.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

bool KeyObject::CollectsKeys(const GameObject& toucher) {
  for (const char* tag : {"SprayCollider", "Cleaner", "SuitcaseTag", "Player"})
    if (toucher.CompareTag(tag)) return true;
  return false;
}

void KeyObject::Start() {
  if (GameObject* fx = collectFX.Get()) fx->SetActive(false);
}

void KeyObject::OnTriggerEnter(Collider* other) {
  if (collected_ || !other || !CollectsKeys(*other->gameObject())) return;
  collected_ = true;
  SubGame* sub = SubGame::current();
  if (sub) sub->gotKey = true;
  Log::Info("KeyDestroyed");
  if (MenuManager* menu = MenuManager::Instance())
    if (InGamePanel* hud = menu->GetPanel<InGamePanel>()) hud->DisplayCurrentKeys(std::min(Wallet::Current().Keys(), 2));
  if (sub) sub->Haptic(HapticTypes::HeavyImpact);
  if (GameObject* fx = collectFX.Get()) {
    fx->SetActive(false);
    fx->SetActive(true);
    // The burst outlives the key: it stays in the level where the key was.
    fx->transform()->SetParent(transform()->parent(), true);
  }
  gameObject()->SetActive(false);
}

KeyObject* BuildKey(Transform* parent, vec3 position, float size) {
  GameObject* root = GameObject::Create("Key");
  root->transform()->SetParent(parent, false);
  root->transform()->SetLocalPosition(position);
  GameObject* look = GameObject::Create("Look");
  look->transform()->SetParent(root->transform(), false);
  look->transform()->SetLocalScale(vec3(size));
  const Color gold = Color::FromHex(0xFFC83D), dark = Color::FromHex(0xD99A1E);
  props::Piece(PrimitiveType::Cylinder, "Ring", look->transform(), {0, 0.32f, 0}, {0.34f, 0.05f, 0.34f}, gold, {90, 0, 0});
  props::Piece(PrimitiveType::Cube, "Shaft", look->transform(), {0, -0.08f, 0}, {0.09f, 0.55f, 0.06f}, gold);
  props::Piece(PrimitiveType::Cube, "Tooth", look->transform(), {0.08f, -0.26f, 0}, {0.12f, 0.06f, 0.06f}, dark);
  props::Piece(PrimitiveType::Cube, "Tooth", look->transform(), {0.07f, -0.14f, 0}, {0.09f, 0.06f, 0.06f}, dark);
  Tweens::LocalRotate(look->transform(), {0, 360, 0}, 2.4f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->radius = 0.5f * size;
  trigger->isTrigger = true;
  auto* key = root->AddComponent<KeyObject>();
  props::ConfettiBurst burst;
  burst.count = 40;
  burst.duration = 0.6f;
  key->collectFX = props::Confetti("CollectFX", root->transform(), {0, 0, 0}, {-90, 0, 0}, burst)->gameObject();
  return key;
}

}  // namespace airside::game
