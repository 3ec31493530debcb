// Preferences survive restarts with their types, are saved at the end of a changing frame, and a damaged
// file is kept aside instead of being overwritten.
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/file_system.h"
#include "engine/platform/save_writer.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

// Checks PlayerPrefs against the preferences.json file of a temporary data folder, mostly by
// setting values and reading them again in a new Engine. Changes reach the disk through
// PlayerPrefs::Save, at the end of a frame that changed something, or when the engine shuts down.
// Tests of damaged files write the text by hand into a folder of their own and start a separate
// engine on it. Disk failures are injected through the faults of FileSystem and judged by the
// captured log and by what the file still holds.
class PreferencesTest : public ::testing::Test {
 protected:
  // A new engine on the same data folder stands for the next start of the game.
  void Restart() {
    // The old engine must be gone before the new one is built, since its end writes the changes
    // still pending. Assigning make_unique directly would build the new engine first.
    engine.reset();
    engine = std::make_unique<Engine>();
    Settings::Set("data.dir", dir.path());
  }
  void SetUp() override { Restart(); }

  test::TempFolder dir;
  // Declared after dir and so destroyed before it: the last save at the engine's end still has its
  // folder object.
  std::unique_ptr<Engine> engine;
};

TEST_F(PreferencesTest, ValuesAndTheirTypesSurviveARestart) {
  PlayerPrefs::SetInt("sound_enabled", 1);
  PlayerPrefs::SetInt("Mirel_LoopLevelsCompleted", -1);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "Ada \"quoted\"");
  ASSERT_TRUE(PlayerPrefs::Save());

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Mirel_LoopLevelsCompleted", 5), -1);
  // The comparison is exact, so the text in the file must bring back the same float, not just a
  // value near 0.1.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \"quoted\"");
  // A missing key reads as 0 when no default is given, and reading it does not create it.
  EXPECT_EQ(PlayerPrefs::GetInt("music_enabled"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("music_enabled"));
}

TEST_F(PreferencesTest, AChangeIsWrittenAtTheEndOfItsFrameWithoutSave) {
  PlayerPrefs::SetInt("tealfox_consent", 1);
  EXPECT_FALSE(Files::Exists(dir / "preferences.json"));
  engine->Step(1 / 60.f);
  EXPECT_NE(dir.Read("preferences.json").find("\"tealfox_consent\": 1"), std::string::npos);

  // Unchanged frames do not write again.
  int writes = FileSystem::Current().atomicWrites;
  // Setting a key to the value it already has does not count as a change, so the write counter
  // stays where it was.
  PlayerPrefs::SetInt("tealfox_consent", 1);
  engine->StepFrames(3);
  EXPECT_EQ(FileSystem::Current().atomicWrites, writes);

  // A change made after the last frame is still written when the engine shuts down.
  PlayerPrefs::SetInt("music_enabled", 1);
  // No frame has run since the change, so only the end of the old engine can have written it.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("music_enabled"), 1);
}

TEST_F(PreferencesTest, DeletionsArePersisted) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::DeleteKey("a");
  engine->Step(1 / 60.f);
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  // The remaining keys were loaded from the file after a restart, so this checks that an emptied
  // set is written too, not just single deletions.
  PlayerPrefs::DeleteAll();
  engine->Step(1 / 60.f);
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

// A value read as another type than stored: its exact conversion, else the default; said once per key.
TEST_F(PreferencesTest, AValueOfAnotherTypeIsConvertedOnlyWhenExact) {
  // The calls are stored as functions because each case uses a different typed setter and getter;
  // converted tells whether the log must say that the exact conversion was used.
  struct Case { const char* name; std::function<void()> store; std::function<void()> expect; bool converted; };
  // Exact means that nothing is lost. 6.0 becomes 6, but 0.1 has no int. 2^24+1 is 16777217, which
  // a float cannot hold (its neighbours are 16777216 and 16777218), and 1e300 is beyond the float
  // range, so these give the default passed to the getter.
  const Case cases[] = {
      {"text 6 as int", [] { PlayerPrefs::SetString("k", "6"); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -9), 6); }, true},
      {"text 6x as int", [] { PlayerPrefs::SetString("k", "6x"); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -9), -9); }, false},
      {"float 6 as int", [] { PlayerPrefs::SetFloat("k", 6.0f); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -9), 6); }, true},
      {"float 0.1 as int", [] { PlayerPrefs::SetFloat("k", 0.1f); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7); }, false},
      {"int 3 as float", [] { PlayerPrefs::SetInt("k", 3); }, [] { EXPECT_EQ(PlayerPrefs::GetFloat("k", -1), 3.0f); }, true},
      {"int 2^24+1 as float", [] { PlayerPrefs::SetInt("k", (1 << 24) + 1); }, [] { EXPECT_EQ(PlayerPrefs::GetFloat("k", -1), -1.0f); }, false},
      {"text 0.5 as float", [] { PlayerPrefs::SetString("k", "0.5"); }, [] { EXPECT_EQ(PlayerPrefs::GetFloat("k", -1), 0.5f); }, true},
      {"text 1e300 as float", [] { PlayerPrefs::SetString("k", "1e300"); }, [] { EXPECT_EQ(PlayerPrefs::GetFloat("k", -1), -1.0f); }, false},
      {"int 1 as text", [] { PlayerPrefs::SetInt("k", 1); }, [] { EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "1"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the key "k" and the notice is given once per key, so each case needs a new
    // engine to hear it again.
    Restart();
    c.store();
    LogCapture log;
    // The value is read twice so that the count of 1 below proves the second read stays silent.
    c.expect();
    c.expect();
    EXPECT_EQ(log.Count("Preference 'k' is stored as"), 1);
    EXPECT_EQ(log.Contains("the exact conversion is used"), c.converted);
  }
}

// One value that no type can hold costs that value alone; the file as it was is kept aside.
TEST_F(PreferencesTest, AnUnreadableValueIsDroppedAndTheOthersKept) {
  // These are valid JSON but fit no preference type: a bool, an array, null and an object have
  // none, 99999999999 is beyond the 32-bit limit of 2147483647, and 1e300 is too large for a
  // float.
  const char* bad[] = {"true", "[1, 2]", "null", "99999999999", "-99999999999", "1e300", "{\"a\": 1}"};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    // A folder for each value keeps the count of files set aside at exactly 1.
    test::TempFolder folder;
    std::string text = std::string("{\"sound_enabled\": 1, \"bad\": ") + value + ", \"volume\": 0.5}";
    folder.Write("preferences.json", text);
    {
      Engine e;
      Settings::Set("data.dir", folder.path());
      LogCapture log;
      EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 1);
      EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
      EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
      EXPECT_TRUE(log.Contains("the value of 'bad'"));
      ASSERT_EQ(folder.CountStartingWith("preferences.json.corrupt-"), 1);
      // No setter was called in this block, so dropping the bad value must itself lead to the file
      // being rewritten; the next engine checks that.
      e.Step(1 / 60.f);
    }
    Engine next;
    Settings::Set("data.dir", folder.path());
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled"), 1);
    EXPECT_FALSE(log.Contains("the value of 'bad'")) << "the repaired file was written back";
  }
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndTheGameStartsEmpty) {
  // Unlike one bad value, an unclosed object, an array at the top level or a trailing comma costs
  // the whole file.
  const char* damaged[] = {"{\"sound_enabled\": 1", "[1, 2]", "", "{\"sound_enabled\": 1,}"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    test::TempFolder folder;
    folder.Write("preferences.json", text);
    Engine e;
    Settings::Set("data.dir", folder.path());
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_enabled"));
    EXPECT_TRUE(log.Contains("Preferences file " + (folder / "preferences.json") + " is damaged"));
    EXPECT_TRUE(log.Contains("starting with empty preferences"));
    ASSERT_EQ(folder.CountStartingWith("preferences.json.corrupt-"), 1);

    PlayerPrefs::SetInt("music_enabled", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled"), 1);
    // The name set aside ends in a timestamp, so it is found by its prefix. Its contents must
    // still be the damaged text after the new save has gone to preferences.json.
    for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
      std::string name = entry.path().filename().string();
      if (name.rfind("preferences.json.corrupt-", 0) == 0) {
        EXPECT_EQ(folder.Read(name), text);
      }
    }
  }
}

TEST_F(PreferencesTest, ANewDataFolderGivesFreshPreferences) {
  PlayerPrefs::SetInt("native_answered", 1);
  test::TempFolder other;
  Settings::Set("data.dir", other.path());  // same engine, other folder: the change above belongs to the first
  EXPECT_FALSE(PlayerPrefs::HasKey("native_answered"));
  Restart();
  // Restart goes back to the first folder, so the value must have been written there although
  // data.dir had already moved on.
  EXPECT_EQ(PlayerPrefs::GetInt("native_answered"), 1);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndIsRetriedAfterTheNextChange) {
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  FileSystem::Current().faults.failRename = true;
  LogCapture log;
  PlayerPrefs::SetInt("level", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  engine->StepFrames(5);
  // The one line comes from the explicit Save; the five frames after it must add none, although
  // level 2 is still not on disk.
  EXPECT_EQ(log.Count("failed"), 1) << "a failing disk must not be retried every frame";
  EXPECT_NE(dir.Read("preferences.json").find("\"level\": 1"), std::string::npos);

  FileSystem::Current().faults = {};
  // The retry is set off by this change, not by the disk working again.
  PlayerPrefs::SetInt("level", 3);
  engine->Step(1 / 60.f);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PreferencesTest, AnEndOfFrameSaveThatFailsIsSaidOnceAndTheNextChangeRetries) {
  PlayerPrefs::SetInt("level", 1);
  engine->Step(1 / 60.f);
  ASSERT_NE(dir.Read("preferences.json").find("\"level\": 1"), std::string::npos);
  // No explicit Save follows here, so the failure happens in the save at the end of the frame, on
  // the save writer's thread.
  FileSystem::Current().faults.failWrite = true;
  LogCapture log;
  PlayerPrefs::SetInt("level", 2);
  for (int i = 0; i < 5; ++i) {
    engine->Step(1 / 60.f);
    SaveWriter::Current().Flush();  // the failure is heard, as it would be some frames later
  }
  EXPECT_EQ(log.Count("failed"), 1) << "a failing disk must not be retried every frame";
  EXPECT_NE(dir.Read("preferences.json").find("\"level\": 1"), std::string::npos);

  FileSystem::Current().faults = {};
  PlayerPrefs::SetInt("level", 3);
  engine->Step(1 / 60.f);
  EXPECT_NE(dir.Read("preferences.json").find("\"level\": 3"), std::string::npos);
}

TEST_F(PreferencesTest, ANonFiniteFloatIsRefusedSoTheFileStaysReadable) {
  LogCapture log;
  PlayerPrefs::SetFloat("speed", 2.5f);
  // JSON has no form for infinity, so writing it would damage the file. The call is refused and
  // the earlier 2.5 stays as the value.
  PlayerPrefs::SetFloat("speed", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.Contains("not a finite number"));
  engine->Step(1 / 60.f);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.5f);
}

}  // namespace
