#pragma once
// Keeps a canvas out of sight while the camera flies to a newly loaded sub-game: from the moment a new
// sub-game exists until its own camera is live and the blend towards it has ended, the canvas is
// transparent and lets touches through, so the next level's HUD never shows over a half-blended view.
// Once a sub-game's view has settled it is not held again (a later camera change, such as the room
// store's, is its own business). Put it on a canvas object; it brings its own canvas group.
#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "game/core/sub_game.h"

namespace airside::game {

class HoldUntilCameraSettles : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  bool holding() const { return holding_; }

  // Whether the view of this sub-game has arrived: its camera shown by the brain and no blend under way.
  static bool ViewSettled(const SubGame& subGame);

 private:
  void Apply();

  Ref<ui::CanvasGroup> group_;
  Ref<SubGame> settledFor_;  // the sub-game whose view has been seen settled
  bool holding_ = false;
  bool applied_ = false, appliedHolding_ = false;
};

}  // namespace airside::game
