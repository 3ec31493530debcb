// The device identifier, and the system language read from the locale.
#include "engine/platform/device_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

// Checks the device identifier and the system language through the static calls of DeviceInfo. The
// identifier tests point the data.dir setting at temporary folders, and a second Engine on the
// same folder stands for a restart. The language tests turn a locale string into a LanguageInfo,
// first directly and then through the environment variables. Those variables belong to the whole
// process, so the last test puts them back when it is done.
TEST(DeviceInfoTest, DeviceIdIsMadeOnceAndStableAcrossRestarts) {
  test::TempFolder dir, other;
  std::string id;
  {
    Engine engine;
    Settings::Set("data.dir", dir.path());
    id = DeviceInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
  }
  {
    Engine engine;
    Settings::Set("data.dir", dir.path());
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
    // Changing the folder under a running engine must give another identifier, so the one
    // remembered for the first folder may not be returned.
    Settings::Set("data.dir", other.path());
    EXPECT_NE(DeviceInfo::DeviceUniqueIdentifier(), id);
  }
}

TEST(DeviceInfoTest, ADamagedIdFileIsKeptAsideAndReplaced) {
  test::TempFolder dir;
  dir.Write("device_id", "not an id\n");
  Engine engine;
  Settings::Set("data.dir", dir.path());
  LogCapture log;
  std::string id = DeviceInfo::DeviceUniqueIdentifier();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(log.Contains("does not hold an identifier"));
  // The file must hold the very value the call returned, closed by a newline, or the next start
  // would report a different device.
  EXPECT_EQ(dir.Read("device_id"), id + "\n");
  EXPECT_EQ(dir.CountStartingWith("device_id.corrupt-"), 1);
}

TEST(DeviceInfoTest, LanguageFromLocale) {
  struct Case { const char* locale; SystemLanguage language; const char* name; const char* code; };
  // Territory, encoding and letter case do not matter: "FR" alone gives French. A language outside
  // the enum keeps its own code, so Serbian is Unknown with "sr", while "nb" is reported as "no".
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English, "English", "en"},
      {"tr_TR.UTF-8", SystemLanguage::Turkish, "Turkish", "tr"},
      {"de_DE", SystemLanguage::German, "German", "de"},
      {"pt_BR.utf8", SystemLanguage::Portuguese, "Portuguese", "pt"},
      {"FR", SystemLanguage::French, "French", "fr"},
      {"sr_RS@latin", SystemLanguage::Unknown, "Unknown", "sr"},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian, "Norwegian", "no"},
      {"C", SystemLanguage::English, "English", "en"},
      {"POSIX", SystemLanguage::English, "English", "en"},
      {"", SystemLanguage::English, "English", "en"},
  };
  for (const Case& c : cases) {
    LanguageInfo info = DeviceInfo::LanguageFromLocale(c.locale);
    EXPECT_EQ(info.language, c.language) << c.locale;
    EXPECT_EQ(info.name, c.name) << c.locale;
    EXPECT_EQ(info.code, c.code) << c.locale;
    EXPECT_STREQ(LanguageName(c.language), c.name);
  }
}

TEST(DeviceInfoTest, LocaleVariablesAreReadInPrecedenceOrder) {
  struct Saved { const char* name; std::optional<std::string> value; };
  Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
  // The values are copied into strings before anything is set, because a pointer from getenv may
  // not survive a later setenv.
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v;

  ::setenv("LC_ALL", "", 1);  // empty counts as unset
  ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
  ::setenv("LANG", "tr_TR.UTF-8", 1);
  // LC_MESSAGES decides here and beats the Turkish LANG.
  EXPECT_EQ(DeviceInfo::SystemLanguageName(), "German");
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(DeviceInfo::SystemLanguageName(), "Japanese");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(DeviceInfo::SystemLanguageInfo().code, "tr");

  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this loop.
  for (Saved& s : saved) {
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    else ::unsetenv(s.name);
  }
}

}  // namespace
