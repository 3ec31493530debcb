/*
 * Runs the start-up as one coroutine, in which each co_await holds back the next step until the
 * awaited manager is done, while a looping text animation covers the wait. A manager missing from
 * the scene is skipped, so the sequence can still reach Close. The finished flag is set last,
 * after the screen is hidden.
 */
#include "game/core/loader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/panel_links.h"
#include "game/core/remote_manager.h"

namespace airside::game {

void Loader::Start() { StartCoroutine(LoadGame()); }

void Loader::Open() {
  if (displayText) {
    displayText->text = "Loading";
    auto get = [](ui::Text& t) { return t.text; };
    auto set = [](ui::Text& t, const std::string& s) { t.text = s; };
    // One round takes 4 x 0.3 = 1.2 seconds, and -1 repeats it until Close kills the sequence by
    // its id.
    Tweens::NewSequence()
        .Append(Tweens::Text(displayText, get, set, "Loading.", 0.3f))
        .Append(Tweens::Text(displayText, get, set, "Loading..", 0.3f))
        .Append(Tweens::Text(displayText, get, set, "Loading...", 0.3f))
        .AppendInterval(0.3f)  // the last step shows as long as the others before the loop restarts
        .SetLoops(-1, LoopType::Restart)
        .SetId(kTweenId);
  }
  if (canvasGroup) {
    canvasGroup->gameObject()->SetActive(true);
    canvasGroup->alpha = 1;
  }
}

void Loader::Close() {
  Tweens::Kill(kTweenId);
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    canvasGroup->gameObject()->SetActive(false);
  }
}

namespace {

// Waits for one manager's WaitInit with its Init as the action; a manager missing from the scene is skipped.
template <class T>
Routine WaitForManager(const char* what) {
  T* manager = T::Instance();
  if (!manager) {
    Log::Error(std::string("Start-up: no ") + what + " in the scene");
    co_return;
  }
  // The action may run after a wait, so it goes through a Ref and does nothing if the manager has
  // been destroyed by then.
  Ref<T> ref(manager);
  co_await manager->WaitInit([ref] {
    if (ref) ref->Init();
  });
}

}  // namespace

Routine Loader::LoadGame() {
  panel_links::CloseAllPanels();
  Log::Info("START LOADING GAME DETAILS <--------");
  // Has to come before the monetization wait further down, which needs the record that InitData
  // sets.
  if (GameManager* gm = GameManager::Instance()) gm->InitData();
  Open();
  Time::SetTargetFrameRate(60);

  // Comes before the game manager's turn because GameManager::Init reads the stored level from the
  // data manager. The null action means this only waits and starts nothing itself.
  if (DataManager* data = DataManager::Instance()) co_await data->WaitInit(nullptr);
  else Log::Error("Start-up: no data manager in the scene");
  Log::Info("FINISHED LOADING GAME DETAILS <--------");

  panel_links::InitRoomDevelopment();

  co_await WaitForManager<RemoteManager>("remote manager");
  if (GameManager* gm = GameManager::Instance()) {
    Ref<GameManager> ref(gm);
    co_await gm->WaitUntilBoolCheck([ref] { return ref && ref->monetization != nullptr; });
  }
  co_await WaitForManager<LevelManager>("level manager");
  // This step loads the first level, so it runs after the data, remote and level managers have had
  // their turn.
  co_await WaitForManager<GameManager>("game manager");
  if (SingletonBase* menu = panel_links::PanelManager()) co_await menu->WaitInit([] { panel_links::InitPanelManager(); });
  else Log::Error("Start-up: no menu manager in the scene");
  co_await WaitForSeconds{1};
  Close();
  finished = true;
}

}  // namespace airside::game
