#pragma once
// Shared pieces of the services tests: a fresh engine on a temporary data folder, a local collection
// server that keeps what it receives, a scriptable analytics service, and the bootstrap object.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics_service.h"
#include "game/sdk/event_tracker.h"
#include "game/sdk/gdpr_panel.h"
#include "game/sdk/mirel_core.h"
#include "game/sdk/on_ad_panel.h"
#include "game/sdk/sdk_services.h"

namespace airside::test {

// Keeps every request; answers 200 unless told to fail.
class LocalServer {
 public:
  struct Received {
    std::string method, path, body, contentType;
  };
  LocalServer() {
    auto keep = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type")});
      res.status = status;
      res.set_content(answers.count(req.path) ? answers[req.path] : "{}", "application/json");
    };
    server.Post(".*", keep);
    server.Get(".*", keep);
    server.set_keep_alive_max_count(1);  // no idle connections to wait for at stop
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() { Stop(); }
  void Stop() {
    server.stop();
    if (thread.joinable()) thread.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  std::vector<Received> Take() {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
  }
  std::vector<Received> OnPath(const std::string& path) {
    std::vector<Received> out;
    for (auto& r : Take())
      if (r.path == path) out.push_back(r);
    return out;
  }

  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::vector<Received> received;
  std::map<std::string, std::string> answers;  // body by path, read under the server's threads
  int status = 200;
  int port = 0;
};

// An analytics service whose answers the test sets.
class ScriptedAnalytics : public MirelSdk::IAnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(MirelSdk::DependencyStatus)> done) override {
    if (answerDependencies) done(dependencies);
    else pendingCheck = std::move(done);
  }
  void SetDefaults(const MirelSdk::RemoteDefaults& d) override { defaults = d; }
  void SetAnalyticsCollectionEnabled(bool e) override { collection = e; }
  void FetchAsync(double, std::function<void(MirelSdk::FetchOutcome)> done) override { pendingFetch = std::move(done); }
  MirelSdk::LastFetchStatus lastFetchStatus() const override { return fetchStatus; }
  std::string fetchTime() const override { return "2024-01-01T00:00:00Z"; }
  void FetchAndActivateAsync() override { ++activations; }
  MirelSdk::ConfigValue GetValue(const std::string& key) const override {
    auto it = values.find(key);
    return {it == values.end() ? "" : it->second};
  }
  void LogEvent(const std::string& name) override { events.push_back(name); }

  // Completes the pending fetch with the given status.
  void FinishFetch(MirelSdk::LastFetchStatus s) {
    fetchStatus = s;
    if (auto done = std::move(pendingFetch)) done(MirelSdk::FetchOutcome::Completed);
  }

  bool answerDependencies = true;
  MirelSdk::DependencyStatus dependencies = MirelSdk::DependencyStatus::Available;
  std::function<void(MirelSdk::DependencyStatus)> pendingCheck;
  std::function<void(MirelSdk::FetchOutcome)> pendingFetch;
  MirelSdk::LastFetchStatus fetchStatus = MirelSdk::LastFetchStatus::Pending;
  MirelSdk::RemoteDefaults defaults;
  std::map<std::string, std::string> values;
  std::vector<std::string> events;
  bool collection = false;
  int activations = 0;
};

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    engine.log.stderrEnabled = false;
    dataDir = (std::filesystem::temp_directory_path() /
               ("airside-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                  .string();
    std::filesystem::remove_all(dataDir);
    Settings::Set("data.dir", dataDir);
    Settings::Set("ads.latency", "0.1");
  }
  ~SdkTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // Installs a scripted analytics service and returns it.
  ScriptedAnalytics& Scripted() {
    auto s = std::make_unique<ScriptedAnalytics>();
    ScriptedAnalytics* raw = s.get();
    MirelSdk::SdkServices::Current().SetAnalytics(std::move(s));
    return *raw;
  }

  // The bootstrap object without its start-up routine (tests drive the pieces themselves).
  MirelSdk::MirelCore* MakeCore(bool withTracker = true) {
    GameObject* go = GameObject::Create("MirelCore");
    go->SetActive(false);
    auto* gdpr = go->AddComponent<MirelSdk::GDPRPanel>();
    GameObject* panel = GameObject::Create("GDPRPanel", go->transform());
    gdpr->gdprPanel = panel;
    auto* overlay = go->AddComponent<MirelSdk::OnAdPanel>();
    overlay->onAdPanel = GameObject::Create("OnAdPanel", go->transform());
    go->AddComponent<MirelSdk::Advertisements>();
    if (withTracker) go->AddComponent<MirelSdk::EventTracker>();
    auto* core = go->AddComponent<MirelSdk::MirelCore>();
    go->SetActive(true);
    core->SetEnabled(false);  // created (Awake ran) but its start-up routine never starts
    return core;
  }

  // The network answers in real time while the engine steps simulated frames.
  template <class F> bool StepUntil(F done, double simulatedLimit = 30) {
    for (double t = 0; t < simulatedLimit; t += 1 / 60.0) {
      if (done()) return true;
      engine.Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }
  void StepSeconds(double seconds) {
    StepUntil([] { return false; }, seconds);
  }

  Engine engine;
  LogCapture log;
  std::string dataDir;
  static inline int counter = 0;
};

}  // namespace airside::test
