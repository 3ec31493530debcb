// From the first frame of a launch until the HUD opens, the player sees one loading screen: the same
// branded screen in the start-up scene and behind the game scene's start-up, never a frame without it,
// and its label keeps its place while the dots grow.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/game_scenes.h"
#include "game/ui/in_game_panel.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;

namespace {

// The loading screen on screen now, if any: active, not faded out, with the game's title.
GameObject* ShownLoadingScreen() {
  for (ui::Text* text : GameObject::FindObjectsOfType<ui::Text>()) {
    if (text->gameObject()->name != "Title" || text->text != "Airside") continue;
    GameObject* screen = text->transform()->parent()->gameObject();
    if (!screen->activeInHierarchy() || screen->name != "LoadingScreen") continue;
    auto* group = screen->GetComponent<ui::CanvasGroup>();
    if (!group || group->alpha >= 1) return screen;
  }
  return nullptr;
}

TEST(LoadingScreen, OneBrandedScreenFromTheFirstFrameUntilTheHud) {
  test_support::TempDataDir dir;
  Engine engine;
  dir.Use();
  Settings::Set("offline", "1");
  game::RegisterGameScenes();
  SceneManager::LoadScene(0);

  int frames = 0, startupFrames = 0;
  float labelLeft = -1;
  std::string steps;
  game::InGamePanel* hud = nullptr;
  for (; frames < 60 * 20; ++frames) {
    engine.Step(1 / 60.f);
    GameObject* screen = ShownLoadingScreen();
    if (!screen) break;
    if (SceneManager::GetActiveScene().buildIndex() == 0) ++startupFrames;
    Transform* label = screen->transform()->Find("LoadingText");
    ASSERT_NE(label, nullptr);
    auto* rect = label->gameObject()->GetComponent<ui::RectTransform>();
    float left = rect->screenRect().x;
    if (labelLeft < 0) labelLeft = left;
    EXPECT_FLOAT_EQ(left, labelLeft) << "the label moved at frame " << frames;
    const std::string& text = label->gameObject()->GetComponent<ui::Text>()->text;
    if (steps.find(text + "|") == std::string::npos) steps += text + "|";
  }
  // The first frame without the loading screen shows the HUD.
  hud = GameObject::FindObjectOfType<game::InGamePanel>();
  ASSERT_TRUE(hud && hud->IsOpen()) << "frame " << frames << " shows neither the loading screen nor the HUD";
  EXPECT_GT(startupFrames, 0) << "the start-up scene showed the screen too";
  EXPECT_NE(steps.find("Loading...|"), std::string::npos) << steps;
  // Offline nothing is worth waiting for beyond the game scene's own steps (about a second and a half).
  EXPECT_LT(frames, 60 * 3) << "offline start-up took " << frames / 60.f << " s";
}

}  // namespace
