// Only web addresses are opened; test runs record them instead of starting a browser.
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/network.h"

using namespace airside;

namespace {

// Each row is tried on the same engine, so the opened list and the refusal count build up over the
// whole table and are compared once at the end.
TEST(UrlOpenerTest, OnlyHttpAndHttpsAddressesAreAccepted) {
  struct Case { const char* url; bool accepted; };
  const Case cases[] = {
      {"https://airside.example/privacy", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"HTTPS://Example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"https://", false},
      {"http:///no-host", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nforged log line", false},
      {"--help", false},
      {"example.org", false},
      {"", false},
  };
  Engine engine;  // headless: nothing is launched
  LogCapture log;
  std::vector<std::string> expectedOpened;
  for (const Case& c : cases) {
    // Without clearing, a "Refusing to open" line from an earlier row would satisfy the check for
    // a later one.
    log.Clear();
    EXPECT_EQ(UrlOpener::OpenURL(c.url), c.accepted) << c.url;
    if (c.accepted) {
      expectedOpened.push_back(c.url);
      EXPECT_TRUE(log.Contains(std::string("Open URL (dry run): ") + c.url));
    } else {
      EXPECT_TRUE(log.Contains("Refusing to open")) << c.url;
      // The row with a line break in its address must not put that break into a log entry, where
      // it would read as a separate message.
      for (const std::string& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    }
  }
  EXPECT_EQ(UrlOpener::Current().opened, expectedOpened);
  // Ten of the thirteen rows are refused; a new refused row raises this number.
  EXPECT_EQ(UrlOpener::Current().refusedCount, 10);
}

TEST(UrlOpenerTest, DryRunSettingKeepsAWindowedRunFromStartingABrowser) {
  Engine engine;
  // With headless off, the setting alone has to keep the run dry.
  engine.headless = false;
  Settings::Set("open_url.dry_run", "1");
  LogCapture log;
  EXPECT_TRUE(UrlOpener::OpenURL("https://airside.example/store"));
  EXPECT_TRUE(log.Contains("Open URL (dry run): https://airside.example/store"));
  EXPECT_EQ(UrlOpener::Current().opened.size(), 1u);
}

TEST(NetworkTest, OfflineSettingMakesTheNetworkUnreachable) {
  Engine engine;
  EXPECT_TRUE(Network::IsReachable());
  Settings::Set("offline", "1");
  EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
  // The value matters, not just the key's presence: "0" means online again.
  Settings::Set("offline", "0");
  EXPECT_TRUE(Network::IsReachable());
}

}  // namespace
