#pragma once
// AdCore: one in-house ad on screen. It prepares itself from an ad description (icon, then the streamed
// video and the animated end card), and when shown plays the video with a countdown, offers skip
// (interstitials only) and install, then the end card with its pulsing install button and a close button.
// It tells the scheduler opened, then closed or rejected, and destroys its own object at the end.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/flow/routine.h"
#include "engine/render/image.h"
#include "game/sdk/mirel_ads_loader.h"

namespace airside {
class VideoPlayer;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace airside

namespace MirelSdk::Ads {

class AdCore;

// Base of every screen part: shown and hidden through its group.
class Element : public airside::Component {
 public:
  airside::Ref<airside::ui::CanvasGroup> canvasGroup;

  virtual void Init();
  virtual void Show(float delay);
  virtual void Hide();
  bool visible() const;

 protected:
  airside::Routine ShowWithDelay(float delay);
  void SetVisible(bool on);
};

class Video : public Element {
 public:
  airside::Ref<airside::VideoPlayer> videoPlayer;
  airside::Ref<airside::ui::Image> surface;  // the raw image the video draws on
  airside::TextureId sound_on = 0, sound_off = 0;
  airside::Ref<airside::ui::CanvasGroup> background;
  airside::Ref<airside::ui::Button> muteButton;
  airside::Ref<airside::ui::Image> muteIcon;
  bool rewarded = false;
  airside::Ref<AdCore> adCore;

  void SetUp(bool rewarded, const std::string& link, AdCore* adCore);
  void Show(float delay) override;
  void Hide() override;
  void MuteClickEvent();
  double GetVideoLength() const;
  bool IsVideoReady() const;
  void StopVideo();
  void RejectAd();
};

class EndCard : public Element {
 public:
  airside::Ref<airside::ui::Image> card;
  airside::Ref<airside::ui::Text> gameName;
  airside::Ref<airside::ui::Image> iconImage;
  airside::Ref<airside::ui::Image> particleSample;
  airside::Ref<airside::ui::Button> button;
  airside::Ref<airside::ui::RectTransform> buttonShadow, buttonBackground, fxHolder;
  std::vector<airside::TextureId> frames;
  std::vector<float> frameDelays;
  std::function<void()> callback;
  std::string gifLink;
  bool endCardReady = false;
  bool rewarded = false;
  airside::Ref<AdCore> adCore;

  void SetUp(bool rewarded, const std::string& name, const std::string& link, airside::TextureId icon, AdCore* adCore);
  void GifLoaded(std::vector<airside::TextureId> frames, std::vector<float> delays);
  void CardRejected();
  bool IsEndCardReady() const { return endCardReady; }
  void Show(float delay) override;
  void AddClickEvent(std::function<void()> action);
  void ClickEvent();
  void OnDestroy() override;  // the decoded frames go with the card

 private:
  airside::Routine RunGif();
  airside::Routine InstallScaleAnimation();
  airside::Routine ParticleMovement(airside::ui::RectTransform* parent, float life);
  float alpha() const;
};

class SkipButton : public Element {
 public:
  airside::Ref<airside::ui::RectTransform> pivot;
  airside::vec3 initPos{0};
  airside::Ref<airside::ui::Button> button;
  std::function<void()> callback;

  void Init() override;
  void Show(float delay) override;
  void AddClickEvent(std::function<void()> action);
  void ClickEvent();

 private:
  airside::Routine SlideIn(float delay);
};

class StoreButton : public Element {
 public:
  airside::Ref<airside::ui::RectTransform> pivot;
  airside::Ref<airside::ui::Image> iconImage;
  airside::Ref<airside::ui::Button> button;
  airside::vec2 initPos{0};
  std::function<void()> callback;

  void SetUp(airside::TextureId icon);
  void Show(float delay) override;
  void AddClickEvent(std::function<void()> action);
  void ClickEvent();

 private:
  airside::Routine SlideIn();
};

class CloseButton : public Element {
 public:
  airside::Ref<airside::ui::Button> button;
  std::function<void()> callback;

  void Init() override;
  void AddClickEvent(std::function<void()> action);
  void ClickEvent();
};

class Timer : public Element {
 public:
  airside::Ref<airside::ui::Text> time;
  void TimeUpdate(float t);
};

class AdCore : public airside::Component {
 public:
  static constexpr const char* kTemplate = "Mirel/MirelAdsUI";

  airside::Ref<airside::ui::RectTransform> responsiveLayer;
  std::array<airside::Ref<airside::ui::RectTransform>, 4> sizeHelpers;
  airside::Ref<airside::ui::RectTransform> gif;
  airside::Ref<Video> video;
  airside::Ref<StoreButton> storeButton;
  airside::Ref<SkipButton> skipButton;
  airside::Ref<CloseButton> closeButton;
  airside::Ref<Timer> timer;
  airside::Ref<EndCard> endCard;
  MirelAds::AdData adData;
  float counter = 0;
  bool rewarded = false;
  bool onEndCard = false;
  bool reopenBanner = false;
  std::vector<std::function<void()>> openedEvent, closedEvent;
  std::vector<std::function<void(bool)>> rejectEvent;
  airside::TextureId icon = 0;

  void Initialize(const MirelAds::AdData& data, bool rewarded);
  void Subscribe(std::function<void()> open, std::function<void()> close, std::function<void(bool)> reject);
  bool ShowAd();
  // The video is prepared and the end card decoded: ShowAd would start it.
  bool IsPrepared() const;
  void RejectAd();
  void ResizeByRatio();
  static void SetRect(airside::ui::RectTransform* rect, float left, float top, float right, float bottom);
  void IconLoaded(airside::TextureId sprite);
  void IconRejected();
  void StartAd();
  void StartTimer(float start);
  void SendImpressionEvent();
  void VideoFinished();
  void SkipClick();
  void OpenEndCard();
  void OpenStore();
  void CloseClick();
  void ClosePanels();
  void EnableBanner();
  void DisableBanner();
  // "interstitial" or "rewarded": the kind in events and links.
  const char* kind() const { return rewarded ? "rewarded" : "interstitial"; }
  bool shown() const { return shown_; }

  void Update() override;
  void OnDestroy() override;

 private:
  airside::Routine InitAsync();
  airside::Routine CloseCardWithDelay(float seconds);
  airside::Routine ShowCloseAfter(float seconds);
  std::vector<std::string> LinkValues() const;
  void LogFailure(const char* what);  // "mirelads_<kind>_<what>" to analytics and the tracker

  bool shown_ = false;
  bool ending_ = false;  // closed or rejected: exactly one of the two is told
};

// Builds the "Mirel/MirelAdsUI" template (once per process run; rebuilt if it went away).
void RegisterMirelAdsTemplate();

}  // namespace MirelSdk::Ads
