/*
 * Runs HTTP requests on libcurl's multi interface without blocking the caller. Send checks a
 * request, sets up a Transfer and hands it to the multi handle; data moves and callbacks run only
 * inside Deliver, which Poll and Drain call. Refused requests go through a queue of their own, so
 * their callbacks also wait for the next Deliver instead of running inside Send. In headless runs
 * Poll may wait briefly for an answer, depending on the pacing mode and on how many AnswerWait
 * objects are alive.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/network.h"

namespace airside {

const char* ToString(HttpError e) {
  switch (e) {
    case HttpError::None: return "none";
    case HttpError::Refused: return "refused";
    case HttpError::Transport: return "transport";
    case HttpError::Timeout: return "timeout";
    case HttpError::TooLarge: return "too large";
    case HttpError::HttpStatus: return "http status";
  }
  return "unknown";
}

namespace {

void GlobalInitOnce() {
  // libcurl's own process-wide set-up; it must happen before any other curl call and only once.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl keeps raw pointers to this object, its errorBuffer and its body until the easy handle is
// cleaned up. It must therefore stay at one address, which the unique_ptr in Impl::active ensures
// even when that vector grows or erases.
struct Transfer {
  uint32_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;      // request body, kept alive for the transfer
  std::string received;
  std::size_t limit = 0;
  bool tooLarge = false;
  HttpCallback callback;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  // For DescribeTransfers: what was asked and since when (wall clock).
  std::string method, url;
  std::chrono::steady_clock::time_point started;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Reaching the limit exactly is allowed: with a limit of 100 and 90 bytes held, 10 more are kept
  // and 11 abort. The flag lets Deliver tell this abort from other write errors.
  if (t->received.size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->received.append(data, n);
  return n;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> active;
  std::vector<std::pair<HttpCallback, HttpResponse>> refused;  // delivered at the next poll
  uint32_t nextId = 1;
};

// The global set-up has to come before curl_multi_init, the first other curl call made here.
HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  GlobalInitOnce();
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& t : impl_->active) {
    // An easy handle must leave the multi handle before it is cleaned up, and its header list may
    // be freed only after that. Callbacks of transfers still open are dropped without being
    // called.
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
  }
  impl_->active.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Current() { return Engine::Current().System<HttpClient>(); }

bool HttpClient::IsAllowedUrl(const std::string& url) {
  std::string lower = Lower(url.substr(0, std::min<size_t>(url.size(), 8)));
  size_t hostStart = 0;
  if (lower.rfind("http://", 0) == 0) hostStart = 7;
  else if (lower.rfind("https://", 0) == 0) hostStart = 8;
  else return false;
  // The scheme alone is not enough: a first host character must follow, and it may not start a
  // path, query or fragment.
  if (url.size() <= hostStart) return false;
  char first = url[hostStart];
  if (first == '/' || first == '?' || first == '#') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

uint32_t HttpClient::Send(HttpRequest req, HttpCallback callback) {
  bool offline = Settings::GetBool("offline", false);
  // Logs the reason and queues a Refused response for the next Deliver. The returned 0 is never
  // the id of a real transfer, and Cancel ignores it.
  auto refuse = [&](std::string why) -> uint32_t {
    // Offline is the player's choice, not a fault: said once, then only at debug level.
    if (offline) {
      Network::SkipOffline("[Http]", "every request is refused");
      // Every post of an offline run lands here: the line is only put together when debug lines are kept.
      if (Engine* e = Engine::CurrentOrNull(); !e || e->log.level <= LogLevel::Debug)
        Log::Debug("[Http] refused " + req.method + " " + req.url + ": " + why);
    } else {
      Log::Warning("[Http] refused " + req.method + " " + req.url + ": " + why);
    }
    HttpResponse r;
    r.errorKind = HttpError::Refused;
    r.error = std::move(why);
    impl_->refused.emplace_back(std::move(callback), std::move(r));
    return 0;
  };
  if (offline) return refuse("offline mode: the network is switched off");
  if (!IsAllowedUrl(req.url)) return refuse("only http and https addresses are allowed");
  if (req.method != "GET" && req.method != "POST") return refuse("unsupported method " + req.method);

  // A network that answers slowly must not hold a service longer than the player allows.
  if (float cap = Settings::GetFloat(kTimeoutSetting, 0); cap > 0) {
    req.connectTimeoutSeconds = std::min(req.connectTimeoutSeconds, cap);
    req.timeoutSeconds = std::min(req.timeoutSeconds, cap);
  }

  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  // When the counter wraps round, 0 is skipped because it means a refused request.
  if (impl_->nextId == 0) impl_->nextId = 1;
  t->limit = req.maxResponseBytes;
  t->callback = std::move(callback);
  t->method = req.method;
  t->url = req.url;
  // A steady clock, so setting the system time does not distort the age shown by
  // DescribeTransfers.
  t->started = std::chrono::steady_clock::now();
  CURL* e = curl_easy_init();
  if (!e) return refuse("could not create a transfer");
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsAllowedUrl sees only the first address; this holds the targets of redirects to the same two
  // schemes.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes 0 as "use the default" here and as "no limit" for the whole transfer, so values
  // are raised to at least 1 ms.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(0.001f, req.connectTimeoutSeconds) * 1000));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max(0.001f, req.timeoutSeconds) * 1000));
  // Stops early when the server announces too large a size; OnData counts what really arrives, for
  // answers with no announced size.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(req.maxResponseBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "airside");

  if (req.method == "POST") {
    if (!req.form.empty()) {
      std::string encoded;
      // Names and values are escaped separately so that their own '&' and '=' cannot split a
      // field: "a b" with the value "1&2" becomes "a%20b=1%262".
      for (auto& [k, v] : req.form) {
        char* ek = curl_easy_escape(e, k.c_str(), int(k.size()));
        char* ev = curl_easy_escape(e, v.c_str(), int(v.size()));
        if (!encoded.empty()) encoded += '&';
        encoded += ek ? ek : "";
        encoded += '=';
        encoded += ev ? ev : "";
        curl_free(ek);
        curl_free(ev);
      }
      t->body = std::move(encoded);
      // Header names ignore case, so a caller's "content-type" also prevents the default from
      // being added.
      bool hasType = std::any_of(req.headers.begin(), req.headers.end(),
                                 [](auto& h) { return Lower(h.first) == "content-type"; });
      if (!hasType) req.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    } else {
      t->body = std::move(req.body);
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes. The body must already be in its final place in the
    // Transfer and stay unchanged until the end.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
  }
  // No "Expect: 100-continue" round trip for larger bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  for (auto& [k, v] : req.headers) {
    // A line break would start another header line, and a ':' would end the name too early. Only
    // the offending header is left out; the request still goes ahead.
    if (k.find_first_of("\r\n:") != std::string::npos || v.find_first_of("\r\n") != std::string::npos) {
      Log::Warning("[Http] header dropped (line breaks or ':' in its name): " + k);
      continue;
    }
    t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
    t->easy = nullptr;
    return refuse("could not start the transfer");
  }
  uint32_t id = t->id;
  impl_->active.push_back(std::move(t));
  return id;
}

std::vector<std::string> HttpClient::DescribeTransfers() const {
  std::vector<std::string> out;
  auto now = std::chrono::steady_clock::now();
  for (const auto& t : impl_->active) {
    // The query is left out: it may carry ids and tokens.
    std::string address = t->url.substr(0, t->url.find_first_of("?#"));
    char open[32];
    std::snprintf(open, sizeof open, "%.1f s", std::chrono::duration<double>(now - t->started).count());
    out.push_back("#" + std::to_string(t->id) + " " + t->method + " " + address + ", open " + open +
                  ", " + std::to_string(t->received.size()) + " bytes in");
  }
  return out;
}

uint32_t HttpClient::Get(const std::string& url, HttpCallback cb) {
  HttpRequest r;
  r.url = url;
  return Send(std::move(r), std::move(cb));
}

uint32_t HttpClient::PostRaw(const std::string& url, std::string body, const std::string& contentType,
                             HttpCallback cb) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.body = std::move(body);
  // With no type given, libcurl sends its own default for posts, the form type.
  if (!contentType.empty()) r.headers.emplace_back("Content-Type", contentType);
  return Send(std::move(r), std::move(cb));
}

uint32_t HttpClient::PostForm(const std::string& url, HttpFields fields, HttpCallback cb) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.form = std::move(fields);
  return Send(std::move(r), std::move(cb));
}

void HttpClient::Cancel(uint32_t id) {
  // An id that is 0, unknown or already finished changes nothing. A transfer found here ends
  // without its callback being called.
  if (id == 0) return;
  auto& a = impl_->active;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i]->id != id) continue;
    curl_multi_remove_handle(impl_->multi, a[i]->easy);
    curl_easy_cleanup(a[i]->easy);
    curl_slist_free_all(a[i]->headers);
    a.erase(a.begin() + long(i));
    return;
  }
}

std::size_t HttpClient::inFlight() const { return impl_->active.size(); }

// Remembers the engine whose counter it raised, so the destructor lowers that same one even if
// another engine has become current. With no engine it does nothing.
HttpClient::AnswerWait::AnswerWait() : engine_(Engine::CurrentOrNull()) {
  if (engine_) ++engine_->System<HttpClient>().answerWaits_;
}

HttpClient::AnswerWait::~AnswerWait() {
  // Routines die before the engine's systems, so the client is still there when the wait ends.
  if (engine_)
    if (HttpClient* c = engine_->FindSystem<HttpClient>()) --c->answerWaits_;
}

// Waiting applies only to a headless engine with a positive frame wait. In modes other than
// EveryTransfer, at least one live AnswerWait is needed too.
bool HttpClient::Paced() const {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine || !engine->headless || headlessFrameWaitSeconds <= 0) return false;
  return headlessPacing == HeadlessPacing::EveryTransfer || answerWaits_ > 0;
}

void HttpClient::Poll() { Deliver(Paced() ? headlessFrameWaitSeconds : 0); }

void HttpClient::Drain(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
  // Callbacks may send further requests, and these are waited for as well until the time is up.
  // Transfers still open at the deadline stay active for later polls.
  while (!impl_->active.empty() || !impl_->refused.empty()) {
    double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) break;
    // Short slices of at most 0.05 s; with 0.02 s left, the wait shrinks to 0.02 s.
    Deliver(std::min(left, 0.05));
  }
}

void HttpClient::Deliver(double waitSeconds) {
  std::vector<std::pair<HttpCallback, HttpResponse>> done;
  // The queue is emptied before any callback runs, so a request refused from within a callback
  // waits for the next Deliver rather than extending this one.
  done.swap(impl_->refused);

  auto collect = [&]() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto& a = impl_->active;
      auto it = std::find_if(a.begin(), a.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
      if (it == a.end()) continue;
      Transfer& t = **it;
      // Copied now, because removing the handle below invalidates msg.
      CURLcode code = msg->data.result;
      HttpResponse r;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
      if (code == CURLE_OK) {
        r.body = std::move(t.received);
        // libcurl reports success for any complete answer, so an error status is detected here. A
        // 404 keeps its body and gets the error "HTTP/1.1 404".
        if (r.status >= 400) {
          r.errorKind = HttpError::HttpStatus;
          r.error = "HTTP/1.1 " + std::to_string(r.status);
        }
      } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.errorKind = HttpError::TooLarge;
        r.error = "answer larger than the limit of " + std::to_string(t.limit) + " bytes";
      } else {
        r.errorKind = code == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Transport;
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
      }
      done.emplace_back(std::move(t.callback), std::move(r));
      curl_multi_remove_handle(impl_->multi, t.easy);
      curl_easy_cleanup(t.easy);
      curl_slist_free_all(t.headers);
      // Comes last, since it destroys the Transfer that t refers to.
      a.erase(it);
    }
  };

  int running = 0;
  if (!impl_->active.empty()) {
    curl_multi_perform(impl_->multi, &running);
    collect();
    // Waits only while there is nothing to deliver; a queued refusal or a finished transfer skips
    // the wait.
    if (waitSeconds > 0 && done.empty() && !impl_->active.empty()) {
      using Clock = std::chrono::steady_clock;
      auto deadline = Clock::now() + std::chrono::duration<double>(waitSeconds);
      while (done.empty() && !impl_->active.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Whole milliseconds are counted, so less than 1 ms left ends the wait.
        if (left <= 0) break;
        curl_multi_poll(impl_->multi, nullptr, 0, int(left), nullptr);
        curl_multi_perform(impl_->multi, &running);
        collect();
      }
    }
  }
  // Callbacks run after all changes to active are done, so they can call Send or Cancel without
  // disturbing a loop over it.
  for (auto& [cb, response] : done)
    if (cb) cb(response);
}

}  // namespace airside
