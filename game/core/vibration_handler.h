#pragma once
// Plays haptics when both the build (useHaptic) and the player (vibrationOn) allow them.
#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "engine/media/haptic_types.h"

namespace airside::game {

class VibrationHandler : public Component {
 public:
  bool vibrationOn = false;
  bool useHaptic = true;

  // Takes the player's switch from the player record and sets the menu toggle's look.
  void Init();
  void Haptic(HapticTypes _hapticTypes);
  Routine HapticWithDelay(float _delay, HapticTypes _hapticTypes);
};

}  // namespace airside::game
