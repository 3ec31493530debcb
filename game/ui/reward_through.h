#pragma once
// A rewarded video whose open and finish actions are operations of a panel: held through a handle, so
// nothing runs on a panel that is gone by the time the video settles.
#include "engine/core/object.h"
#include "game/sdk/advertisements.h"

namespace airside::game {

template <class T>
void RewardThrough(T* owner, void (T::*onOpen)(), void (T::*onFinish)()) {
  Ref<T> self(owner);
  MirelSdk::Advertisements::Reward(
      [self, onOpen] {
        if (T* s = self.Get()) (s->*onOpen)();
      },
      [self, onFinish] {
        if (T* s = self.Get()) (s->*onFinish)();
      });
}

}  // namespace airside::game
