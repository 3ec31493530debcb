#include "game/games/common/key_object.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/prop_builder.h"
#include "game/meta/wallet.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

void KeyObject::Start() {
  if (collectFX) collectFX->SetActive(false);
}

void KeyObject::OnTriggerEnter(Collider* other) {
  if (!other || collected_) return;
  for (std::string_view tag : kCollectorTags)
    if (other->CompareTag(tag)) {
      Collect();
      return;
    }
}

void KeyObject::Collect() {
  if (collected_) return;
  collected_ = true;
  SubGame* game = SubGame::current();
  if (game) game->gotKey = true;
  airside::Log::Info("KeyDestroyed");
  if (MenuManager* menu = MenuManager::Instance())
    if (InGamePanel* hud = menu->GetPanel<InGamePanel>()) hud->DisplayCurrentKeys(std::min(Wallet::Current().Keys(), 2));
  if (game) game->Haptic(HapticTypes::HeavyImpact);
  if (GameObject* fx = collectFX.Get()) {
    fx->SetActive(false);
    fx->SetActive(true);
    // The sparkle stays where the key was, with the level.
    fx->transform()->SetParent(transform()->parent(), true);
  }
  gameObject()->SetActive(false);
}

void RegisterKeyTemplate() {
  using P = PrimitiveType;
  Templates::Register("Key", [](GameObject& root) {
    auto* key = root.AddComponent<KeyObject>();
    auto* trigger = root.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.2f, 0.12f, 0.08f};
    const Color gold = Color::FromHex(0xFFC93C);
    GameObject* model = GameObject::Create("Model", root.transform());
    Transform* m = model->transform();
    props::Piece(P::Cylinder, "Bow", m, {-0.06f, 0, 0}, {0.07f, 0.012f, 0.07f}, gold, {90, 0, 0});
    props::Piece(P::Cube, "Shaft", m, {0.03f, 0, 0}, {0.12f, 0.018f, 0.015f}, gold);
    props::Piece(P::Cube, "Bit", m, {0.08f, -0.018f, 0}, {0.02f, 0.03f, 0.015f}, gold);
    // A slow bob and turn so it reads as something to catch.
    Tweens::LocalRotate(m, {0, 0, 360}, 4, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
    GameObject* fx = GameObject::Create("CollectFX", root.transform());
    auto* sparkle = fx->AddComponent<ParticleSystem>();
    sparkle->loop = false;
    sparkle->duration = 0.6f;
    sparkle->rateOverTime = 0;
    sparkle->bursts.push_back({0, 24});
    sparkle->startLifetime = MinMax(0.3f, 0.6f);
    sparkle->startSpeed = MinMax(0.3f, 0.8f);
    sparkle->startSize = MinMax(0.02f, 0.05f);
    sparkle->startColor = MinMaxColor(gold, Color::White());
    key->collectFX = fx;
  });
}

}  // namespace airside::game
