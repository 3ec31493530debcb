/*
 * A press reads the stored setting once, then gives its opposite to the icon, the haptics handler
 * and the store.
 */
#include "game/ui/custom_toggle_button.h"

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/vibration_handler.h"
#include "engine/ui/ui_sprites.h"

namespace Mirel::UI {

using airside::game::DataManager;
using airside::game::GameManager;

void CustomToggleButton::OnButtonPressed() {
  CustomButtonBase::OnButtonPressed();
  DataManager* data = DataManager::Instance();
  // Without a data manager the setting counts as off, so a press shows on and saves nothing.
  bool v = data ? data->GetVibrateOn() : false;
  Set(!v, kOnIcon, kOffIcon);
  if (GameManager* gm = GameManager::Instance(); gm && gm->vibrationHandler) gm->vibrationHandler->vibrationOn = !v;
  if (data) data->SetVibrateOn(!v);
}

void CustomToggleButton::Set(bool _state, const std::string& _onIconName, const std::string& _offIconName) {
  // Only the look depends on the icon; the setting still flips without one.
  if (!icon) return;
  icon->sprite = airside::ui::UiSprites::Load(_state ? _onIconName : _offIconName);
  icon->color = _state ? onColor : offColor;
}

}  // namespace Mirel::UI
