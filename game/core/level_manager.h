#pragma once
// Takes part in the start-up order only: its initialisation reports ready at once.
#include "game/core/singleton.h"

namespace airside::game {

class LevelManager : public Singleton<LevelManager> {
 public:
  virtual void Init() { SetStatus(Status::ready); }
};

}  // namespace airside::game
