#include "engine/platform/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/settings.h"

namespace airside {
namespace {

// A local server on an ephemeral port, stopped with the test.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log.stderrEnabled = false;
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, 'x'), "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("busy", "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.set_keep_alive_max_count(1);  // no idle connections to wait for at stop
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Sends and steps frames until the answer arrives (bounded).
  HttpResponse Run(HttpRequest req) {
    std::optional<HttpResponse> got;
    HttpClient::Current().Send(std::move(req), [&](const HttpResponse& r) { got = r; });
    engine.StepUntil([&] { return got.has_value(); }, 2000);
    EXPECT_TRUE(got.has_value()) << "no answer";
    return got.value_or(HttpResponse{});
  }
  HttpRequest Get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
  }

  Engine engine;
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(HttpClientTest, GetAndPostDeliverStatusBodyAndHeadersOnTheMainThread) {
  bool calledInsideSend = false;
  bool inSend = true;
  HttpClient::Current().Get(Url("/hello"), [&](const HttpResponse&) { calledInsideSend = inSend; });
  inSend = false;
  HttpResponse r = Run(Get(Url("/hello")));
  EXPECT_FALSE(calledInsideSend);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hi");

  HttpRequest post;
  post.method = "POST";
  post.url = Url("/echo");
  post.body = "{\"a\":1}";
  post.headers = {{"Content-Type", "application/json"}};
  EXPECT_EQ(Run(post).body, "application/json|{\"a\":1}");

  HttpRequest form;
  form.method = "POST";
  form.url = Url("/echo");
  form.form = {{"BundleId", "com.airside.game"}, {"Language", "a b&c"}};
  EXPECT_EQ(Run(form).body, "application/x-www-form-urlencoded|BundleId=com.airside.game&Language=a%20b%26c");
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotHttpOrHttps) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1", "javascript:alert(1)",
                          "", "http://", "https:///path", "127.0.0.1/hello", "http://host/a b"}) {
    SCOPED_TRACE(url);
    HttpResponse r = Run(Get(url));
    EXPECT_EQ(r.errorKind, HttpError::Refused);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_TRUE(HttpClient::IsAllowedUrl("HTTPS://example.com/x"));
}

TEST_F(HttpClientTest, ErrorsAreReportedNotSwallowed) {
  HttpRequest slow = Get(Url("/slow"));
  slow.timeoutSeconds = 0.3f;
  EXPECT_EQ(Run(slow).errorKind, HttpError::Timeout);

  // The player's limit wins over a request's own longer one.
  Settings::Set("net.timeout", "0.3");
  HttpRequest patient = Get(Url("/slow"));
  patient.timeoutSeconds = 30;
  EXPECT_EQ(Run(patient).errorKind, HttpError::Timeout);
  Settings::Set("net.timeout", "0");

  HttpRequest big = Get(Url("/big"));
  big.maxResponseBytes = 1000;
  HttpResponse tooLarge = Run(big);
  EXPECT_EQ(tooLarge.errorKind, HttpError::TooLarge);
  EXPECT_TRUE(tooLarge.body.empty());

  HttpResponse failed = Run(Get(Url("/fail")));
  EXPECT_EQ(failed.errorKind, HttpError::HttpStatus);
  EXPECT_EQ(failed.status, 503);
  EXPECT_EQ(failed.body, "busy");

  server.stop();
  thread.join();
  thread = std::thread([] {});
  EXPECT_EQ(Run(Get(Url("/hello"))).errorKind, HttpError::Transport);
}

TEST_F(HttpClientTest, OfflineSettingRefusesEverything) {
  Settings::Set("offline", "1");
  HttpResponse r = Run(Get(Url("/hello")));
  EXPECT_EQ(r.errorKind, HttpError::Refused);
  EXPECT_NE(r.error.find("offline"), std::string::npos);
}

// What a stuck run's post-mortem shows of the wire: each open transfer, its age, never the query (ids, tokens).
TEST_F(HttpClientTest, OpenTransfersAreDescribedWithoutTheirQuery) {
  HttpClient& client = HttpClient::Current();
  EXPECT_TRUE(client.DescribeTransfers().empty());
  uint32_t id = client.Get(Url("/slow?token=secret#part"), [](const HttpResponse&) {});
  engine.StepFrames(3);
  std::vector<std::string> lines = client.DescribeTransfers();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("GET " + Url("/slow") + ", open "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("part"), std::string::npos) << lines[0];
  client.Cancel(id);
  EXPECT_TRUE(client.DescribeTransfers().empty());
}

TEST_F(HttpClientTest, CancelledTransferNeverCallsBack) {
  bool called = false;
  uint32_t id = HttpClient::Current().Get(Url("/slow"), [&](const HttpResponse&) { called = true; });
  HttpClient::Current().Cancel(id);
  engine.StepFrames(5);
  EXPECT_FALSE(called);
  EXPECT_EQ(HttpClient::Current().inFlight(), 0u);
}

}  // namespace
}  // namespace airside

namespace airside {
namespace {

// The game's headless loop (AwaitedOnly): a transfer nobody waits for never holds frames back, so a slow
// server cannot slow the run; while an AnswerWait is held, frames keep pace with the wire and the answer
// arrives within the frames its real duration takes.
TEST_F(HttpClientTest, HeadlessFramesWaitOnTheWireOnlyWhileAnAnswerIsAwaited) {
  HttpClient& client = HttpClient::Current();
  client.headlessPacing = HttpClient::HeadlessPacing::AwaitedOnly;
  ASSERT_TRUE(engine.headless);

  std::optional<HttpResponse> background;
  client.Send(Get(Url("/slow")), [&](const HttpResponse& r) { background = r; });
  engine.StepFrames(120);  // two seconds of simulated time, far less than the 1.5 s the answer takes for real
  EXPECT_FALSE(background.has_value()) << "frames waited on a transfer nobody awaits";

  std::optional<HttpResponse> awaited;
  {
    HttpClient::AnswerWait wait;
    EXPECT_EQ(client.answerWaits(), 1);
    client.Send(Get(Url("/slow")), [&](const HttpResponse& r) { awaited = r; });
    // 1.5 s of wire time is about 90 paced frames; 600 leave room for a busy machine.
    EXPECT_TRUE(engine.StepUntil([&] { return awaited.has_value(); }, 600));
  }
  EXPECT_EQ(client.answerWaits(), 0);
  ASSERT_TRUE(awaited.has_value());
  EXPECT_EQ(awaited->body, "late");
}

// At shutdown the transfers still in flight get a bounded moment to land, with their callbacks.
TEST_F(HttpClientTest, DrainDeliversTransfersStillInFlight) {
  std::optional<HttpResponse> got;
  HttpClient::Current().Send(Get(Url("/slow")), [&](const HttpResponse& r) { got = r; });
  HttpClient::Current().Drain(10);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->body, "late");
}

}  // namespace
}  // namespace airside
