/*
 * A press plays the base pop and then flips the state through Set, which can also be called
 * directly to show a state without the pop.
 */
#include "game/ui/consent_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/core/dark_color.h"

namespace Mirel::UI {

void ConsentButton::OnButtonPressed() {
  CustomButtonBase::OnButtonPressed();
  Set(!state);
}

void ConsentButton::Set(bool s) {
  state = s;
  if (on) on->SetActive(s);
  if (off) off->SetActive(!s);
  airside::ui::Image* bg = background.Get();
  // The state and the two objects are already switched by now; only the colouring needs the
  // background.
  if (!bg) return;
  bg->color = s ? offColor : onColor;
  if (off)
    if (auto* offImage = off->GetComponent<airside::ui::Image>()) offImage->color = bg->color;
  if (airside::ui::Image* sh = shadow.Get()) sh->color = MR::Mirel::DarkColor(bg->color, 20);
}

}  // namespace Mirel::UI
