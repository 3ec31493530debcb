/*
 * Sets up a small running game for tests that play through the level panels by touch. The
 * fixture's constructor registers the sub-game and level templates, waits for the data manager,
 * fixes the remote values, builds the panels and brings up the ads, so a test body begins with
 * these in place. A test then calls Load and PressStart, steers the sub-game through Current() and
 * touches panels with Tap. Game time moves only when the engine is stepped, so waits are exact and
 * a test must step past a delay before it checks the result.
 */
#pragma once
// A headless game scene with the real level panels, a one-entry rotation of a test sub-game, the player
// record in a temporary folder and the local test mediation, for driving the panels by touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "game/content/panels/level_panels.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/remote_manager.h"
#include "game/core/sub_game.h"
#include "game/core/vibration_handler.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/local_mediation_sdk.h"
#include "game/sdk/sdk_services.h"
#include "game/sdk/on_ad_panel.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/money_holder_panel.h"
#include "game/ui/rewarded_offer_panel.h"
#include "game/ui/room_items.h"
#include "game/ui/settings_panel.h"
#include "tests/game/core/temp_data_dir.h"

namespace airside::game::test {

// A room with `places` item places, none of them owned at first.
class TestRoom : public Component, public RoomItems {
 public:
  int places = 10;
  int openCalls = 0;
  // Reads the player record anew on each call, so a purchase shows up at once. Ids are compared as
  // decimal text: place 3 is left out once the record holds "3". Without a data manager every
  // place counts as closed.
  std::vector<RoomItem> GetClosedItemList() override {
    std::vector<RoomItem> out;
    DataManager* data = DataManager::Instance();
    for (int i = 0; i < places; ++i) {
      bool owned = false;
      if (data)
        for (const std::string& id : data->GetOpenedRoomItems()) owned = owned || id == std::to_string(i);
      if (!owned) out.push_back({i, 0});
    }
    return out;
  }
  int ItemPlaceCount() const override { return places; }
  void OpenBoughtItems() override { ++openCalls; }
};

class PanelScene : public ::testing::Test {
 protected:
  PanelScene() {
    Settings::Set("ads.latency", "0.1");
    PlayerPrefs::SetInt(MirelSdk::Advertisements::GDPR_CONSENT, 1);
    auto levels = std::make_shared<Mirel::Data::LevelList>();
    levels->all.push_back({"L1", "PanelTestLevel"});
    auto colors = std::make_shared<Mirel::Data::Colors>();
    colors->all.push_back({Color::FromHex(0x7EC8F0), {}, {}, {}, {}});
    // The builder reads hasContinue through this when the template is built, not now. A derived
    // fixture can therefore still set it in its own constructor, which runs after this one.
    Templates::Register("PanelTestGame", [this, levels, colors](GameObject& root) {
      auto* sub = root.AddComponent<SubGame>();
      sub->levels = levels;
      sub->colors = colors;
      sub->hasContinue = hasContinue;
    });
    Templates::Register("PanelTestLevel", [](GameObject& root) { root.AddComponent<Mirel::Runtime::Level>(); });

    data->StartCoroutine(data->WaitInit(nullptr));
    // The start-up coroutine advances only while the engine steps, and the code below already
    // reads the record through GetVibrateOn, so readiness has to come first.
    EXPECT_TRUE(engine.StepUntil([&] { return data->GetStatus() == SingletonBase::Status::ready; }, 600));
    remote->use = false;
    remote->remote_radial_on_off = 0;
    // The second-chance tests time their steps against this 5: just before and after 2.5 s, then
    // just before and after 5 s. Changing it means changing those steps.
    remote->remote_watchandget_interval = 5;
    remote->remote_pin_move_duration = 1.5f;
    // Must be the name the sub-game template was registered under above.
    gameManager->subgames.all = {"PanelTestGame"};
    gameManager->vibrationHandler = gameManager->gameObject()->AddComponent<VibrationHandler>();
    gameManager->vibrationHandler->vibrationOn = data->GetVibrateOn();
    BuildLevelPanels(*menu);

    GameObject* adsObject = GameObject::Create("Ads");
    adsObject->AddComponent<MirelSdk::OnAdPanel>();
    adsObject->AddComponent<MirelSdk::Advertisements>();
    MirelSdk::Advertisements::SetIDs("key", "inter", "rewarded", "banner");
    MirelSdk::Advertisements::component()->InitializeAds();
    // Steps past the 0.1 s ad latency set at the top of the constructor.
    engine.StepSeconds(0.3f);
  }

  template <class T> T* Panel() { return menu->GetPanel<T>(); }
  SubGame* Current() { return SubGame::current(); }

  // Loads game level N as the end panel's buttons do.
  void Load(int level) {
    // The record and the game manager get the same number, so a test can later read the level back
    // from the record.
    data->SetLevel(level);
    gameManager->SetSubGame(level);
    engine.StepFrames(2);
  }
  // A touch at the element's centre on the screen: press one frame, release the next.
  void Tap(GameObject* element) {
    // A failed assertion here ends only Tap. The calling test is marked as failed but runs on.
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->activeInHierarchy()) << element->name << " is not shown";
    vec2 p = element->GetComponent<ui::RectTransform>()->screenRect().center();
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    InputInjector::Release(p);
    engine.Step(1 / 60.f);
  }
  // An unset reference is passed on as null, so it fails Tap's first assertion instead of being
  // dereferenced.
  template <class C> void Tap(const Ref<C>& c) { Tap(c ? c->gameObject() : nullptr); }
  void Tap(const Ref<GameObject>& o) { Tap(o.Get()); }
  // Starts the loaded level with the HUD's start button and lets the delayed action run.
  void PressStart() {
    Tap(Panel<InGamePanel>()->playButton);
    engine.StepSeconds(0.2f);
  }
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  template <class C> static bool Shown(const Ref<C>& c) { return c && c->gameObject()->activeInHierarchy(); }
  MirelSdk::LocalMediationSdk& Sdk() { return *MirelSdk::SdkServices::Current().localMediation(); }

  // Members are built in this order and destroyed in reverse: the folder is there before the
  // engine and outlives it, and the engine exists before the game objects are created.
  test_support::TempDataDir dir;
  Engine engine;
  // A member only so that Use() runs at this point of the construction, before the data manager
  // below is created.
  bool dirUsed = dir.Use();
  LogCapture log;
  bool hasContinue = false;
  DataManager* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
  RemoteManager* remote = GameObject::Create("RemoteManager")->AddComponent<RemoteManager>();
  GameManager* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  MenuManager* menu = GameObject::Create("MenuManager")->AddComponent<MenuManager>();
};

}  // namespace airside::game::test
