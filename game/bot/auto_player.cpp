#include "game/bot/auto_player.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/content/default_rotation.h"
#include "game/core/data_manager.h"
#include "game/core/sub_game.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/local_ad_screen.h"
#include "game/sdk/on_ad_panel.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/rewarded_offer_panel.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

namespace {

constexpr double kTapPause = 0.35;       // after a tap: the delayed buttons act 0.15 s later
constexpr double kNoStrategyWait = 0.6;  // lets the HUD show its skip button before deciding

double Now() { return Engine::Current().time.unscaledTime; }
template <class T> T* Panel() {
  MenuManager* menu = MenuManager::Instance();
  return menu ? menu->GetPanel<T>() : nullptr;
}
GameObject* Shown(const Ref<GameObject>& o) {
  GameObject* go = o.Get();
  return go && go->activeInHierarchy() ? go : nullptr;
}
template <class C> GameObject* Shown(const Ref<C>& c) {
  return c ? Shown(Ref<GameObject>(c->gameObject())) : nullptr;
}
std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f s", s);
  return buffer;
}

}  // namespace

AutoPlayer& AutoPlayer::Start(int levels, uint64_t seed, std::function<void(const std::string&)> print) {
  AutoPlayer& bot = Engine::Current().System<AutoPlayer>();
  bot.Setup(levels, seed, std::move(print));
  return bot;
}

AutoPlayer::~AutoPlayer() {
  if (Engine* e = Engine::CurrentOrNull(); e && errorSink_) e->log.Remove(errorSink_);
}

void AutoPlayer::Setup(int levels, uint64_t seed, std::function<void(const std::string&)> print) {
  target_ = levels;
  random_.Seed(seed);
  print_ = print ? std::move(print) : [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
  Engine& e = Engine::Current();
  errorsAtStart_ = e.log.errorCount();
  errorSink_ = e.log.Add([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error && errorLines_.size() < 5) errorLines_.emplace_back(line);
  });
  // "autoplay.strategies" = off plays every level through the fallbacks (skip video or loss), for checking them.
  if (Settings::GetBool("autoplay.strategies", true)) RegisterBotStrategies();
  lastProgress_ = Now();
  phase_ = target_ > 0 ? Phase::WaitHud : Phase::Finishing;
  Print("[autoplay] playing " + std::to_string(target_) + " levels, seed " + std::to_string(seed));
}

void AutoPlayer::Print(const std::string& line) {
  if (print_) print_(line);
}

void AutoPlayer::Progress() { lastProgress_ = Now(); }

void AutoPlayer::Act(double wait) {
  nextAction_ = Now() + wait;
  Progress();
}

int AutoPlayer::exitCode() const {
  if (report_.stuck) return 3;
  return report_.errors > 0 ? 1 : 0;
}

void AutoPlayer::OnLateFrame() {
  if (phase_ == Phase::Done || target_ < 0) return;
  if (Now() - lastProgress_ > kStuckSeconds) {
    report_.stuck = true;
    Print("[autoplay] no progress for " + Seconds(kStuckSeconds) + " in phase " + std::to_string(int(phase_)));
    Finish();
    return;
  }
  if (Now() < nextAction_) return;
  if (HandleAds()) return;
  switch (phase_) {
    case Phase::WaitHud: WaitForHud(); break;
    case Phase::Playing: Play(); break;
    case Phase::LevelEnd: HandleEnd(); break;
    case Phase::Finishing: Finish(); break;
    case Phase::Done: break;
  }
}

// A full-screen ad (the game is paused) or the reward settling overlay: a player waits for it to close.
// The window's ad screen waits for its close button: a player presses it once the countdown ran out (so
// a rewarded video is watched to the end).
bool AutoPlayer::HandleAds() {
  auto* ads = MirelSdk::Advertisements::component();
  if (auto* screen = ads ? ads->GetComponent<MirelSdk::LocalAdScreen>() : nullptr; screen && Shown(screen->screen)) {
    if (GameObject* close = Shown(screen->closeButton); close && screen->finished() && touch_.TapElement(close)) {
      Print("[autoplay] closed the ad with " + close->name);
      Act(kTapPause);
    }
    return true;
  }
  if (Time::timeScale() == 0) return true;
  if (ads)
    if (auto* overlay = ads->GetComponent<MirelSdk::OnAdPanel>(); overlay && overlay->shown()) return true;
  return false;
}

void AutoPlayer::WaitForHud() {
  InGamePanel* hud = Panel<InGamePanel>();
  DataManager* data = DataManager::Instance();
  SubGame* sub = SubGame::current();
  if (!hud || !hud->IsOpen() || !data || !sub) return;
  GameObject* play = Shown(hud->playButton);
  if (!play || !touch_.TapElement(play)) return;
  level_ = data->GetLevel();
  subGame_ = sub->gameObject()->name;
  levelStart_ = Engine::Current().time.time;
  goldAtStart_ = data->GetGold();
  strategy_ = BotStrategies::Create(subGame_);
  strategyChecked_ = false;
  resultSeen_ = triedMultiply_ = triedCollect_ = offerSeen_ = false;
  offerChoice_ = -1;
  playingSince_ = Now();
  phase_ = Phase::Playing;
  Act(kTapPause);
}

void AutoPlayer::Play() {
  if (RewardedOfferPanel* offer = Panel<RewardedOfferPanel>(); offer && offer->gameObject()->activeInHierarchy()) {
    HandleOffer();
    return;
  }
  if (EndGamePanel* end = Panel<EndGamePanel>(); end && end->IsOpen()) {
    phase_ = Phase::LevelEnd;
    Progress();
    return;
  }
  SubGame* sub = SubGame::current();
  if (!sub || sub->state != SubGame::State::play) return;
  if (strategy_) {
    if (!strategyChecked_) {
      strategy_->Begin(*sub, touch_, random_);
      strategyChecked_ = true;
    }
    int before = touch_.taps();
    strategy_->Tick(*sub, touch_, random_);
    if (touch_.taps() != before) Progress();
    return;
  }
  if (Now() - playingSince_ < kNoStrategyWait) return;
  if (!strategyChecked_) {
    strategyChecked_ = true;
    ++report_.skippedWithoutStrategy;
    InGamePanel* hud = Panel<InGamePanel>();
    GameObject* skip = hud ? Shown(hud->skipLvlButton) : nullptr;
    bool bySkip = skip && MirelSdk::Advertisements::IsRewardedAdReady() && random_.Range(0, 2) == 0;
    Print("[autoplay] no strategy for " + subGame_ + ": " +
          (bySkip ? "skipped with the skip-level video" : "skipped by a loss"));
    if (bySkip && touch_.TapElement(skip)) {
      Act(kTapPause);
      return;
    }
    // No touch can end a level that nobody knows how to play: end it through its own failure path.
    sub->CheckContinue();
    Act(kTapPause);
    return;
  }
  // The skip video did not give the win (closed early or failed): give the level up the same way.
  if (MirelSdk::Advertisements::S().OnRewardAddFinished == nullptr || Now() - playingSince_ > 10) {
    sub->CheckContinue();
    Act(kTapPause);
  }
}

// A finger still down from the level (a hold or a drag cut short by its end) comes off before the bot answers
// a panel, so that the answer's tap is a tap of its own.
void AutoPlayer::LiftFinger() {
  if (Input::GetMouseButton(0)) InputInjector::Release(Input::mousePosition());
}

void AutoPlayer::HandleOffer() {
  RewardedOfferPanel* offer = Panel<RewardedOfferPanel>();
  if (!offer) return;
  if (offerChoice_ < 0) {
    LiftFinger();
    offerChoice_ = random_.Range(0, 2);
    Print(std::string("[autoplay] second chance offered: ") + (offerChoice_ ? "taking it" : "refusing it"));
    // A player reads the offer before answering it.
    Act(random_.Range(0.8f, 1.6f));
    return;
  }
  if (offerChoice_ == 1) {
    GameObject* accept = offer->gameObject()->transform()->Find("Content/AcceptButton")
                             ? offer->gameObject()->transform()->Find("Content/AcceptButton")->gameObject()
                             : nullptr;
    if (accept && touch_.TapElement(accept)) {
      ++report_.secondChancesTaken;
      offerChoice_ = -1;
      Act(kTapPause);
    }
    return;
  }
  GameObject* refuse = Shown(offer->refuseButton);
  if (refuse && touch_.TapElement(refuse)) {
    ++report_.secondChancesRefused;
    offerChoice_ = -1;
    Act(kTapPause);
  }
}

// Anything laid over the button the bot wants (a chest or item offer): a player closes it first.
bool AutoPlayer::ClearOverlay(GameObject* wanted) {
  if (!wanted || BotTouch::IsOnTop(wanted)) return false;
  GameObject* top = BotTouch::TopmostAt(BotTouch::CenterOf(wanted));
  if (!top) return false;
  Mirel::UI::UIPanel* cover = top->GetComponentInParent<Mirel::UI::UIPanel>();
  if (!cover) return false;
  static const char* kWords[] = {"Close", "Continue", "Skip", "Later", "NoThanks", "Collect", "Claim"};
  for (Mirel::UI::CustomActionButton* b : cover->gameObject()->GetComponentsInChildren<Mirel::UI::CustomActionButton>())
    for (const char* word : kWords)
      if (b->gameObject()->name.find(word) != std::string::npos && touch_.TapElement(b->gameObject())) {
        Print("[autoplay] closed " + cover->gameObject()->name + " with " + b->gameObject()->name);
        Act(kTapPause);
        return true;
      }
  return true;  // covered and nothing to press: wait (the watchdog reports a panel nobody can leave)
}

void AutoPlayer::HandleEnd() {
  EndGamePanel* end = Panel<EndGamePanel>();
  if (!end || !end->IsOpen()) {
    // A second chance taken and watched: the same level goes on.
    if (SubGame* sub = SubGame::current(); sub && sub->state == SubGame::State::play) phase_ = Phase::Playing;
    return;
  }
  if (!resultSeen_) {
    LiftFinger();
    resultSeen_ = true;
    won_ = end->displayUI && end->displayUI->text && end->displayUI->text->text != "You've Failed!!";
    Progress();
  }
  if (won_) {
    GameObject* multiply = Shown(end->doubleCoinButton);
    if (multiply && !triedMultiply_) {
      triedMultiply_ = true;
      if (random_.Range(0, 2) == 0 && touch_.TapElement(multiply)) {
        Act(kTapPause);
        return;
      }
    }
    GameObject* collect = Shown(end->collectButton);
    if (collect && !triedCollect_) {
      triedCollect_ = true;
      if (random_.Range(0, 2) == 0 && touch_.TapElement(collect)) {
        Act(kTapPause);
        return;
      }
    }
    GameObject* next = Shown(end->nextButton);
    if (!next || ClearOverlay(next)) return;
    if (touch_.TapElement(next)) FinishLevel(true);
    return;
  }
  GameObject* retry = Shown(end->retryButton);
  if (!retry || ClearOverlay(retry)) return;
  if (touch_.TapElement(retry)) FinishLevel(false);
}

void AutoPlayer::FinishLevel(bool won) {
  DataManager* data = DataManager::Instance();
  int gold = data ? data->GetGold() : 0;
  ++report_.levels;
  won ? ++report_.wins : ++report_.losses;
  double seconds = Engine::Current().time.time - levelStart_;
  int gained = gold - goldAtStart_;
  Print("[autoplay] level " + std::to_string(level_) + " | " + subGame_ + " | " + (won ? "win" : "loss") +
        " | coins " + (gained >= 0 ? "+" : "") + std::to_string(gained) + " (total " + std::to_string(gold) + ") | " +
        Seconds(seconds));
  phase_ = report_.levels >= target_ ? Phase::Finishing : Phase::WaitHud;
  Act(kTapPause);
}

void AutoPlayer::Finish() {
  // The last press starts the next level: let it load before reading the stored record.
  if (!report_.stuck) {
    InGamePanel* hud = Panel<InGamePanel>();
    if (hud && !hud->IsOpen()) return;
  }
  Engine& e = Engine::Current();
  report_.errors = e.log.errorCount() - errorsAtStart_;
  if (DataManager* data = DataManager::Instance()) {
    report_.storedLevel = data->GetLevel();
    report_.gold = data->GetGold();
  }
  for (const std::string& line : errorLines_) Print("[autoplay] error logged: " + line);
  Print("[autoplay] summary | levels " + std::to_string(report_.levels) + " | wins " + std::to_string(report_.wins) +
        " | losses " + std::to_string(report_.losses) + " | second chances taken " +
        std::to_string(report_.secondChancesTaken) + ", refused " + std::to_string(report_.secondChancesRefused) +
        " | without strategy " + std::to_string(report_.skippedWithoutStrategy) + " | stored level " +
        std::to_string(report_.storedLevel) + " | gold " + std::to_string(report_.gold) + " | errors " +
        std::to_string(report_.errors) + (report_.stuck ? " | STUCK" : ""));
  phase_ = Phase::Done;
  e.Quit(exitCode());
}

}  // namespace airside::game
