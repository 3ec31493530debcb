// Whole-file reads, atomic saves that survive injected failures, and keeping damaged files aside.
#include "engine/platform/file_system.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/engine.h"
#include "tests/engine/platform/temp_folder.h"

using namespace airside;

namespace {

// Checks whole-file writes, reads and moves in a temporary folder, with a new engine and log
// capture for each test. Files::WriteAtomic reports the step that failed as a WriteStatus, and the
// faults of FileSystem::Current() make its write or rename step fail on demand. After a failure
// the tests look at the status, at what is left on disk and at the log. MoveAside is checked for
// keeping the contents of each damaged file under a name of its own.
class FileSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  test::TempFolder dir;
};

TEST_F(FileSystemTest, WriteAtomicCreatesThenReplacesTheWholeFile) {
  std::string path = dir / "save.json";
  EXPECT_FALSE(Files::ReadAll(path).has_value());
  ASSERT_EQ(Files::WriteAtomic(path, "{\"level\":1,\"padding\":\"long old text\"}"), WriteStatus::Ok);
  // The new text is shorter than the old one, so leftover padding at the end would show that the
  // file was not replaced as a whole.
  ASSERT_EQ(Files::WriteAtomic(path, "{\"level\":2}"), WriteStatus::Ok);
  EXPECT_EQ(Files::ReadAll(path).value_or("?"), "{\"level\":2}");
  EXPECT_EQ(dir.CountStartingWith("save.json.tmp"), 0);
  EXPECT_EQ(FileSystem::Current().atomicWrites, 2);
}

TEST_F(FileSystemTest, InjectedFailureKeepsTheOldFileAndRemovesTheTemporary) {
  struct Case { const char* name; bool failWrite; bool failRename; WriteStatus expected; };
  const Case cases[] = {
      {"write", true, false, WriteStatus::WriteFailed},
      {"rename", false, true, WriteStatus::RenameFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir / (std::string(c.name) + ".json");
    ASSERT_EQ(Files::WriteAtomic(path, "old contents"), WriteStatus::Ok);
    // The faults are set only after a first save has landed, so there is an old file to keep.
    FileSystem::Current().faults = {c.failWrite, c.failRename, ""};
    log.Clear();
    EXPECT_EQ(Files::WriteAtomic(path, "new contents that never land"), c.expected);
    // The faults must be gone before the next case, whose first save has to succeed.
    FileSystem::Current().faults = {};
    EXPECT_EQ(Files::ReadAll(path).value_or("?"), "old contents");
    EXPECT_EQ(dir.CountStartingWith(std::string(c.name) + ".json.tmp"), 0);
    EXPECT_TRUE(log.Contains("Saving " + path + " failed")) << log.lines().size();
    EXPECT_TRUE(log.Contains("the previous file is kept"));
  }
}

TEST_F(FileSystemTest, FaultFilterOnlyHitsMatchingPaths) {
  // The third field limits the fault to paths containing that text: preferences.json is saved,
  // playerData.json fails at its rename.
  FileSystem::Current().faults = {false, true, "playerData"};
  EXPECT_EQ(Files::WriteAtomic(dir / "preferences.json", "{}"), WriteStatus::Ok);
  EXPECT_EQ(Files::WriteAtomic(dir / "playerData.json", "{}"), WriteStatus::RenameFailed);
  // There was no earlier file, so a failed rename must leave nothing under the final name.
  EXPECT_FALSE(Files::Exists(dir / "playerData.json"));
}

TEST_F(FileSystemTest, WriteIntoMissingFolderFailsWithALogLine) {
  std::string path = dir / "no/such/folder/file.txt";
  // WriteAtomic does not create parent folders; the same call succeeds below once
  // CreateDirectories has made them.
  EXPECT_EQ(Files::WriteAtomic(path, "x"), WriteStatus::OpenFailed);
  EXPECT_TRUE(log.Contains("Saving " + path + " failed"));
  EXPECT_TRUE(Files::CreateDirectories(dir / "no/such/folder"));
  EXPECT_EQ(Files::WriteAtomic(path, "x"), WriteStatus::Ok);
}

TEST_F(FileSystemTest, MoveAsideKeepsTheContentsUnderATimestampedName) {
  std::string path = dir / "playerData.json";
  dir.Write("playerData.json", "{broken");
  std::optional<std::string> first = Files::MoveAside(path);
  ASSERT_TRUE(first.has_value());
  // regex_match covers the whole string, so the first name must end right after the date and time,
  // with nothing appended.
  EXPECT_TRUE(std::regex_match(*first, std::regex(".*/playerData\\.json\\.corrupt-\\d{8}-\\d{6}")));
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(Files::ReadAll(*first).value_or("?"), "{broken");

  // A second damaged file within the same second must not replace the first one kept aside.
  dir.Write("playerData.json", "{also broken");
  std::optional<std::string> second = Files::MoveAside(path);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*first, *second);
  EXPECT_EQ(Files::ReadAll(*first).value_or("?"), "{broken");
  EXPECT_EQ(dir.CountStartingWith("playerData.json.corrupt-"), 2);

  EXPECT_FALSE(Files::MoveAside(dir / "missing.json").has_value());
  EXPECT_TRUE(log.Contains("Cannot move"));
}

}  // namespace
