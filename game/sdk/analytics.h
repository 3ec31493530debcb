#pragma once
// Analytics: the game's one door to the analytics / remote-configuration service, the attribution SDK, the
// progression SDK and the social SDK. Static facade; its state lives in an engine system, so every Engine
// (every test) starts with analytics not ready and no remote data.
//
// Remote reads fall back in two levels: the remote value once the first fetch succeeded, else the shipped
// defaults record "Mirel/RemoteData", else the caller's default. Every read logs one line.
#include <cstdint>
#include <string>

#include "game/sdk/mirel_attribution_enums.h"

namespace MirelSdk {

struct RemoteData;
enum class FetchOutcome;

class Analytics {
 public:
  // Readiness flags: start false at every launch and only ever become true.
  static bool analyticsReady();
  static bool isRemoteDataReady();
  // The first fetch of this launch failed: remote values will not come (there is no retry).
  static bool remoteFetchFailed();

  // Start-up, called once by the mediation start-up handler.
  static void InitializeAnalyticsService();
  static void InitOrdered(const RemoteData* remoteData);
  static void FetchRemoteDataAsync();
  static void FetchComplete(FetchOutcome outcome);

  // Typed reads. The int reading is the 64-bit value truncated to 32 bits, the float reading the double
  // rounded to single precision; both are returned in the wider type so callers may keep either.
  static std::string GetRemoteStringValue(const std::string& key, const std::string& defaultValue);
  static std::int64_t GetRemoteIntValue(const std::string& key, std::int64_t defaultValue);
  static double GetRemoteFloatValue(const std::string& key, double defaultValue);

  // Social SDK.
  static void SocialInit();
  static void InitCallBack();
  static void OnHideGame(bool isGameShown);

  // Named events.
  static void LogAnalyticsEvent(const std::string& eventName);
  static void LogAttributionEvent(const std::string& eventName);
  static void LogAttributionEvent(MirelAttributionEnums event);

  // Level events for a 1-based level number.
  static void LogLevelStartWithIndex(int level);
  static void LogLevelFailedEventWithIndex(int level);
  static void LogLevelCompletedWithIndex(int level);
  static void LogLevelStarted();
  static void LogLevelFailed();
  static void LogLevelCompleted();

  // Review pacing after each completed level.
  static void CallReviewPopUp();

  // Preference keys of the review pacing.
  static constexpr const char* kTotalLevelsCompletedKey = "Mirel_TotalLevelsCompleted";
  static constexpr const char* kLoopLevelsCompletedKey = "Mirel_LoopLevelsCompleted";
  // The last level whose completion moved the two counters. A win is stored in the player record after it
  // is counted; a stop between the two saves replays that level, and its second win is not counted again.
  static constexpr const char* kCountedLevelKey = "Mirel_CountedLevel";
  // At start-up, with the stored level: a record moved back (progress reset, --level) counts again from there.
  static void ReconcileCompletedLevels(int storedLevel);
};

}  // namespace MirelSdk
