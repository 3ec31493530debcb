/*
 * Assembles the game scene in code: content registration first, then the managers with their
 * references filled in, the panels, the cameras, the room, the sound and finally the loading
 * screen. The steps hand objects to one another through local variables and through the menu
 * manager, so their order matters. The same sub-game list goes to the game manager and the remote
 * manager, which therefore start out in agreement.
 */
#include "game/content/game_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/default_rotation.h"
#include "game/content/game_sounds.h"
#include "game/content/loading_screen.h"
#include "game/content/panels/level_panels.h"
#include "game/content/room/room_scene.h"
#include "game/meta/reward_manager.h"
#include "game/ui/room_development_panel.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/meta/wallet.h"
#include "game/core/game_manager.h"
#include "game/core/iphone_x_scaler.h"
#include "game/core/level_manager.h"
#include "game/core/loader.h"
#include "game/core/mirel_sound_manager.h"
#include "game/core/remote_manager.h"
#include "game/core/set_fps.h"
#include "game/core/vibration_handler.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

namespace {

// The object is switched on or off last, after its position and lens are set.
VirtualCamera* MakeVirtualCamera(const char* name, vec3 position, vec3 euler, bool active) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles(euler);
  auto* camera = go->AddComponent<VirtualCamera>();
  camera->lens.fieldOfView = 45;
  go->SetActive(active);
  return camera;
}

// Starts at the same position, angle and field of view as GameCamera, so the first picture already
// matches the virtual camera that is active at the start. Later changes between virtual cameras
// blend over one second by default.
Camera* MakeMainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0, 6, -9});
  go->transform()->SetEulerAngles({30, 0, 0});
  auto* camera = go->AddComponent<Camera>();
  camera->fieldOfView = 45;
  go->AddComponent<CameraBrain>()->defaultBlendTime = 1;
  return camera;
}

Loader* MakeLoadingScreen() {
  ui::Canvas* canvas = ui::Canvas::Create("LoadingCanvas", 100);
  // The same screen as the start-up scene's, so the change of scene does not show.
  LoadingScreen screen = BuildLoadingScreen(canvas->rectTransform());
  // The group sits on the screen's root, so the background and the label are handled as one.
  auto* group = screen.root->gameObject()->AddComponent<ui::CanvasGroup>();

  // The routine runs on the canvas so hiding the screen does not end it.
  auto* loader = canvas->gameObject()->AddComponent<Loader>();
  loader->canvasGroup = group;
  loader->displayText = screen.label;
  return loader;
}

}  // namespace

void BuildGameScene(Scene&) {
  // Comes first so that the content readers and templates are in place before any manager exists.
  RegisterGameContent();
  Mirel::Data::SubGamesList rotation = DefaultSubGamesList();

  Camera* mainCamera = MakeMainCamera();

  // The data manager starts reading the player record as soon as it exists.
  GameObject::Create("DataManager")->AddComponent<DataManager>();
  // Coins and keys move through the wallet from the first level on.
  Wallet::Current();

  GameObject* gameManagerObject = GameObject::Create("GameManager");
  auto* gameManager = gameManagerObject->AddComponent<GameManager>();
  gameManager->subgames = rotation;
  gameManager->vibrationHandler = gameManagerObject->AddComponent<VibrationHandler>();

  auto* remote = GameObject::Create("RemoteManager")->AddComponent<RemoteManager>();
  remote->use = true;
  remote->defaultSubGame = rotation;

  GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  auto* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
  // BuildRoom below fetches its panel from the menu, so the panels have to be built before it.
  BuildLevelPanels(*menu);

  auto* cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  cameras->mainCamera = mainCamera;
  // Of the four virtual cameras this one starts active; the other three wait switched off until a
  // change of view.
  cameras->gameCamera = MakeVirtualCamera("GameCamera", {0, 6, -9}, {30, 0, 0}, true);
  cameras->endCamera = MakeVirtualCamera("EndCamera", {0, 4, -7}, {20, 0, 0}, false);
  cameras->storeCamera = MakeVirtualCamera("StoreCamera", {0, 9, -6}, {55, 0, 0}, false);
  cameras->menuCamera = MakeVirtualCamera("MenuCamera", {0, 7, -11}, {28, 0, 0}, false);

  // The room the store opens onto; the start-up opens its owned items once the player record is read.
  BuildRoom(menu->GetPanel<RoomDevelopmentPanel>(), cameras);
  auto* rewards = GameObject::Create("RewardManager")->AddComponent<RewardManager>();
  rewards->LoadCatalogue();
  // Set after LoadCatalogue has returned, so code that waits for the ready status does not run
  // ahead of the loading call.
  rewards->SetStatus(SingletonBase::Status::ready);
  // Needs both sides: the reward manager just created and the menu with its panels already built.
  ConnectRewardShortcuts(*rewards, *menu);

  BuildGameSounds();
  GameObject::Create("SetFps")->AddComponent<SetFps>();
  GameObject::Create("IPhoneXScaler")->AddComponent<IPhoneXScaler>()->currentCamera = mainCamera;

  // The returned loader need not be kept, since it lives on its own canvas object.
  MakeLoadingScreen();
}

}  // namespace airside::game
