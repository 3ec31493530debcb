/*
 * Tests the development server from outside, over HTTP. A test starts the server through
 * StartServer, sends requests with the shared client and reads back what was kept through
 * /received or the status page. StartServer has to come first, because the constructor makes only
 * a temporary folder, which holds the remote configuration file where one is needed. Two tests
 * also bring in a second server on the port already taken, once as an object and once as the real
 * binary in its own process.
 */
#include "tools/devserver/dev_server.h"

#include "tests/app/game_process.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace airside::devserver {
namespace {

using nlohmann::json;

class DevServerTest : public ::testing::Test {
 protected:
  DevServerTest() {
    // The process id keeps test processes running side by side apart, and the counter separates
    // the tests within one process.
    dir = std::filesystem::temp_directory_path() / ("airside-devserver-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter++));
    std::filesystem::create_directories(dir);
  }
  ~DevServerTest() override {
    // Stopped before the folder goes, so the server isn't running while its configuration file is
    // deleted. The pointer is null if the test never started one.
    if (server) server->Stop();
    std::error_code ec;
    // The overload with an error code reports a failed removal instead of throwing, which matters
    // in a destructor.
    std::filesystem::remove_all(dir, ec);
  }
  void StartServer(DevServerOptions o) {
    // Port and quietness are overridden whatever the caller set. The actual port is read back
    // after Start.
    o.port = 0;
    o.quiet = true;
    server = std::make_unique<DevServer>(o);
    ASSERT_TRUE(server->Start());
    ASSERT_GT(server->port(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(5, 0);
  }
  // Ordered, so that member order as kept can be checked.
  std::vector<nlohmann::ordered_json> Received(const std::string& query = "") {
    auto res = client->Get("/received" + query);
    EXPECT_TRUE(res && res->status == 200);
    std::vector<nlohmann::ordered_json> out;
    // The listing holds one JSON value per line. A line that doesn't parse throws and so fails the
    // test; no answer gives an empty list besides the failed check.
    std::istringstream in(res ? res->body : "");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  // Parses without exceptions: a body that isn't JSON becomes a discarded value and no answer
  // becomes null, so the caller's own comparison still runs and reports.
  json GetJson(const std::string& path) {
    auto res = client->Get(path);
    EXPECT_TRUE(res && res->status == 200) << path;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  void WriteFile(const std::filesystem::path& p, const std::string& text, int secondsLater) {
    // The stream is a temporary, closed at the end of this statement. The text is therefore on
    // file before the time is set below; a later flush would overwrite that time.
    std::ofstream(p, std::ios::trunc) << text;
    // A distinct modification time, however coarse the file system's clock.
    std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() +
                                            std::chrono::seconds(secondsLater));
  }

  std::filesystem::path dir;
  std::unique_ptr<DevServer> server;
  std::unique_ptr<httplib::Client> client;
  // Static because GoogleTest builds a new fixture object for each test; a plain member would
  // start at 0 every time.
  static inline int counter = 0;
};

TEST_F(DevServerTest, CollectedRequestsAreKeptAndListedOldestFirst) {
  StartServer({});
  const std::string event = R"({"GameEventName":"AppStart","AppVersion":"1.0"})";
  const std::string revenue = R"({"NetworkName":"Net","Revenue":"0.001"})";
  ASSERT_EQ(client->Post("/prod", event, "application/json")->status, 200);
  ASSERT_EQ(client->Post("/prod/RDSPostRevenue", revenue, "application/json")->status, 200);
  // A body that isn't JSON is accepted too, and shows up under "raw" instead of "body".
  ASSERT_EQ(client->Post("/analytics", "not json", "text/plain")->status, 200);

  auto all = Received();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]["path"], "/prod");
  EXPECT_EQ(all[0]["method"], "POST");
  EXPECT_EQ(all[0]["contentType"], "application/json");
  EXPECT_EQ(all[0]["body"].dump(), event);  // members in the order they were sent
  EXPECT_EQ(all[1]["path"], "/prod/RDSPostRevenue");
  EXPECT_EQ(all[1]["body"]["Revenue"], "0.001");
  EXPECT_EQ(all[2]["raw"], "not json");

  // The filter must leave out the request to /prod, although its path is the beginning of the one
  // asked for.
  auto revenueOnly = Received("?path=/prod/RDSPostRevenue");
  ASSERT_EQ(revenueOnly.size(), 1u);
  EXPECT_EQ(revenueOnly[0]["body"]["NetworkName"], "Net");

  ASSERT_EQ(client->Delete("/received")->status, 200);
  EXPECT_TRUE(Received().empty());
}

TEST_F(DevServerTest, KeptRequestsAreBounded) {
  DevServerOptions o;
  // Four requests numbered 0 to 3 meet a limit of 2. The oldest are dropped, so 2 and 3 remain, in
  // that order.
  o.maxKept = 2;
  StartServer(o);
  for (int i = 0; i < 4; ++i) client->Post("/prod", "{\"n\":" + std::to_string(i) + "}", "application/json");
  auto all = Received();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["body"]["n"], 2);
  EXPECT_EQ(all[1]["body"]["n"], 3);
}

TEST_F(DevServerTest, RemoteConfigFollowsItsFile) {
  std::filesystem::path file = dir / "remote.json";
  WriteFile(file, R"({"ads_interval":"0"})", 0);
  DevServerOptions o;
  o.remoteConfigFile = file.string();
  StartServer(o);
  struct Step {
    const char* name;
    const char* write;  // null: remove the file
    const char* want;
  };
  // The steps build on each other and can't be reordered: the broken text and the array both
  // expect the values of the second step, the last good ones before them.
  const Step steps[] = {
      {"first read", nullptr, R"({"ads_interval":"0"})"},
      {"file changed", R"({"ads_interval":"12","hint":"on"})", R"({"ads_interval":"12","hint":"on"})"},
      {"broken file keeps the last good values", "{ broken", R"({"ads_interval":"12","hint":"on"})"},
      {"not an object keeps them too", "[1,2]", R"({"ads_interval":"12","hint":"on"})"},
      {"fixed again", R"({"ads_interval":"3"})", R"({"ads_interval":"3"})"},
  };
  int later = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // A null text leaves the file alone, so the first step reads what was written before the
    // server started. The others get times 1, 2, 3 and 4 seconds ahead, so each write looks newer
    // than the one before, even when all fall within the same clock tick.
    if (s.write) WriteFile(file, s.write, later++);
    EXPECT_EQ(GetJson("/remote-config"), json::parse(s.want));
  }
  // A missing file is treated differently from a broken one: the last good values are not kept,
  // and the answer is an empty object.
  std::filesystem::remove(file);
  EXPECT_EQ(GetJson("/remote-config"), json::object());
}

TEST_F(DevServerTest, WithoutRemoteFileServesAnEmptyObject) {
  StartServer({});
  EXPECT_EQ(GetJson("/remote-config"), json::object());
}

TEST_F(DevServerTest, GeolocationAnswersWithTheConfiguredCountry) {
  DevServerOptions o;
  o.countryCode = "JP";
  o.countryName = "Japan";
  StartServer(o);
  json j = GetJson("/data/reverse-geocode-client");
  EXPECT_EQ(j["countryCode"], "JP");
  EXPECT_EQ(j["countryName"], "Japan");
  // Only the types matter from here on, as the options set no coordinates or area names.
  EXPECT_TRUE(j["latitude"].is_number());
  EXPECT_TRUE(j["localityInfo"]["administrative"].is_array());
  EXPECT_TRUE(j["localityInfo"]["informative"].is_array());
}

// A path without a route must not reach the record list, or a mistyped address would look like a
// collected request.
TEST_F(DevServerTest, UnknownPathsAreNotFoundAndNotKept) {
  StartServer({});
  auto res = client->Post("/elsewhere", "{}", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_TRUE(Received().empty());
}

TEST_F(DevServerTest, APortInUseIsRefusedNotShared) {
  StartServer({});
  DevServerOptions second;
  // Asks for the first server's actual port. Port 0 would simply get another free one, and nothing
  // would collide.
  second.port = server->port();
  second.quiet = true;
  DevServer other(second);
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(other.startError(), "the port is already in use");
  // The first one still answers alone.
  EXPECT_EQ(client->Post("/prod", "{}", "application/json")->status, 200);
  EXPECT_EQ(Received().size(), 1u);
}

// The binary as ./dev devserver starts it: a second one on a taken port says so and exits 2.
TEST_F(DevServerTest, TheBinaryExitsWithOneLineWhenThePortIsTaken) {
  // The server in the test process holds the port while the binary tries to take it.
  StartServer({});
  const std::string port = std::to_string(server->port());
  test::GameProcess second(AIRSIDE_DEVSERVER_BINARY, {"--port", port, "--quiet"});
  // The exit is awaited first, then the whole error output is compared, so any extra line would
  // fail the test too.
  EXPECT_EQ(second.Wait(30), 2);
  EXPECT_EQ(second.err(), "airside_devserver: cannot listen on 127.0.0.1:" + port + " (the port is already in use)\n");
}

TEST_F(DevServerTest, StatusPageShowsCountsRecordsAndTheRemoteConfiguration) {
  std::filesystem::path file = dir / "remote.json";
  WriteFile(file, R"({"ads_interval":"30"})", 0);
  DevServerOptions o;
  o.remoteConfigFile = file.string();
  // Limits how many records the page prints, not how many are kept. Of the four sent below, the
  // page shows the request with n 2 and the script text, yet still reports four kept.
  o.statusRecords = 2;
  StartServer(o);
  for (int i = 0; i < 3; ++i) client->Post("/prod", "{\"n\":" + std::to_string(i) + "}", "application/json");
  client->Post("/analytics", "<script>", "text/plain");
  // Counts as a use of its route but not as a record: the page lists one GET of /remote-config
  // while the total stays at 3 + 1 = 4.
  GetJson("/remote-config");
  client->Get("/nowhere");

  auto res = client->Get("/");
  ASSERT_TRUE(res && res->status == 200);
  const std::string& page = res->body;
  for (const std::string& want :
       {std::string("Received 4 records, 4 kept"), std::string("<a href=\"/received\">/received</a>"),
        std::string("POST /prod: 3"), std::string("POST /analytics: 1"), std::string("GET /remote-config: 1"),
        std::string("file: ") + file.string(), std::string(R"({"ads_interval":"30"})")}) {
    EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
  }
  EXPECT_EQ(page.find("/nowhere"), std::string::npos) << "unknown paths are not routes";
  // The record with n 1 is still kept, so its absence shows that the page applies its own limit.
  EXPECT_EQ(page.find(R"("n":1)"), std::string::npos) << "only the last two records are shown";
  EXPECT_NE(page.find(R"("n":2)"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos) << "record text is escaped";
}

}  // namespace
}  // namespace airside::devserver
