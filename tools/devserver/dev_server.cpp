/*
 * Runs a local HTTP server that records what the game sends as lines of JSON and answers with
 * fixed or configured replies. Start registers the routes, binds to the loopback address and runs
 * the listening loop on a thread of its own; Stop ends the loop and joins that thread. Handlers
 * run on the library's worker threads and share the records, counters and remote values under one
 * mutex. The ad server is mounted on the same HTTP server and hands its requests to the same
 * record keeping.
 */
#include "tools/devserver/dev_server.h"

#include <httplib.h>
#include <sys/stat.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace airside::devserver {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// gmtime_r fills a local struct; gmtime shares a static one, which handlers on several threads
// could overwrite for each other.
std::string UtcNow() {
  auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

// Modification time in nanoseconds, so two saves within one second can still be told apart. A file
// that cannot be examined gives -1.
long long MTime(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

// For text between tags (the page puts no outside text into attributes).
std::string HtmlEscaped(const std::string& text) {
  // Works in one pass over the input, so the ampersands it adds are not escaped again: "a<b&c"
  // becomes "a&lt;b&amp;c".
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

struct DevServer::Impl {
  DevServerOptions o;
  httplib::Server server;
  std::thread thread;
  // Set by Start once the port is known. The links of the ad server read it at each request.
  int boundPort = 0;

  // Guards the records, counters and remote values below. It is not recursive, so a method that
  // holds it must not call Keep or RemoteValues.
  std::mutex mutex;
  std::deque<std::string> kept;  // JSON lines
  // Counts all records since the start, including those dropped from the queue or cleared since.
  std::size_t totalReceived = 0;
  std::map<std::string, std::size_t> perRoute;  // "POST /prod" -> requests answered
  std::string startError;
  std::string remoteText = "{}";
  // Neither a real time nor the -1 of a missing file, so the first request looks at the file in
  // either case.
  long long remoteMTime = -2;
  // The routes hold a pointer to this object, and as the last member it is destroyed before the
  // server. The listening thread must have ended by then, which is why the destructor calls Stop
  // first.
  std::unique_ptr<AdServer> ads;

  // Takes no lock, so it can be called while the mutex is held, as RemoteValues does.
  void Note(const std::string& line) {
    if (!o.quiet) std::fprintf(stderr, "[devserver] %s\n", line.c_str());
  }

  void Keep(const httplib::Request& req) {
    ordered_json rec;
    rec["time"] = UtcNow();
    rec["method"] = req.method;
    rec["path"] = req.path;
    if (req.target != req.path) rec["target"] = req.target;  // tracker hits carry their values in the query
    rec["contentType"] = req.get_header_value("Content-Type");
    // Parsing without exceptions: a body that is not JSON, such as a form or an empty one, comes
    // back as discarded and is stored as raw text.
    ordered_json body = ordered_json::parse(req.body, nullptr, false);  // members as sent
    if (body.is_discarded()) rec["raw"] = req.body;
    else rec["body"] = body;
    // No indentation keeps a record on one line, which /received depends on. Bytes that are not
    // valid UTF-8 are replaced, where the default would throw.
    std::string line = rec.dump(-1, ' ', false, json::error_handler_t::replace);
    // Parsing and formatting are done before this point, so the lock is held only for the queue.
    // Beyond maxKept the oldest records go first.
    std::lock_guard<std::mutex> lock(mutex);
    kept.push_back(line);
    ++totalReceived;
    while (kept.size() > o.maxKept) kept.pop_front();
  }

  // Re-reads the remote values file when it changed; a broken file keeps the last good values.
  std::string RemoteValues() {
    std::lock_guard<std::mutex> lock(mutex);
    if (o.remoteConfigFile.empty()) return remoteText;
    long long m = MTime(o.remoteConfigFile);
    // Also true for a file that is still missing, as -1 equals the -1 of last time, so the note
    // below is not repeated at each request.
    if (m == remoteMTime) return remoteText;
    // Stored before the file is read, so a broken file is reported once and not read again until
    // it changes.
    remoteMTime = m;
    std::ifstream f(o.remoteConfigFile);
    if (!f) {
      Note("remote config file missing: " + o.remoteConfigFile + " (serving {})");
      // A missing file resets the values to an empty object, unlike a broken one, which leaves
      // them as they were.
      remoteText = "{}";
      return remoteText;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    // Valid JSON of another kind, such as a list or a number, is turned down too, so remoteText
    // stays an object.
    if (j.is_discarded() || !j.is_object()) {
      Note("remote config file is not a JSON object; keeping the previous values");
      return remoteText;
    }
    remoteText = j.dump();
    Note("remote config (re)loaded: " + std::to_string(j.size()) + " values");
    return remoteText;
  }

  std::string StatusPage() {
    // Must come before the lock: RemoteValues takes the same mutex, and locking it twice on one
    // thread would hang.
    std::string remote = RemoteValues();
    std::lock_guard<std::mutex> lock(mutex);
    std::string html =
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Airside dev server</title></head><body>"
        "<h1>Airside dev server</h1>"
        "<p>Received " + std::to_string(totalReceived) + " records, " + std::to_string(kept.size()) +
        " kept: <a href=\"/received\">/received</a></p>"
        "<h2>Requests per route</h2><ul>";
    if (perRoute.empty()) html += "<li>none yet</li>";
    for (const auto& [route, count] : perRoute)
      html += "<li>" + HtmlEscaped(route) + ": " + std::to_string(count) + "</li>";
    html += "</ul><h2>Last records received</h2>";
    if (kept.empty()) html += "<p>none yet</p>";
    else html += "<pre>";
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping. With 10 kept
    // and 3 to show it starts at 7; with 2 kept it starts at 0.
    std::size_t from = kept.size() > o.statusRecords ? kept.size() - o.statusRecords : 0;
    for (std::size_t i = from; i < kept.size(); ++i) html += HtmlEscaped(kept[i]) + "\n";
    if (!kept.empty()) html += "</pre>";
    html += "<h2>Remote configuration</h2><p>file: " +
            HtmlEscaped(o.remoteConfigFile.empty() ? std::string("(none: an empty object)") : o.remoteConfigFile) +
            " &middot; <a href=\"/remote-config\">/remote-config</a></p><pre>" + HtmlEscaped(remote) +
            "</pre><p>country: " + HtmlEscaped(o.countryCode + " " + o.countryName) + "</p></body></html>";
    return html;
  }

  void Routes() {
    server.set_payload_max_length(o.maxBodyBytes);
    // The library's default also sets SO_REUSEPORT, which would let a second server share this port.
    server.set_socket_options([](int sock) {
      int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Counted before the answer goes out (the logger runs after it): a client that reads the status page
    // right after an answer finds that answer counted.
    server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      // Unknown paths are not counted, so stray requests do not add entries to the map.
      if (res.status == 404) return;
      std::lock_guard<std::mutex> lock(mutex);
      // The path has no query, so tracker hits with different values share one counter.
      ++perRoute[req.method + " " + req.path];
    });
    // The record is stored before the reply is set, so a client that has its answer can find the
    // record in /received.
    auto keepOk = [this](const httplib::Request& req, httplib::Response& res) {
      Keep(req);
      Note(req.method + " " + req.path + " " + std::to_string(req.body.size()) + " bytes");
      res.set_content("{\"ok\":true}", "application/json");
    };
    server.Post("/prod", keepOk);
    server.Post("/prod/RDSPostRevenue", keepOk);
    server.Post("/analytics", keepOk);
    server.Post("/attribution", keepOk);

    // Mounted before the port is bound. That works because the address is asked for at each
    // request, when boundPort is set.
    ads = std::make_unique<AdServer>(o.ads);
    ads->Mount(server, [this](const httplib::Request& req) {
      Keep(req);
      Note(req.method + " " + req.target);
    }, [this] { return "http://127.0.0.1:" + std::to_string(boundPort); });

    server.Get("/received", [this](const httplib::Request& req, httplib::Response& res) {
      std::string filter = req.has_param("path") ? req.get_param_value("path") : "";
      std::string out;
      std::lock_guard<std::mutex> lock(mutex);
      for (const auto& line : kept) {
        // The filter must equal the stored path, which has no query: path=/ads/click finds its
        // hits whatever values they carry. Records come out oldest first.
        if (!filter.empty()) {
          json j = json::parse(line, nullptr, false);
          if (j.is_discarded() || j.value("path", "") != filter) continue;
        }
        out += line;
        out += '\n';
      }
      res.set_content(out, "application/x-ndjson");
    });
    server.Delete("/received", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      // Clears only the records; the total and the counts per route go on.
      kept.clear();
      res.set_content("{\"ok\":true}", "application/json");
    });

    server.Get("/remote-config", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(RemoteValues(), "application/json");
    });

    // Answers with a fixed place; only the country's name and code come from the options.
    server.Get("/data/reverse-geocode-client", [this](const httplib::Request&, httplib::Response& res) {
      ordered_json j;
      j["latitude"] = 52.37;
      j["longitude"] = 4.89;
      j["lookupSource"] = "ipGeolocation";
      j["plusCode"] = "";
      j["localityLanguageRequested"] = "en";
      j["continent"] = "Europe";
      j["continentCode"] = "EU";
      j["countryName"] = o.countryName;
      j["countryCode"] = o.countryCode;
      j["principalSubdivision"] = "";
      j["principalSubdivisionCode"] = "";
      j["city"] = "";
      j["locality"] = "";
      j["postcode"] = "";
      j["localityInfo"] = {{"administrative", json::array()}, {"informative", json::array()}};
      res.set_content(j.dump(), "application/json");
    });

    server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(StatusPage(), "text/html; charset=utf-8");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
      // Runs for error statuses. The check keeps a body that a handler has already written, such
      // as the ad server's message about a missing creative.
      if (res.body.empty()) res.set_content("{\"error\":\"not found\"}", "application/json");
    });
  }
};

DevServer::DevServer(DevServerOptions options) : impl_(std::make_unique<Impl>()) { impl_->o = std::move(options); }

DevServer::~DevServer() { Stop(); }

// Call it once for each object, since every call adds the routes again. On false the reason is in
// startError and no thread has been started.
bool DevServer::Start() {
  impl_->Routes();
  // Cleared so that a value found after a failed bind comes from that attempt and not from an
  // earlier call.
  errno = 0;
  bool bound = false;
  // Port 0 lets the system choose a free port, which port() then reports.
  if (impl_->o.port == 0) {
    impl_->boundPort = impl_->server.bind_to_any_port("127.0.0.1");
    bound = impl_->boundPort > 0;
  } else {
    bound = impl_->server.bind_to_port("127.0.0.1", impl_->o.port);
    if (bound) impl_->boundPort = impl_->o.port;
  }
  if (!bound) {
    impl_->startError = errno == EADDRINUSE ? "the port is already in use"
                        : errno ? std::strerror(errno) : "the address cannot be bound";
    return false;
  }
  // The port is bound already, so bind errors were reported above and this thread only accepts
  // connections.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() before the loop runs would be lost; wait until it does.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// Can be called again or after a failed Start, because only a running thread is joined. The join
// also matters for the destructor: destroying a joinable thread ends the program.
void DevServer::Stop() {
  if (!impl_) return;
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

// Meaningful only after Start has returned true.
int DevServer::port() const { return impl_->boundPort; }

const std::string& DevServer::startError() const { return impl_->startError; }

}  // namespace airside::devserver
