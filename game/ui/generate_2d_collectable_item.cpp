/*
 * Spawns coin icons one after another and gives each its own animation. GenerateItems schedules
 * the calls, GenerateItem builds one icon with its sequence, and the end of that sequence destroys
 * it. No list of icons is kept, so liveIcons counts the holder's children instead. OnEnable works
 * out the flight's end in pixels, which GenerateItem converts to the holder's space for each icon.
 */
#include "game/ui/generate_2d_collectable_item.h"

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/mirel_sound_manager.h"
#include "game/core/vibration_handler.h"
#include "game/ui/menu_manager.h"
#include "game/ui/money_holder_panel.h"
#include "game/ui/ui_motion.h"

namespace airside::game {

namespace {

void LandedHaptic() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->vibrationHandler) gm->vibrationHandler->Haptic(HapticTypes::LightImpact);
  // A burst lands within a few frames: one chime per landing would pile up into noise.
  static float lastChime = -1;
  float now = Time::unscaledTime();
  // The stored time is shared by all bursts. The first test covers a clock that reads earlier than
  // the last chime, which would otherwise mute the sound until it caught up. Apart from that, a
  // landing 0.04 s after a chime is silent and one 0.1 s after it plays.
  if (now < lastChime || now - lastChime >= 0.06f) {
    lastChime = now;
    Mirel::Runtime::MirelSoundManager::Effect("coin");
  }
}

}  // namespace

void Generate2dCollectableItem::OnEnable() {
  // Fractions become pixels: 0.9 of a 1080-wide screen is 972. A later change of screen size
  // counts only from the next enable.
  screenEndPosition = {xEndPosition * float(Screen::width()), yEndPosition * float(Screen::height())};
}

void Generate2dCollectableItem::GenerateItems(int amount) {
  // With an interval of 0.1 the icons start at 0, 0.1 and 0.2 s; an amount of zero or less
  // schedules nothing.
  for (int i = 0; i < amount; ++i) Invoke("GenerateItem", float(i) * interval, [this] { GenerateItem(); });
}

int Generate2dCollectableItem::liveIcons() const {
  ui::RectTransform* holder = newMoneyHolder.Get();
  if (!holder) return 0;
  int n = 0;
  // Children already marked for destruction are left out, though they may still hang under the
  // holder.
  for (Transform* child : holder->transform()->children()) n += child->gameObject()->destroyPending() ? 0 : 1;
  return n;
}

void Generate2dCollectableItem::GenerateItem() {
  ui::RectTransform* holder = newMoneyHolder.Get();
  if (!holder || item.empty()) {
    Log::Warning("Coin burst of '" + gameObject()->name + "' has no icon template or holder: nothing shown");
    return;
  }
  float dx = Random::Range(-maxDistance, maxDistance);
  float dy = Random::Range(-maxDistance, maxDistance);
  float startAngle = Random::Range(0.0f, 360.0f);
  float spin = Random::Range(-360.0f, 360.0f);

  // This element's place, in the holder's own space (the holder is centred, so this is the anchored position).
  vec2 here{0};
  // Without a RectTransform here, the burst starts from the holder's own origin.
  if (auto* self = GetComponent<ui::RectTransform>()) here = holder->ScreenToLocalPoint(self->screenRect().center());
  GameObject* icon = Templates::Instantiate(item, holder->transform());
  if (!icon) return;
  auto* rect = icon->GetComponent<ui::RectTransform>();
  if (!rect) {
    Log::Warning("Coin icon template '" + item + "' is not an interface element");
    GameObject::Destroy(icon);
    return;
  }
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->anchoredPosition = here;
  Transform* t = icon->transform();
  t->SetLocalEulerAngles({0, 0, startAngle});
  Ref<GameObject> iconRef(icon);
  vec2 spread = here + vec2(dx, dy);

  Sequence s = Tweens::NewSequence();
  s.SetTarget(icon);
  if (moveToUi) {
    vec2 end = holder->ScreenToLocalPoint(screenEndPosition);
    t->SetLocalScale(vec3(0));
    s.Append(motion::AnchoredMove(rect, spread, moveDuration).SetEase(Ease::OutQuad));
    s.Insert(0, Tweens::Scale(t, vec3(1), moveDuration * 0.5f));
    s.Insert(0, Tweens::LocalRotate(t, {0, 0, spin}, moveDuration * 0.5f, RotateMode::FastBeyond360));
    s.Append(motion::AnchoredMove(rect, end, collectDuration).SetEase(Ease::InQuad));
    // Inserted at moveDuration to run alongside the flight appended above. With both durations at
    // 1, the icon spreads during the first second, growing and spinning in its first half, then
    // flies and shrinks to 0.8 during the next.
    s.Insert(moveDuration, Tweens::Scale(t, vec3(0.8f), collectDuration));
    s.OnComplete([iconRef] {
      LandedHaptic();
      if (MenuManager* menu = MenuManager::Instance())
        if (MoneyHolderPanel* money = menu->GetPanel<MoneyHolderPanel>()) money->BgFlash();
      if (GameObject* go = iconRef.Get()) GameObject::Destroy(go);
    });
  } else {
    s.Append(motion::AnchoredMove(rect, spread, moveDuration).SetEase(Ease::OutQuad));
    // Shrinking starts halfway through the spread and outlasts it. With both durations at 1 it
    // runs from 0.5 to 2 s, so the icon is destroyed at zero size.
    s.Insert(moveDuration * 0.5f,
             Tweens::Scale(t, vec3(0), moveDuration * 0.5f + collectDuration).SetEase(Ease::InQuad));
    s.OnComplete([iconRef] {
      LandedHaptic();
      if (GameObject* go = iconRef.Get()) GameObject::Destroy(go);
    });
  }
}

}  // namespace airside::game
