#include "game/ui/custom_button_base.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/ui/ui_motion.h"

namespace Mirel::UI {

using namespace airside;

void CustomButtonBase::OnEnable() {
  button = GetComponent<ui::Button>();
  if (!button) return;
  Ref<CustomButtonBase> self(this);
  button->onClick.AddListener([self] {
    if (CustomButtonBase* b = self.Get()) b->OnButtonPressed();
  });
}

void CustomButtonBase::OnDisable() {
  // Enabling again adds exactly one listener, so a press never runs twice.
  if (button) button->onClick.RemoveAllListeners();
}

void CustomButtonBase::OnButtonPressed() {
  if (!button) return;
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
  pop_ = airside::game::motion::Pop(t, defaultScale, defaultScale * 1.1f, kPopUp, kPopDown, [target] {
    if (target) target->interactable = true;
  });
}

}  // namespace Mirel::UI
