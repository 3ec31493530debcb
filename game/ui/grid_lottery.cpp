/*
 * Lights random tiles from a coroutine whose waits grow by a fixed step. Start works out that step
 * and takes the first tile's material as the idle one; Restart needs that material and clears the
 * counters before running again. running_ keeps Restart from overlapping a run.
 */
#include "game/ui/grid_lottery.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace airside::game {

float GridLottery::IntervalFrac(int countAmount, float countDuration) {
  if (countAmount <= 0) return 0;
  // The waits add up to 1 + 2 + ... + countAmount steps: 25 over 5 s gives 5 / 325, about 0.015 s,
  // and a last wait near 0.385 s.
  return countDuration / (float(countAmount) * 0.5f * float(countAmount + 1));
}

int GridLottery::PickSlot(int drawn, int previous, int count) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  if (drawn != previous) return drawn;
  // With nine tiles, a repeated 4 becomes 5 and a repeated 8 becomes 7.
  return drawn == count - 1 ? drawn - 1 : drawn + 1;
}

void GridLottery::Start() {
  intervalFrac = IntervalFrac(countAmount, countDuration);
  if (slots.empty() || !slots.front()) {
    Log::Warning("Grid lottery '" + gameObject()->name + "' has no tiles: nothing to light");
    return;
  }
  idleMaterial = slots.front()->sharedMaterial();
  StartCoroutine(Lottery());
}

void GridLottery::Restart() {
  if (running_ || slots.empty() || !idleMaterial) return;
  countInterval = 0;
  steps_ = 0;
  StartCoroutine(Lottery());
}

Routine GridLottery::Lottery() {
  running_ = true;
  for (int i = 0; i < countAmount; ++i) {
    for (const Ref<MeshRenderer>& tile : slots)
      if (tile) tile->SetSharedMaterial(idleMaterial);
    int count = int(slots.size());
    slotIndex = PickSlot(Random::Range(0, count), prevSlotIndex, count);
    prevSlotIndex = slotIndex;
    if (MeshRenderer* lit = slots[size_t(slotIndex)].Get()) lit->SetSharedMaterial(highlightMaterial);
    ++steps_;
    countInterval += intervalFrac;
    co_await WaitForSeconds{countInterval};
  }
  running_ = false;
}

}  // namespace airside::game
