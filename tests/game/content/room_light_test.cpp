// The room the store opens onto is lit from the camera's side: its own light falls on the faces of the back
// wall and the floor that the room's camera looks at, not on their far sides.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/render/light.h"
#include "game/content/game_scenes.h"
#include "game/core/loader.h"
#include "game/games/common/bot_touch.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/room_development.h"
#include "game/ui/room_development_panel.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::game {
namespace {

// Of a box's six faces, the normal of the one that covers the most of the eye's view (a thin floor shows its
// top, not its edge, though the edge may point more nearly at the eye).
vec3 FaceTowards(Transform* box, vec3 eye) {
  const vec3 toEye = glm::normalize(eye - box->position());
  const vec3 size = box->lossyScale();
  const vec3 axes[3] = {box->right(), box->up(), box->forward()};
  const float areas[3] = {size.y * size.z, size.x * size.z, size.x * size.y};
  vec3 best{0, 0, 0};
  float bestSeen = 0;
  for (int i = 0; i < 3; ++i)
    for (float sign : {1.0f, -1.0f})
      if (float seen = glm::dot(axes[i] * sign, toEye) * areas[i]; seen > bestSeen) bestSeen = seen, best = axes[i] * sign;
  return best;
}

TEST(RoomLightTest, TheStoreLightFallsOnTheWallAndFloorTheRoomCameraSees) {
  test_support::TempDataDir dir;
  Engine engine;
  engine.log.stderrEnabled = false;
  dir.Use();
  Settings::Set("offline", "1");
  Settings::Set("game.sequence", "HostessGame");
  RegisterGameScenes();
  SceneManager::LoadScene(0);
  auto hud = [] {
    MenuManager* menu = GameObject::FindObjectOfType<MenuManager>();
    return menu ? menu->GetPanel<InGamePanel>() : nullptr;
  };
  ASSERT_TRUE(engine.StepUntil([&] {
    Loader* loader = GameObject::FindObjectOfType<Loader>();
    InGamePanel* panel = hud();
    return loader && loader->finished && panel && panel->storeButton &&
           BotTouch::IsOnTop(panel->storeButton->gameObject());
  }, 60 * 60)) << "the HUD's store button never came up";

  BotTouch finger;
  ASSERT_TRUE(finger.TapElement(hud()->storeButton->gameObject()));
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(engine.StepUntil([&] { return room->rooomDevelopmentPanel && room->rooomDevelopmentPanel->IsOpen(); }, 60));
  engine.StepSeconds(3);  // the camera blends over to the room

  ASSERT_TRUE(room->storeLight && room->storeLight->activeInHierarchy());
  auto* light = room->storeLight->GetComponent<Light>();
  ASSERT_TRUE(light && light->isActiveAndEnabled());
  const vec3 towardsLight = -light->transform()->forward();
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const vec3 eye = camera->transform()->position();
  for (const char* piece : {"BackWall", "Floor"}) {
    Transform* box = room->transform()->Find(piece);
    ASSERT_NE(box, nullptr) << piece;
    // Square on is 1, grazing is 0; a face the light cannot reach is below 0 and shows only the ambient light.
    EXPECT_GT(glm::dot(FaceTowards(box, eye), towardsLight), 0.3f) << "the " << piece << " is seen from its unlit side";
  }
}

}  // namespace
}  // namespace airside::game
