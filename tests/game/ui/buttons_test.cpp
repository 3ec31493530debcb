// The button components: pop, delayed actions, listeners across disable/enable, the haptics switch and
// web addresses.
#include "game/ui/custom_action_button.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/media/audio_source.h"
#include "engine/media/haptics.h"
#include "game/core/mirel_sound_manager.h"
#include "engine/platform/url_opener.h"
#include "game/content/panels/panel_widgets.h"
#include "game/ui/custom_url_button.h"
#include "engine/ui/ui_sprites.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// One button in the middle of an otherwise empty canvas. The tests tap it, step the simulated
// clock by hand and read the press count and the button's scale.
class LoneButtonTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so the canvas and button have a running
  // engine to be created in.
  LoneButtonTest() {
    ui::Canvas* canvas = ui::Canvas::Create("Canvas");
    // The callback counts actions run, not taps made, so a tap that the button ignores leaves
    // presses unchanged.
    button = widgets::Button(canvas->rectTransform(), "Button", "GO", widgets::Center({0, 0}, {400, 160}),
                             {widgets::palette::kGreen, 60, "", false, false}, [this] { ++presses; });
  }
  // Taps the screen centre, where the fixture puts the button. Press and release go into separate
  // frames, so a tap costs 2/60 s of simulated time, which the timing tests have to count in.
  void Tap() {
    vec2 p = Screen::width() > 0 ? vec2(Screen::width(), Screen::height()) * 0.5f : vec2(0);
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    InputInjector::Release(p);
    engine.Step(1 / 60.f);  // the click lands in this frame
  }
  // Reads only x as the measure of the pop; the resting value is 1.
  float Scale() { return button->transform()->localScale().x; }

  Engine engine;
  Mirel::UI::CustomActionButton* button = nullptr;
  int presses = 0;
};

// Brackets the pause from the click: no action after 0.12 s, one after 0.17 s. The scale is
// already above 1.05 while the action still waits, so the pop does not wait for it. By 0.27 s the
// button is at rest and interactable again.
TEST_F(LoneButtonTest, DelayedActionRunsAfterTheShortPauseAndThePopTakesItsTime) {
  button->delayed = true;
  Tap();
  EXPECT_EQ(presses, 0);
  engine.StepSeconds(0.12f);
  EXPECT_EQ(presses, 0);
  EXPECT_GT(Scale(), 1.05f);
  engine.StepSeconds(0.05f);
  EXPECT_EQ(presses, 1);
  engine.StepSeconds(0.1f);
  EXPECT_NEAR(Scale(), 1, 1e-3f);
  EXPECT_TRUE(button->button->interactable);
}

TEST_F(LoneButtonTest, PopPeaksAtATenthAndIsBackAfter022Seconds) {
  Tap();
  EXPECT_EQ(presses, 1);
  float peak = 0;
  double peakAt = 0, start = engine.time.time;
  // Samples at 120 frames a second, finer than the tap's own frames, and keeps the highest scale
  // with its time. The start is read after the frame the click landed in, hence the 0.03 s
  // tolerance on the peak's time.
  while (engine.time.time - start < 0.3) {
    engine.Step(1 / 120.f);
    if (Scale() > peak) {
      peak = Scale();
      peakAt = engine.time.time - start;
    }
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(peakAt, 0.1, 0.03);
  EXPECT_NEAR(Scale(), 1, 1e-3f);
}

// The clicks come about 0.07 s apart, so the fourth lands roughly 0.2 s after the first, still
// inside the 0.22 s pop. If each restarted the pop from the current scale, the button would end
// larger than it began.
TEST_F(LoneButtonTest, RepeatedPressesDoNotGrowTheButton) {
  for (int i = 0; i < 4; ++i) {
    Tap();
    engine.StepSeconds(0.03f);
  }
  engine.StepSeconds(0.4f);
  EXPECT_NEAR(Scale(), 1, 1e-3f);
  EXPECT_EQ(presses, 1) << "the taps during the pop do nothing";
}

TEST_F(LoneButtonTest, OnePressPerPopThenTheButtonTakesPressesAgain) {
  struct Case {
    const char* name;
    bool delayed;
    float gap;  // seconds from the end of the first tap to the second
    int want;
  };
  // The second click lands 2/60 s after the gap ends. A gap of 0.15 s puts it near 0.18 s, inside
  // the pop, so one press counts; 0.25 s puts it near 0.28 s, after the pop, so two count. In
  // delayed mode the lock outlasts the action: at about 0.19 s the action has run, yet the tap is
  // still ignored.
  const Case cases[] = {{"at once, second tap at once", false, 0, 1},
                        {"at once, second tap mid-pop", false, 0.15f, 1},
                        {"at once, second tap after the pop", false, 0.25f, 2},
                        {"delayed, second tap before the action", true, 0, 1},
                        {"delayed, second tap after the action, mid-pop", true, 0.16f, 1},
                        {"delayed, second tap after the pop", true, 0.25f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presses = 0;
    button->delayed = c.delayed;
    Tap();
    if (c.gap > 0) engine.StepSeconds(c.gap);
    Tap();
    // Half a second lets a delayed action run and the pop end, because the next case uses the same
    // button and must find it at rest.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(presses, c.want);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
  }
}

// With the time scale at 0 the pop has to run on unscaled time. On scaled time it would never end,
// and the second tap would be ignored as a tap during the pop.
TEST_F(LoneButtonTest, PopRunsAndEndsWhileTheGameIsPaused) {
  Time::SetTimeScale(0);  // a panel over a full-screen ad
  Tap();
  engine.StepSeconds(0.3f);
  Tap();
  EXPECT_EQ(presses, 2);
  engine.StepSeconds(0.3f);
  EXPECT_NEAR(Scale(), 1, 1e-3f);
}

// Hiding the button has to end the pop's lock as well. The second tap comes well within 0.22 s of
// the first, so it counts only if the lock went with the pop.
TEST_F(LoneButtonTest, HiddenMidPopTakesAPressOnceShownAgain) {
  Tap();
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  Tap();
  EXPECT_EQ(presses, 2);
}

// The component has to take its listener off when disabled, or each enabling would add another.
// The loop switches the whole object; the two calls after it switch only the component, which is a
// separate way into the same code.
TEST_F(LoneButtonTest, DisablingAndEnablingDoesNotDoubleTheAction) {
  for (int i = 0; i < 3; ++i) {
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
  }
  button->SetEnabled(false);
  button->SetEnabled(true);
  Tap();
  EXPECT_EQ(presses, 1);
  // Checked besides the press count, since the one-press-per-pop rule could swallow the call of a
  // doubled listener and hide it.
  EXPECT_EQ(button->button->onClick.listenerCount(), 1u);
}

TEST_F(LoneButtonTest, UrlButtonOpensOnlyWebAddresses) {
  // The link goes to the same place as the fixture's button, so that button is hidden first to
  // leave the centre free for Tap.
  button->gameObject()->SetActive(false);
  ui::RectTransform* rt = widgets::Box(button->transform()->parent()->GetComponent<ui::RectTransform>(), "Link",
                                       widgets::Center({0, 0}, {400, 160}));
  // The image gives the pointer something to hit; without a raycast target the taps would pass the
  // link by.
  rt->gameObject()->AddComponent<ui::Image>()->raycastTarget = true;
  rt->gameObject()->AddComponent<ui::Button>();
  auto* url = rt->gameObject()->AddComponent<Mirel::UI::CustomURLButton>();
  // Scale must not be called from here on, as it reads through this pointer.
  button = nullptr;
  struct Case { const char* address; bool opened; };
  for (Case c : {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"", false}}) {
    url->url = c.address;
    // The list of opened addresses grows over the loop, so each case compares with the count just
    // before its own tap. A refused address, the empty one included, must leave it as it was.
    size_t before = UrlOpener::Current().opened.size();
    Tap();
    EXPECT_EQ(UrlOpener::Current().opened.size(), before + (c.opened ? 1 : 0)) << c.address;
    engine.StepSeconds(0.3f);  // one press per pop: the next address is a new press
  }
}

class HapticsSwitchTest : public PanelScene {};

// One press has to reach four places: the stored value, the handler that plays haptics, the icon
// and the file on disk. The second half then plays a level to show that the switch is obeyed, not
// merely stored.
TEST_F(HapticsSwitchTest, ToggleSavesAtOnceSilencesHapticsAndSurvivesARestart) {
  ASSERT_TRUE(data->GetVibrateOn());
  Load(1);
  Tap(Panel<InGamePanel>()->settingsButton);
  engine.StepSeconds(0.2f);
  SettingsPanel* settings = Panel<SettingsPanel>();
  ASSERT_TRUE(settings->IsOpen());
  Tap(settings->vibrationButton);
  EXPECT_FALSE(data->GetVibrateOn());
  EXPECT_FALSE(gameManager->vibrationHandler->vibrationOn);
  EXPECT_EQ(settings->vibrationButton->icon->sprite, airside::ui::UiSprites::Load("vibrate_off"));
  EXPECT_NE(dir.Read("playerData.json").find("\"vibrateOn\":false"), std::string::npos);

  // Clears what was played up to here, so the final check covers only the start, the win and the
  // press on next.
  Haptics::Current().ClearPlayed();
  PressStart();
  Current()->Win();
  // The next button appears two seconds after a win, so an earlier tap would miss it.
  engine.StepSeconds(2.2f);
  Tap(Panel<EndGamePanel>()->nextButton);
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(Haptics::Current().played().empty());
}

// The sound switches: a press flips the stored switch, the music mutes at once, the look follows, and the
// choice is saved, so a new launch keeps it instead of turning sound on again.
TEST_F(HapticsSwitchTest, SoundAndMusicSwitchesFlipTheStoredChoiceAndTheMusic) {
  // A looping music source and a one-clip sound manager are set up before the level loads, so that
  // muting and tap sounds can both be observed.
  GameObject* music = GameObject::Create("BackgroundMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->clip = AudioClip::FromSamples("music", std::vector<float>(44100, 0.1f));
  source->loop = true;
  auto* sounds = GameObject::Create("SoundManager")->AddComponent<Mirel::Runtime::MirelSoundManager>();
  sounds->sounds.push_back(AudioClip::FromSamples("tap", std::vector<float>(4410, 0.1f)));
  Load(1);
  // Both switches must start on, or the presses below would turn them on and every later
  // expectation would be reversed.
  ASSERT_TRUE(Mirel::Runtime::MirelSoundManager::SoundEnabled());
  ASSERT_TRUE(Mirel::Runtime::MirelSoundManager::MusicEnabled());
  Tap(Panel<InGamePanel>()->settingsButton);
  engine.StepSeconds(0.3f);
  SettingsPanel* settings = Panel<SettingsPanel>();
  ASSERT_TRUE(settings->IsOpen());
  EXPECT_EQ(settings->soundButton->icon->sprite, airside::ui::UiSprites::Load("sound_on"));
  EXPECT_EQ(settings->musicButton->icon->sprite, airside::ui::UiSprites::Load("music_on"));

  Tap(settings->musicButton);
  EXPECT_FALSE(Mirel::Runtime::MirelSoundManager::MusicEnabled());
  EXPECT_TRUE(source->mute);
  EXPECT_TRUE(Mirel::Runtime::MirelSoundManager::SoundEnabled()) << "each switch flips only its own";
  EXPECT_EQ(settings->musicButton->icon->sprite, airside::ui::UiSprites::Load("music_off"));
  engine.StepSeconds(0.3f);
  Tap(settings->soundButton);
  EXPECT_FALSE(Mirel::Runtime::MirelSoundManager::SoundEnabled());
  EXPECT_EQ(settings->soundButton->icon->sprite, airside::ui::UiSprites::Load("sound_off"));
  // Saved at once, not only at the end of the frame.
  nlohmann::json stored = nlohmann::json::parse(dir.Read("preferences.json"), nullptr, false);
  // The fallback of -1 makes a missing key fail the check instead of passing as switched off.
  EXPECT_EQ(stored.value("sound_enabled", -1), 0);
  EXPECT_EQ(stored.value("music_enabled", -1), 0);

  // Counts the pool's players that are sounding now, so it has to be called right after a tap,
  // before the short clip can end.
  auto playing = [&] {
    int n = 0;
    for (auto& p : sounds->soundPool->players()) n += p->isPlaying();
    return n;
  };
  EXPECT_EQ(playing(), 0) << "the switch that turns sound off is itself silent";
  // Silent now: a button press plays no tap.
  engine.StepSeconds(0.3f);
  Tap(settings->vibrationButton);
  EXPECT_EQ(playing(), 0);
  engine.StepSeconds(0.3f);
  // Music comes back while sound is still off, so the switches are independent in this direction
  // too.
  Tap(settings->musicButton);
  EXPECT_FALSE(source->mute);
  engine.StepSeconds(0.3f);
  Tap(settings->soundButton);
  EXPECT_EQ(playing(), 1) << "turning sound on is heard at once";
}

// The data folder outlives the loop while each pass builds and destroys its own engine, so the
// setting can reach the second pass only through the files. The first pass, with launch true,
// flips the switch; the second only reads it.
TEST(HapticsSwitchRestart, SettingReadBackByANewLaunch) {
  test_support::TempDataDir dir;
  for (bool launch : {true, false}) {
    Engine engine;
    dir.Use();
    auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    data->StartCoroutine(data->WaitInit(nullptr));
    // The record loads in a coroutine, so the value may be read only once the manager reports
    // ready.
    ASSERT_TRUE(engine.StepUntil([&] { return data->GetStatus() == SingletonBase::Status::ready; }, 600));
    if (launch) {
      ui::Canvas* canvas = ui::Canvas::Create("Canvas");
      ui::RectTransform* rt = widgets::Box(canvas->rectTransform(), "Toggle", widgets::Center({0, 0}, {200, 200}));
      rt->gameObject()->AddComponent<ui::Image>();
      rt->gameObject()->AddComponent<ui::Button>();
      rt->gameObject()->AddComponent<Mirel::UI::CustomToggleButton>();
      // Taps the toggle's real screen position, so the test does not depend on the canvas scale.
      vec2 p = rt->screenRect().center();
      InputInjector::Press(p);
      engine.Step(1 / 60.f);
      InputInjector::Release(p);
      engine.Step(1 / 60.f);
      EXPECT_FALSE(data->GetVibrateOn());
    } else {
      EXPECT_FALSE(data->GetVibrateOn()) << "the second launch reads the switch back";
    }
  }
}

}  // namespace
}  // namespace airside::game::test
