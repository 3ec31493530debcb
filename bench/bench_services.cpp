// Costs of the services on the game's hot paths: one tracker event (record built, serialised and handed
// to the HTTP client) and one remote-configuration read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/platform/http_client.h"
#include "game/sdk/analytics.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/sdk_services.h"
#include "game/sdk/tracker_records.h"
#include "support/alloc_counter.h"

namespace {

using namespace airside;

struct Fixture {
  Fixture() {
    engine.log.stderrEnabled = false;
    Settings::Set("data.dir", (std::filesystem::temp_directory_path() / "airside-bench-services").string());
    GameObject* go = GameObject::Create("MirelCore");
    go->AddComponent<MirelSdk::EventTracker>();
    go->AddComponent<MirelSdk::MirelCore>()->SetEnabled(false);
  }
  Engine engine;
};

void BM_TrackerRecordSerialise(benchmark::State& state) {
  MirelSdk::DataTransferObjects::AWSEventDto e{"0.1.0", "com.airside.game", "", "level_07_started", "",
                                               "e2670f209411456d5cf5c6f943622bdf", "AndroidNoIDFV", "Android", "NL"};
  for (auto _ : state) {
    e.EventTime = MirelSdk::DataTransferObjects::FormatEventTime(std::chrono::system_clock::now());
    benchmark::DoNotOptimize(e.ToJson());
  }
}
BENCHMARK(BM_TrackerRecordSerialise);

// LogEvent while online: record, JSON, the post's routine and a request handed to the HTTP client. The
// client is switched to offline so nothing leaves the machine; each refused request is delivered at the
// next poll, which runs once per 64 events, like a busy frame.
void BM_TrackerEvent(benchmark::State& state) {
  Fixture f;
  Settings::Set("tracker.url", "http://127.0.0.1:9");
  auto& s = MirelSdk::EventTracker::S();
  s.ConfigApplied = true;
  s.offlineMode = false;
  Settings::Set("offline", "1");
  size_t allocs = bench::AllocationCount();
  int n = 0;
  for (auto _ : state) {
    MirelSdk::EventTracker::LogEvent("level_07_started", "");
    if (++n % 64 == 0) f.engine.Step(1.0f / 60.0f);
  }
  state.counters["allocs/event"] =
      benchmark::Counter(double(bench::AllocationCount() - allocs) / double(state.iterations()));
}
BENCHMARK(BM_TrackerEvent);

void BM_RemoteReadShippedDefault(benchmark::State& state) {
  Fixture f;
  MirelSdk::Analytics::GetRemoteIntValue("ads_interval", 25);  // the record is read once per engine
  for (auto _ : state) benchmark::DoNotOptimize(MirelSdk::Analytics::GetRemoteIntValue("ads_interval", 25));
}
BENCHMARK(BM_RemoteReadShippedDefault);

// A service whose fetch succeeds at once, holding values in a map like the local one.
class InstantService : public MirelSdk::IAnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(MirelSdk::DependencyStatus)> done) override {
    done(MirelSdk::DependencyStatus::Available);
  }
  void SetDefaults(const MirelSdk::RemoteDefaults& d) override {
    for (auto& [k, v] : d) values.emplace(k, v);
  }
  void SetAnalyticsCollectionEnabled(bool) override {}
  void FetchAsync(double, std::function<void(MirelSdk::FetchOutcome)> done) override {
    done(MirelSdk::FetchOutcome::Completed);
  }
  MirelSdk::LastFetchStatus lastFetchStatus() const override { return MirelSdk::LastFetchStatus::Success; }
  std::string fetchTime() const override { return "now"; }
  void FetchAndActivateAsync() override {}
  MirelSdk::ConfigValue GetValue(const std::string& key) const override {
    auto it = values.find(key);
    return {it == values.end() ? std::string() : it->second};
  }
  void LogEvent(const std::string&) override {}
  std::map<std::string, std::string> values;
};

void BM_RemoteReadAfterFetch(benchmark::State& state) {
  Fixture f;
  MirelSdk::SdkServices::Current().SetAnalytics(std::make_unique<InstantService>());
  MirelSdk::Analytics::InitializeAnalyticsService();
  if (!MirelSdk::Analytics::isRemoteDataReady()) state.SkipWithError("remote data not ready");
  for (auto _ : state) benchmark::DoNotOptimize(MirelSdk::Analytics::GetRemoteIntValue("ads_interval", 25));
}
BENCHMARK(BM_RemoteReadAfterFetch);

}  // namespace

BENCHMARK_MAIN();
