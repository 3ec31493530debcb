/*
 * Carries one level at a time. Init loads the stored level's sub-game through SetSubGame,
 * StartGame sets it playing, and Win or GameOver pauses the game, reports the result, plays a
 * sound and raises the end panel. CheckSecondChance either falls through to GameOver or leaves the
 * level open until the offer runs out. Win stores the next level number but loads nothing, so the
 * next sub-game needs another SetSubGame call.
 */
#include "game/core/game_manager.h"

#include "engine/content/resources.h"
#include "engine/content/templates.h"
#include "engine/core/crash_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/core/mirel_sound_manager.h"
#include "game/core/panel_links.h"
#include "game/core/sub_game.h"
#include "game/core/vibration_handler.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"

namespace airside::game {

using MirelSdk::Analytics;

// Loader::LoadGame waits for monetization to be non-null before it goes on, so both paths here
// must leave a record in place.
void GameManager::InitData() {
  monetization = Resources::Load<Mirel::Data::MonetizationSettings>(kMonetizationSettingsPath);
  if (!monetization) {
    // Nothing reads these values while playing; a missing record must not hold the game on its loading screen.
    Log::Error(std::string("Monetisation settings \"") + kMonetizationSettingsPath +
               "\" missing or unreadable: using built-in defaults");
    monetization = std::make_shared<const Mirel::Data::MonetizationSettings>();
  }
}

// The status becomes ready even when SetSubGame gave up with an error, so a broken template does
// not hold up the start-up.
void GameManager::Init() {
  if (vibrationHandler) vibrationHandler->Init();
  OnStart();
  SetStatus(Status::ready);
}

void GameManager::OnStart() {
  DataManager* data = DataManager::Instance();
  SetSubGame(data ? data->GetLevel() : 1);
}

void GameManager::SetSubGame(int level) {
  // The old sub-game is given up before the rotation and the template are checked, so the early
  // returns below leave no level rather than a stale one.
  ClearPreviousSubGame();
  Analytics::LogLevelStartWithIndex(level);
  if (subgames.all.empty()) {
    Log::Error("The sub-game rotation is empty: no level can be loaded");
    return;
  }
  const std::string& templateName = subgames.LoopLevelByIndex(level);
  GameObject* copy = Templates::Instantiate(templateName, nullptr, vec3(0), quat(1, 0, 0, 0));
  SubGame* subGame = copy ? copy->GetComponent<SubGame>() : nullptr;
  if (!subGame) {
    Log::Error("Sub-game template '" + templateName + "' did not make a sub-game");
    if (copy) GameObject::Destroy(copy);
    return;
  }
  // Drops everything from the first '(' so the crash note carries the plain name: "Maze(Clone)"
  // becomes "Maze". Without a '(' find returns npos and substr keeps the whole name.
  copy->name = copy->name.substr(0, copy->name.find('('));
  const CameraManager* cameras = CameraManager::Instance();
  // The context has to be filled before OnInit, so that the sub-game can already use it there; the
  // crash note below reads its own level from it too.
  subGame->context = SubGameContext::ForRotation(level, int(subgames.all.size()), cameras && cameras->isIphoneX,
                                                 Engine::Current().random);
  subGame->OnInit(level, int(subgames.all.size()));
  crash::NotePlaying("level " + std::to_string(level) + ", sub-game " + copy->name + " (its own level " +
                     std::to_string(subGame->context.OwnLevel()) + ")");
  // Development: a crash on purpose at the start of this level, to see the crash report.
  if (Settings::GetInt("debug.crash_at_level", 0) == level) {
    std::string kind = Settings::Get("debug.crash_kind", "segv");
    Log::Warning("Crashing on purpose at level " + std::to_string(level) + " (debug.crash_at_level, " + kind + ")");
    if (!crash::CrashForTesting(kind)) Log::Error("Setting debug.crash_kind has no crash named '" + kind + "'");
  }
  panel_links::ShowInGamePanel(level);
}

void GameManager::ClearPreviousSubGame() {
  if (SubGame* current = SubGame::current()) GameObject::Destroy(current->gameObject());
}

void GameManager::StartGame() {
  gameState = GameState::play;
  if (SubGame* current = SubGame::current()) current->OnStart();
}

void GameManager::Win() {
  gameState = GameState::pause;
  DataManager* data = DataManager::Instance();
  // Read once, before SetLevel raises it: after winning level 7, analytics and the panel get 7 and
  // 8 is stored. Without a data manager both get 0 and nothing is stored.
  int level = data ? data->GetLevel() : 0;
  Analytics::LogLevelCompletedWithIndex(level);
  Mirel::Runtime::MirelSoundManager::Effect("win");
  panel_links::ShowEndGameWin(level);
  if (data) data->SetLevel(level + 1);
}

void GameManager::GameOver() {
  gameState = GameState::pause;
  DataManager* data = DataManager::Instance();
  Analytics::LogLevelFailedEventWithIndex(data ? data->GetLevel() : 0);
  Mirel::Runtime::MirelSoundManager::Effect("lose");
  panel_links::ShowEndGameOver();
}

void GameManager::CheckSecondChance() {
  // Offering a video that cannot be shown would leave an empty screen after "watch": the level is lost.
  if (!MirelSdk::Advertisements::CanShowRewarded()) {
    Log::Info("[GameManager] no rewarded video to show: no second chance offered");
    GameOver();
    return;
  }
  // The offer may run out after this manager is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  Ref<GameManager> self(this);
  // Without an offer panel nobody could accept or refuse: the offer runs out at once.
  if (!panel_links::StartSecondChance([self] {
        if (self) self->GameOver();
      }))
    GameOver();
}

}  // namespace airside::game
