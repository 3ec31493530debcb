// Where the data folder and the assets are found.
#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/file_system.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. The old value is copied first, because the
  // pointer from getenv may not survive setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PathsTest, DataFolderComesFromTheSettingThenXdgThenHome) {
  Engine engine;
  test::TempFolder dir;
  ScopedEnv home("HOME", (dir / "home").c_str());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/airside");
    Settings::Set("data.dir", dir / "chosen");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "chosen");
    // With the setting gone, the environment decides again in the next block.
    Settings::Remove("data.dir");
  }
  {
    // A relative XDG_DATA_HOME is passed over, and the path falls through to .local/share under
    // HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "home/.local/share/airside");
  }
  // Nothing else in this test creates these folders, so asking for the path must have made them.
  for (const char* made : {"xdg/airside", "chosen", "home/.local/share/airside"})
    EXPECT_TRUE(Files::IsDirectory(dir / made)) << made;
}

TEST(PathsTest, AssetFoldersFollowTheAssetsRoot) {
  Engine engine;
  EXPECT_EQ(Paths::AssetsPath(), std::string(AIRSIDE_SOURCE_DIR) + "/assets");
  // The trailing slash must not be doubled when "streaming" or "resources" is appended.
  Settings::Set("assets.dir", "/opt/game/assets/");
  EXPECT_EQ(Paths::StreamingAssetsPath(), "/opt/game/assets/streaming");
  EXPECT_EQ(Paths::ResourcesPath(), "/opt/game/assets/resources");
}

}  // namespace
