/*
 * Passes haptics on to the engine when both switches are on, and takes the player's switch from
 * the saved data.
 */
#include "game/core/vibration_handler.h"

#include "engine/media/haptics.h"
#include "game/core/data_manager.h"
#include "game/core/panel_links.h"

namespace airside::game {

void VibrationHandler::Init() {
  // Without a data manager the switch keeps its present value, which the toggle then shows.
  if (DataManager* data = DataManager::Instance()) vibrationOn = data->GetVibrateOn();
  panel_links::SetVibrationToggle(vibrationOn);
}

void VibrationHandler::Haptic(HapticTypes _hapticTypes) {
  if (useHaptic && vibrationOn) Haptics::Current().Play(_hapticTypes);
}

Routine VibrationHandler::HapticWithDelay(float _delay, HapticTypes _hapticTypes) {
  co_await WaitForSeconds{_delay};
  // The switches are read after the delay, so turning vibration off meanwhile silences it.
  Haptic(_hapticTypes);
}

}  // namespace airside::game
