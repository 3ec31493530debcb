#pragma once
// Base of every mini-game. The game manager instantiates one sub-game per level and calls OnInit; the
// sub-game loads its own level (record and palette looped by ceil(N / K)), spawns the level template as its
// child and ends the level through Win, GameOver or CheckContinue. A sub-game placed in a scene with
// playOnAwake set plays by itself (stand-alone mode), reloading its level `delay` seconds after each end.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "engine/media/haptic_types.h"
#include "game/data/colors.h"
#include "game/data/level_list.h"
#include "game/data/runtime_level.h"
#include "game/core/sub_game_context.h"

namespace airside {
class VirtualCamera;
}

namespace airside::game {

// The sub-game's own panel (its title and level label) as the flow sees it; the panel layer implements it.
class SubGamePanelView {
 public:
  virtual ~SubGamePanelView() = default;
  // Shows the title and "Level {level}", then opens the panel.
  virtual void Set(const std::string& _subGameName, int _level) = 0;
  virtual void Close() = 0;
  // The title goes away at the first touch of play.
  virtual void HideTitle() = 0;
};

class SubGame : public Component {
 public:
  enum class State { pause = 0, play = 1 };

  bool playOnAwake = false;
  int spawnIndex = 1;
  float delay = 0;
  bool hasContinue = false;
  bool gotKey = false;
  State state = State::pause;
  Ref<VirtualCamera> subGameCamera;
  // A component implementing SubGamePanelView (the template builder sets it).
  Ref<Component> subGamePanel;
  // The title the player reads ("Ticket Control"); the object keeps the template name.
  std::string displayName;
  // Where the HUD's start button stands before play: its centre's height as a fraction of the screen
  // from the bottom, chosen by each game so that it covers none of the game's controls or read-outs.
  float startButtonHeight = kDefaultStartButtonHeight;
  static constexpr float kDefaultStartButtonHeight = 0.23f;
  // Handed over by the flow before OnInit (or built at Start in stand-alone play).
  SubGameContext context;
  std::shared_ptr<const Mirel::Data::Colors> colors;
  std::shared_ptr<const Mirel::Data::LevelList> levels;
  std::function<void()> OnWin;
  std::function<void()> OnGameOver;
  std::function<void()> OnCheckSecondChance;
  Mirel::Runtime::RuntimeLevel runtimeLevel;

  // The sub-game that exists now (the latest one created).
  static SubGame* current();

  void Awake() override;
  void Start() override;
  void Update() override;
  virtual void OnInit(int _subGameLevel, int _subGameCount);
  virtual void OnStart();
  virtual void Win();
  virtual void GameOver();
  virtual void Continue();
  virtual void CheckContinue();
  virtual void OnEnd();
  virtual void LoadLevel(int level, int _subGameCount);
  virtual void ClearPreviousLevel();
  virtual void SpawnLevel();

  Routine ReloadGameAsnyc();
  // "<color=white>[sub-game]</color><color=yellow>[{current sub-game's name}]</color> ---> {message}"
  void Log(const std::string& _message) const;
  void Haptic(HapticTypes _hapticType);
  void SetFogSettings(bool enabled, float startDistance, float endDistance);

  // The sub-game's own level for game level N in a rotation of K: ceil(N / K).
  static int OwnLevel(int level, int subGameCount) { return SubGameContext::OwnLevelOf(level, subGameCount); }
  SubGamePanelView* Panel() const;
  // The game's own phase in a few words, for post-mortems of a stuck run ("" when there is nothing beyond
  // the state).
  virtual std::string DescribePhase() const { return ""; }

 protected:
  // The body of LoadLevel; firstRecordOnly keeps every level on the first level record.
  void LoadLevelUsing(int level, int _subGameCount, bool firstRecordOnly);
};

}  // namespace airside::game
