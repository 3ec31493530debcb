#include "game/sdk/local_analytics_service.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "game/sdk/analytics.h"
#include "tests/game/sdk/sdk_test_support.h"

namespace airside::test {
namespace {

using MirelSdk::LocalAnalyticsService;

class LocalAnalyticsTest : public SdkTest {
 protected:
  // A fresh local service installed in the current engine, collecting.
  LocalAnalyticsService& Install() {
    auto s = std::make_unique<LocalAnalyticsService>();
    LocalAnalyticsService* raw = s.get();
    MirelSdk::SdkServices::Current().SetAnalytics(std::move(s));
    raw->SetAnalyticsCollectionEnabled(true);
    return *raw;
  }
  // Event names of every batch the server accepted or refused, in arrival order.
  std::vector<std::vector<std::string>> Batches() {
    std::vector<std::vector<std::string>> out;
    for (auto& r : server.OnPath("/analytics")) {
      nlohmann::json body = nlohmann::json::parse(r.body);
      std::vector<std::string> names;
      for (auto& e : body.at("events")) names.push_back(e.at("name").get<std::string>());
      out.push_back(names);
    }
    return out;
  }
  std::string OutboxText() {
    return Files::ReadAll(Paths::Join(dataDir, LocalAnalyticsService::kOutboxFile)).value_or("");
  }
  static std::vector<std::string> Names(const char* prefix, int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i < to; ++i) v.push_back(prefix + std::to_string(i));
    return v;
  }
  LocalServer server;
};

TEST_F(LocalAnalyticsTest, OutboxIsUploadedInBatchesAndEmptied) {
  Settings::Set("analytics.url", server.url() + "/analytics");
  LocalAnalyticsService& s = Install();
  for (const std::string& n : Names("e", 0, 120)) s.LogEvent(n);
  EXPECT_EQ(s.pendingEvents(), 120);
  ASSERT_TRUE(engine.StepUntil([&] { return s.pendingEvents() == 0 && !s.uploadInFlight(); }, 60 * 30));
  auto batches = Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0], Names("e", 0, 50));
  EXPECT_EQ(batches[1], Names("e", 50, 100));
  EXPECT_EQ(batches[2], Names("e", 100, 120));
  EXPECT_EQ(server.OnPath("/analytics")[0].contentType, "application/json");
  EXPECT_EQ(OutboxText(), "");
}

// With no upload address the outbox would grow for ever: past its bound the oldest events go, the newest
// are kept in order, and the line saying so comes once however often it happens. A file left over the bound
// by an earlier run is cut at the next start.
TEST_F(LocalAnalyticsTest, FullOutboxDropsTheOldestEventsAndSaysSoOnce) {
  constexpr int kMax = LocalAnalyticsService::kMaxOutboxEvents;
  constexpr int kKept = LocalAnalyticsService::kOutboxKeptWhenFull;
  LogCapture log;
  auto outboxNames = [&] {
    std::vector<std::string> names;
    std::istringstream in(OutboxText());
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
  };
  {
    LocalAnalyticsService& s = Install();
    for (const std::string& n : Names("e", 0, kMax + 1)) s.LogEvent(n);
    EXPECT_EQ(s.pendingEvents(), kKept);
    EXPECT_EQ(outboxNames(), Names("e", kMax + 1 - kKept, kMax + 1));
    for (const std::string& n : Names("f", 0, kMax - kKept + 1)) s.LogEvent(n);
    EXPECT_EQ(s.pendingEvents(), kKept);
    EXPECT_EQ(outboxNames().back(), "f" + std::to_string(kMax - kKept));
    EXPECT_EQ(log.Count("Analytics outbox is full"), 1);
  }
  std::string over;
  for (const std::string& n : Names("old", 0, kMax + 300)) over += R"({"name":")" + n + R"(","time":"t"})" + "\n";
  Files::WriteAtomic(Paths::Join(dataDir, LocalAnalyticsService::kOutboxFile), over);
  LocalAnalyticsService& next = Install();
  EXPECT_EQ(next.pendingEvents(), kKept);
  EXPECT_EQ(outboxNames(), Names("old", kMax + 300 - kKept, kMax + 300));
}

TEST_F(LocalAnalyticsTest, FailedUploadKeepsTheOutboxAndRetriesLater) {
  server.status = 503;
  {
    Engine first;
    first.log.stderrEnabled = false;
    Settings::Set("data.dir", dataDir);
    Settings::Set("analytics.url", server.url() + "/analytics");
    LocalAnalyticsService& s = Install();
    for (const std::string& n : Names("a", 0, 3)) s.LogEvent(n);
    ASSERT_TRUE(first.StepUntil([&] { return Batches().size() == 1 && !s.uploadInFlight(); }, 600));
    EXPECT_EQ(s.pendingEvents(), 3);
    s.LogEvent("a3");
    // The next attempt waits for the retry delay, then sends the old events and the new one together.
    first.StepSeconds(float(LocalAnalyticsService::kRetryDelay) - 1);
    EXPECT_EQ(Batches().size(), 1u);
    ASSERT_TRUE(first.StepUntil([&] { return Batches().size() == 2 && !s.uploadInFlight(); }, 600));
    EXPECT_EQ(Batches()[1], Names("a", 0, 4));
    EXPECT_EQ(s.pendingEvents(), 4);
  }
  // Next launch on the same data folder, the server answers again: everything arrives once, nothing lost.
  server.status = 200;
  Engine next;
  next.log.stderrEnabled = false;
  Settings::Set("data.dir", dataDir);
  Settings::Set("analytics.url", server.url() + "/analytics");
  LocalAnalyticsService& s = Install();
  EXPECT_EQ(s.pendingEvents(), 4);
  s.LogEvent("b0");
  ASSERT_TRUE(next.StepUntil([&] { return s.pendingEvents() == 0 && !s.uploadInFlight(); }, 600));
  auto batches = Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[2], (std::vector<std::string>{"a0", "a1", "a2", "a3", "b0"}));
  EXPECT_EQ(OutboxText(), "");
}

TEST_F(LocalAnalyticsTest, ActivatedValuesAreTheDeviceValuesAtTheNextLaunch) {
  server.answers["/remote-config"] = R"({"ads_interval":"0","hint":"on"})";
  {
    Engine first;
    first.log.stderrEnabled = false;
    Settings::Set("data.dir", dataDir);
    Settings::Set("remote.url", server.url() + "/remote-config");
    LocalAnalyticsService& s = Install();
    s.SetDefaults({{"ads_interval", "25"}});
    EXPECT_EQ(s.GetValue("ads_interval").stringValue, "25");
    s.FetchAndActivateAsync();
    ASSERT_TRUE(first.StepUntil([&] { return s.GetValue("ads_interval").stringValue == "0"; }, 600));
    EXPECT_EQ(s.GetValue("hint").stringValue, "on");
  }
  // Next launch: the first successful fetch makes the remote values readable at once; until the new
  // activation lands they are the ones activated last time, then the newly fetched ones.
  server.answers["/remote-config"] = R"({"ads_interval":"9"})";
  Engine next;
  next.log.stderrEnabled = false;
  Settings::Set("data.dir", dataDir);
  Settings::Set("remote.url", server.url() + "/remote-config");
  MirelSdk::Analytics::InitializeAnalyticsService();
  // The dependency check runs on a worker thread, so this wait is bounded by the wall clock.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!MirelSdk::Analytics::isRemoteDataReady() && std::chrono::steady_clock::now() < until) next.Step(1.0f / 60);
  ASSERT_TRUE(MirelSdk::Analytics::isRemoteDataReady());
  EXPECT_EQ(MirelSdk::Analytics::GetRemoteIntValue("ads_interval", 25), 0);
  ASSERT_TRUE(next.StepUntil([] { return MirelSdk::Analytics::GetRemoteIntValue("ads_interval", 25) == 9; }, 600));
  EXPECT_EQ(MirelSdk::Analytics::GetRemoteStringValue("hint", "none"), "none");  // replaced, not merged
  auto saved = LocalAnalyticsService::ParseValues(
      Files::ReadAll(Paths::Join(dataDir, LocalAnalyticsService::kActiveValuesFile)).value_or(""));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, (std::map<std::string, std::string>{{"ads_interval", "9"}}));
}

TEST_F(LocalAnalyticsTest, DamagedActivatedValuesAreSetAsideForDefaults) {
  Files::CreateDirectories(dataDir);
  std::string path = Paths::Join(dataDir, LocalAnalyticsService::kActiveValuesFile);
  ASSERT_EQ(Files::WriteAtomic(path, "{ not json"), WriteStatus::Ok);
  LocalAnalyticsService s;
  s.SetDefaults({{"ads_interval", "25"}});
  EXPECT_EQ(s.GetValue("ads_interval").stringValue, "25");
  EXPECT_FALSE(Files::ReadAll(path).has_value());
}

}  // namespace
}  // namespace airside::test
