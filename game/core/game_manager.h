#pragma once
// Turns the stored level number into one sub-game of the rotation and carries each level from its loading
// to its end (win, loss or second chance).
#include <memory>

#include "game/core/singleton.h"
#include "game/data/monetization_settings.h"
#include "game/data/sub_games_list.h"

namespace airside::game {

class VibrationHandler;

class GameManager : public Singleton<GameManager> {
 public:
  enum class GameState { play = 0, pause = 1 };

  static constexpr const char* kMonetizationSettingsPath = "_data/monetization_settings";

  Mirel::Data::SubGamesList subgames;
  std::shared_ptr<const Mirel::Data::MonetizationSettings> monetization;
  Ref<VibrationHandler> vibrationHandler;
  GameState gameState = GameState::play;

  void InitData();
  virtual void Init();
  void OnStart();
  // Loads rotation entry (level - 1) mod K and initialises it with the level.
  void SetSubGame(int level);
  void ClearPreviousSubGame();
  void StartGame();
  void Win();
  void GameOver();
  void CheckSecondChance();
};

}  // namespace airside::game
