#pragma once
// HTTP requests over libcurl's multi interface, driven once per frame (OnFrameBegin) on the main thread.
// Callbacks run on the main thread during that poll, never from inside Send. TLS peers are verified;
// only http and https addresses are accepted; the setting "offline" = 1 refuses every request.
//
// Headless runs step simulated time far faster than a network answers. While the game waits for an
// answer (an AnswerWait is alive, e.g. the start-up waits on the services) a headless frame with a
// transfer in flight waits for network activity for at most one 1/60 s frame, so simulated time never
// outruns the wire and time-bounded waits mean what they mean in a window. Transfers nobody waits for
// (uploads, event posts) never hold a headless frame back under HeadlessPacing::AwaitedOnly, which the
// game's headless loop uses; HeadlessPacing::EveryTransfer (the default, for tests that step frames until
// a local server answered) paces every frame with a transfer in flight.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

class Engine;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  HttpFields headers;          // sent as "Name: value"
  std::string body;            // raw POST body (ignored when form is not empty)
  HttpFields form;             // POST form fields, sent url-encoded
  float connectTimeoutSeconds = 10.0f;
  float timeoutSeconds = 30.0f;              // whole transfer
  std::size_t maxResponseBytes = 16u << 20;  // larger answers fail with an error
};

enum class HttpError {
  None,
  Refused,         // not sent: bad address, offline, or the client is shutting down
  Transport,       // connection, TLS, DNS...
  Timeout,
  TooLarge,
  HttpStatus,      // the server answered with a status >= 400
};
const char* ToString(HttpError error);

struct HttpResponse {
  long status = 0;     // HTTP status, 0 when no answer arrived
  std::string body;
  HttpError errorKind = HttpError::None;
  std::string error;   // human-readable text, empty on success
  bool ok() const { return errorKind == HttpError::None; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient : public EngineSystem {
 public:
  HttpClient();
  ~HttpClient() override;
  static HttpClient& Current();

  // Starts a transfer; the callback runs in a later frame's poll. Returns an id for Cancel (0 when the
  // request was refused; the callback still runs, in the next poll, with HttpError::Refused).
  uint32_t Send(HttpRequest request, HttpCallback callback);
  uint32_t Get(const std::string& url, HttpCallback callback);
  uint32_t PostRaw(const std::string& url, std::string body, const std::string& contentType, HttpCallback callback);
  uint32_t PostForm(const std::string& url, HttpFields fields, HttpCallback callback);
  // Drops a transfer; its callback never runs.
  void Cancel(uint32_t id);

  std::size_t inFlight() const;
  // One line per transfer in flight: id, method, address without its query, wall seconds open, bytes in.
  std::vector<std::string> DescribeTransfers() const;
  // Runs the transfers and delivers finished ones (the frame hook calls this once per frame).
  void Poll();
  void OnFrameBegin() override { Poll(); }

  // The setting "net.timeout": when above 0, the longest any request may take, in seconds (connecting and
  // the whole transfer), whatever the request's own limits.
  static constexpr const char* kTimeoutSetting = "net.timeout";

  // True for absolute http:// and https:// addresses (scheme case-insensitive) with a host.
  static bool IsAllowedUrl(const std::string& url);

  // Longest wait for network activity inside one headless poll; 0 never waits.
  double headlessFrameWaitSeconds = 1.0 / 60.0;

  enum class HeadlessPacing { EveryTransfer, AwaitedOnly };
  HeadlessPacing headlessPacing = HeadlessPacing::EveryTransfer;

  // Held (on the stack of a routine, say) while the game cannot go on before an answer arrives.
  class AnswerWait {
   public:
    AnswerWait();
    ~AnswerWait();
    AnswerWait(const AnswerWait&) = delete;
    AnswerWait& operator=(const AnswerWait&) = delete;

   private:
    Engine* engine_;
  };
  int answerWaits() const { return answerWaits_; }

  // At shutdown: lets transfers in flight finish for at most maxSeconds of wall time, delivering their
  // callbacks; the rest are dropped.
  void Drain(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int answerWaits_ = 0;
  bool Paced() const;
  void Deliver(double waitSeconds);
};

}  // namespace airside
