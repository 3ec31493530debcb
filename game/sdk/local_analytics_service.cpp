/*
 * Keeps analytics events in a file on disk until a server has accepted them, and serves remote
 * values over shipped defaults. LogEvent appends one JSON line per event; Tick, called regularly,
 * decides when StartUpload posts the oldest batch, and a good answer cuts exactly those bytes off
 * the front of the file. pending_ mirrors the number of complete lines, and uploadInFlight_
 * protects the front of the file meanwhile. Remote values pass from Fetch into fetched_, and reach
 * GetValue only once FetchAndActivateAsync copies them into active_. The dependency check writes a
 * probe file on its own thread and reports through Tick.
 */
#include "game/sdk/local_analytics_service.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/paths.h"
#include "game/sdk/sdk_services.h"
#include "game/sdk/tracker_records.h"

namespace MirelSdk {

using airside::Files;
using airside::HttpClient;
using airside::HttpResponse;
using airside::Log;
using airside::Paths;
using airside::Settings;
using nlohmann::json;

// Shared by the worker thread and the service. The worker writes status before it sets finished
// with release order, and Tick reads status only after seeing finished with acquire order, so the
// plain field needs no lock. done runs in Tick, not on the worker.
struct LocalAnalyticsService::Check {
  std::atomic<bool> finished{false};
  DependencyStatus status = DependencyStatus::UnavailableOther;
  std::function<void(DependencyStatus)> done;
};

namespace {

double Now() { return airside::Engine::Current().time.realtimeSinceStartup; }

std::string UtcStamp() {
  auto t = std::chrono::system_clock::to_time_t(airside::WallClock::Now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

// Complete lines of a file (each event is one line), read in blocks: the outbox is never held whole.
int CountLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char block[16384];
  int lines = 0;
  while (in) {
    // The last block is usually short, which ends the loop, but gcount still gives the bytes that
    // did arrive. A missing file counts as 0 lines, and a last line without its newline is not
    // counted.
    in.read(block, sizeof block);
    for (std::streamsize i = 0; i < in.gcount(); ++i) lines += block[i] == '\n';
  }
  return lines;
}

// The file from `offset` on; empty when it is shorter.
std::string ReadFrom(const std::string& path, size_t offset) {
  std::ifstream in(path, std::ios::binary);
  if (!in.seekg(std::streamoff(offset))) return {};
  std::ostringstream rest;
  rest << in.rdbuf();
  return rest.str();
}

}  // namespace

// Restores what the previous run left: activated values, if the file parses, and the number of
// events still waiting. A missing values file simply leaves active_ empty, so GetValue falls back
// to the defaults.
LocalAnalyticsService::LocalAnalyticsService() : dataDir_(Paths::PersistentDataPath()) {
  std::string path = Paths::Join(dataDir_, kActiveValuesFile);
  if (auto text = Files::ReadAll(path)) {
    if (auto values = ParseValues(*text)) {
      active_ = std::move(*values);
    } else {
      Log::Warning("Activated remote values in " + path + " are damaged; kept aside, using defaults");
      Files::MoveAside(path);
    }
  }
  pending_ = CountLines(Paths::Join(dataDir_, kOutboxFile));
  if (pending_ > kMaxOutboxEvents) DropOldestEvents();
}

// Waits for a running check, since destroying a std::thread that is still joinable ends the
// program.
LocalAnalyticsService::~LocalAnalyticsService() {
  if (checkThread_.joinable()) checkThread_.join();
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // A joinable std::thread may not be assigned over, so a previous check is waited for first.
  if (checkThread_.joinable()) checkThread_.join();
  check_ = std::make_shared<Check>();
  check_->done = std::move(done);
  // The check touches the disk, so it runs off the main thread; its answer is handed back in Tick.
  checkThread_ = std::thread([check = check_, dir = dataDir_] {
    std::string probe = dir + "/.analytics_probe";
    bool ok = Files::CreateDirectories(dir);
    if (ok) {
      // Writing and flushing inside the test makes a failed write show up in ok; left to the
      // stream's destructor it would go unnoticed. The probe is removed only after a successful
      // write.
      std::ofstream f(probe, std::ios::trunc);
      ok = bool(f << "ok") && bool(f.flush());
    }
    if (ok) std::remove(probe.c_str());
    check->status = ok ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    check->finished.store(true, std::memory_order_release);
  });
}

void LocalAnalyticsService::SetDefaults(const RemoteDefaults& defaults) {
  defaults_.clear();
  for (const auto& [k, v] : defaults) defaults_.emplace(k, v);  // the first of a repeated key wins
}

std::optional<std::map<std::string, std::string>> LocalAnalyticsService::ParseValues(const std::string& text) {
  // With exceptions turned off, bad text gives a discarded value, which is caught on the next line
  // together with arrays and bare values.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::map<std::string, std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_string()) out[it.key()] = it->get<std::string>();
    else if (it->is_number() || it->is_boolean()) out[it.key()] = it->dump();
    else Log::Warning("Remote value of '" + it.key() + "' is not a text; ignored");
  }
  return out;
}

// Reports false when there is no address, no network, a failed request or an unreadable answer.
// The two early exits hand done to Post instead of calling it here. fetched_ changes only on
// success, so a failure leaves the last good answer in place.
void LocalAnalyticsService::Fetch(std::function<void(bool)> done) {
  std::string url = Settings::Get("remote.url");
  if (!url.empty() && airside::Network::SkipOffline("Remote configuration", "the shipped defaults are used")) {
    SdkServices::Current().Post([done] { done(false); });
    return;
  }
  if (url.empty()) {
    SdkServices::Current().Post([done] {
      Log::Info("Remote configuration not configured (remote.url is empty)");
      done(false);
    });
    return;
  }
  airside::HttpRequest req;
  req.url = url;
  req.connectTimeoutSeconds = 5;
  req.timeoutSeconds = 10;
  req.maxResponseBytes = 1u << 20;
  HttpClient::Current().Send(std::move(req), [this, done, alive = std::weak_ptr<int>(life_)](const HttpResponse& r) {
    // Must come before any use of this: the answer can arrive after the service is gone, and life_
    // expires with it. In that case done is not called.
    if (alive.expired()) return;
    if (!r.ok()) {
      Log::Warning("Remote configuration fetch failed: " + r.error);
      done(false);
      return;
    }
    auto values = ParseValues(r.body);
    if (!values) {
      Log::Warning("Remote configuration answer is not a JSON object; ignored");
      done(false);
      return;
    }
    fetched_ = std::move(*values);
    hasFetched_ = true;
    done(true);
  });
}

// The first argument is ignored, so each call starts a new fetch. Success fills fetched_ but does
// not change what GetValue returns.
void LocalAnalyticsService::FetchAsync(double, std::function<void(FetchOutcome)> done) {
  lastFetchStatus_ = LastFetchStatus::Pending;
  Fetch([this, done](bool ok) {
    lastFetchStatus_ = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
    if (ok) fetchTime_ = UtcStamp();
    if (done) done(ok ? FetchOutcome::Completed : FetchOutcome::Faulted);
  });
}

void LocalAnalyticsService::FetchAndActivateAsync() {
  Fetch([this](bool ok) {
    if (!ok) return;
    fetchTime_ = UtcStamp();
    // Replaces the whole set rather than merging: a key missing from the new answer falls back to
    // its default. The file written below lets the constructor restore the same values at the next
    // launch.
    active_ = fetched_;
    json j = json::object();
    for (const auto& [k, v] : active_) j[k] = v;
    Files::WriteAtomic(Paths::Join(dataDir_, kActiveValuesFile), j.dump(2));
    Log::Info("Remote configuration activated (" + std::to_string(active_.size()) + " values)");
  });
}

ConfigValue LocalAnalyticsService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
  if (!collectionEnabled_) return;
  nlohmann::ordered_json line;
  line["name"] = name;
  line["time"] = UtcStamp();
  {
    std::ofstream f(Paths::Join(dataDir_, kOutboxFile), std::ios::app);
    // JSON escapes line breaks inside a name, so an event stays on one line, which the counting
    // and the upload rely on. Invalid UTF-8 is replaced instead of throwing. The flush is part of
    // the test, so pending_ grows only for a line that was written out.
    if (!(f << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush)) {
      Log::Warning("Analytics outbox could not be written; event lost: " + name);
      return;
    }
  }  // closed before the outbox may be rewritten below
  ++pending_;
  // Not while an upload is in flight: its answer removes the events it sent by their length in bytes.
  if (pending_ > kMaxOutboxEvents && !uploadInFlight_) DropOldestEvents();
}

// Reads past the oldest lines and rewrites the file with the remainder. If 12 events were pending
// and 8 were to be kept, the first 4 lines would be skipped. Must not run during an upload,
// because the bytes to be removed afterwards are counted from the old start of the file.
void LocalAnalyticsService::DropOldestEvents() {
  std::string path = Paths::Join(dataDir_, kOutboxFile);
  std::ifstream in(path, std::ios::binary);
  int drop = pending_ - kOutboxKeptWhenFull;
  std::string line;
  for (int i = 0; i < drop && std::getline(in, line); ++i) {}
  std::ostringstream rest;
  if (in) rest << in.rdbuf();
  in.close();
  if (Files::WriteAtomic(path, rest.str()) != airside::WriteStatus::Ok) return;  // logged; tried again later
  if (!droppedEventsLogged_) {
    Log::Warning("Analytics outbox is full (" + std::to_string(pending_) + " events waiting, at most " +
                 std::to_string(kMaxOutboxEvents) + "): the oldest events are dropped");
    droppedEventsLogged_ = true;
  }
  // Counted afresh from the file, so any drift between pending_ and the real lines ends here.
  pending_ = CountLines(path);
}

void LocalAnalyticsService::Tick() {
  if (check_ && (airside::Engine::Current().headless || airside::WallClock::pinned())) {
    // Headless frames step far faster than the disk answers: as with a transfer the start-up waits on, a
    // frame waits for the check for at most 1/60 s, so its bounded wait in simulated time means what it
    // means in a window however busy the machine is. A recorded or replayed session waits for the answer
    // whatever it takes, so that it lands in the same frame in both.
    const bool untilDone = airside::WallClock::pinned();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    while (!check_->finished.load(std::memory_order_acquire) &&
           (untilDone || std::chrono::steady_clock::now() < deadline))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (check_ && check_->finished.load(std::memory_order_acquire)) {
    if (checkThread_.joinable()) checkThread_.join();
    // Moved out before the callback runs, which leaves check_ empty: the answer is delivered once,
    // and the callback may start another check.
    auto check = std::move(check_);
    if (check->done) check->done(check->status);
  }
  if (pending_ == 0 || uploadInFlight_ || Settings::Get("analytics.url").empty()) return;
  if (airside::Network::SkipOffline("Analytics upload", "events wait in the outbox for an online run")) return;
  double now = Now();
  // A full batch does not wait for the upload time; a smaller one does.
  if (pending_ < kBatchSize && now < nextUploadAt_) return;
  StartUpload();
}

// Builds the request from up to maxEvents readable lines and reports how many bytes they took,
// with 1 added per line for its newline. Damaged lines add to the bytes but not to the events, so
// they are removed along with the sent ones. For the lines {} and xx the result is one event and 3
// + 3 = 6 bytes.
std::string LocalAnalyticsService::UploadBody(std::istream& in, int maxEvents, size_t& consumedBytes) {
  json events = json::array();
  std::string line;
  consumedBytes = 0;
  int taken = 0;
  while (taken < maxEvents && std::getline(in, line)) {
    if (in.eof()) break;  // an unterminated last line is still being written
    consumedBytes += line.size() + 1;
    json e = json::parse(line, nullptr, false);
    if (e.is_discarded()) {
      Log::Warning("Analytics outbox: skipped a damaged line");
      continue;
    }
    events.push_back(std::move(e));
    ++taken;
  }
  json body = json::object();
  body["app"] = "com.airside.game";
  body["events"] = std::move(events);
  return body.dump();
}

void LocalAnalyticsService::StartUpload() {
  std::string path = Paths::Join(dataDir_, kOutboxFile);
  std::ifstream in(path, std::ios::binary);
  if (!in || in.peek() == std::ifstream::traits_type::eof()) {
    pending_ = 0;
    return;
  }
  size_t consumedBytes = 0;
  std::string bodyText = UploadBody(in, kBatchSize, consumedBytes);
  // Nothing but an unfinished line was found, so there is nothing to send yet.
  if (consumedBytes == 0) return;
  // Set before Send, so LogEvent stops trimming the file and Tick starts no second upload of the
  // same events.
  uploadInFlight_ = true;
  airside::HttpRequest req;
  req.method = "POST";
  req.url = Settings::Get("analytics.url");
  req.headers = {{"Content-Type", "application/json"}};
  req.body = std::move(bodyText);
  req.timeoutSeconds = 15;
  req.maxResponseBytes = 64u << 10;  // only the status counts
  HttpClient::Current().Send(std::move(req), [this, path, consumedBytes, alive = std::weak_ptr<int>(life_)](const HttpResponse& r) {
    if (alive.expired()) return;
    uploadInFlight_ = false;
    if (!r.ok()) {
      Log::Warning("Analytics upload failed (" + r.error + "); retrying in 30 s");
      nextUploadAt_ = Now() + kRetryDelay;
      return;
    }
    // Events logged while the upload was in flight were appended after the sent ones: keep those.
    std::string rest = ReadFrom(path, consumedBytes);
    // If 300 bytes of a 500-byte outbox were sent and 80 more were appended meanwhile, the 280
    // bytes from offset 300 on become the new file, and its newlines give the new pending_.
    Files::WriteAtomic(path, rest);
    pending_ = 0;
    for (char c : rest) pending_ += c == '\n';
    // Catches up on the trimming that LogEvent held back while the upload was in flight.
    if (pending_ > kMaxOutboxEvents) DropOldestEvents();
    nextUploadAt_ = Now() + kUploadPeriod;
  });
}

}  // namespace MirelSdk
