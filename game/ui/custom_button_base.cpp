#include "game/ui/custom_button_base.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/mirel_sound_manager.h"
#include "game/ui/ui_motion.h"

namespace Mirel::UI {

using namespace airside;

void CustomButtonBase::OnEnable() {
  button = GetComponent<ui::Button>();
  if (!button) return;
  Ref<CustomButtonBase> self(this);
  button->onClick.AddListener([self] {
    CustomButtonBase* b = self.Get();
    if (!b || b->pressing()) return;
    b->OnButtonPressed();
  });
}

void CustomButtonBase::OnDisable() {
  // A pop cut short by hiding the button must not leave it locked when it is shown again.
  lockedUntil_ = -1;
  // Enabling again adds exactly one listener, so a press never runs twice.
  if (button) button->onClick.RemoveAllListeners();
}

bool CustomButtonBase::pressing() const { return Time::unscaledTime() < lockedUntil_; }

void CustomButtonBase::OnButtonPressed() {
  if (!button) return;
  Mirel::Runtime::MirelSoundManager::Effect("tap");
  OnClickButtonAnimation(button->transform(), button->transform()->localScale().x);
}

void CustomButtonBase::OnClickButtonAnimation(Transform* t, float defaultScale) {
  if (!t) return;
  if (restScale_ < 0) restScale_ = defaultScale;
  if (pop_.IsActive()) {
    // Pressed again mid-pop: the scale read now is part of the pop, not the button's own.
    pop_.Kill();
    defaultScale = restScale_;
  } else {
    restScale_ = defaultScale;
  }
  Ref<ui::Button> target = button;
  lockedUntil_ = Time::unscaledTime() + kPopUp + kPopDown;
  pop_ = airside::game::motion::Pop(t, defaultScale, defaultScale * 1.1f, kPopUp, kPopDown, [target] {
    if (target) target->interactable = true;
  });
  // On the same clock as the lock: panels shown while an ad holds the time scale at 0 still pop.
  pop_.SetIgnoreTimeScale();
}

}  // namespace Mirel::UI
