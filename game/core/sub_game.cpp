/*
 * Runs one mini-game from loading to its end. OnInit wires the end callbacks to the game manager
 * and loads the level while paused; OnStart lets play begin; Win, GameOver or CheckContinue pauses
 * through OnEnd and then reports through a callback. Loading rebuilds the context, removes the old
 * level, picks a record and palette into runtimeLevel, and spawns the template from it. In
 * stand-alone play Start replaces OnInit, and OnEnd schedules a reload of the same level.
 */
#include "game/core/sub_game.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/vibration_handler.h"
#include "game/core/economy_link.h"

namespace airside::game {

SubGame* SubGame::current() {
  Engine* e = Engine::CurrentOrNull();
  auto* play = e ? e->FindSystem<Mirel::Runtime::CurrentPlay>() : nullptr;
  return play ? static_cast<SubGame*>(play->subGame.Get()) : nullptr;
}

void SubGame::Awake() { Engine::Current().System<Mirel::Runtime::CurrentPlay>().subGame = this; }

SubGamePanelView* SubGame::Panel() const { return ComponentAs<SubGamePanelView>(subGamePanel.Get()); }

void SubGame::Start() {
  if (playOnAwake) {
    const CameraManager* cameras = CameraManager::Instance();
    // Must be set before LoadLevel, which carries context.tallScreen over into the context it
    // rebuilds.
    context.tallScreen = cameras && cameras->isIphoneX;
    LoadLevel(spawnIndex, 1);
    state = State::play;
  }
}

void SubGame::Update() {
  if (state != State::play || !Input::GetMouseButtonDown(0)) return;
  if (SubGamePanelView* panel = Panel()) panel->HideTitle();
}

void SubGame::OnInit(int _subGameLevel, int _subGameCount) {
  if (GameManager* gm = GameManager::Instance()) {
    // The callbacks hold a Ref and test it on each call, so one that outlives the manager does
    // nothing.
    Ref<GameManager> manager(gm);
    OnWin = [manager] {
      if (manager) manager->Win();
    };
    OnGameOver = [manager] {
      if (manager) manager->GameOver();
    };
    OnCheckSecondChance = [manager] {
      if (manager) manager->CheckSecondChance();
    };
  }
  state = State::pause;
  Log("Init");
  LoadLevel(_subGameLevel, _subGameCount);
}

void SubGame::OnStart() {
  state = State::play;
  Log("Start");
}

void SubGame::Win() {
  Log("Win");
  Haptic(HapticTypes::HeavyImpact);
  // A key picked up during play is banked on a win and not on a loss; clearing the flag keeps a
  // second Win from banking it again.
  if (gotKey) {
    EconomyLink::BankLevelKey();
    gotKey = false;
  }
  // Pausing and closing the panel come before the callback, so the manager reacts to a sub-game
  // that has already stopped.
  OnEnd();
  if (OnWin) OnWin();
}

void SubGame::GameOver() {
  Log("Lose");
  Haptic(HapticTypes::Failure);
  OnEnd();
  if (OnGameOver) OnGameOver();
}

void SubGame::Continue() { state = State::play; }

void SubGame::CheckContinue() {
  Log("Check Continue");
  // Stand-alone play leaves before the OnEnd below because GameOver calls OnEnd itself; running
  // both would start two reloads.
  if (playOnAwake) {
    GameOver();
    return;
  }
  OnEnd();
  if (hasContinue) {
    if (OnCheckSecondChance) OnCheckSecondChance();
    return;
  }
  GameOver();
}

void SubGame::OnEnd() {
  state = State::pause;
  if (SubGamePanelView* panel = Panel()) panel->Close();
  if (playOnAwake) StartCoroutine(ReloadGameAsnyc());
}

void SubGame::LoadLevel(int level, int _subGameCount) { LoadLevelUsing(level, _subGameCount, false); }

void SubGame::LoadLevelUsing(int level, int _subGameCount, bool firstRecordOnly) {
  spawnIndex = level;
  // A random source already handed over is kept; the engine's own serves when there is none. It is
  // taken before the context is replaced, which would lose it.
  RandomSource& random = context.random ? *context.random : Engine::Current().random;
  context = playOnAwake ? SubGameContext::StandAlone(level, context.tallScreen, random)
                        : SubGameContext::ForRotation(level, _subGameCount, context.tallScreen, random);
  ClearPreviousLevel();
  int own = OwnLevel(level, _subGameCount);
  Log("_level : " + std::to_string(own));
  if (!levels || levels->all.empty() || !colors || colors->all.empty()) {
    airside::Log::Error("Sub-game " + gameObject()->name + " has no level records or palettes: nothing to load");
    return;
  }
  // Record and palette both follow the sub-game's own level, so level 7 in a rotation of 3 uses
  // ceil(7 / 3) = 3 for each. With firstRecordOnly the record stays the first while the palette
  // still changes.
  runtimeLevel.Set(firstRecordOnly ? levels->all.front() : levels->LoopLevelByIndex(own), colors->LoopColorsByLevel(own));
  if (Camera* main = Camera::main()) main->backgroundColor = runtimeLevel.colors.background;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeGameCameraWithSubGameCamera(subGameCamera.Get());
  SpawnLevel();
  if (SubGamePanelView* panel = Panel()) panel->Set(displayName.empty() ? gameObject()->name : displayName, level);
}

void SubGame::ClearPreviousLevel() {
  if (Mirel::Runtime::Level* level = Mirel::Runtime::Level::current()) GameObject::Destroy(level->gameObject());
}

void SubGame::SpawnLevel() {
  const std::string& templateName = runtimeLevel.data.template_;
  GameObject* copy = Templates::Instantiate(templateName, transform(), vec3(0), quat(1, 0, 0, 0));
  if (!copy) {
    // The destroyed previous level must not pass for the new one.
    Mirel::Runtime::Level::SetCurrent(nullptr);
    airside::Log::Error("Level template '" + templateName + "' of " + gameObject()->name + " could not be spawned");
    return;
  }
  // Drops whatever follows the first bracket: "Track(Clone)" under an object named "Metro" becomes
  // "Metro_Track". A name without a bracket is kept whole.
  std::string cut = copy->name.substr(0, copy->name.find('('));
  copy->name = gameObject()->name + "_" + cut;
  if (Camera* main = Camera::main()) main->orthographic = false;
}

Routine SubGame::ReloadGameAsnyc() {
  // With no positive delay there is no reload, and the ended level stays paused.
  if (delay <= 0) co_return;
  co_await WaitForSeconds{delay};
  LoadLevel(spawnIndex, 1);
  state = State::play;
}

void SubGame::Log(const std::string& _message) const {
  const SubGame* who = current();
  const std::string& name = who ? who->gameObject()->name : gameObject()->name;
  airside::Log::Info("<color=white>[sub-game]</color><color=yellow>[" + name + "]</color> ---> " + _message);
}

void SubGame::Haptic(HapticTypes _hapticType) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->vibrationHandler) gm->vibrationHandler->Haptic(_hapticType);
}

void SubGame::SetFogSettings(bool enabled, float startDistance, float endDistance) {
  if (!enabled) {
    RenderSettings::SetFog(false);
    return;
  }
  RenderSettings::SetFog(true);
  RenderSettings::SetFogStartDistance(startDistance);
  RenderSettings::SetFogEndDistance(endDistance);
  // Fog takes the palette's background colour so that distant objects fade into the backdrop; call
  // this after the level has loaded, when runtimeLevel holds its colours.
  RenderSettings::SetFogColor(runtimeLevel.colors.background);
}

}  // namespace airside::game
