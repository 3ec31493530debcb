#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/kits/match3/match3_scene_controller.h"
#include "engine/render/particle_system.h"
#include "engine/ui/event_system.h"
#include "game/core/data_manager.h"
#include "game/games/passenger/puzzle_match/puzzle_match_level.h"
#include "game/meta/wallet.h"

namespace airside::game {

namespace {

using match3::Match3SceneController;

// The board sits this far below the camera's centre: the upper part of the screen holds the game's top row,
// the title and the board's own row of moves, goals and score.
constexpr float kBoardBelowCentre = 2.15f;
// World units kept above the board for those rows, and below it as a margin.
constexpr float kRoomAbove = 5.3f;
constexpr float kRoomBelow = 1.4f;
// Half the width the camera must show: nine cells and the side margins.
constexpr float kHalfViewWidth = 5.1f;

// A plain board that always deals, for when even the first listed level cannot be read.
match3::LevelDescription BuiltInLevel() {
  match3::LevelDescription level;
  level.colors = 5;
  level.moves = 25;
  level.layout = std::vector<std::string>(7, "ooooooo");
  level.goals = {{match3::GoalType::Score, 0, 1500}};
  level.stars = {1500, 2500, 3500};
  return level;
}

}  // namespace

void PuzzleMatchManager::Awake() {
  SubGame::Awake();
  livesSystem = GetComponent<match3::Match3Lives>();
  coinsSystem = GetComponent<match3::Match3Coins>();
  if (match3::Match3Coins* coins = coinsSystem.Get()) {
    // The kit's coins are the player's wallet.
    coins->balance = [] { return Wallet::Current().Coins(); };
    coins->award = [](int amount) { Wallet::Current().AwardCoins(amount); };
    coins->spend = [](int amount) { return Wallet::Current().SpendCoins(amount); };
  }
  if (!Resources::HasReader<match3::GameConfiguration>()) match3::RegisterMatch3Readers();
  if (auto config = Resources::Load<match3::GameConfiguration>(match3::GameConfiguration::kResource)) {
    gameConfig = *config;
  } else {
    airside::Log::Error(std::string("Board configuration \"") + match3::GameConfiguration::kResource +
                        ".json\" missing or unreadable: playing with the built-in tiles and speeds");
  }
  if (match3::Match3Lives* lives = livesSystem.Get()) {
    lives->maxLives = gameConfig.maxLives;
    lives->refillSeconds = gameConfig.lifeRefillMinutes * 60;
    lives->RefillAll();
  }
}

void PuzzleMatchManager::Update() {
  SubGame::Update();
  if (state != State::pause || !Input::GetMouseButtonDown(0)) return;
  auto* events = Engine::Current().FindSystem<ui::EventSystem>();
  if (ui::EventSystem::IsPointerOverGameObject() && events && events->pressed()) {
    airside::Log::Info(events->pressed()->name);
    return;
  }
  state = State::play;
}

match3::Match3SceneController* PuzzleMatchManager::Board() const {
  PuzzleMatchLevel* level = PuzzleMatchLevel::current();
  return level && level->gameObject()->transform()->IsChildOf(transform()) ? level->board.Get() : nullptr;
}

void PuzzleMatchManager::OnDestroy() {
  SubGame::OnDestroy();
  // The next board keeps the view orthographic; anything else gets its perspective back.
  SubGame* next = SubGame::current();
  if (next && next != this && ComponentAs<PuzzleMatchManager>(next)) return;
  if (Camera* main = Camera::main()) main->orthographic = false;
}

void PuzzleMatchManager::SpawnLevel() {
  SubGame::SpawnLevel();
  if (Camera* main = Camera::main()) main->orthographic = true;
  levelListIndex = listIndex;
  DataManager* data = DataManager::Instance();
  if (data && data->GetMatch3Level() == 0) data->SetMatch3Level(1);
  int matchLevel = data ? data->GetMatch3Level() : 1;
  const Mirel::Data::Match3LevelList* list =
      match3LevelLists.empty() || match3LevelLists[0].list.empty() ? nullptr : &match3LevelLists[0];
  if (list) levelToLoad = list->LoopIntByIndex(matchLevel);
  else airside::Log::Error("The board level list is empty: playing board level " + std::to_string(levelToLoad));
  airside::Log::Info("--------------------------------> " + std::to_string(spawnIndex));

  Match3SceneController* board = Board();
  if (!board) {
    airside::Log::Error("The puzzle level has no board to play");
    return;
  }
  Ref<PuzzleMatchManager> self(this);
  board->onGoalsMet = [] {
    if (SubGame* sub = SubGame::current()) sub->Win();
  };
  board->onBoardLost = [self](match3::BoardState) {
    if (self && self->livesSystem) self->livesSystem->LoseLife();
    if (SubGame* sub = SubGame::current()) sub->CheckContinue();
  };
  board->onHaptic = [](HapticTypes type) {
    if (SubGame* sub = SubGame::current()) sub->Haptic(type);
  };
  board->canPlay = [self] { return self && self->state == State::play; };
  board->config = gameConfig;
  board->continueMovesAmount = continueMovesAmount;
  board->backgroundColor = runtimeLevel.colors.background;

  auto description = Match3SceneController::LoadLevelResource(levelToLoad);
  if (!description && list && list->list[0] != levelToLoad) {
    airside::Log::Error("Playing the first board level of the list instead");
    description = Match3SceneController::LoadLevelResource(list->list[0]);
  }
  if (!description) {
    airside::Log::Error("No listed board level could be read: playing the built-in board");
    description = std::make_shared<const match3::LevelDescription>(BuiltInLevel());
  }
  lastSelectedLevel = levelToLoad;
  board->Play(*description, uint64_t(context.Random().Range(1, INT_MAX)));
  FrameBoard(*board);
}

void PuzzleMatchManager::FrameBoard(const match3::Match3SceneController& board) {
  float aspect = float(std::max(1, Screen::width())) / float(std::max(1, Screen::height()));
  float rows = float(board.board().height());
  // Wide enough for nine columns, tall enough for the rows above the board and the margin below it.
  float halfHeight = std::max({kHalfViewWidth / aspect, rows / 2 + kRoomBelow + kBoardBelowCentre,
                               rows / 2 + kRoomAbove - kBoardBelowCentre});
  if (VirtualCamera* camera = subGameCamera.Get()) {
    camera->lens.orthographicSize = halfHeight;
    camera->transform()->SetLocalPosition({0, kBoardBelowCentre, -10});
    camera->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  if (PuzzleMatchLevel* level = PuzzleMatchLevel::current()) {
    // The row goes under the title, or just above the board when a tall screen leaves room between.
    float underTitle = kBoardBelowCentre + halfHeight - 4.2f;
    level->BuildHud(std::min(underTitle, rows / 2 + 1.75f));
  }
}

void PuzzleMatchManager::Win() {
  SubGame::Win();
  if (GameObject* fx = winFX.Get()) {
    fx->SetActive(true);
    if (auto* particles = fx->GetComponent<ParticleSystem>()) particles->Play();
  }
  if (DataManager* data = DataManager::Instance()) data->SetMatch3Level(data->GetMatch3Level() + 1);
}

void PuzzleMatchManager::Continue() {
  SubGame::Continue();
  if (match3::Match3SceneController* board = Board()) board->Continue();
}

void PuzzleMatchManager::OnEnd() { SubGame::OnEnd(); }

}  // namespace airside::game
