#include "game/sdk/mirel_core.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/gdpr_panel.h"
#include "game/sdk/on_ad_panel.h"
#include "game/sdk/sdk_services.h"

namespace MirelSdk {

using airside::Log;

namespace {

struct CoreSystem : airside::EngineSystem {
  airside::Ref<MirelCore> instance;
};

CoreSystem& Sys() { return airside::Engine::Current().System<CoreSystem>(); }

// The engine's unscaled clock: real time in a window, simulated (1/60 s a frame) when headless.
double UnscaledNow() { return airside::Engine::Current().time.unscaledTime; }

}  // namespace

MirelCore* MirelCore::instance() {
  airside::Engine* e = airside::Engine::CurrentOrNull();
  return e ? Sys().instance.Get() : nullptr;
}

void MirelCore::Awake() {
  CoreSystem& sys = Sys();
  if (sys.instance && sys.instance.Get() != this) {
    // Removed on its first frame: destroying an object while it is being activated is not safe.
    duplicate_ = true;
    return;
  }
  sys.instance = this;
  gameObject()->DontDestroyOnLoad();
  if (auto config = ConfigData::Load()) config_data = std::move(*config);
  else Log::Warning("[MirelAds] no SDK configuration at Mirel/ConfigData; ids and tokens stay empty");
  gdpr_panel = GetComponent<GDPRPanel>();
  on_ad_panel = GetComponent<OnAdPanel>();
  ads = GetComponent<Advertisements>();
  SdkServices::Current().review();  // the review manager exists from the start
  analyticsWaitLimit = airside::Settings::GetFloat("startup.analytics_wait", analyticsWaitLimit);
  trackerWaitLimit = airside::Settings::GetFloat("startup.tracker_wait", trackerWaitLimit);
}

void MirelCore::OnApplicationFocus(bool hasFocus) {
  ISocialSdk& social = SdkServices::Current().social();
  if (social.IsInitialized()) social.OnAppFocus(hasFocus);
}

void MirelCore::Start() {
  if (duplicate_) {
    airside::GameObject::Destroy(gameObject());
    return;
  }
  loadingRoutine = StartCoroutine(LoadingText());
  StartCoroutine(Initialize());
}

void MirelCore::SetLoadingText(const std::string& text) {
  loadingText = text;
  if (airside::GameObject* go = loading.Get())
    if (auto* t = go->GetComponent<airside::ui::Text>()) t->text = text;
}

airside::Routine MirelCore::LoadingText() {
  static const char* const kSteps[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  int step = 0;
  while (true) {
    SetLoadingText(kSteps[step]);
    co_await airside::WaitForSeconds{0.5f};
    step = (step + 1) % 4;
  }
}

airside::Routine MirelCore::LoadLocation() {
  std::string base = airside::Settings::Get("geo.url");
  if (!airside::Network::IsReachable() || base.empty()) co_return;
  auto result = std::make_shared<std::optional<airside::HttpResponse>>();
  airside::HttpRequest req;
  req.url = base + kGeoPath;
  req.connectTimeoutSeconds = 5;
  req.timeoutSeconds = 8;
  req.maxResponseBytes = 256u << 10;
  airside::HttpClient::Current().Send(std::move(req), [result](const airside::HttpResponse& r) { *result = r; });
  // Plain pointers in the awaited lambda: GCC 12 mishandles temporaries with owning captures in co_await.
  auto* got = result.get();
  co_await airside::WaitUntil{[got] { return got->has_value(); }};
  const airside::HttpResponse& r = **result;
  if (!r.ok()) {
    Log::Warning("[Location] Error getting position details.");
    co_return;
  }
  auto details = LocationDetails::Parse(r.body);
  if (!details) {
    Log::Warning("[Location] Error trying to parse content to Country details.");
    co_return;
  }
  locationDetails = std::move(*details);
  Log::Info("[Location] " + locationDetails->countryName + " : " + locationDetails->countryCode);
  if (!locationDetails->countryCode.empty() && !IsCountryCode(locationDetails->countryCode))
    Log::Warning("[Location] the country code is not two letters A-Z; the country stays ZZ");
}

airside::Routine MirelCore::Initialize() {
  {
    // The start-up cannot go on before the country answer: headless frames keep pace with the wire.
    airside::HttpClient::AnswerWait answer;
    co_await LoadLocation();
  }

  Advertisements::SetIDs(config_data.mediationSdkKey, config_data.android_inter_id, config_data.android_rw_id,
                         config_data.android_banner_id);
  if (Advertisements* a = ads.Get()) a->Initialize(gdpr_panel.Get(), config_data);
  else Log::Error("[MirelAds] the bootstrap object has no Advertisements component; ads stay off");
  gdpr_consent = airside::PlayerPrefs::GetInt(Advertisements::GDPR_CONSENT, 0) == 1;

  // The player's answer: waited for as long as it takes.
  co_await airside::WaitUntil{
      [this] { return gdpr_consent || consentAnswered || Advertisements::S().skipGdpr || !ads; }};
  Analytics::SocialInit();

  // From here to the game scene the start-up only waits on the services.
  airside::HttpClient::AnswerWait answer;
  double since = UnscaledNow();
  co_await airside::WaitUntil{[&] { return Analytics::analyticsReady() || UnscaledNow() - since >= analyticsWaitLimit; }};
  if (!Analytics::analyticsReady())
    Log::Warning("[MirelAds] analytics not ready after " + std::to_string(int(analyticsWaitLimit)) +
                 " s; starting without it");

  // At most kRemoteDataWait for the first remote fetch; a fetch that already failed will not turn into remote
  // values (there is no retry), so the wait ends with it.
  double remoteStart = UnscaledNow();
  co_await airside::WaitUntil{[remoteStart] {
    return Analytics::isRemoteDataReady() || Analytics::remoteFetchFailed() ||
           UnscaledNow() - remoteStart >= kRemoteDataWait;
  }};

  if (useMirelTracker) {
    since = UnscaledNow();
    co_await airside::WaitUntil{[&] { return EventTracker::ConfigApplied() || UnscaledNow() - since >= trackerWaitLimit; }};
    if (!EventTracker::ConfigApplied())
      Log::Warning("[EventTracker] no online/offline decision after " + std::to_string(int(trackerWaitLimit)) +
                   " s; starting without it");
  }

  if (loadingRoutine.valid()) StopCoroutine(loadingRoutine);
  loadingRoutine = {};
  if (airside::GameObject* go = loading.Get()) {
    airside::Transform* parent = go->transform()->parent();
    (parent ? parent->gameObject() : go)->SetActive(false);
  }
  // The banner exists only once consent was stored; showing one that was never created would mark it active.
  if (Advertisements::S().bannerCreated) Advertisements::ShowBanner();
  else Log::Info("[MirelAds] no banner without consent");
  startupFinished = true;
  airside::SceneManager::LoadScene(1);
}

bool MirelCore::IsCountryCode(const std::string& code) {
  return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

std::string MirelCore::GetCountryCode() {
  MirelCore* core = instance();
  // The answer is outside input and goes into every tracker record: anything but two capitals is "ZZ".
  if (!core || !core->locationDetails || !IsCountryCode(core->locationDetails->countryCode)) return "ZZ";
  return core->locationDetails->countryCode;
}

void MirelCore::HasConsent() {
  gdpr_consent = true;
  consentAnswered = true;
  Advertisements::SetUserConsent(true);
  if (Advertisements* a = ads.Get()) a->InitializeAds();
}

void MirelCore::RefusesConsent() {
  gdpr_consent = false;
  consentAnswered = true;
  Advertisements::SetUserConsent(false);
  if (Advertisements* a = ads.Get()) a->InitializeAds();  // rewarded videos only
}

OnAdPanel* MirelCore::GetAdPanel() const { return on_ad_panel.Get(); }

void MirelCore::RequestStoreReview() {
  ++reviewsRequested;
  StartCoroutine(ReviewFlow());
}

airside::Routine MirelCore::ReviewFlow() {
  auto info = std::make_shared<std::optional<ReviewInfo>>();
  auto answered = std::make_shared<bool>(false);
  auto error = std::make_shared<int>(0);
  SdkServices::Current().review().RequestReviewFlow([info, answered, error](std::optional<ReviewInfo> i, int code) {
    *info = std::move(i);
    *error = code;
    *answered = true;
  });
  bool* answeredFlag = answered.get();
  co_await airside::WaitUntil{[answeredFlag] { return *answeredFlag; }};
  if (*error != 0 || !info->has_value()) co_return;
  auto launched = std::make_shared<bool>(false);
  SdkServices::Current().review().LaunchReviewFlow(**info, [launched] { *launched = true; });
  bool* launchedFlag = launched.get();
  co_await airside::WaitUntil{[launchedFlag] { return *launchedFlag; }};
}

}  // namespace MirelSdk
