// The table of known settings stays in step with the code that reads settings: a key read somewhere
// but missing from the table would be refused by --set.
#include "app/known_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace airside {
namespace {

TEST(KnownSettingsTest, EverySettingTheCodeReadsIsKnown) {
  // Settings::Get*("key"), the mediation's Setting("key", fallback) and named key constants.
  const std::regex read(R"re((?:Settings::\w+|\bSetting)\("([a-z_]+(?:\.[a-z_]+)*)")re");
  const std::regex constant(R"re(k\w+Setting\s*=\s*"([a-z_.]+)")re");
  std::set<std::string> keys;
  for (const char* folder : {"engine", "game", "app"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(AIRSIDE_SOURCE_DIR) + "/" + folder)) {
      std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      std::string text = ss.str();
      for (const std::regex* r : {&read, &constant})
        for (std::sregex_iterator it(text.begin(), text.end(), *r), end; it != end; ++it) keys.insert((*it)[1].str());
    }
  }
  EXPECT_GT(keys.size(), 20u) << "the scan found the reads";
  for (const std::string& key : keys) EXPECT_NE(FindKnownSetting(key), nullptr) << key << " is read but not listed";
}

TEST(KnownSettingsTest, TheClosestKeyIsSuggested) {
  EXPECT_EQ(ClosestKnownSetting("tracker.urll"), "tracker.url");
  EXPECT_EQ(ClosestKnownSetting("ads.fil"), "ads.fill");
  EXPECT_EQ(ClosestKnownSetting("sdk.mediationSdkKy"), "sdk.mediationSdkKey");
}

}  // namespace
}  // namespace airside
