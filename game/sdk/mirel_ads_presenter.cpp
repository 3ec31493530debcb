/*
 * Builds, shows and tears down one full-screen in-house ad made of a video, a timer, buttons and
 * an animated end card. AdCore finds the parts and loads the icon, then the video and the card.
 * Once both are ready, ShowAd can play the video, and its end or a skip leads to the card and its
 * close button. An ad ends by a close or by RejectAd, and ending_ lets just the first of them act.
 * Callbacks hold a Ref and test it, since their object may be destroyed before they run.
 */
#include "game/sdk/mirel_ads_presenter.h"

#include <algorithm>
#include <cmath>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/media/video_player.h"
#include "engine/platform/device_info.h"
#include "engine/platform/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/on_ad_panel.h"

namespace MirelSdk::Ads {

using airside::GameObject;
using airside::NextFrame;
using airside::Routine;
using airside::Time;
using airside::vec2;
using airside::vec3;
using airside::WaitForSecondsRealtime;
using airside::WaitUntil;
using airside::ui::RectTransform;
using MirelAds::Core;

namespace {
airside::ImageRegistry& Images() { return airside::Engine::Current().System<airside::ImageRegistry>(); }
}  // namespace

// ---- Element ----

void Element::Init() {
  if (!canvasGroup) canvasGroup = GetComponent<airside::ui::CanvasGroup>();
}

// Without a canvas group this does nothing, so Init has to run before the first Hide or Show.
// Raycasts are switched off too; otherwise an invisible part could still catch taps meant for what
// lies under it.
void Element::SetVisible(bool on) {
  if (!canvasGroup) return;
  canvasGroup->alpha = on ? 1 : 0;
  canvasGroup->interactable = on;
  canvasGroup->blocksRaycasts = on;
}

bool Element::visible() const { return canvasGroup && canvasGroup->alpha > 0; }

void Element::Show(float delay) {
  if (delay <= 0)
    SetVisible(true);
  else
    StartCoroutine(ShowWithDelay(delay));
}

Routine Element::ShowWithDelay(float delay) {
  co_await WaitForSecondsRealtime{delay};
  SetVisible(true);
}

void Element::Hide() { SetVisible(false); }

// ---- Video ----

void Video::SetUp(bool isRewarded, const std::string& link, AdCore* core) {
  rewarded = isRewarded;
  adCore = core;
  if (!videoPlayer) videoPlayer = GetComponent<airside::VideoPlayer>();
  if (!videoPlayer) videoPlayer = gameObject()->AddComponent<airside::VideoPlayer>();
  videoPlayer->width = 1080;
  videoPlayer->height = 1920;
  videoPlayer->url = link;
  airside::Ref<Video> self(this);
  // Set before Prepare, so that a failure while preparing already leads to a rejection.
  videoPlayer->errorReceived = [self](airside::VideoPlayer&, const std::string&) {
    if (self) self->RejectAd();
  };
  videoPlayer->Prepare();
  if (surface) surface->sprite = videoPlayer->texture(), surface->color = airside::Color::White();
  if (muteButton) muteButton->onClick.AddListener([self] {
    if (self) self->MuteClickEvent();
  });
  if (muteIcon) muteIcon->sprite = sound_on;
}

void Video::Show(float delay) {
  Element::Show(delay);
  if (background) background->alpha = 1;
  if (videoPlayer) videoPlayer->Play();
}

void Video::Hide() {
  Element::Hide();
  if (background) background->alpha = 0;
  if (videoPlayer && videoPlayer->isPlaying()) videoPlayer->Stop();
}

void Video::MuteClickEvent() {
  if (!videoPlayer) return;
  const bool muted = videoPlayer->GetDirectAudioMute(0);
  videoPlayer->SetDirectAudioMute(0, !muted);
  // muted is the state before the click, so the icon follows its opposite: true means the sound
  // has just come back on.
  if (muteIcon) muteIcon->sprite = muted ? sound_on : sound_off;
}

double Video::GetVideoLength() const { return videoPlayer ? videoPlayer->length() : 0; }
bool Video::IsVideoReady() const { return videoPlayer && videoPlayer->isPrepared(); }
void Video::StopVideo() {
  if (videoPlayer) videoPlayer->Stop();
}

void Video::RejectAd() {
  airside::Log::Info("[MirelAds] Error loading video.");
  const std::string event = std::string("mirelads_") + (rewarded ? "rw" : "inter") + "_videoFailed";
  Analytics::LogAnalyticsEvent(event);
  EventTracker::LogEvent(event, "");
  if (adCore) adCore->RejectAd();
}

// ---- EndCard ----

void EndCard::SetUp(bool isRewarded, const std::string& name, const std::string& link, airside::TextureId icon,
                    AdCore* core) {
  rewarded = isRewarded;
  adCore = core;
  gifLink = link;
  if (gameName) gameName->text = name;
  if (iconImage) iconImage->sprite = icon;
  airside::Ref<EndCard> self(this);
  if (button) button->onClick.AddListener([self] {
    if (self) self->ClickEvent();
  });
  // PrepareEndCard: the GIF is decoded over frames on the card's own object.
  StartCoroutine(Core::LoadGif(
      gifLink,
      [self](std::vector<airside::TextureId> f, std::vector<float> d) {
        // The textures belong to whoever receives them. If the card is gone they are removed here,
        // because its OnDestroy can no longer do it.
        if (self) {
          self->GifLoaded(std::move(f), std::move(d));
        } else {
          for (airside::TextureId id : f) Images().Remove(id);
        }
      },
      [self] {
        if (self) self->CardRejected();
      }));
}

void EndCard::GifLoaded(std::vector<airside::TextureId> f, std::vector<float> d) {
  frames = std::move(f);
  frameDelays = std::move(d);
  // IsPrepared waits for this flag, so it is set once frames and delays are both in place.
  endCardReady = true;
}

void EndCard::CardRejected() {
  const std::string event = std::string("mirelads_") + (rewarded ? "rw" : "inter") + "_cardFailed";
  Analytics::LogAnalyticsEvent(event);
  EventTracker::LogEvent(event, "");
  if (adCore) adCore->RejectAd();
}

float EndCard::alpha() const { return canvasGroup ? canvasGroup->alpha : 0; }

// Both loops test alpha() when they start, and a card still at 0 would end them at once.
// OpenEndCard passes a delay of 0, which makes the card visible before they are started.
void EndCard::Show(float delay) {
  Element::Show(delay);
  StartCoroutine(RunGif());
  StartCoroutine(InstallScaleAnimation());
}

void EndCard::AddClickEvent(std::function<void()> action) { callback = std::move(action); }
void EndCard::ClickEvent() {
  if (callback) callback();
}

// Repeats the frames until the card is hidden. The exact comparison with 1 works because
// SetVisible writes either 0 or 1. The NextFrame after each timed wait makes the loop yield even
// if a delay were zero.
Routine EndCard::RunGif() {
  while (alpha() == 1 && !frames.empty()) {
    for (size_t i = 0; i < frames.size(); ++i) {
      if (card) card->sprite = frames[i];
      co_await WaitForSecondsRealtime{i < frameDelays.size() ? frameDelays[i] : 0.1f};
      co_await NextFrame{};
      if (alpha() != 1) co_return;
    }
    co_await NextFrame{};
  }
}

Routine EndCard::InstallScaleAnimation() {
  while (alpha() != 0) {
    float progress = 0;
    while (progress < 1) {
      progress = std::min(1.f, progress + 1.3f * Time::deltaTime());
      if (buttonBackground) buttonBackground->transform()->SetLocalScale(vec3(1 + 0.15f * progress));
      if (buttonShadow) buttonShadow->transform()->SetLocalScale(vec3(1 + 0.5f * progress));
      co_await NextFrame{};
    }
    co_await WaitForSecondsRealtime{0.13f};
    progress = 0;
    while (progress < 1) {
      progress = std::min(1.f, progress + 10 * Time::deltaTime());
      if (buttonBackground) buttonBackground->transform()->SetLocalScale(vec3(1.15f - 0.15f * progress));
      if (buttonShadow) buttonShadow->transform()->SetLocalScale(vec3(1.5f - 0.5f * progress));
      co_await NextFrame{};
    }
    // Each child with a RectTransform emits one particle per cycle. The particle is placed under
    // that child and not under fxHolder, so it does not become an emitter itself.
    if (fxHolder)
      for (airside::Transform* child : fxHolder->transform()->children())
        if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) StartCoroutine(ParticleMovement(rect, 1.2f));
    co_await WaitForSecondsRealtime{1.5f};
  }
}

Routine EndCard::ParticleMovement(RectTransform* parent, float life) {
  if (!particleSample || !parent) co_return;
  // A copy of the sample: same picture, colour and size.
  RectTransform* rect = RectTransform::Create("Particle", parent);
  if (auto* sampleRect = particleSample->GetComponent<RectTransform>()) rect->sizeDelta = sampleRect->sizeDelta;
  auto* copyImage = rect->gameObject()->AddComponent<airside::ui::Image>();
  copyImage->sprite = particleSample->sprite;
  copyImage->color = particleSample->color;
  // Otherwise a particle drifting over the button could take the tap.
  copyImage->raycastTarget = false;
  GameObject* copy = rect->gameObject();
  copy->transform()->SetLocalScale(vec3(airside::Random::Range(0.4f, 1.f)));
  const float speed = airside::Random::Range(50.f, 100.f);
  airside::Ref<airside::ui::Image> image(copyImage);
  airside::Ref<GameObject> alive(copy);
  float age = 0;
  while (age < life && alive) {
    airside::Transform* t = copy->transform();
    t->SetPosition(t->position() + t->up() * speed * Time::deltaTime());
    // Fades in a straight line: at age 0.3 of a life of 1.2 the alpha is 0.9 / 1.2 = 0.75.
    if (image) image->color.a = (life - age) / life;
    age += Time::deltaTime();
    co_await NextFrame{};
  }
  if (alive) GameObject::Destroy(copy);
}

void EndCard::OnDestroy() {
  for (airside::TextureId id : frames) Images().Remove(id);
  frames.clear();
}

// ---- Buttons and timer ----

void SkipButton::Init() {
  // Meant to run once per button: the listener is added here, and the rest position has to be read
  // before Show moves the pivot.
  Element::Init();
  if (pivot) initPos = pivot->transform()->localPosition();
  airside::Ref<SkipButton> self(this);
  if (button) button->onClick.AddListener([self] {
    if (self) self->ClickEvent();
  });
}

void SkipButton::Show(float delay) {
  if (pivot) pivot->transform()->SetLocalPosition({initPos.x - 500, initPos.y, 0});
  Element::Show(delay);
  StartCoroutine(SlideIn(delay));
}

// progress gains 5 per second, so the slide takes 0.2 s. At 0.5 the pivot is 250 units left of its
// rest position, and at 1 it is exactly on it.
Routine SkipButton::SlideIn(float delay) {
  if (delay > 0) co_await WaitForSecondsRealtime{delay};
  float progress = 0;
  while (progress < 1 && pivot) {
    progress = std::min(1.f, progress + 5 * Time::deltaTime());
    pivot->transform()->SetLocalPosition({initPos.x - 500 * (1 - progress), initPos.y, 0});
    co_await NextFrame{};
  }
}

void SkipButton::AddClickEvent(std::function<void()> action) { callback = std::move(action); }
void SkipButton::ClickEvent() {
  if (callback) callback();
}

void StoreButton::SetUp(airside::TextureId icon) {
  Init();
  if (pivot) initPos = vec2(pivot->transform()->localPosition());
  if (iconImage) iconImage->sprite = icon;
  airside::Ref<StoreButton> self(this);
  if (button) button->onClick.AddListener([self] {
    if (self) self->ClickEvent();
  });
}

// The delay is ignored: the button stays hidden for 5 s, then appears and slides in from the
// right, at about the time an interstitial's timer runs out and its skip button comes.
void StoreButton::Show(float) {
  if (pivot) pivot->transform()->SetLocalPosition({initPos.x + 500, initPos.y, 0});
  StartCoroutine(SlideIn());
}

Routine StoreButton::SlideIn() {
  co_await WaitForSecondsRealtime{5};
  SetVisible(true);
  float progress = 0;
  while (progress < 1 && pivot) {
    progress = std::min(1.f, progress + 5 * Time::deltaTime());
    pivot->transform()->SetLocalPosition({initPos.x + 500 * (1 - progress), initPos.y, 0});
    co_await NextFrame{};
  }
}

void StoreButton::AddClickEvent(std::function<void()> action) { callback = std::move(action); }
void StoreButton::ClickEvent() {
  if (callback) callback();
}

void CloseButton::Init() {
  Element::Init();
  airside::Ref<CloseButton> self(this);
  if (button) button->onClick.AddListener([self] {
    if (self) self->ClickEvent();
  });
}

void CloseButton::AddClickEvent(std::function<void()> action) { callback = std::move(action); }
void CloseButton::ClickEvent() {
  if (callback) callback();
}

void Timer::TimeUpdate(float t) {
  // Rounded up, so 4.2 shows 5 and the last part of a second shows 1; 0 appears at the very end.
  if (time) time->text = std::to_string(int(std::ceil(t)));
}

// ---- AdCore ----

void AdCore::Initialize(const MirelAds::AdData& data, bool isRewarded) {
  // Copied because the description is a local of the loading routine and goes away with it, while
  // the links are needed for as long as the ad is up.
  adData = data;
  rewarded = isRewarded;
  ResizeByRatio();
  StartCoroutine(InitAsync());
}

void AdCore::Subscribe(std::function<void()> open, std::function<void()> close, std::function<void(bool)> reject) {
  // Empty actions are dropped here, so the loops that run the events can call each entry without a
  // test.
  if (open) openedEvent.push_back(std::move(open));
  if (close) closedEvent.push_back(std::move(close));
  if (reject) rejectEvent.push_back(std::move(reject));
}

void AdCore::SetRect(RectTransform* rect, float left, float top, float right, float bottom) {
  if (!rect) return;
  // The arguments are insets from the edges, so right and top change sign: an inset of 10 at the
  // right gives an offset of -10.
  rect->SetOffsetMin({left, bottom});
  rect->SetOffsetMax({-right, -top});
}

// Fits the layer to a portrait 16:9 shape. A screen 2400 high and 1080 wide has ratio 2.22: the
// full width is kept, and a width of 1080 gives a height of 1920. 1920 by 1080 is 1.78 and fills
// the screen. 2048 by 1536 is 1.33: the full height is kept, and 2048 gives a width of 1152. From
// 1.5 up to 1.74 the layout stays as it was built.
void AdCore::ResizeByRatio() {
  RectTransform* layer = responsiveLayer.Get();
  if (!layer) return;
  const float ratio = float(airside::Screen::height()) / float(airside::Screen::width());
  const double r = ratio;
  auto distance = [&](int a, int b) {
    // Helper positions follow the anchors set just before, so the layout is brought up to date
    // before measuring.
    airside::ui::Canvas::ForceUpdateCanvases();
    if (!sizeHelpers[size_t(a)] || !sizeHelpers[size_t(b)]) return 0.f;
    return glm::distance(vec2(sizeHelpers[size_t(a)]->transform()->localPosition()),
                         vec2(sizeHelpers[size_t(b)]->transform()->localPosition()));
  };
  if (r >= 1.87) {
    layer->SetAnchors({0, 0.5f}, {1, 0.5f});
    SetRect(layer, 0, 0, 0, 0);
    const float w = distance(0, 2);
    layer->SetSizeWithCurrentAnchors(1, w * 16 / 9);
    if (gif) gif->sizeDelta = {w, w};
  } else if (r >= 1.74) {
    layer->SetAnchors({0, 0}, {1, 1});
    SetRect(layer, 0, 0, 0, 0);
    const float w = distance(0, 2);
    if (gif) gif->sizeDelta = {w, w};
  } else if (r < 1.5) {
    layer->SetAnchors({0.5f, 0}, {0.5f, 1});
    SetRect(layer, 0, 0, 0, 0);
    const float h = distance(1, 3);
    layer->SetSizeWithCurrentAnchors(0, h / (16.f / 9.f));
  }
}

Routine AdCore::InitAsync() {
  video = GetComponentInChildren<Video>(true);
  storeButton = GetComponentInChildren<StoreButton>(true);
  skipButton = GetComponentInChildren<SkipButton>(true);
  closeButton = GetComponentInChildren<CloseButton>(true);
  timer = GetComponentInChildren<Timer>(true);
  endCard = GetComponentInChildren<EndCard>(true);
  // Past this test all six parts exist; StartAd and OpenEndCard rely on it and use them without
  // checking.
  if (!video || !storeButton || !skipButton || !closeButton || !timer || !endCard) {
    airside::Log::Error("[MirelAds] The ad layout lacks one of its parts; the ad is dropped.");
    RejectAd();
    co_return;
  }
  for (Element* e : std::initializer_list<Element*>{video.Get(), storeButton.Get(), skipButton.Get(), closeButton.Get(),
                                                    timer.Get(), endCard.Get()})
    e->Init();
  ClosePanels();
  airside::Ref<AdCore> self(this);
  StartCoroutine(Core::LoadIconAsync(
      adData.icon,
      [self](airside::TextureId sprite) {
        if (self) {
          self->IconLoaded(sprite);
        } else {
          Images().Remove(sprite);
        }
      },
      [self] {
        if (self) self->IconRejected();
      }));
  AdCore* me = this;
  // The icon goes first: the store button and the card take its id in SetUp, so the video and GIF
  // downloads start only once it is here. A rejected icon sets ending_, which ends the wait
  // instead of leaving it hanging.
  co_await WaitUntil([me] { return me->icon != 0 || me->ending_; });
  if (ending_) co_return;
  video->SetUp(rewarded, adData.videoLink, this);
  storeButton->SetUp(icon);
  endCard->SetUp(rewarded, adData.gameName, adData.endCardLink, icon, this);
  if (video->videoPlayer) video->videoPlayer->loopPointReached = [self](airside::VideoPlayer&) {
    if (self) self->VideoFinished();
  };
  storeButton->AddClickEvent([self] {
    if (self) self->OpenStore();
  });
  closeButton->AddClickEvent([self] {
    if (self) self->CloseClick();
  });
  skipButton->AddClickEvent([self] {
    if (self) self->SkipClick();
  });
  endCard->AddClickEvent([self] {
    if (self) self->OpenStore();
  });
}

void AdCore::IconLoaded(airside::TextureId sprite) { icon = sprite; }

void AdCore::IconRejected() {
  LogFailure("iconFailed");
  RejectAd();
}

void AdCore::LogFailure(const char* what) {
  const std::string event = std::string("mirelads_") + (rewarded ? "rw" : "inter") + "_" + what;
  Analytics::LogAnalyticsEvent(event);
  EventTracker::LogEvent(event, "");
}

bool AdCore::IsPrepared() const {
  return !ending_ && video && endCard && video->IsVideoReady() && endCard->IsEndCardReady();
}

bool AdCore::ShowAd() {
  if (shown_ || !IsPrepared()) return false;
  // Set before the open actions run, so a nested call is refused, and a failure from here on
  // counts as one during the show, with overlay and banner put back.
  shown_ = true;
  // Runs over a copy, so an action that calls Subscribe cannot invalidate the loop.
  for (auto& open : std::vector<std::function<void()>>(openedEvent)) open();
  if (MirelCore* core = MirelCore::instance())
    if (OnAdPanel* panel = core->GetAdPanel()) panel->ShowPanel();
  DisableBanner();
  StartAd();
  SendImpressionEvent();
  return true;
}

void AdCore::StartAd() {
  video->Show(0);
  // A rewarded ad counts down the whole video and offers no skip; an interstitial gets its skip
  // button when the 5 s are over.
  if (rewarded) {
    StartTimer(float(video->GetVideoLength()));
  } else {
    StartTimer(5);
    storeButton->Show(0);
  }
}

void AdCore::StartTimer(float start) {
  counter = start;
  timer->TimeUpdate(counter);
  timer->Show(0);
}

void AdCore::Update() {
  // A counter at or below zero means not started or already run out, so the block at the end runs
  // once per timer. With 0.01 s left and a frame of 0.02 s the counter becomes -0.01, the text is
  // held at 0 and the timer hides.
  if (!shown_ || counter <= 0 || !timer) return;
  counter -= Time::deltaTime();
  timer->TimeUpdate(std::max(0.f, counter));
  if (counter <= 0) {
    timer->Hide();
    if (!onEndCard && !rewarded && skipButton) skipButton->Show(0);
  }
}

std::vector<std::string> AdCore::LinkValues() const {
  // The order fixes what {0}, {1} and {2} mean in both links. The plus sign is percent-encoded as
  // well, so the names clip and card go out as clip%2Bcard.
  return {airside::DeviceInfo::ApplicationIdentifier(), kind(), adData.videoName + "+" + adData.endCardName};
}

void AdCore::SendImpressionEvent() {
  const std::string link = Core::FormatLink(adData.impressionTrackerURL, LinkValues());
  if (link.empty()) {
    Core::ConsoleLog("Attribution impression not sent: the tracker link is not an http or https address.");
    return;
  }
  // The handler captures nothing of the ad, since the answer may come after the ad is gone.
  airside::HttpClient::Current().Get(link, [](const airside::HttpResponse& r) {
    if (r.ok())
      Core::ConsoleLog("Attribution impression sent.");
    else
      Core::ConsoleLog("Attribution impression failed: " + Core::LogSafe(r.error));
  });
}

void AdCore::VideoFinished() {
  if (video) video->StopVideo();
  OpenEndCard();
}

void AdCore::SkipClick() {
  if (video) video->StopVideo();
  OpenEndCard();
}

void AdCore::OpenEndCard() {
  // A skip and the end of the video can both lead here; the second must not start the card's
  // routines again.
  if (onEndCard) return;
  endCard->Show(0);
  video->Hide();
  StartCoroutine(ShowCloseAfter(1));
  onEndCard = true;
  // The skip button has done its work once the card is up.
  skipButton->Hide();
}

Routine AdCore::ShowCloseAfter(float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  if (closeButton) closeButton->Show(0);
}

void AdCore::OpenStore() {
  const std::string link = Core::FormatLink(adData.clickTrackerURL, LinkValues());
  if (link.empty()) {
    Core::ConsoleLog("Click link refused: not an http or https address.");
    return;
  }
  airside::UrlOpener::OpenURL(link);
}

void AdCore::CloseClick() {
  // Blocks a second tap during the half second before the ad is destroyed, and a late rejection
  // too.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(CloseCardWithDelay(0.5f));
}

Routine AdCore::CloseCardWithDelay(float seconds) {
  EnableBanner();
  ClosePanels();
  co_await WaitForSecondsRealtime{seconds};
  if (MirelCore* core = MirelCore::instance())
    if (OnAdPanel* panel = core->GetAdPanel()) panel->HidePanel();
  // The overlay is hidden before the close actions let the game go on, and the ad is destroyed
  // only after they have run.
  for (auto& close : std::vector<std::function<void()>>(closedEvent)) close();
  GameObject::Destroy(gameObject());
}

void AdCore::RejectAd() {
  // Icon, video and card can fail one after another; without this test each failure would ask for
  // its own replacement ad.
  if (ending_) return;
  ending_ = true;
  // A rejection during the show skips the closing steps, so the overlay and banner are put back here and
  // the game never waits behind them.
  if (shown_) {
    ClosePanels();
    EnableBanner();
    if (MirelCore* core = MirelCore::instance())
      if (OnAdPanel* panel = core->GetAdPanel()) panel->HidePanel();
  }
  // Destruction comes after this loop, because MirelAdsCore::AdRejected still asks the ad whether
  // it was shown.
  for (auto& reject : std::vector<std::function<void(bool)>>(rejectEvent)) reject(rewarded);
  GameObject::Destroy(gameObject());
}

void AdCore::ClosePanels() {
  for (Element* e : std::initializer_list<Element*>{video.Get(), storeButton.Get(), closeButton.Get(), skipButton.Get(),
                                                    timer.Get(), endCard.Get()})
    if (e) e->Hide();
}

void AdCore::EnableBanner() {
  // A banner that was off before the ad stays off, and clearing the flag keeps a second call from
  // showing it again.
  if (reopenBanner) Advertisements::ShowBanner();
  reopenBanner = false;
}

void AdCore::DisableBanner() {
  reopenBanner = Advertisements::S().isBannerActive;
  if (reopenBanner) Advertisements::HideBanner();
}

void AdCore::OnDestroy() {
  if (icon) Images().Remove(icon);
  icon = 0;
}

}  // namespace MirelSdk::Ads
