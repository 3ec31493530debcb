/*
 * Shows and hides the waiting layer and runs one coroutine that turns the two gears in opposite
 * directions, frame after frame, until HidePanel stops it.
 */
#include "game/sdk/on_ad_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace MirelSdk {

using airside::math::AngleAxis;
using airside::math::Forward;

void OnAdPanel::Awake() {
  if (onAdPanel) onAdPanel->SetActive(false);
}

bool OnAdPanel::shown() const { return onAdPanel && onAdPanel->activeSelf(); }

void OnAdPanel::ShowPanel() {
  if (onAdPanel) onAdPanel->SetActive(true);
  // A second ShowPanel without a hide replaces the running turn; two coroutines together would
  // spin the gears at double speed.
  if (gearAnimation.valid()) StopCoroutine(gearAnimation);
  gearAnimation = StartCoroutine(TurnGears());
}

void OnAdPanel::HidePanel() {
  if (gearAnimation.valid()) StopCoroutine(gearAnimation);
  gearAnimation = {};
  if (onAdPanel) onAdPanel->SetActive(false);
}

airside::Routine OnAdPanel::TurnGears() {
  while (true) {
    // At 60 degrees per second, a 0.02 s frame turns each gear by 1.2 degrees.
    float step = kGearDegreesPerSecond * airside::Time::deltaTime();
    if (airside::Transform* c = center_gear.Get()) c->SetRotation(AngleAxis(-step, Forward) * c->rotation());
    if (airside::Transform* t = top_gear.Get()) t->SetRotation(AngleAxis(step, Forward) * t->rotation());
    co_await airside::NextFrame{};
  }
}

}  // namespace MirelSdk
