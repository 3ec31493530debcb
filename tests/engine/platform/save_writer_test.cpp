// Saves written on the save writer's thread: order, the newest record winning, reads that see it, a disk
// that fails and comes back, and the engine's end writing what is left.
#include "engine/platform/save_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

class SaveWriterTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  test::TempFolder dir;
  SaveWriter& writer = SaveWriter::Current();
};

TEST_F(SaveWriterTest, SavesLandInOrderAndTheNewestOfEachFileWins) {
  std::map<std::string, std::vector<int>> landed;  // per file, the saves that reached the disk
  for (int i = 0; i < 40; ++i)
    for (const char* name : {"a.json", "b.json"}) {
      std::string path = dir / name;
      writer.Save(path, std::string(name) + " " + std::to_string(i), [&landed, name, i](WriteStatus s) {
        EXPECT_EQ(s, WriteStatus::Ok);
        landed[name].push_back(i);
      });
    }
  writer.Flush();
  for (const char* name : {"a.json", "b.json"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Files::ReadAll(dir / name).value_or("?"), std::string(name) + " 39");
    const std::vector<int>& order = landed[name];
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "an older save never lands after a newer one";
    EXPECT_EQ(order.back(), 39);
    EXPECT_EQ(dir.CountStartingWith(std::string(name) + ".tmp"), 0);
  }
  EXPECT_EQ(writer.handedOver(), 80);
  EXPECT_EQ(writer.written(), long(landed["a.json"].size() + landed["b.json"].size()));
  EXPECT_EQ(FileSystem::Current().atomicWrites, writer.written());
  EXPECT_EQ(engine.log.errorCount(), 0);
}

TEST_F(SaveWriterTest, ReadsAndDirectWritesComeAfterEverySaveOfTheirFile) {
  std::string path = dir / "record.json";
  for (int i = 0; i <= 20; ++i) writer.Save(path, "save " + std::to_string(i));
  EXPECT_EQ(Files::ReadAll(path).value_or("?"), "save 20") << "a read sees the newest save without a flush";

  writer.Save(path, "from the writer");
  ASSERT_EQ(Files::WriteAtomic(path, "written directly"), WriteStatus::Ok);
  writer.Flush();
  EXPECT_EQ(Files::ReadAll(path).value_or("?"), "written directly") << "the later, direct write stays";

  writer.Save(path, "pending");
  EXPECT_TRUE(Files::Remove(path));
  writer.Flush();
  EXPECT_FALSE(Files::Exists(path)) << "a removed file does not come back";
}

TEST_F(SaveWriterTest, AFailingDiskGivesAClearLineAndTheRecordLandsAtQuitOnceItWorksAgain) {
  struct Case {
    const char* name;
    void (*breakDisk)(const std::string& folder);
    void (*mendDisk)(const std::string& folder);
  };
  const Case cases[] = {
      {"full disk", [](const std::string&) { FileSystem::Current().faults.failWrite = true; },
       [](const std::string&) { FileSystem::Current().faults = {}; }},
      // The data folder replaced by a file: nothing can be created in it (what a read-only folder does
      // for a player; permissions do not stop the root user the tests may run as).
      {"folder gone",
       [](const std::string& folder) {
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "not a folder";
       },
       [](const std::string& folder) {
         std::filesystem::remove(folder);
         std::filesystem::create_directories(folder);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = dir / c.name;
    std::filesystem::create_directories(folder);
    std::string path = folder + "/playerData.json";
    writer.Save(path, "old");
    writer.Flush();
    c.breakDisk(folder);
    log.Clear();
    std::vector<WriteStatus> heard;
    writer.Save(path, "new", [&heard](WriteStatus s) { heard.push_back(s); });
    engine.Step(1.0f / 60);  // the game goes on; the failure is said at the end of a frame
    writer.Flush();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0], WriteStatus::Ok);
    EXPECT_TRUE(log.Contains("Saving " + path + " failed (")) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(log.Contains("the previous file is kept"));
    engine.StepFrames(3);
    EXPECT_EQ(log.Count("Saving " + path + " failed"), 1) << "said once, not every frame";

    c.mendDisk(folder);
    if (Files::Exists(path)) EXPECT_EQ(Files::ReadAll(path).value_or("?"), "old");
    writer.Flush(true);  // quit: the record that did not land is tried once more
    EXPECT_EQ(Files::ReadAll(path).value_or("?"), "new");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], WriteStatus::Ok);
  }
}

TEST_F(SaveWriterTest, ANewerSaveReplacesOneThatFailedSoQuitDoesNotWriteTheOldOne) {
  std::string path = dir / "playerData.json";
  FileSystem::Current().faults.failRename = true;
  writer.Save(path, "failed");
  writer.Flush();
  FileSystem::Current().faults = {};
  writer.Save(path, "newer");
  writer.Flush(true);
  EXPECT_EQ(Files::ReadAll(path).value_or("?"), "newer");
  EXPECT_EQ(writer.failed(), 1);
}

TEST_F(SaveWriterTest, TheEngineEndWritesWhatIsLeftForTheNextStart) {
  std::string path = dir / "playerData.json";
  {
    Engine session;
    for (int i = 0; i < 10; ++i) SaveWriter::Current().Save(path, "level " + std::to_string(i));
  }
  // A restart in the same process (a fresh engine) finds the newest record.
  Engine restart;
  EXPECT_EQ(Files::ReadAll(path).value_or("?"), "level 9");
}

}  // namespace
