// The command line: good values parse, bad ones produce one-line errors.
#include <gtest/gtest.h>

#include "app/cli.h"

using namespace airside;

TEST(CliTest, ParsesEveryFlag) {
  CliResult r = ParseCommandLine({"--headless", "--frames", "10", "--seconds", "2.5", "--autoplay", "6",
                                  "--data-dir", "/tmp/d", "--screen", "1080x2340", "--seed", "9", "--log", "x.log",
                                  "--offline", "--set", "bot.mistakes=0.5", "--tracker-url", "http://127.0.0.1:1",
                                  "--scene", "gallery"});
  ASSERT_EQ(r.error, "");
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 10);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.autoplay, 6);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 2340);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.settings.at("bot.mistakes"), "0.5");
  EXPECT_EQ(o.settings.at("tracker.url"), "http://127.0.0.1:1");
  EXPECT_EQ(o.scene, "gallery");
}

TEST(CliTest, BadInputIsAnError) {
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},          {"--frames"},          {"--frames", "ten"},  {"--frames", "-1"},
      {"--screen", "10"},  {"--screen", "0x0"},   {"--screen", "axb"},  {"--seed", "-3"},
      {"--set", "novalue"}, {"--set", "=v"},      {"--autoplay", "1.5"}, {"--at-frame", "5"},
      {"--seconds", "x"},  {"--data-dir"},
  };
  for (const auto& args : bad) {
    CliResult r = ParseCommandLine(args);
    EXPECT_NE(r.error, "") << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(CliTest, ScreenshotDefaultsToFrame60) {
  CliResult r = ParseCommandLine({"--screenshot", "out.png"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.screenshotFrame, 60);
}
