#include "game/bot/auto_player.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/crash_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "game/bot/flow_state.h"
#include "game/content/default_rotation.h"
#include "game/ui/hold_until_camera_settles.h"
#include "game/core/data_manager.h"
#include "game/core/sub_game.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/mirel_ads_core.h"
#include "game/sdk/gdpr_panel.h"
#include "game/sdk/local_ad_screen.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/on_ad_panel.h"
#include "game/ui/end_game_panel.h"
#include "game/meta/room_rules.h"
#include "game/meta/wallet.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/jackpot_panel.h"
#include "game/ui/multiple_chest_panel.h"
#include "game/ui/room_development.h"
#include "game/ui/room_development_panel.h"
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
  StopWatchingFrames();
  if (Engine* e = Engine::CurrentOrNull(); e && errorSink_) e->log.Remove(errorSink_);
  if (Engine* e = Engine::CurrentOrNull())
    if (Wallet* wallet = e->FindSystem<Wallet>()) wallet->Unsubscribe(walletListener_);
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
  walletListener_ = Wallet::Current().Subscribe([this](const WalletChange& change) {
    if (change.KeyDelta() > 0) report_.keysBanked += change.KeyDelta();
    if (change.CoinDelta() < 0) spentThisLevel_ -= change.CoinDelta();
  });
  std::string consent = Settings::Get("bot.consent", "tick");
  if (consent != "tick" && consent != "refuse")
    Log::Warning("Setting bot.consent must be tick or refuse; got '" + consent + "', ticking");
  consentTick_ = consent != "refuse";
  watchdogSeconds_ = Settings::GetFloat("autoplay.watchdog_seconds", float(kDefaultWatchdogSeconds));
  if (!(watchdogSeconds_ > 0)) {
    Log::Warning("Setting autoplay.watchdog_seconds must be above 0; using " + Seconds(kDefaultWatchdogSeconds));
    watchdogSeconds_ = kDefaultWatchdogSeconds;
  }
  Progress();
  frameThread_ = (unsigned long)pthread_self();
  frameEndedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
  if (target_ > 0 && !frameWatch_.joinable()) frameWatch_ = std::thread([this] { WatchFrames(); });
  phase_ = target_ > 0 ? Phase::WaitHud : Phase::Finishing;
  Print("[autoplay] playing " + std::to_string(target_) + " levels, seed " + std::to_string(seed));
}

void AutoPlayer::Print(const std::string& line) {
  if (print_) print_(line);
  Progress();
}

void AutoPlayer::Progress() {
  lastProgress_ = Now();
  lastProgressWall_ = std::chrono::steady_clock::now();
}

void AutoPlayer::Act(double wait) {
  nextAction_ = Now() + wait;
  Progress();
}

int AutoPlayer::exitCode() const {
  if (report_.stuck) return kStuckStatus;
  return report_.errors > 0 ? 1 : 0;
}

std::string AutoPlayer::StuckReason() const {
  const double game = Now() - lastProgress_;
  if (game > kStuckSeconds) return "no progress for " + Seconds(kStuckSeconds) + " of game time";
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastProgressWall_).count();
  // Drawn frames (a window, a screenshot run) may each take longer than their own time on a software
  // rasteriser or a loaded machine, so a level the bot plays holding one finger can outlast the wall limit
  // while it is going well: there the wall clock counts once the game clock has run as long too. A frame
  // that never ends is the frame watch's to catch.
  const bool drawn = RenderSystem::Current().renderer().isGpu();
  if (wall > watchdogSeconds_ && (!drawn || game > watchdogSeconds_))
    return "no progress for " + Seconds(watchdogSeconds_) + " of wall time";
  return "";
}

void AutoPlayer::PrintFlowState(const std::string& reason) {
  static const char* kPhases[] = {"waiting for the HUD", "playing", "at the level end", "finishing", "done"};
  const std::string prefix = "[autoplay] watchdog: ";
  Print(prefix + reason + "; the flow:");
  std::string bot = std::string("bot: ") + kPhases[int(phase_)] + ", " + std::to_string(report_.levels) + " of " +
                    std::to_string(target_) + " levels done";
  if (phase_ == Phase::Playing)
    bot += ", level " + std::to_string(level_) + " (" + subGame_ + ")" + (strategy_ ? "" : " without a strategy") +
           ", " + std::to_string(touch_.taps()) + " touches so far";
  if (Now() < nextAction_) bot += ", next action in " + Seconds(nextAction_ - Now());
  if (Input::GetMouseButton(0)) bot += ", finger down";
  Print(prefix + bot);
  for (const std::string& line : DescribeFlow()) Print(prefix + line);
}

void AutoPlayer::WatchFrames() {
  using Clock = std::chrono::steady_clock;
  const auto limit = std::chrono::duration<double>(watchdogSeconds_ + kFrozenGraceSeconds);
  std::unique_lock<std::mutex> lock(frameWatchMutex_);
  while (!frameWatchWake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return frameWatchStop_; })) {
    Clock::time_point ended{Clock::duration(frameEndedAt_.load())};
    double stalled = std::chrono::duration<double>(Clock::now() - ended).count();
    if (Clock::now() - ended < limit) continue;
    // The frame thread is blocked (or spinning) inside a frame: nothing of its state can be read from here.
    // Its own stack goes into a crash report, then the run ends as stuck.
    char line[256];
    int n = std::snprintf(line, sizeof line,
                          "[autoplay] watchdog: frame %ld has not ended for %.1f s of wall time; the frame thread's "
                          "stack goes to the crash folder\n[autoplay] summary | STUCK (frame thread blocked)\n",
                          framesSeen_.load() + 1, stalled);
    if (n > 0) (void)::write(1, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
    crash::ReportFrozenThread(frameThread_, kStuckStatus);
  }
}

void AutoPlayer::StopWatchingFrames() {
  if (!frameWatch_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(frameWatchMutex_);
    frameWatchStop_ = true;
  }
  frameWatchWake_.notify_all();
  frameWatch_.join();
}

void AutoPlayer::OnLateFrame() {
  frameEndedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
  ++framesSeen_;
  if (phase_ == Phase::Done || target_ < 0) return;
  if (std::string reason = StuckReason(); !reason.empty()) {
    report_.stuck = true;
    PrintFlowState(reason);
    Finish();
    return;
  }
  if (Now() < nextAction_) return;
  if (HandleAds() || AnswerConsent()) return;
  if (phase_ != Phase::Finishing && HandleMeta()) return;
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
  // Our own ads: skip an interstitial once it offers skip, close the end card once its close button comes.
  if (auto* house = MirelSdk::MirelAdsCore::instance())
    for (MirelSdk::Ads::AdCore* ad : {house->loadedInterstitial.Get(), house->loadedRewarded.Get()}) {
      if (!ad || !ad->shown()) continue;
      for (auto* button : {ad->closeButton ? ad->closeButton->button.Get() : nullptr,
                           ad->skipButton ? ad->skipButton->button.Get() : nullptr}) {
        auto* part = button ? button->GetComponentInParent<MirelSdk::Ads::Element>() : nullptr;
        if (part && part->visible() && touch_.TapElement(button->gameObject())) {
          Print("[autoplay] " + std::string(part == ad->closeButton.Get() ? "closed" : "skipped") + " the in-house ad");
          Act(kTapPause);
          break;
        }
      }
      return true;
    }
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

// The consent card of the start-up: the box is set as "bot.consent" says, then OK is pressed.
bool AutoPlayer::AnswerConsent() {
  MirelSdk::MirelCore* core = MirelSdk::MirelCore::instance();
  MirelSdk::GDPRPanel* panel = core ? core->gdpr_panel.Get() : nullptr;
  if (!panel || !panel->isOpen()) return false;
  bool setBox = panel->consented != consentTick_;
  GameObject* target = setBox ? Shown(panel->consentButton) : Shown(panel->confirmButton);
  if (target && touch_.TapElement(target)) {
    if (!setBox) Print(std::string("[autoplay] consent answered: ") + (consentTick_ ? "ticked" : "refused"));
    Act(kTapPause);
  }
  return true;
}

void AutoPlayer::WaitForHud() {
  InGamePanel* hud = Panel<InGamePanel>();
  DataManager* data = DataManager::Instance();
  SubGame* sub = SubGame::current();
  if (!hud || !hud->IsOpen() || !data || !sub) return;
  // A player waits for the view to settle on the new level (the HUD shows only then) before touching it.
  if (!HoldUntilCameraSettles::ViewSettled(*sub)) return;
  // A level that went into play by itself (its opening ran on while the player was in the store) has no
  // start button left to press: the player just plays it.
  const bool alreadyPlaying = sub->state == SubGame::State::play && !Shown(hud->playButton);
  if (!alreadyPlaying) {
    if (VisitStore() || VisitJackpot()) return;
    GameObject* play = Shown(hud->playButton);
    if (!play || !touch_.TapElement(play)) return;
  }
  level_ = data->GetLevel();
  subGame_ = sub->gameObject()->name;
  levelStart_ = Engine::Current().time.time;
  goldAtStart_ = data->GetGold();
  spentThisLevel_ = 0;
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
    bool bySkip = skip && MirelSdk::Advertisements::CanShowRewarded() && random_.Range(0, 2) == 0;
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
  // What the level paid: what the player spent meanwhile (the store, an offer) does not count against it.
  int gained = gold - goldAtStart_ + spentThisLevel_;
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
  PrintSummary(report_.stuck ? " | STUCK" : "");
  StopWatchingFrames();  // the shutdown's last transfers may take their time
  Engine::Current().Quit(exitCode());
}

void AutoPlayer::Interrupt() {
  if (phase_ == Phase::Done || target_ < 0) return;
  report_.interrupted = true;
  StopWatchingFrames();
  PrintSummary(" | interrupted");
}

void AutoPlayer::PrintSummary(const std::string& ending) {
  Engine& e = Engine::Current();
  report_.errors = e.log.errorCount() - errorsAtStart_;
  if (DataManager* data = DataManager::Instance()) {
    report_.storedLevel = data->GetLevel();
    report_.gold = data->GetGold();
  }
  if (DataManager* data = DataManager::Instance()) report_.roomItems = int(data->GetOpenedRoomItems().size());
  for (const std::string& line : errorLines_) Print("[autoplay] error logged: " + line);
  Print("[autoplay] summary | levels " + std::to_string(report_.levels) + " | wins " + std::to_string(report_.wins) +
        " | losses " + std::to_string(report_.losses) + " | second chances taken " +
        std::to_string(report_.secondChancesTaken) + ", refused " + std::to_string(report_.secondChancesRefused) +
        " | without strategy " + std::to_string(report_.skippedWithoutStrategy) + " | stored level " +
        std::to_string(report_.storedLevel) + " | gold " + std::to_string(report_.gold) +
        " | keys banked " + std::to_string(report_.keysBanked) + " | chests opened " +
        std::to_string(report_.chestsOpened) + " (key videos " + std::to_string(report_.keyVideosWatched) +
        ") | items bought " + std::to_string(report_.itemsBought) + ", slot machine spins " +
        std::to_string(report_.jackpotSpins) + ", offers taken " +
        std::to_string(report_.offersTaken) + " | room items " + std::to_string(report_.roomItems) + " | errors " +
        std::to_string(report_.errors) + ending);
  phase_ = Phase::Done;
}

namespace {

bool TapIfOnTop(BotTouch& touch, GameObject* element) { return element && touch.TapElement(element); }

// The cheapest closed item of the room, or -1 when every item is owned.
int CheapestClosedCost() {
  RoomDevelopmentLevel* room = RoomDevelopmentLevel::current();
  if (!room) return -1;
  int best = -1;
  for (const RoomItem& item : room->GetClosedItemList())
    if (RoomDevelopmentItem* d = room->Item(item.index); d && (best < 0 || d->itemCost < best)) best = d->itemCost;
  return best;
}

}  // namespace

bool AutoPlayer::HandleMeta() { return HandleChests() || HandleItemOffer() || HandleStore() || HandleJackpot(); }

// A player opens every chest the keys allow, takes more keys for a video when offered, and leaves with next
// (or refuses when the video gave nothing).
bool AutoPlayer::HandleChests() {
  MultipleChestPanel* chests = Panel<MultipleChestPanel>();
  if (!chests || !chests->IsOpen()) return false;
  if (GameObject* next = Shown(chests->nextButton)) {
    if (TapIfOnTop(touch_, next)) {
      Print("[autoplay] chests done: " + std::to_string(chests->run.chestOpenCount) + " opened, leaving with next");
      Act(1.0);  // the panel closes 0.2 s after the button's action
    }
    return true;
  }
  if (chests->run.ownedKey > 0) {
    keyVideoTried_ = false;
    std::vector<ChestButton*> closed;
    for (ChestButton* c : chests->Chests())
      if (!c->opened) closed.push_back(c);
    if (closed.empty()) return true;
    ChestButton* pick = closed[size_t(random_.Range(0, int(closed.size())))];
    if (TapIfOnTop(touch_, pick->gameObject())) {
      ++report_.chestsOpened;
      Act(kTapPause);
    }
    return true;
  }
  GameObject* watch = Shown(chests->watchAdButton);
  if (watch && !keyVideoTried_ && MirelSdk::Advertisements::CanShowRewarded()) {
    if (TapIfOnTop(touch_, watch)) {
      keyVideoTried_ = true;
      ++report_.keyVideosWatched;
      Print("[autoplay] watching a video for three more keys");
      Act(kTapPause);
    }
    return true;
  }
  if (GameObject* refuse = Shown(chests->refuseButton); refuse && TapIfOnTop(touch_, refuse)) {
    Print("[autoplay] chests left with " + std::to_string(chests->run.chestOpenCount) + " opened");
    Act(1.0);
  }
  return true;
}

// An offer the coins cover is taken (one item), then the offer is closed.
bool AutoPlayer::HandleItemOffer() {
  ItemOfferPanel* offer = Panel<ItemOfferPanel>();
  if (!offer || !offer->IsOpen()) {
    itemOfferDone_ = itemOfferSeen_ = false;
    return false;
  }
  if (!itemOfferSeen_) {
    itemOfferSeen_ = true;
    Act(1.0);  // a player reads the offer first
    return true;
  }
  if (!itemOfferDone_) {
    itemOfferDone_ = true;
    const std::pair<Ref<GameObject>, Ref<ui::Text>> buys[] = {{offer->offer_button_1, offer->offer1_money_text},
                                                              {offer->offer_button_2, offer->offer2_money_text}};
    for (const auto& [button, price] : buys) {
      GameObject* b = Shown(button);
      if (!b || !price || std::atoi(price->text.c_str()) > Wallet::Current().Coins()) continue;
      if (TapIfOnTop(touch_, b)) {
        ++report_.offersTaken;
        Print("[autoplay] took the item offer for " + price->text + " coins");
        Act(kTapPause);
        return true;
      }
    }
  }
  Transform* close = offer->transform()->Find("OfferHolder/CloseButton");
  if (close && TapIfOnTop(touch_, close->gameObject())) Act(kTapPause);
  return true;
}

bool AutoPlayer::VisitStore() {
  InGamePanel* hud = Panel<InGamePanel>();
  DataManager* data = DataManager::Instance();
  if (!hud || !data) return false;
  int level = data->GetLevel();
  int cheapest = CheapestClosedCost();
  if (level % 3 != 0 || storeVisitLevel_ == level || cheapest < 0 || cheapest > Wallet::Current().Coins()) return false;
  GameObject* store = Shown(hud->storeButton);
  if (!store || !TapIfOnTop(touch_, store)) return false;
  storeVisitLevel_ = level;
  storeBought_ = false;
  storePageTurns_ = 0;
  storeForward_ = true;
  Print("[autoplay] opened the store with " + std::to_string(Wallet::Current().Coins()) + " coins");
  Act(1.6);  // the view turns to the room; a player looks at the page first
  return true;
}

// In the store: buy one item the coins cover (paging on when this page has none), look at the room, leave.
bool AutoPlayer::HandleStore() {
  RoomDevelopmentPanel* store = Panel<RoomDevelopmentPanel>();
  if (!store || !store->IsOpen()) return false;
  GameObject* exit = store->transform()->Find("ExitButton") ? store->transform()->Find("ExitButton")->gameObject() : nullptr;
  if (!storeBought_ && Shown(store->store) && store->clickable) {
    int page = store->CurrentPage();
    if (page < int(store->itemsPanels.size()) && store->itemsPanels[size_t(page)])
      for (const auto& cell : store->itemsPanels[size_t(page)]->items) {
        ui::Button* buy = cell ? cell->costImage.Get() : nullptr;
        if (!buy || !buy->interactable || !Shown(cell->costImage)) continue;
        if (TapIfOnTop(touch_, buy->gameObject())) {
          storeBought_ = true;
          ++report_.itemsBought;
          Print("[autoplay] bought " + (cell->myItem ? cell->myItem->displayName : std::string("an item")) + " in the store");
          Act(1.2);  // the item grows in the room
        }
        return true;
      }
    // Nothing here the coins cover: look through the other pages, turning back at the last one.
    if (storePageTurns_ < 2 * room::kPageCount) {
      if (!Shown(storeForward_ ? store->nextButton : store->previousButton)) storeForward_ = !storeForward_;
      GameObject* turn = Shown(storeForward_ ? store->nextButton : store->previousButton);
      if (turn && TapIfOnTop(touch_, turn)) {
        ++storePageTurns_;
        Act(0.7);
        return true;
      }
    }
    storeBought_ = true;  // nothing the coins cover
  }
  if (TapIfOnTop(touch_, exit)) {
    Print("[autoplay] left the store");
    Act(kTapPause);
  }
  return true;
}

bool AutoPlayer::VisitJackpot() {
  InGamePanel* hud = Panel<InGamePanel>();
  JackpotPanel* machine = Panel<JackpotPanel>();
  DataManager* data = DataManager::Instance();
  if (!hud || !machine || !data || jackpotVisitLevel_ == data->GetLevel()) return false;
  bool free = machine->FreeTurnAvailable();
  bool forVideo = !free && data->GetLevel() % 4 == 0 && MirelSdk::Advertisements::CanShowRewarded();
  if (!free && !forVideo) return false;
  GameObject* button = Shown(hud->jackpotButton);
  if (!button || !TapIfOnTop(touch_, button)) return false;
  jackpotVisitLevel_ = data->GetLevel();
  jackpotTurned_ = false;
  jackpotSettledAt_ = 0;
  Print(std::string("[autoplay] opened the slot machine for a ") + (free ? "free spin" : "spin for a video"));
  Act(0.8);
  return true;
}

// At the slot machine: one spin (free, else for a video), watch the reels stop and the prize, then leave.
bool AutoPlayer::HandleJackpot() {
  JackpotPanel* machine = Panel<JackpotPanel>();
  if (!machine || !machine->IsOpen()) return false;
  if (machine->Spinning()) {
    Progress();
    return true;
  }
  if (!jackpotTurned_) {
    GameObject* spin = Shown(machine->turnButton) ? Shown(machine->turnButton) : Shown(machine->watchToTurnButton);
    if (spin && TapIfOnTop(touch_, spin)) {
      jackpotTurned_ = true;
      jackpotTurnedAt_ = Now();
      ++report_.jackpotSpins;
      Print("[autoplay] pulled the slot machine's lever with " + spin->name);
      Act(1.0);
      return true;
    }
  }
  bool settled = machine->completedSlotCounter == int(machine->slots.size());
  // A video that is not finished never turns the machine: leave after a while.
  if (!settled && jackpotTurned_ && Now() - jackpotTurnedAt_ < 12) return true;
  // A player looks at the prize before leaving.
  if (settled && jackpotSettledAt_ == 0) jackpotSettledAt_ = Now();
  if (settled && Now() - jackpotSettledAt_ < 1.5) return true;
  if (TapIfOnTop(touch_, Shown(machine->closeButton))) {
    Print("[autoplay] left the slot machine");
    Act(kTapPause);
  }
  return true;
}

}  // namespace airside::game
