// Colour darkening, tall screens and the sound switches.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "engine/platform/preferences.h"
#include "game/core/camera_manager.h"
#include "game/core/dark_color.h"
#include "game/core/iphone_x_scaler.h"
#include "game/core/mirel_sound_manager.h"
#include "tests/game/core/temp_data_dir.h"

using namespace airside;
using namespace airside::game;

namespace {

// Checks colour, screen and sound helpers with small tables of inputs and single engine steps.
// Colours are compared channel by channel within 1e-4, since darkening is float arithmetic. The
// screen tests first try the ratio rule on bare sizes, then let a scaler pass its verdict to the
// CameraManager. The sound tests run in a temporary data folder, because the sound and music
// choices are stored in PlayerPrefs, and they judge the switches by the number of playing players
// and the mute flag of the music source.
void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(DarkColorTest, DarkensTheBrightnessAndReturnsAnOpaqueColour) {
  // percent is the share taken away, not the share kept: 25 turns a green of 1 into 0.75, 0
  // changes nothing and 100 gives black. That black comes out opaque, whereas a colour that was
  // black to begin with keeps its alpha of 0.3.
  struct Case { Color in; int percent; Color out; };
  for (Case c : {Case{{0, 0, 0, 0.3f}, 50, {0, 0, 0, 0.3f}},         // black stays as it is, alpha too
                 Case{{1, 0.5f, 0.25f, 0.5f}, 20, {0.8f, 0.4f, 0.2f, 1}},  // 80 % brightness, now opaque
                 Case{{0.2f, 0.4f, 0.8f, 1}, 0, {0.2f, 0.4f, 0.8f, 1}},
                 Case{{0.6f, 0.6f, 0.6f, 1}, 100, {0, 0, 0, 1}},
                 Case{{0, 1, 0, 1}, 25, {0, 0.75f, 0, 1}}}) {
    SCOPED_TRACE(c.percent);
    ExpectColor(MR::Mirel::DarkColor(c.in, c.percent), c.out);
  }
}

TEST(TallScreenTest, OnlyRatiosAboveOnePointNineAreTall) {
  // The ratio is height over width and must be strictly above 1.9: 2052 / 1080 is exactly 1.9 and
  // not tall, while 2053 / 1080 is about 1.901 and tall. A landscape screen of 1920 x 1080 gives
  // about 0.56.
  struct Case { int w, h; bool tall; };
  for (Case c : {Case{1080, 2340, true}, Case{1080, 1920, false}, Case{1000, 1900, false}, Case{1080, 2052, false},
                 Case{1080, 2053, true}, Case{1920, 1080, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    // IsTall takes the height first, the other way round from Case.
    EXPECT_EQ(IPhoneXScaler::IsTall(c.h, c.w), c.tall);
  }
}

TEST(TallScreenTest, ScalerMarksTheCameraManagerFromTheMainCamera) {
  for (bool tall : {true, false}) {
    // A new engine for each pass, so the camera and managers of the tall pass are not there in the
    // second one.
    Engine engine;
    Screen::SetSize(1080, tall ? 2340 : 1920);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    auto* cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    auto* scaler = GameObject::Create("Scaler")->AddComponent<IPhoneXScaler>();
    // The scaler does its work during this step, so the screen size, the camera and the
    // CameraManager are all set up before it.
    engine.Step(1 / 60.f);
    EXPECT_EQ(cameras->isIphoneX, tall);
    EXPECT_EQ(scaler->cameraWidth, 1080);
    // 2340 / 1080 is 2.1667 and 1920 / 1080 is 1.7778, one on each side of the 1.9 limit.
    EXPECT_NEAR(scaler->iPhoneXRatio, tall ? 2.1667f : 1.7778f, 1e-3f);
  }
}

class SoundManagerTest : public ::testing::Test {
 protected:
  test_support::TempDataDir dir;
  Engine engine;
  bool dirInUse = dir.Use();
  LogCapture log;
  // Declared last because creating objects needs the engine above. The sound table gets a single
  // clip, "pop", so any other name is unknown to it.
  Mirel::Runtime::MirelSoundManager* sounds = [] {
    auto* m = GameObject::Create("SoundManager")->AddComponent<Mirel::Runtime::MirelSoundManager>();
    m->sounds.push_back(AudioClip::FromSamples("pop", std::vector<float>(44100, 0.1f)));
    return m;
  }();
  int Playing() {
    int n = 0;
    // Empty slots in the pool are skipped, and each playing one adds 1.
    for (auto& p : sounds->soundPool->players()) n += p && p->isPlaying();
    return n;
  }
};

TEST_F(SoundManagerTest, PlaysOnlyWhileSoundIsSwitchedOn) {
  engine.Step(1 / 60.f);
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 1) << "a first launch turns sound on";
  sounds->PlaySound("pop");
  sounds->PlaySound("pop");
  // The same clip played twice uses two players, the second not cutting off the first, and one
  // StopSound call silences both.
  EXPECT_EQ(Playing(), 2);
  sounds->StopSound("pop");
  EXPECT_EQ(Playing(), 0);
  sounds->ToggleSound();
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 0);
  sounds->PlaySound("pop");
  Mirel::Runtime::MirelSoundManager::Effect("pop");
  EXPECT_EQ(Playing(), 0);
  sounds->ToggleSound();
  Mirel::Runtime::MirelSoundManager::Effect("pop");  // the one line game code uses
  // One and not three: the two requests made while sound was off were dropped, not kept for later.
  EXPECT_EQ(Playing(), 1);
  sounds->PlaySound("missing");
  EXPECT_EQ(Playing(), 1);
  EXPECT_TRUE(log.Contains("Sound 'missing' is not in the sound table"));
}

TEST(SoundSwitches, FirstLaunchTurnsSoundAndMusicOnAndAStoredChoiceRules) {
  struct Case {
    const char* name;
    int storedSound, storedMusic;  // -1: not stored
    int wantSound, wantMusic;
  };
  const Case cases[] = {{"first launch", -1, -1, 1, 1},
                        {"both off", 0, 0, 0, 0},
                        {"music off only", 1, 0, 1, 0},
                        {"sound off only", 0, -1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDataDir dir;
    Engine engine;
    dir.Use();
    // Stored choices must be in place before the manager is created and stepped; a key left out
    // here stands for one the player never set.
    if (c.storedSound >= 0) PlayerPrefs::SetInt("sound_enabled", c.storedSound);
    if (c.storedMusic >= 0) PlayerPrefs::SetInt("music_enabled", c.storedMusic);
    GameObject* music = GameObject::Create("BackgroundMusic");
    auto* source = music->AddComponent<AudioSource>();
    GameObject::Create("SoundManager")->AddComponent<Mirel::Runtime::MirelSoundManager>();
    engine.Step(1 / 60.f);
    // The fallback of -1 makes a key that was never written fail the check, where a fallback of 0
    // could pass for "off".
    EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), c.wantSound);
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), c.wantMusic);
    // The mute flag follows the music choice alone: with only the sound off, the music still
    // plays.
    EXPECT_EQ(source->mute, c.wantMusic == 0);
  }
}

TEST_F(SoundManagerTest, SecondManagerIsDestroyedAndMusicFollowsItsSwitch) {
  GameObject* music = GameObject::Create("BackgroundMusic");
  auto* source = music->AddComponent<AudioSource>();
  auto* duplicate = GameObject::Create("Other")->AddComponent<Mirel::Runtime::MirelSoundManager>();
  // A Ref turns false once its object is destroyed, so it can be tested after the step, when the
  // plain pointer may no longer be used.
  Ref<GameObject> duplicateObject(duplicate->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_FALSE(duplicateObject);
  EXPECT_EQ(Mirel::Runtime::MirelSoundManager::instance(), sounds);
  sounds->SetMusicEnabled(false);
  EXPECT_TRUE(source->mute);
  sounds->ToggleMusic();
  EXPECT_FALSE(source->mute);
  EXPECT_EQ(PlayerPrefs::GetInt("music_enabled"), 1);
  sounds->ToggleMusic();
  EXPECT_TRUE(source->mute);
}

}  // namespace
