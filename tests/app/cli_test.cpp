// The command line: good values parse, bad ones produce one-line errors.
#include <gtest/gtest.h>

#include "app/cli.h"

using namespace airside;

// Mixes plain switches with flags that take a value in one call, so a flag that swallowed its
// neighbour's argument would upset the fields after it.
TEST(CliTest, ParsesEveryFlag) {
  CliResult r = ParseCommandLine({"--headless", "--frames", "10", "--seconds", "2.5", "--autoplay", "6",
                                  "--data-dir", "/tmp/d", "--screen", "1080x2340", "--seed", "9", "--log", "x.log",
                                  "--offline", "--set", "bot.mistakes=0.5", "--tracker-url", "http://127.0.0.1:1",
                                  "--scene", "gallery"});
  // Stops here on an error, since the options checked below mean nothing after a failed parse.
  ASSERT_EQ(r.error, "");
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 10);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.autoplay, 6);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 2340);
  // seed is dereferenced without a test, so this line counts on --seed being among the arguments
  // above.
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.settings.at("bot.mistakes"), "0.5");
  // The value of --tracker-url is looked up in the same settings map that --set fills, under
  // tracker.url.
  EXPECT_EQ(o.settings.at("tracker.url"), "http://127.0.0.1:1");
  EXPECT_EQ(o.scene, "gallery");
}

TEST(CliTest, BadInputIsAnError) {
  // Rows cover an unknown flag, missing values, wrong types, values out of range and malformed
  // --set pairs. Only the presence of a one-line error is checked here, not its wording.
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"},          {"--frames"},          {"--frames", "ten"},  {"--frames", "-1"},
      {"--screen", "10"},  {"--screen", "0x0"},   {"--screen", "axb"},  {"--seed", "-3"},
      {"--set", "novalue"}, {"--set", "=v"},      {"--autoplay", "1.5"}, {"--at-frame", "5"},
      {"--seconds", "x"},  {"--data-dir"},
  };
  for (const auto& args : bad) {
    CliResult r = ParseCommandLine(args);
    EXPECT_NE(r.error, "") << args[0];
    // npos means no line break anywhere, a trailing one included.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// Each misuse a newcomer makes, and the line that says what was wrong.
TEST(CliTest, MisusedFlagsNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The standard C++ number parsers accept nan and inf as floating-point values, and inf is also
  // >= 0, so refusing them takes a check for finiteness besides the one for the sign. A flag that
  // stands where a file name belongs must be refused, not taken as the file.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds needs a finite number >= 0, got 'nan'"},
      {{"--seconds", "inf"}, "--seconds needs a finite number >= 0, got 'inf'"},
      {{"--seconds", "-2"}, "--seconds needs a finite number >= 0, got '-2'"},
      {{"--frames", "-5"}, "--frames needs a whole number >= 0, got '-5'"},
      {{"--screen", "100"}, "--screen needs WxH with sizes 16..16384, for example 1080x1920, got '100'"},
      {{"--screenshot", "--headless"}, "--screenshot needs a file, got the flag '--headless'"},
      {{"--log", "--quiet"}, "--log needs a file, got the flag '--quiet'"},
      {{"--level", "0"}, "--level needs a whole number >= 1, got '0'"},
      {{"--log-level", "loud"}, "--log-level needs error, warn, info or debug, got 'loud'"},
      {{"--set", "bot.mistake=0.5"}, "--set: unknown setting 'bot.mistake' (did you mean 'bot.mistakes'?)"},
      {{"--set", "game.sequnce=TicketControlGame"}, "--set: unknown setting 'game.sequnce' (did you mean 'game.sequence'?)"},
      {{"--set", "bot.mistakes=2"}, "--set: setting 'bot.mistakes' needs number 0..1, got '2'"},
      {{"--set", "ads.latency=soon"}, "--set: setting 'ads.latency' needs number 0..600, got 'soon'"},
      {{"--set", "ads.fill=maybe"}, "--set: setting 'ads.fill' needs on|off, got 'maybe'"},
      {{"--set", "ads.consent=yes"}, "--set: setting 'ads.consent' needs applies|not_applies|unknown, got 'yes'"},
      {{"--set", "start.level=1.5"}, "--set: setting 'start.level' needs whole number 1..2147483647, got '1.5'"},
      {{"--tracker-url", "file:///etc/passwd"}, "--tracker-url needs an http:// or https:// address, got 'file:///etc/passwd'"},
  };
  for (const Case& c : cases) {
    // Reads args[1], so every row needs at least two arguments.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
}

TEST(CliTest, KnownSettingsAndDevelopmentFlagsAreTaken) {
  CliResult r = ParseCommandLine({"--set", "game.sequence=TicketControlGame,1", "--set", "ads.fill=off", "--set",
                                  "sdk.mediationSdkKey=k", "--level", "7", "--log-level", "debug", "--quiet",
                                  "--reset-progress", "--list-games", "--version"});
  ASSERT_EQ(r.error, "");
  // Settings stay text: the sequence comes back whole, with its comma, and numbers are compared as
  // strings.
  EXPECT_EQ(r.options.settings.at("game.sequence"), "TicketControlGame,1");
  EXPECT_EQ(r.options.settings.at("ads.fill"), "off");
  EXPECT_EQ(r.options.settings.at("sdk.mediationSdkKey"), "k");
  // --level writes the start.level setting, so 7 is found here and not in a field of the options.
  EXPECT_EQ(r.options.settings.at("start.level"), "7");
  EXPECT_EQ(r.options.logLevel, LogLevel::Debug);
  EXPECT_TRUE(r.options.quiet && r.options.resetProgress && r.options.listGames && r.options.version);
}

TEST(CliTest, ScreenshotDefaultsToFrame60) {
  CliResult r = ParseCommandLine({"--screenshot", "out.png"});
  ASSERT_EQ(r.error, "");
  // No frame is named in the arguments, so 60 is the default; --at-frame on its own is among the
  // bad inputs above.
  EXPECT_EQ(r.options.screenshotFrame, 60);
}
