// The crash folder at start-up: the reports waiting there, newest first, and no more than the kept number
// once the next report comes. (The reports themselves are written by a crashing game: tests/app.)
#include "engine/core/crash_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside {
namespace {

// Fills a temporary crash folder with made-up reports and checks what installing the crash handler
// lists and deletes. SetUp makes a unique folder with a "crash" subfolder, Report adds files to
// it, and Names cuts returned paths down to file names for comparison. TearDown uninstalls the
// handler before it removes the folder the handler was given.
class CrashFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "airside-crash-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the string's own
    // buffer; the pattern is the real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder + "/crash");
    engine.log.stderrEnabled = false;
  }
  void TearDown() override {
    crash::Uninstall();
    std::filesystem::remove_all(folder);
  }
  void Report(const std::string& name) { std::ofstream(folder + "/crash/" + name) << "Airside crash report\n"; }
  std::vector<std::string> Names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) out.push_back(std::filesystem::path(p).filename().string());
    return out;
  }

  Engine engine;
  std::string folder;
};

TEST_F(CrashFolderTest, StartUpListsTheWaitingReportsNewestFirstAndKeepsRoomForOneMore) {
  // The files are written out of date order, so sorting by the time of writing would give another
  // list than the expected one, which follows the dates in the names.
  const std::vector<std::string> made = {"crash-20261201-101010-7.txt", "crash-20261203-090000-12.txt",
                                         "crash-20261130-235959-3.txt", "crash-20261202-000000-99.txt",
                                         "crash-20261204-111111-5.txt", "crash-20261205-080808-1.txt"};
  for (const std::string& name : made) Report(name);
  Report("notes.txt");  // not a report: left alone
  // Ties the six names to the constant: if the kept number changes, this stops the test before the
  // lists below mislead.
  ASSERT_EQ(int(made.size()), crash::kKeptReports + 1);

  // Installing deletes down to one below the kept number, so six reports become four and the next
  // crash makes five.
  std::vector<std::string> waiting = Names(crash::Install(engine, folder));
  const std::vector<std::string> newest = {"crash-20261205-080808-1.txt", "crash-20261204-111111-5.txt",
                                           "crash-20261203-090000-12.txt", "crash-20261202-000000-99.txt"};
  EXPECT_EQ(waiting, newest);
  EXPECT_EQ(Names(crash::ReportsIn(folder)), newest) << "the oldest are gone from the folder";
  EXPECT_EQ(int(newest.size()), crash::kKeptReports - 1);
  EXPECT_TRUE(std::filesystem::exists(folder + "/crash/notes.txt"));
}

TEST_F(CrashFolderTest, AFolderWithoutReportsHasNoneWaiting) {
  // A path that does not exist is no error: the list is empty and the folder is not created.
  EXPECT_TRUE(crash::Install(engine, folder + "/nowhere").empty());
  EXPECT_TRUE(crash::Install(engine, folder).empty());
  EXPECT_FALSE(std::filesystem::exists(folder + "/nowhere")) << "the crash folder is made by the first report";
}

}  // namespace
}  // namespace airside
