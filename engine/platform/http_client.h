#pragma once
// HTTP requests over libcurl's multi interface, driven once per frame (OnFrameBegin) on the main thread.
// Callbacks run on the main thread during that poll, never from inside Send. TLS peers are verified;
// only http and https addresses are accepted; the setting "offline" = 1 refuses every request.
//
// Headless runs step simulated time far faster than a network answers, so while a transfer is in flight
// a headless frame waits for network activity for at most one 1/60 s frame: simulated time then never
// outruns the wire, and waits measured in game time stay meaningful.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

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
  // Runs the transfers and delivers finished ones (the frame hook calls this once per frame).
  void Poll();
  void OnFrameBegin() override { Poll(); }

  // True for absolute http:// and https:// addresses (scheme case-insensitive) with a host.
  static bool IsAllowedUrl(const std::string& url);

  // Longest wait for network activity inside one headless poll; 0 never waits.
  double headlessFrameWaitSeconds = 1.0 / 60.0;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace airside
