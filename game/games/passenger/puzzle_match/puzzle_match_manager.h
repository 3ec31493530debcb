#pragma once
// The match-three sub-game: hosts the board kit. It picks the board level from the player's own
// match-three level (looped through the first level list), looks at the board through an orthographic
// camera, starts on the first tap outside a selected interface object, and hands the board's end to the
// sub-game flow: goals met win, a lost board asks for a second chance, a continue reopens the board.
#include <vector>

#include "engine/kits/match3/match3_config.h"
#include "engine/kits/match3/match3_purse.h"
#include "game/core/sub_game.h"
#include "game/data/match3_level_list.h"

namespace airside::match3 {
class Match3SceneController;
}

namespace airside::game {

class PuzzleMatchManager : public SubGame {
 public:
  static constexpr const char* kName = "PuzzleMatchManager";
  static constexpr const char* kDisplayName = "Puzzle Match";
  static constexpr const char* kLevelListPath = "_data/match3_level_list";

  int levelToLoad = 1;
  int listIndex = 0;
  int levelListIndex = 0;
  std::vector<Mirel::Data::Match3LevelList> match3LevelLists;
  Ref<GameObject> winFX;
  int continueMovesAmount = 5;
  match3::GameConfiguration gameConfig = match3::GameConfiguration::Defaults();
  Ref<match3::Match3Lives> livesSystem;
  Ref<match3::Match3Coins> coinsSystem;
  int lastSelectedLevel = 0;
  bool unlockedNextLevel = false;

  void Awake() override;
  void Update() override;
  void SpawnLevel() override;
  void Win() override;
  void Continue() override;
  void OnEnd() override;
  // The board is drawn by an orthographic main camera; the games after it expect perspective again.
  void OnDestroy() override;

  // The board of the spawned level, or null.
  match3::Match3SceneController* Board() const;

 private:
  void FrameBoard(const match3::Match3SceneController& board);
};

}  // namespace airside::game
