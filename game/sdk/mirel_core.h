#pragma once
// MirelCore: the first object of the game. It lives in the start-up scene, survives into the game scene,
// finds the player's country, brings the outside services up in a fixed order behind a "Loading" text,
// settles consent and then loads the game scene (build index 1). It also asks for store reviews.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "game/sdk/config_data.h"
#include "game/sdk/location_details.h"

namespace airside {
class GameObject;
}

namespace MirelSdk {

class Advertisements;
class GDPRPanel;
class OnAdPanel;

class MirelCore : public airside::Component {
 public:
  static MirelCore* instance();

  int reviewStartLevel = 3;
  int reviewLoopCount = 5;
  airside::Ref<airside::GameObject> loading;  // the object showing the "Loading" text
  bool useMirelTracker = true;
  static constexpr const char* ads_interval = "ads_interval";
  ConfigData config_data;
  airside::Ref<GDPRPanel> gdpr_panel;
  airside::Ref<OnAdPanel> on_ad_panel;
  airside::Ref<Advertisements> ads;
  std::optional<LocationDetails> locationDetails;
  bool gdpr_consent = false;
  bool consentAnswered = false;  // the player confirmed the consent panel, ticked or not, in this launch
  airside::RoutineHandle loadingRoutine;

  // The service waits the start-up bounds, in seconds of the engine's unscaled clock (simulated when
  // headless; the settings "startup.analytics_wait" and "startup.tracker_wait" override them). Consent is
  // the player's answer and is never cut short.
  static constexpr double kRemoteDataWait = 3.0;  // beyond analytics readiness, for the first fetch
  float analyticsWaitLimit = 10.0f;
  float trackerWaitLimit = 15.0f;

  std::string loadingText = "Loading";  // what the loading text shows now
  int reviewsRequested = 0;
  bool startupFinished = false;

  void Awake() override;
  void Start() override;
  // The social SDK hides the game while the window is out of focus.
  void OnApplicationFocus(bool hasFocus) override;

  // The located two-letter code (A-Z), or "ZZ" when there is none or the answer held something else.
  static std::string GetCountryCode();
  static bool IsCountryCode(const std::string& code);
  void HasConsent();
  // OK pressed with the box unticked: stores the refusal (0) and starts rewarded videos only.
  void RefusesConsent();
  OnAdPanel* GetAdPanel() const;
  const ConfigData& GetConfigData() const { return config_data; }
  void RequestStoreReview();

  static constexpr const char* kPrivacyPolicySetting = "privacy.url";
  static constexpr const char* kDefaultPrivacyPolicyUrl = "https://airside.example/privacy";
  static constexpr const char* kGeoPath = "/data/reverse-geocode-client";

 private:
  airside::Routine LoadingText();
  airside::Routine Initialize();
  airside::Routine LoadLocation();
  airside::Routine ReviewFlow();
  void SetLoadingText(const std::string& text);
  bool duplicate_ = false;
};

}  // namespace MirelSdk
