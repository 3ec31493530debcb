/*
 * Turns the present state of the game into text lines, from the scene and its clock through
 * managers, sub-game and panels down to scheduled work and network transfers. Each part is looked
 * up on its own and tested before use, and an absent one is reported as "none" or 0. That lets the
 * report be taken in the middle of start-up or a scene change.
 */
#include "game/bot/flow_state.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/http_client.h"
#include "game/core/game_manager.h"
#include "game/core/singleton.h"
#include "game/core/sub_game.h"
#include "game/ui/menu_manager.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

namespace {

// The separator depends on whether anything has been written yet, so no comma leads or trails. An
// empty list gives "none", which keeps the line readable.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out.empty() ? "none" : out;
}

// Writes a heading with the count and then one indented line per entry: two routines give
// "routines: 2" and two lines below it, none give "routines: none".
void AddList(std::vector<std::string>& out, const std::string& item, const std::vector<std::string>& entries) {
  out.push_back(item + ": " + (entries.empty() ? std::string("none") : std::to_string(entries.size())));
  for (const std::string& e : entries) out.push_back("  " + e);
}

}  // namespace

std::vector<std::string> DescribeFlow() {
  std::vector<std::string> out;
  Engine& e = Engine::Current();
  char clock[128];
  // The buffer size bounds the text, and the cast makes the frame count match %ld whatever its own
  // type is.
  std::snprintf(clock, sizeof clock, "frame %ld, game time %.2f s, real time %.2f s, time scale %g",
                long(e.time.frameCount), e.time.time, e.time.realtimeSinceStartup, double(e.time.timeScale));
  Scene* scene = e.activeScene();
  out.push_back("scene: " + (scene ? scene->name() + " (build index " + std::to_string(scene->buildIndex()) + ")"
                                   : std::string("none")) + ", " + clock);

  // Managers still waiting are start-up steps in progress.
  std::vector<std::string> managers;
  // An entry that is null or no SingletonBase fails the cast and is left out.
  if (auto* registry = e.FindSystem<SingletonRegistry>())
    for (const auto& ref : registry->instances)
      if (auto* m = dynamic_cast<SingletonBase*>(ref.Get()))
        managers.push_back(m->gameObject()->name + " " + SingletonBase::StatusName(m->GetStatus()));
  // Sorting by name makes two reports comparable, whatever order the registry holds.
  std::sort(managers.begin(), managers.end());
  out.push_back("managers: " + Join(managers));

  if (GameManager* gm = GameManager::Instance())
    out.push_back(std::string("game manager: ") + (gm->gameState == GameManager::GameState::play ? "play" : "pause"));
  else
    out.push_back("game manager: none");

  if (SubGame* sub = SubGame::current()) {
    std::string line = "sub-game: " + sub->gameObject()->name + ", level " + std::to_string(sub->context.level) +
                       " (its own " + std::to_string(sub->context.OwnLevel()) + "), state " +
                       (sub->state == SubGame::State::play ? "play" : "pause") +
                       (sub->gameObject()->activeInHierarchy() ? "" : ", inactive") +
                       (sub->hasContinue ? ", second chance used" : "") + (sub->gotKey ? ", key taken" : "");
    // An empty description adds nothing, so the line does not end in a stray comma.
    if (std::string phase = sub->DescribePhase(); !phase.empty()) line += ", " + phase;
    out.push_back(line);
  } else {
    out.push_back("sub-game: none");
  }

  // Being active in the hierarchy decides whether a panel is listed. One that is active but does
  // not count as open is marked "(fading)", which makes a panel stuck in a transition visible.
  std::vector<std::string> open;
  if (MenuManager* menu = MenuManager::Instance())
    for (const auto& ref : menu->panels)
      if (Mirel::UI::UIPanel* panel = ref.Get(); panel && panel->gameObject()->activeInHierarchy())
        open.push_back(panel->gameObject()->name + (panel->IsOpen() ? "" : " (fading)"));
  out.push_back("panels shown: " + Join(open));

  AddList(out, "routines", e.scheduler.DescribeRoutines(e.time));
  AddList(out, "delayed calls", e.scheduler.DescribeDelayedCalls(e.time));
  // Without an HTTP client the waits read 0 and the transfers "none".
  HttpClient* http = e.FindSystem<HttpClient>();
  out.push_back("answer waits: " + std::to_string(http ? http->answerWaits() : 0));
  AddList(out, "open transfers", http ? http->DescribeTransfers() : std::vector<std::string>());
  return out;
}

}  // namespace airside::game
