// Records loaded by resource path through typed readers: cached, and null with a log line when missing,
// malformed or outside the resources folder.
#include "engine/content/resources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

// Loads a small JSON record through a reader registered for its type and checks what the caller
// and the log receive. SetUp points the assets setting at a temporary folder, registers
// ReadRemoteDefaults and writes one record, so each test starts with a file that loads. The tests
// then change files on disk, or ask for bad paths, and tell a cached record from a fresh one by
// its pointer or its value. Refusals and failures show up as null results plus a line in the
// captured log.
struct RemoteDefaults {
  int adsInterval = 0;
};

// A reader reports failure by filling error and returning null; the loader puts that text at the
// end of its log line.
std::shared_ptr<RemoteDefaults> ReadRemoteDefaults(const std::string& text, std::string& error) {
  // The last argument turns exceptions off, so broken text gives a discarded value that the next
  // check catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto r = std::make_shared<RemoteDefaults>();
  // A missing key gives 0, so "{}" is still a valid record and loads as non-null.
  r->adsInterval = doc.value("ads_interval", 0);
  return r;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Set("assets.dir", assets.path());
    Resources::RegisterReader<RemoteDefaults>(ReadRemoteDefaults);
    assets.Write("resources/Mirel/RemoteData.json", "{\"ads_interval\": 25}");
  }
  Engine engine;
  LogCapture log;
  test::TempFolder assets;
};

TEST_F(ResourcesTest, ARecordIsReadOnceAndShared) {
  std::shared_ptr<RemoteDefaults> first = Resources::Load<RemoteDefaults>("Mirel/RemoteData");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->adsInterval, 25);
  // The file now says 99, but the cached record is returned until ClearCache; comparing pointers
  // shows it is the same object, not an equal copy.
  assets.Write("resources/Mirel/RemoteData.json", "{\"ads_interval\": 99}");
  EXPECT_EQ(Resources::Load<RemoteDefaults>("Mirel/RemoteData"), first);
  Resources::ClearCache();
  EXPECT_EQ(Resources::Load<RemoteDefaults>("Mirel/RemoteData")->adsInterval, 99);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, MissingAndMalformedRecordsAreNullAndLogged) {
  EXPECT_FALSE(Resources::Load<RemoteDefaults>("Mirel/ConfigData"));
  EXPECT_TRUE(log.Contains("Resource not found: Mirel/ConfigData"));

  assets.Write("resources/_data/monetization_settings.json", "[not json");
  // The text is found but the reader rejects it, so the log gives the reader's reason instead of
  // "not found".
  EXPECT_FALSE(Resources::Load<RemoteDefaults>("_data/monetization_settings"));
  EXPECT_TRUE(log.Contains("Resource _data/monetization_settings could not be read: not a JSON object"));

  // A failure is not cached: a file that appears later is found.
  assets.Write("resources/Mirel/ConfigData.json", "{}");
  EXPECT_TRUE(Resources::Load<RemoteDefaults>("Mirel/ConfigData"));
}

TEST_F(ResourcesTest, RawTextAndExistence) {
  EXPECT_EQ(Resources::LoadText("Mirel/RemoteData.json").value_or("?"), "{\"ads_interval\": 25}");
  EXPECT_TRUE(Resources::Exists("Mirel/RemoteData.json"));
  // The raw calls take the file name with its extension, whereas Load is given the path without
  // ".json".
  EXPECT_FALSE(Resources::Exists("Mirel/RemoteData"));
  EXPECT_FALSE(Resources::Exists("Mirel"));  // a folder is not a resource
  EXPECT_FALSE(Resources::LoadText("Mirel/MirelAdsUI.json"));
  EXPECT_TRUE(log.Contains("Resource not found: Mirel/MirelAdsUI.json"));
}

TEST_F(ResourcesTest, PathsOutsideTheResourcesFolderAreRefused) {
  // This file really exists one level above the resources folder, so a null result for "../secret"
  // comes from the path check and not from a missing file.
  assets.Write("secret.json", "{\"ads_interval\": 1}");
  // The last three would lead to the existing record if they were normalised; they are refused as
  // written, so one resource cannot be reached under several spellings.
  const char* escapes[] = {"../secret", "Mirel/../../secret", "/etc/passwd", "./Mirel/RemoteData", "Mirel//RemoteData",
                           "Mirel/./RemoteData"};
  for (const char* path : escapes) {
    SCOPED_TRACE(path);
    log.Clear();
    EXPECT_FALSE(Resources::Load<RemoteDefaults>(path));
    EXPECT_FALSE(Resources::LoadText(std::string(path) + ".json"));
    EXPECT_FALSE(Resources::Exists(std::string(path) + ".json"));
    // One refusal for each of the three calls above; the log is cleared at the top of the loop so
    // that counts do not add up across paths.
    EXPECT_EQ(log.Count("Resource path refused"), 3);
  }
  log.Clear();
  EXPECT_FALSE(Resources::Load<RemoteDefaults>(""));
  EXPECT_TRUE(log.Contains("Resource path refused"));
}

}  // namespace
