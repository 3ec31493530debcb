#pragma once
// A lottery light over a grid of tiles: once started it lights one tile after another at random, each wait
// a little longer than the one before, and rests on the last tile lit. It decides nothing: no prize is
// tied to the tile it stops on.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class GridLottery : public Component {
 public:
  std::vector<Ref<MeshRenderer>> slots;
  int countAmount = 25;       // highlight steps
  float countDuration = 5;    // seconds of all steps together
  std::shared_ptr<Material> highlightMaterial;
  std::shared_ptr<Material> idleMaterial;  // taken from the first tile at start
  float countInterval = 0;    // the current step's wait
  float intervalFrac = 0;     // the growth of the wait per step
  int prevSlotIndex = 0, slotIndex = 0;

  void Start() override;
  // Runs the lottery again from the first step (the room's floor lights up each time the store opens);
  // nothing while a run is still going.
  void Restart();

  // The growth per step that makes waits of 1, 2, ... countAmount times it add up to countDuration.
  static float IntervalFrac(int countAmount, float countDuration);
  // The tile to light for a draw: the drawn one, or a neighbour when it repeats the previous tile (the one
  // before it for the last tile). With one tile that tile; -1 with none.
  static int PickSlot(int drawn, int previous, int count);

  bool Running() const { return running_; }
  int StepsDone() const { return steps_; }

 private:
  Routine Lottery();
  bool running_ = false;
  int steps_ = 0;
};

}  // namespace airside::game
