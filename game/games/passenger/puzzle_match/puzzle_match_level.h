#pragma once
// The spawned board level: the kit's board and the heads-up row above it (moves or time left, the goals
// with what is still missing, the score with its stars).
#include <vector>

#include "engine/kits/match3/match3_scene_controller.h"
#include "engine/render/text_mesh.h"
#include "game/core/level.h"

namespace airside::game {

class PuzzleMatchLevel : public Mirel::Runtime::Level {
 public:
  Ref<match3::Match3SceneController> board;
  Ref<Transform> hud;

  static PuzzleMatchLevel* current();

  // Lays out the row for the board's level (goal icons and labels) and places it at `y` above the board.
  void BuildHud(float y);
  void LateUpdate() override;

  // What the row shows now, as the player reads it.
  std::string limitText() const;
  std::string goalText(size_t goal) const;
  std::string scoreText() const;
  int starsLit() const;

 private:
  Ref<TextMesh> limitValue_;
  Ref<TextMesh> limitCaption_;
  std::vector<Ref<TextMesh>> goalCounts_;
  Ref<TextMesh> scoreValue_;
  std::vector<Ref<GameObject>> stars_;
  std::vector<Ref<GameObject>> starsOff_;
};

}  // namespace airside::game
