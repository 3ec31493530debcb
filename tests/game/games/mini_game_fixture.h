#pragma once
// A game scene cut down to what a mini-game needs: the managers, a main camera that cuts straight to the
// sub-game's camera, haptics switched on, and a bootstrap object so attribution events are tracked.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/media/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/default_rotation.h"
#include "game/core/camera_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/mirel_sound_manager.h"
#include "game/core/remote_manager.h"
#include "game/core/vibration_handler.h"
#include "game/meta/wallet.h"
#include "game/sdk/mirel_core.h"
#include "game/ui/menu_manager.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::test {

class MiniGameTest : public ::testing::Test {
 protected:
  explicit MiniGameTest(std::vector<std::string> rotation) {
    game::RegisterGameContent();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    mainCamera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>()->defaultBlendTime = 0;
    cameras->mainCamera = mainCamera;
    gameManager->subgames.all = std::move(rotation);
    auto* vibration = gameManager->gameObject()->AddComponent<game::VibrationHandler>();
    gameManager->vibrationHandler = vibration;
    data->StartCoroutine(data->WaitInit(nullptr));
    EXPECT_TRUE(engine.StepUntil([&] { return data->GetStatus() == game::SingletonBase::Status::ready; }, 600));
    vibration->vibrationOn = true;
    // Tracks attribution events without starting the services (its start-up routine never runs).
    core = GameObject::Create("MirelCore")->AddComponent<MirelSdk::MirelCore>();
    core->SetEnabled(false);
  }

  // Loads game level N as the end panel's buttons do and lets the camera settle.
  template <class T>
  T* Load(int level) {
    data->SetLevel(level);
    gameManager->SetSubGame(level);
    engine.StepFrames(2);
    return dynamic_cast<T*>(game::SubGame::current());
  }
  vec2 ScreenOf(vec3 world) const { return vec2(Camera::main()->WorldToScreenPoint(world)); }
  // The screen rectangle (pixels, origin bottom-left) that a part's unit square covers.
  Rect ScreenBox(Transform* part) const {
    vec2 lo{1e9f}, hi{-1e9f};
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f}) {
        vec2 p = ScreenOf(part->TransformPoint({x, y, 0}));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  void Tap(vec3 world, int framesAfter = 1) {
    vec2 p = ScreenOf(world);
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    InputInjector::Release(p);
    engine.StepFrames(framesAfter);
  }
  // An interface button laid over the middle of the screen (a panel's), and where its centre is.
  vec2 InterfaceButton() { return OverlayButton({400, 200})->screenRect().center(); }
  // A button of that size in the middle of its own canvas over everything (a panel's), laid out.
  ui::RectTransform* OverlayButton(vec2 size) {
    ui::Canvas* canvas = ui::Canvas::Create("Overlay", 50);
    ui::RectTransform* rt = ui::RectTransform::Create("Button", canvas->rectTransform());
    rt->sizeDelta = size;
    rt->gameObject()->AddComponent<ui::Image>();
    rt->gameObject()->AddComponent<ui::Button>();
    engine.Step(1 / 60.f);
    return rt;
  }
  // A click of a desktop mouse.
  void MouseClick(vec2 at) {
    InputInjector::MousePress(at);
    engine.Step(1 / 60.f);
    InputInjector::MouseRelease(at);
    engine.StepFrames(2);
  }
  int Attributions(const std::string& key) const {
    return log.Count("[Attribution] event " + core->config_data.TokenFor(key));
  }
  int Haptic(HapticTypes type) const { return Haptics::Current().Count(type); }
  // A sound manager with stand-in clips of these names (half a second each), for asserting what is heard.
  void ListenFor(std::initializer_list<const char*> names) {
    sounds = GameObject::Create("SoundManager")->AddComponent<Mirel::Runtime::MirelSoundManager>();
    for (const char* name : names) sounds->sounds.push_back(AudioClip::FromSamples(name, std::vector<float>(22050, 0.1f)));
  }
  // Whether the named effect is playing now.
  bool Heard(const std::string& name) const {
    for (auto& p : sounds->soundPool->players())
      if (p->isPlaying() && p->clip && p->clip->name == name) return true;
    return false;
  }

  test_support::TempDataDir dir;
  Engine engine;
  bool dirInUse = dir.Use();
  LogCapture log;
  Camera* mainCamera = nullptr;
  game::DataManager* data = GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  game::GameManager* gameManager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  game::CameraManager* cameras = GameObject::Create("CameraManager")->AddComponent<game::CameraManager>();
  game::MenuManager* menu = GameObject::Create("MenuManager")->AddComponent<game::MenuManager>();
  game::RemoteManager* remote = GameObject::Create("RemoteManager")->AddComponent<game::RemoteManager>();
  game::Wallet& wallet = game::Wallet::Current();  // won keys are banked through it
  MirelSdk::MirelCore* core = nullptr;
  Mirel::Runtime::MirelSoundManager* sounds = nullptr;
};

}  // namespace airside::test
