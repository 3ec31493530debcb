#pragma once
// The cabin attendant's model: a sparkle her animations can set off.
#include "engine/core/component.h"
#include "engine/render/particle_system.h"

namespace airside::game {

class Girl : public Component {
 public:
  Ref<ParticleSystem> particles;
  void PlayParticles();
};

}  // namespace airside::game
