/*
 * Plays the assigned particle system, and does nothing when there is none.
 */
#include "game/games/passenger/hostess/girl.h"

namespace airside::game {

void Girl::PlayParticles() {
  if (ParticleSystem* p = particles.Get()) p->Play();
}

}  // namespace airside::game
