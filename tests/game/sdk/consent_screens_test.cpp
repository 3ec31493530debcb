/*
 * Checks that an answer given on a consent screen takes effect and is on disk straight away. The
 * tests drive the tracking pre-prompt, the toggle button and the SDK's consent call. The stored
 * answers are then read in two ways: OnDisk parses the preferences file itself, and a second
 * Engine on the same data folder reads the value back as a new launch would. The first Engine
 * lives in its own inner scope, so it is gone before the second one starts.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/file_system.h"

#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/dark_color.h"
#include "game/ui/consent_button.h"
#include "game/sdk/fake_native.h"
#include "game/sdk/local_mediation_sdk.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::FakeNative;
using MirelSdk::FakeNativeState;

// The stored value of a key as it stands on disk now (-1 when absent): what a crash would keep.
int OnDisk(const std::string& key) {
  // Reads the file and not PlayerPrefs, which could also return a value that is still only in
  // memory.
  auto text = Files::ReadAll(Engine::Current().System<PreferencesStore>().filePath());
  if (!text) return -1;
  // The false switches exceptions off: broken text gives a discarded value, which is_object()
  // rejects, so a half-written file counts as absent.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : -1;
}

class ConsentScreensTest : public SdkTest {
 protected:
  // The tracking pre-prompt with its four texts, created the way a scene creates it.
  FakeNative* MakeFakeNative() {
    GameObject* go = GameObject::Create("FakeNative");
    // Inactive while it is put together, so the component first becomes active with its panel and
    // texts assigned.
    go->SetActive(false);
    auto* fake = go->AddComponent<FakeNative>();
    fake->panel = GameObject::Create("Panel", go->transform());
    auto text = [&](const char* name) { return GameObject::Create(name, go->transform())->AddComponent<ui::Text>(); };
    fake->header = text("Header");
    fake->body = text("Body");
    fake->consentButton = text("Allow");
    fake->notConsentButton = text("Deny");
    // Activation runs the prompt's own start: on return the panel is hidden and the state is
    // already Wait or Skip, with no frame stepped.
    go->SetActive(true);
    return fake;
  }
};

TEST_F(ConsentScreensTest, FakeNativeAnswersOncePerInstall) {
  struct Case {
    const char* name;
    bool allow;
    FakeNativeState want;
  };
  const Case cases[] = {{"allow", true, FakeNativeState::Allow}, {"deny", false, FakeNativeState::Deny}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Engine first;
      first.log.stderrEnabled = false;
      // A folder for each case, or the stored "allow" answer would make the "deny" case start in
      // Skip.
      Settings::Set("data.dir", dataDir + "/" + c.name);
      FakeNative* fake = MakeFakeNative();
      EXPECT_EQ(fake->state, FakeNativeState::Wait);
      EXPECT_FALSE(fake->panel->activeSelf());
      fake->ShowPanel("Airside", "Your data stays private.", "Allow", "Ask App Not to Track");
      EXPECT_TRUE(fake->panel->activeSelf());
      // The first argument is worked into a sentence, while the other three reach their texts
      // unchanged.
      EXPECT_EQ(fake->header->text,
                "\"Airside\" would like permission to track you across apps and websites owned by other companies.");
      EXPECT_EQ(fake->body->text, "Your data stays private.");
      EXPECT_EQ(fake->consentButton->text, "Allow");
      EXPECT_EQ(fake->notConsentButton->text, "Ask App Not to Track");
      c.allow ? fake->AllowTracking() : fake->DenyTracking();
      EXPECT_EQ(fake->state, c.want);
      EXPECT_FALSE(fake->panel->activeSelf());
      // The 1 means "answered", not "allowed": the deny case stores it too.
      EXPECT_EQ(OnDisk(FakeNative::NATIVE_ANSWERED), 1);
      // Answered: a second request is ignored.
      fake->ShowPanel("Other", "", "", "");
      EXPECT_FALSE(fake->panel->activeSelf());
    }
    // Saved at once: the next launch on the same data folder skips the prompt.
    Engine next;
    next.log.stderrEnabled = false;
    Settings::Set("data.dir", dataDir + "/" + c.name);
    EXPECT_EQ(PlayerPrefs::GetInt(FakeNative::NATIVE_ANSWERED, 0), 1);
    FakeNative* fake = MakeFakeNative();
    EXPECT_EQ(fake->state, FakeNativeState::Skip);
    fake->ShowPanel("Airside", "b", "c", "d");
    EXPECT_FALSE(fake->panel->activeSelf());
    // The header is still empty, so in Skip a request stops before it fills in the texts, not just
    // before it opens the panel.
    EXPECT_EQ(fake->header->text, "");
  }
}

TEST_F(ConsentScreensTest, ConsentButtonPressTogglesItsLook) {
  GameObject* go = GameObject::Create("ConsentButton");
  // Kept inactive until the fields below are set, so the toggle is first enabled with its parts in
  // place.
  go->SetActive(false);
  auto* button = go->AddComponent<ui::Button>();
  auto* bg = go->AddComponent<ui::Image>();
  auto* toggle = go->AddComponent<Mirel::UI::ConsentButton>();
  toggle->background = bg;
  toggle->on = GameObject::Create("On", go->transform());
  toggle->off = GameObject::Create("Off", go->transform());
  auto* offImage = toggle->off->AddComponent<ui::Image>();
  toggle->shadow = GameObject::Create("Shadow", go->transform())->AddComponent<ui::Image>();
  go->SetActive(true);

  toggle->Set(false);
  // Each press flips the state once (re-enabling must not register the handler twice).
  go->SetActive(false);
  go->SetActive(true);
  // Starting from false, a handler registered twice would flip the state and flip it back on each
  // press, so the first expected true would already fail.
  const bool expected[] = {true, false, true};
  for (bool want : expected) {
    engine.StepSeconds(0.25f);  // one press per pop
    button->onClick.Invoke();
    SCOPED_TRACE(want);
    EXPECT_EQ(toggle->GetState(), want);
    EXPECT_EQ(toggle->on->activeSelf(), want);
    EXPECT_EQ(toggle->off->activeSelf(), !want);
    // The face takes the colour named for the other state: true gives offColor, false gives
    // onColor.
    Color face = want ? toggle->offColor : toggle->onColor;
    EXPECT_EQ(bg->color, face);
    EXPECT_EQ(offImage->color, face);
    // The shadow has no colour of its own here; it follows the face through DarkColor, so it
    // changes with each press.
    EXPECT_EQ(toggle->shadow->color, MR::Mirel::DarkColor(face, 20));
  }
  // The press also gives the game's button pop.
  engine.StepFrames(4);
  // Four frames after the last press the pop is still under way; half a second later the scale is
  // back to 1, with nothing left over from the earlier presses.
  EXPECT_GT(go->transform()->localScale().x, 1.0f);
  engine.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(ConsentScreensTest, ConsentIsStoredAndSavedAtOnce) {
  for (bool consent : {true, false}) {
    SCOPED_TRACE(consent);
    std::string dir = dataDir + (consent ? "/yes" : "/no");
    {
      Engine first;
      first.log.stderrEnabled = false;
      Settings::Set("data.dir", dir);
      MirelSdk::Advertisements::SetUserConsent(consent);
      // The optional tells a refusal from no answer at all: false must arrive as a set value, not
      // as an empty one.
      EXPECT_EQ(MirelSdk::SdkServices::Current().localMediation()->hasUserConsent, std::optional<bool>(consent));
      // No frame has ended: only the immediate save can have put it on disk.
      EXPECT_EQ(OnDisk(MirelSdk::Advertisements::GDPR_CONSENT), consent ? 1 : 0);
    }
    Engine next;
    next.log.stderrEnabled = false;
    Settings::Set("data.dir", dir);
    // The default of -1 differs from both stored values, so a missing key cannot pass for a
    // refusal.
    EXPECT_EQ(PlayerPrefs::GetInt(MirelSdk::Advertisements::GDPR_CONSENT, -1), consent ? 1 : 0);
  }
}

}  // namespace
}  // namespace airside::test
