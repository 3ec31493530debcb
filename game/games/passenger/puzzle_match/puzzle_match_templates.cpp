/*
 * Registers the two templates the match-three game is made of: the sub-game root and the level
 * that holds the board. The manager's Awake looks up the lives and coins components added to the
 * root, and its SpawnLevel reads the level list stored here.
 */
#include "game/games/passenger/puzzle_match/puzzle_match_templates.h"

#include "engine/content/resources.h"
#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "engine/kits/match3/match3_config.h"
#include "engine/kits/match3/match3_purse.h"
#include "engine/kits/match3/match3_scene_controller.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/puzzle_match/puzzle_match_level.h"
#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"

namespace airside::game {

void RegisterPuzzleMatchTemplates() {
  match3::RegisterMatch3Readers();
  Templates::Register(PuzzleMatchManager::kName, [](GameObject& root) {
    // The camera height of 2.15 equals the manager's kBoardBelowCentre; FrameBoard sets the
    // position again once the board's size is known.
    SubGameTemplateInfo info{"_data/puzzle_match_levels", "_data/puzzle_match_colors", {0, 2.15f, -10}, {0, 0, 0}, 45,
                             true, PuzzleMatchManager::kDisplayName};
    info.startButtonHeight = 0.075f;  // below the board: PLAY never covers a tile
    auto& game = BuildSubGameTemplate<PuzzleMatchManager>(root, info);
    root.AddComponent<match3::Match3Lives>();
    root.AddComponent<match3::Match3Coins>();
    // If the list cannot be loaded, match3LevelLists stays empty and SpawnLevel logs an error and
    // keeps its default levelToLoad.
    if (auto list = Resources::Load<Mirel::Data::Match3LevelList>(PuzzleMatchManager::kLevelListPath))
      game.match3LevelLists.push_back(*list);
    game.listIndex = 0;
    game.continueMovesAmount = 5;
    // Confetti over the board, towards the eye, for the win.
    props::ConfettiBurst burst;
    burst.count = 120;
    burst.speed = {6, 10};
    burst.size = {0.12f, 0.24f};
    burst.coneAngle = 50;
    burst.gravity = 1.2f;
    ParticleSystem* fx = props::Confetti("WinFX", root.transform(), {0, -5, -2}, {-90, 0, 0}, burst);
    // Stays hidden until the manager's Win activates it and plays the particles.
    fx->gameObject()->SetActive(false);
    game.winFX = fx->gameObject();
  });
  Templates::Register("PuzzleMatchLevel_Board", [](GameObject& root) {
    auto* level = root.AddComponent<PuzzleMatchLevel>();
    GameObject* board = GameObject::Create("Match3", root.transform());
    // The manager's Board() reaches the controller through this reference.
    level->board = board->AddComponent<match3::Match3SceneController>();
  });
}

}  // namespace airside::game
