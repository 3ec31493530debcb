#include "game/games/flight/takeoff_landing/altitude_camera_shake.h"

#include <glm/common.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/sub_game.h"
#include "game/core/vibration_handler.h"

namespace airside::game {

namespace {
void PlayHaptic(HapticTypes type) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->vibrationHandler) gm->vibrationHandler->Haptic(type);
}
}  // namespace

void AltitudeCameraShake::Start() {
  canRun = true;
  minToMaxDistance = maxAltitude - minAltitude;
}

void AltitudeCameraShake::ShakeCamera() {
  if (GameManager::Instance()) PlayHaptic(HapticTypes::Success);
}

void AltitudeCameraShake::Update() {
  CameraNoise* noise = Noise();
  float y = transform()->position().y;
  if (!(y > minAltitude) || !canRun) {
    if (noise) noise->amplitudeGain = noise->frequencyGain = 0;
    return;
  }
  float t = glm::clamp((y - minAltitude) / (minToMaxDistance != 0 ? minToMaxDistance : 1), 0.f, 1.f);
  if (noise) {
    noise->amplitudeGain = t * shakeAmplitude;
    noise->frequencyGain = shakeFrequency;
  }
  float now = Time::time();
  if (now > nextHapticTime && GameManager::Instance()) {
    // The schedule starts when the shaking does; a schedule left far behind would buzz every frame.
    if (nextHapticTime < now - 2 * hapticInterval) nextHapticTime = now;
    nextHapticTime += 2 * hapticInterval - t * hapticInterval;
    PlayHaptic(t < 0.33f ? HapticTypes::LightImpact : t < 0.66f ? HapticTypes::MediumImpact : HapticTypes::HeavyImpact);
  }
  SubGame* game = SubGame::current();
  // Only a level in play can be lost here, so the loss happens once.
  if (y > maxAltitude && game && game->state == SubGame::State::play) game->GameOver();
  if (game && game->state == SubGame::State::pause) canRun = false;
}

}  // namespace airside::game
