#pragma once
// The autoplayer (--autoplay N): plays N levels through injected touches only. It presses the HUD's start
// button, hands the level to the current mini-game's strategy, then deals with whatever panel is open the
// way a player would (waits out ads, takes or refuses the second chance, multiplies coins or collects the box
// now and then, presses next or retry), and answers the consent card at start-up ("bot.consent"). It prints one line per level and a summary, and quits the engine
// with a non-zero status when the game logged an error (1) or when it is stuck (3): no progress for
// kStuckSeconds of game time, or for "autoplay.watchdog_seconds" of wall time (default 30; where frames are
// drawn, once that much game time has passed too, since drawn frames may crawl). A stuck run first
// prints the state of the flow (scene, phases, panels, routines, delayed calls, waits, transfers). A frame
// that does not end at all (the frame thread blocked) is caught by a thread of the watchdog, kFrozenGraceSeconds
// after that limit: it prints one line, has the frame thread write a crash report of its stack and ends the
// process with kStuckStatus.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/games/common/bot_strategy.h"
#include "game/games/common/bot_touch.h"

namespace airside::game {

struct AutoPlayerReport {
  int levels = 0, wins = 0, losses = 0;
  int secondChancesTaken = 0, secondChancesRefused = 0;
  int skippedWithoutStrategy = 0;
  int errors = 0;
  bool stuck = false;
  bool interrupted = false;  // a quit signal ended the run early
  int storedLevel = 0, gold = 0;
  // The meta game: keys banked from won levels, chests opened, room items bought and owned at the end.
  int keysBanked = 0, chestsOpened = 0, keyVideosWatched = 0, itemsBought = 0, jackpotSpins = 0, offersTaken = 0, roomItems = 0;
};

class AutoPlayer : public EngineSystem {
 public:
  static constexpr double kStuckSeconds = 120;
  static constexpr double kDefaultWatchdogSeconds = 30;
  static constexpr int kStuckStatus = 3;
  static constexpr double kFrozenGraceSeconds = 5;

  // Starts the bot on the current engine.
  ~AutoPlayer() override;
  static AutoPlayer& Start(int levels, uint64_t seed, std::function<void(const std::string&)> print = nullptr);

  int order() const override { return 200; }  // after the interface layout of the frame
  void OnLateFrame() override;

  const AutoPlayerReport& report() const { return report_; }
  bool finished() const { return phase_ == Phase::Done; }
  int exitCode() const;
  // The run was cut short (SIGINT/SIGTERM): prints the summary marked "interrupted" and stops playing.
  // The caller decides the exit status.
  void Interrupt();

 private:
  enum class Phase { WaitHud, Playing, LevelEnd, Finishing, Done };

  void Setup(int levels, uint64_t seed, std::function<void(const std::string&)> print);
  void Progress();
  // Why the run counts as stuck now, or "" while it moves on: the one rule behind status 3.
  std::string StuckReason() const;
  // The state of the flow, one "[autoplay] watchdog:" line per item.
  void PrintFlowState(const std::string& reason);
  // The watchdog's thread for a frame that never ends; stopped once the run is done.
  void WatchFrames();
  void StopWatchingFrames();
  void Act(double wait);
  bool HandleAds();
  bool AnswerConsent();
  // The chest panel, the item offer and the store, whichever is open: true while one is.
  bool HandleMeta();
  bool HandleChests();
  bool HandleItemOffer();
  bool HandleStore();
  // Every few levels, with coins for a closed item, the HUD's store button before the start button.
  bool VisitStore();
  // The slot machine: its free spin whenever it is there, now and then a spin for a video.
  bool VisitJackpot();
  bool HandleJackpot();
  void WaitForHud();
  void Play();
  void HandleOffer();
  void LiftFinger();
  void HandleEnd();
  bool ClearOverlay(GameObject* wanted);
  void FinishLevel(bool won);
  void Finish();
  void PrintSummary(const std::string& ending);
  void Print(const std::string& line);

  Phase phase_ = Phase::WaitHud;
  int target_ = 0;
  RandomSource random_;
  BotTouch touch_;
  std::function<void(const std::string&)> print_;
  std::vector<std::string> errorLines_;
  int errorSink_ = 0;
  int errorsAtStart_ = 0;
  AutoPlayerReport report_;
  bool consentTick_ = true;  // "bot.consent": tick the consent box, or refuse by pressing OK unticked

  double lastProgress_ = 0;
  std::chrono::steady_clock::time_point lastProgressWall_;
  double watchdogSeconds_ = kDefaultWatchdogSeconds;
  std::atomic<long long> frameEndedAt_{0};  // steady clock, nanoseconds, of the last frame seen
  std::atomic<long> framesSeen_{0};
  std::thread frameWatch_;
  std::mutex frameWatchMutex_;
  std::condition_variable frameWatchWake_;
  bool frameWatchStop_ = false;
  unsigned long frameThread_ = 0;
  double nextAction_ = 0;
  // The level being played.
  int level_ = 0;
  std::string subGame_;
  double levelStart_ = 0;
  int goldAtStart_ = 0;
  int spentThisLevel_ = 0;
  std::unique_ptr<BotStrategy> strategy_;
  bool strategyChecked_ = false;
  double playingSince_ = 0;
  // Choices made once per level end.
  bool resultSeen_ = false, won_ = false;
  bool triedMultiply_ = false, triedCollect_ = false;
  int offerChoice_ = -1;  // -1 undecided, 0 refuse, 1 accept
  bool offerSeen_ = false;
  // Meta game choices.
  int walletListener_ = 0;
  bool keyVideoTried_ = false;   // the video for more keys was asked for with these spent keys
  bool itemOfferSeen_ = false;
  bool itemOfferDone_ = false;   // this offer was answered (one affordable item taken)
  int storeVisitLevel_ = 0;      // the level whose start saw a store visit
  bool storeBought_ = false;
  int storePageTurns_ = 0;
  bool storeForward_ = true;
  int jackpotVisitLevel_ = 0;    // the level whose start saw a visit to the slot machine
  bool jackpotTurned_ = false;
  double jackpotTurnedAt_ = 0;
  double jackpotSettledAt_ = 0;
};

}  // namespace airside::game
