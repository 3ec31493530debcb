/*
 * Connects the mini-game's life cycle to the plane. Spawning a level hands it to the controller
 * and widens the fog and camera range, ending stops the tweens and locks the controls, and losing
 * shows the damage. The main camera's far clip is borrowed and given back on destroy.
 */
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/core/remote_manager.h"
#include "game/games/flight/takeoff_landing/plane_button.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/plane_lever.h"
#include "game/sdk/analytics.h"
#include "game/ui/sub_game_panel.h"

namespace airside::game {

namespace {
// The world is kilometres deep; fog closes it at 4000.
constexpr float kFarClip = 4500;
}  // namespace

void TakeoffLandingGame::Awake() {
  SubGame::Awake();
  // Without a RemoteManager the default of 1 stays, which allows landings.
  if (RemoteManager* remote = RemoteManager::Instance()) landingOnOff = remote->remote_landing_on_off;
}

void TakeoffLandingGame::OnDestroy() {
  Camera* main = Camera::main();
  // The initial -1 means no far clip was saved, so there is nothing to restore.
  if (main && previousFarClip_ > 0) main->farClipPlane = previousFarClip_;
}

void TakeoffLandingGame::LoadLevel(int level, int _subGameCount) {
  // "landing_on_off" other than 1 keeps every level on the first record.
  LoadLevelUsing(level, _subGameCount, landingOnOff != 1);
}

void TakeoffLandingGame::SpawnLevel() {
  SubGame::SpawnLevel();
  // Comes after the base spawn because SetLevel looks up the current level.
  if (planeController) planeController->SetLevel();
  SetFogSettings(true, 2500, 4000);
  if (Camera* main = Camera::main()) {
    // Saved on the first spawn only; a later one would store kFarClip as the original.
    if (previousFarClip_ < 0) previousFarClip_ = main->farClipPlane;
    main->farClipPlane = kFarClip;
  }
  if (context.tallScreen && subGameCamera) {
    subGameCamera->lens.fieldOfView = 60;
    vec3 p = subGameCamera->transform()->localPosition();
    subGameCamera->transform()->SetLocalPosition({p.x, p.y, -2.25f});
  }
}

void TakeoffLandingGame::OnEnd() {
  SubGame::OnEnd();
  // These ids cover the plane, speed, lever and button tweens, so nothing keeps moving after the
  // end.
  Tweens::Kill("2");
  Tweens::Kill("onAir");
  PlaneController* plane = planeController.Get();
  if (!plane) return;
  if (PlaneLever* lever = plane->planeLever.Get()) {
    lever->canBeInteracted = false;
    lever->SetHighlight(false, false, true);
  }
  for (PlaneButton* b : {plane->planeButtonA.Get(), plane->planeButtonB.Get()})
    if (b) b->SetInteractable(false);
}

void TakeoffLandingGame::GameOver() {
  SubGame::GameOver();
  MirelSdk::Analytics::LogAttributionEvent(kDiedEvent);
  if (PlaneController* plane = planeController.Get()) {
    if (plane->crackedGlass) plane->crackedGlass->SetActive(true);
    if (plane->failRedScreen) {
      // Switching it off first makes the flash start over even if it is already active.
      plane->failRedScreen->SetActive(false);
      plane->failRedScreen->SetActive(true);
    }
  }
}

}  // namespace airside::game
