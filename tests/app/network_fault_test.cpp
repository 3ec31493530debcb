// The game against a network that goes wrong: each service the game talks to, pointed at a server that
// answers every request with one fault, while the bot plays. Whatever the fault, the levels are played,
// the service says what went wrong in the log, no redirect to a file: or gopher: address is followed, the
// answer's size is capped (a 50 MB body leaves the peak memory where a run without the service has it),
// and a server that never answers costs no more than the player's request time limit ("net.timeout").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/engine/platform/temp_folder.h"
#include "tools/devserver/fault_server.h"

namespace airside {

namespace devserver {
void PrintTo(Fault fault, std::ostream* os) { *os << FaultName(fault); }
}  // namespace devserver

namespace {

using devserver::Fault;
using devserver::FaultServer;
using test::GameProcess;
using test::TempFolder;

constexpr int kRequestLimitSeconds = 1;
constexpr const char* kFileMarker = "FROM-A-LOCAL-FILE";

struct Service {
  const char* name;
  const char* setting;  // the setting that points the service at a server
  const char* path;     // appended to the server's address for services configured by their full address
  // The line the service logs when an answer is no use; `acceptedLine` when an empty 200 is a good answer
  // (posts whose answer is only their status), "" when the service says nothing then.
  const char* failureLine;
  bool emptyIsAccepted;
  const char* acceptedLine;
};

const Service kServices[] = {
    {"RemoteConfiguration", "remote.url", "/remote-config",
     R"(Remote configuration (fetch failed|answer is not a JSON object))", false, ""},
    {"Geolocation", "geo.url", "", R"(\[Location\] Error (getting position details|trying to parse content))", false, ""},
    {"AnalyticsUpload", "analytics.url", "/analytics", R"(Analytics upload failed \()", true, ""},
    // The reason, then the switch to offline (a tracker without an address goes offline without a reason).
    {"EventTracker", "tracker.url", "", R"(\[EventTracker\] (?!Initializing\.\.\.)[^\n]+\n\[EventTracker\] Offline mode\.)", true,
     R"(\[EventTracker\] Online mode\.)"},
    {"InHouseAds", "ads.url", "", R"(\[MirelAds\] (GetAd: Error|Error trying to parse ad's json|No ads available))", false,
     ""},
    {"PromotionFeed", "xpromo.url", "/xpromo.json", R"((xpromo\.json: Error: |\[CrossPromo\] The feed could not be read))",
     false, ""},
    {"Attribution", "attribution.url", "/attribution", R"(\[Attribution\] post failed: )", true, ""},
};

// Two levels show the game went on after the first level's events were sent. A request that is never
// answered ends at the time limit, which is wall time: the run plays long enough to see that end (a
// headless level takes well under a twentieth of a second, so two dozen levels could all be over within the
// limit).
int LevelsFor(Fault fault) { return fault == Fault::delay ? 72 : 2; }

std::vector<std::string> Autoplay(const std::string& dataDir, int levels, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--data-dir", dataDir, "--autoplay", std::to_string(levels), "--seed", "7",
                                   "--set", "net.timeout=" + std::to_string(kRequestLimitSeconds)};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Waits for the run and checks every level was played; the output and the peak memory are left in `game`.
void RequirePlayed(GameProcess& game, int levels) {
  const int status = game.Wait(120);
  ASSERT_EQ(status, 0) << game.out() << game.err();
  EXPECT_NE(game.out().find("[autoplay] summary | levels " + std::to_string(levels) + " |"), std::string::npos) << game.out();
}

void PrintTo(const Service& service, std::ostream* os) { *os << service.name; }

class NetworkFaultTest : public ::testing::TestWithParam<std::tuple<Service, Fault>> {};

TEST_P(NetworkFaultTest, TheGameGoesOnAndSaysWhatWentWrong) {
  const auto& [service, fault] = GetParam();
  TempFolder dir;
  // What a followed file: redirect would read: an answer every service could take, marked.
  const std::string file = dir.path() + "/answer.json";
  std::ofstream(file) << R"({"landing_on_off":")" << kFileMarker << R"(","countryCode":"FR","countryName":")"
                      << kFileMarker << R"(","gameName":")" << kFileMarker << R"(","PlayNow":[")" << kFileMarker
                      << R"("],"GameData":[]})";

  devserver::FaultServerOptions options;
  options.fault = fault;
  options.fileTarget = file;
  FaultServer server(options);
  ASSERT_TRUE(server.Start()) << server.startError();
  std::filesystem::create_directories(dir.path() + "/data");
  GameProcess game(AIRSIDE_BINARY, Autoplay(dir.path() + "/data", LevelsFor(fault),
                                            {"--set", std::string(service.setting) + "=" + server.url() + service.path}));
  RequirePlayed(game, LevelsFor(fault));
  server.Stop();
  const std::string log = game.out() + game.err();

  const bool accepted = fault == Fault::empty && service.emptyIsAccepted;
  const std::string expected = accepted ? service.acceptedLine : service.failureLine;
  if (!expected.empty()) EXPECT_TRUE(std::regex_search(log, std::regex(expected))) << "expected a line like " << expected << "\n" << log;
  if (accepted) EXPECT_FALSE(std::regex_search(log, std::regex(service.failureLine))) << log;
  if (fault != Fault::refused) EXPECT_FALSE(server.requests().empty()) << "the service asked the server";

  switch (fault) {
    case Fault::redirect_file: EXPECT_EQ(log.find(kFileMarker), std::string::npos) << "the file: redirect was followed"; break;
    case Fault::redirect_gopher: EXPECT_EQ(server.gopherConnections(), 0) << "the gopher: redirect was followed"; break;
    case Fault::delay:
      EXPECT_LT(server.longestDelayWaitSeconds(), kRequestLimitSeconds + 4)
          << "a request waited on the late answer past the player's limit";
      break;
    case Fault::huge: {
#if defined(__SANITIZE_ADDRESS__)
      break;  // the address sanitizer keeps freed buffers resident (its quarantine): peaks say nothing there
#endif
      // The same run without the service: a capped answer leaves the peak where it is.
      std::filesystem::create_directories(dir.path() + "/plain");
      GameProcess plain(AIRSIDE_BINARY, Autoplay(dir.path() + "/plain", LevelsFor(fault)));
      RequirePlayed(plain, LevelsFor(fault));
      EXPECT_LT(game.peakResidentKb(), plain.peakResidentKb() + 24 * 1024)
          << "peak " << game.peakResidentKb() << " KB against " << plain.peakResidentKb() << " KB without the service";
      break;
    }
    default: break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryServiceEveryFault, NetworkFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kServices), ::testing::ValuesIn(devserver::AllFaults())),
                         [](const ::testing::TestParamInfo<NetworkFaultTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  devserver::FaultName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace airside
