#include "game/games/common/key_object.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/content/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/common/prop_builder.h"
#include "game/meta/wallet.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

namespace {
// The tools and bodies of the mini-games that reach keys: spray, cleaner, suitcase and the player's body.
constexpr std::string_view kCollectorTags[] = {"SprayCollider", "Cleaner", "SuitcaseTag", "Player"};
}  // namespace

bool KeyObject::CanCollect(const GameObject& toucher) {
  return std::any_of(std::begin(kCollectorTags), std::end(kCollectorTags),
                     [&](std::string_view tag) { return toucher.CompareTag(tag); });
}

void KeyObject::OnTriggerEnter(Collider* other) {
  if (other && !collected_ && CanCollect(*other->gameObject())) KeyDestroyed();
}

void KeyObject::KeyDestroyed() {
  if (collected_) return;
  collected_ = true;
  SubGame* sub = SubGame::current();
  if (sub) sub->gotKey = true;
  Log::Info(kCollectedLog);
  if (MenuManager* menu = MenuManager::Instance())
    if (auto* hud = menu->GetPanel<InGamePanel>()) hud->DisplayCurrentKeys(std::min(Wallet::Current().Keys(), 2));
  if (sub) sub->Haptic(HapticTypes::HeavyImpact);
  if (GameObject* fx = collectFX.Get()) {
    fx->SetActive(false);
    fx->SetActive(true);
    // Keep it in the level so it goes with the level, but no longer under the key that is switched off.
    Transform* keep = transform()->parent();
    fx->transform()->SetParent(keep, true);
  }
  gameObject()->SetActive(false);
}

KeyObject* BuildKey(Transform* parent, vec3 localPosition, float scale) {
  using P = PrimitiveType;
  const Color gold = Color::FromHex(0xF5B700);
  GameObject* root = GameObject::Create("Key", parent);
  root->transform()->SetLocalPosition(localPosition);
  root->transform()->SetLocalScale(vec3(scale));
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {0.5f, 0.5f, 0.5f};
  GameObject* model = GameObject::Create("Model", root->transform());
  Transform* m = model->transform();
  props::Piece(P::Cylinder, "Bow", m, {0, 0.14f, 0}, {0.2f, 0.03f, 0.2f}, gold, {90, 0, 0});
  props::Piece(P::Cube, "Shank", m, {0, -0.05f, 0}, {0.05f, 0.3f, 0.05f}, gold);
  props::Piece(P::Cube, "Bit", m, {0.05f, -0.16f, 0}, {0.09f, 0.05f, 0.05f}, gold);
  props::Piece(P::Cube, "Bit2", m, {0.04f, -0.08f, 0}, {0.06f, 0.04f, 0.05f}, gold);
  Tweens::LocalRotate(m, {0, 360, 0}, 2.5f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear).SetTarget(m);
  auto* key = root->AddComponent<KeyObject>();
  props::ConfettiBurst burst;
  burst.count = 40;
  burst.duration = 0.6f;
  burst.speed = {1.5f, 3};
  burst.coneAngle = 60;
  ParticleSystem* fx = props::Confetti("CollectFX", root->transform(), vec3(0), {-90, 0, 0}, burst);
  fx->gameObject()->SetActive(false);
  key->collectFX = fx->gameObject();
  return key;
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
    fx->SetActive(false);
    key->collectFX = fx;
  });
}

}  // namespace airside::game
