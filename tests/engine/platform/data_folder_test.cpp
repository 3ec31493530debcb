// The data folder at start-up: writable or a clear reason, one owner at a time, no leftovers of
// interrupted saves.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/engine/platform/temp_folder.h"

namespace airside {
namespace {

using test::DeadPid;

TEST(DataFolderTest, AMissingFolderIsCreatedAndAFileInItsPlaceIsRefused) {
  test::TempFolder dir;
  EXPECT_EQ(DataFolder::CheckWritable(dir / "a/b"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "a/b")) << "the probe is removed";

  dir.Write("file", "x");
  EXPECT_EQ(DataFolder::CheckWritable(dir / "file"), "a file is in its place");
  EXPECT_EQ(DataFolder::CheckWritable(dir / "file/sub"), "a file is in the place of one of its parents");
}

TEST(DataFolderTest, TheLockIsHeldOnceAndNamesItsOwner) {
  test::TempFolder dir;
  DataFolderLock::Result first = DataFolderLock::Acquire(dir.path());
  ASSERT_TRUE(first.lock) << first.error;
  EXPECT_EQ(dir.Read(DataFolder::kLockFileName), std::to_string(::getpid()) + "\n");

  // flock locks belong to the open file: a second open in this process is refused like another process.
  DataFolderLock::Result second = DataFolderLock::Acquire(dir.path());
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(second.ownerPid, long(::getpid()));

  first.lock.reset();
  DataFolderLock::Result third = DataFolderLock::Acquire(dir.path());
  EXPECT_TRUE(third.lock);
  EXPECT_EQ(third.stalePid, 0) << "a lock released on a clean exit is not stale";
}

TEST(DataFolderTest, TheLockFileOfADeadProcessIsTakenOver) {
  test::TempFolder dir;
  long dead = DeadPid();
  dir.Write(DataFolder::kLockFileName, std::to_string(dead) + "\n");
  DataFolderLock::Result r = DataFolderLock::Acquire(dir.path());
  ASSERT_TRUE(r.lock) << r.error;
  EXPECT_EQ(r.stalePid, dead);
  EXPECT_EQ(dir.Read(DataFolder::kLockFileName), std::to_string(::getpid()) + "\n");
}

TEST(DataFolderTest, TemporariesOfDeadProcessesAreRemovedAndTheRestKept) {
  test::TempFolder dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string self = std::to_string(::getpid());
  const std::string alive = std::to_string(::getppid());
  struct Case { std::string name; bool removed; };
  const Case cases[] = {
      {"playerData.json.tmp-" + dead + "-0", true},
      {"preferences.json.tmp-" + dead + "-12", true},
      {"sub/values.json.tmp-" + dead + "-1", true},            // one level down
      {"a/b/deep.json.tmp-" + dead + "-1", false},             // deeper folders are not ours to sweep
      {"playerData.json.tmp-" + self + "-0", false},           // this process may be saving it now
      {"playerData.json.tmp-" + alive + "-0", false},          // so may a live one
      {"playerData.json", false},
      {"notes.tmp-" + dead, false},                            // not the temporary pattern
      {"x.tmp-" + dead + "-a", false},
      {".tmp-" + dead + "-0", false},
  };
  for (const Case& c : cases) dir.Write(c.name, "partial");
  std::vector<std::string> removed = DataFolder::RemoveLeftoverTemporaries(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!std::filesystem::exists(dir / c.name), c.removed);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), dir / c.name), c.removed ? 1 : 0);
  }
}

}  // namespace
}  // namespace airside
