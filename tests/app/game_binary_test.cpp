// The game binary as a script meets it: an unusable data folder, a second game on the same folder, a
// stale lock and leftovers of a kill, quit signals during autoplay, a display that is not there, the
// printing flags and the log file.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/cli.h"
#include "tests/app/game_process.h"
#include "tests/engine/platform/temp_folder.h"

namespace airside {
namespace {

using test::GameProcess;
using test::DeadPid;
using test::TempFolder;

int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Makes a folder refuse new files, also for root (immutable flag); false when this system cannot.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::string& path) : path_(path) {
    ::chmod(path.c_str(), 0555);
    if (::geteuid() == 0) {
      int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      }
      if (fd >= 0) ::close(fd);
    }
    std::string probe = path + "/probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    works_ = fd < 0;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  ~UnwritableFolder() {
    if (immutable_) {
      int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    ::chmod(path_.c_str(), 0755);
  }
  bool works() const { return works_; }

 private:
  std::string path_;
  bool immutable_ = false, works_ = false;
};

std::vector<std::string> Headless(const std::string& dataDir, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless", "--offline", "--data-dir", dataDir};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(GameBinaryTest, AnUnusableDataFolderExitsWithOneLine) {
  TempFolder dir;
  {
    SCOPED_TRACE("a file in its place");
    dir.Write("file", "not a folder");
    GameProcess game(AIRSIDE_BINARY, Headless(dir / "file", {"--frames", "5"}));
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_EQ(game.err(), "airside: data folder " + (dir / "file") + " is not writable (a file is in its place)\n");
    EXPECT_EQ(game.out(), "");
  }
  {
    SCOPED_TRACE("a read-only folder");
    std::filesystem::create_directories(dir / "readonly");
    UnwritableFolder readOnly(dir / "readonly");
    if (!readOnly.works()) GTEST_SKIP() << "this system cannot make a folder unwritable";
    GameProcess game(AIRSIDE_BINARY, Headless(dir / "readonly", {"--frames", "5"}));
    EXPECT_EQ(game.Wait(), 2);
    std::string prefix = "airside: data folder " + (dir / "readonly") + " is not writable (";
    EXPECT_EQ(game.err().rfind(prefix, 0), 0u) << game.err();
    EXPECT_EQ(Lines(game.err()), 1) << game.err();
    EXPECT_TRUE(std::filesystem::is_empty(dir / "readonly"));
  }
}

TEST(GameBinaryTest, AStaleLockAndLeftoverTemporariesOfAKilledGameAreCleanedUp) {
  TempFolder dir;
  const std::string dead = std::to_string(DeadPid());
  dir.Write("airside.lock", dead + "\n");
  dir.Write("playerData.json.tmp-" + dead + "-4", "{\"level\":");
  dir.Write("preferences.json.tmp-" + dead + "-0", "{");
  GameProcess game(AIRSIDE_BINARY, Headless(dir.path(), {"--frames", "30"}));
  EXPECT_EQ(game.Wait(), 0) << game.err();
  EXPECT_NE(game.err().find("Data folder lock of process " + dead + ", which no longer runs, taken over"),
            std::string::npos)
      << game.err();
  for (const std::string& name : {"playerData.json.tmp-" + dead + "-4", "preferences.json.tmp-" + dead + "-0"}) {
    EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    EXPECT_NE(game.err().find("Removed " + (dir / name) + ", left by a save that was interrupted"), std::string::npos);
  }
  EXPECT_EQ(dir.CountStartingWith("playerData.json.tmp-"), 0);
}

struct SignalCase {
  const char* name;
  int signal;
  int status;
};

class GameSignalTest : public ::testing::TestWithParam<SignalCase> {};

// While one game runs on a folder a second one is refused; a quit signal then ends the first one's
// autoplay with its summary marked "interrupted", the progress saved and 128 + the signal as status.
TEST_P(GameSignalTest, AutoplayCutShortSaysSoAndSaves) {
  const SignalCase c = GetParam();
  TempFolder dir;
  GameProcess first(AIRSIDE_BINARY, Headless(dir.path(), {"--autoplay", "50", "--seed", "4"}));
  ASSERT_TRUE(first.OutContains("[autoplay] level 1 |")) << first.out() << first.err();

  GameProcess second(AIRSIDE_BINARY, Headless(dir.path(), {"--frames", "5"}));
  EXPECT_EQ(second.Wait(), 2);
  EXPECT_EQ(second.err(),
            "airside: data folder " + dir.path() + " is in use by process " + std::to_string(first.pid()) + "\n");

  first.Signal(c.signal);
  EXPECT_EQ(first.Wait(), c.status) << first.err();
  std::smatch m;
  const std::regex summary(R"(\[autoplay\] summary \| levels (\d+) \|.*\| stored level (\d+) \|.* \| interrupted\n)");
  ASSERT_TRUE(std::regex_search(first.out(), m, summary)) << first.out();
  EXPECT_LT(std::stoi(m[1].str()), 50);
  nlohmann::json record = nlohmann::json::parse(dir.Read("playerData.json"), nullptr, false);
  ASSERT_TRUE(record.is_object());
  EXPECT_EQ(record.value("level", 0), std::stoi(m[2].str())) << "the record on disk is the one summed up";
  EXPECT_NE(first.err().find(std::string("Quit on ") + c.name), std::string::npos) << first.err();

  // The lock went with the process: the folder is free again.
  GameProcess after(AIRSIDE_BINARY, Headless(dir.path(), {"--frames", "5"}));
  EXPECT_EQ(after.Wait(), 0) << after.err();
}

INSTANTIATE_TEST_SUITE_P(Signals, GameSignalTest,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, 130}, SignalCase{"SIGTERM", SIGTERM, 143}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(GameBinaryTest, ADisplayThatIsNotThereExitsWithOneLine) {
  TempFolder dir;
  // A display number with no server socket behind it.
  int display = 90;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
  const std::string name = ":" + std::to_string(display);
  GameProcess game(AIRSIDE_BINARY, {"--offline", "--data-dir", dir.path(), "--frames", "5"},
                   {{"DISPLAY", name}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
  EXPECT_EQ(game.Wait(), 2);
  EXPECT_EQ(game.err().rfind("airside: no display could be opened (DISPLAY=" + name + ": ", 0), 0u) << game.err();
  EXPECT_NE(game.err().find("; use --headless to run without a window\n"), std::string::npos) << game.err();
  EXPECT_EQ(Lines(game.err()), 1) << game.err();
}

TEST(GameBinaryTest, PrintingFlagsPrintAndExit) {
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;  // of stdout
  };
  const Case cases[] = {
      {{"--version"}, "airside "},
      {{"--help"}, "usage: airside [flags]"},
      {{"--list-scenes"}, "0 "},
      {{"--list-games"}, "0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    GameProcess game(AIRSIDE_BINARY, c.args);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(game.out().rfind(c.firstLine, 0), 0u) << game.out();
    EXPECT_EQ(game.err(), "");
  }
  GameProcess games(AIRSIDE_BINARY, {"--list-games"});
  games.Wait();
  // One line per sub-game of the rotation: index, name and the display name in quotes.
  EXPECT_TRUE(std::regex_search(games.out(), std::regex(R"(^0 [A-Za-z]+Game "[^"]+"\n)"))) << games.out();
}

// Every line goes to the --log file, autoplay lines included, each marked with the game time and the
// frame; --quiet leaves only errors on stderr, and offline services say so once instead of per request.
TEST(GameBinaryTest, TheLogFileHasEveryLineWithTimeAndFrame) {
  TempFolder dir;
  GameProcess game(AIRSIDE_BINARY, Headless(dir / "data", {"--autoplay", "2", "--quiet", "--log", dir / "run.log"}));
  EXPECT_EQ(game.Wait(), 0) << game.err();
  EXPECT_EQ(game.err(), "") << "--quiet: no errors, so nothing on stderr";
  std::string log = dir.Read("run.log");
  std::istringstream lines(log);
  const std::regex stamp(R"(^\[ *\d+\.\d{3} s, frame \d+\] )");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  EXPECT_GT(count, 10);
  EXPECT_NE(log.find("] [autoplay] summary | levels 2 |"), std::string::npos);
  EXPECT_NE(game.out().find("[autoplay] summary | levels 2 |"), std::string::npos) << "autoplay lines stay on stdout";
  EXPECT_EQ(log.find("[warning] [Http] refused"), std::string::npos) << "offline is not a fault";
}

// --level writes the stored level; --reset-progress moves the record aside (said in the log) and the game
// starts from the default record.
TEST(GameBinaryTest, DevelopmentFlagsChangeTheStoredRecord) {
  TempFolder dir;
  auto storedLevel = [&] {
    nlohmann::json record = nlohmann::json::parse(dir.Read("playerData.json"), nullptr, false);
    return record.is_object() ? record.value("level", 0) : 0;
  };
  // 30 s of game time: past every bounded start-up wait, so the record is there however busy the machine.
  GameProcess jump(AIRSIDE_BINARY, Headless(dir.path(), {"--level", "7", "--frames", "1800"}));
  EXPECT_EQ(jump.Wait(), 0) << jump.err();
  EXPECT_NE(jump.err().find("Starting at stored level 7 (--level; was 1)"), std::string::npos) << jump.err();
  EXPECT_EQ(storedLevel(), 7);
  const std::string kept = dir.Read("playerData.json");

  GameProcess reset(AIRSIDE_BINARY, Headless(dir.path(), {"--reset-progress", "--frames", "1800"}));
  EXPECT_EQ(reset.Wait(), 0) << reset.err();
  std::smatch m;
  const std::string err = reset.err();
  ASSERT_TRUE(std::regex_search(err, m, std::regex("Progress reset: the player record .*playerData.json was moved "
                                                   "aside to (.*); starting from the default record")))
      << err;
  EXPECT_EQ(test::TempFolder::ReadFile(m[1].str()), kept);
  EXPECT_EQ(storedLevel(), 1);
}

}  // namespace
}  // namespace airside

namespace airside {
namespace {

struct CrashCase {
  const char* kind;
  int signal;
  const char* signalLine;
  const char* assertion;  // the end of the report's assertion line, or null
  bool whole;             // a fault inside the handler leaves only the report's first lines
};

class CrashReportTest : public ::testing::TestWithParam<CrashCase> {};

// The game crashes (development setting) as level 3 starts: the process ends with the signal, the crash folder
// holds one report naming it, the level and sub-game, the last log lines and a backtrace; the data folder
// holds nothing else new and the record is the one the start-up saved; the next start says a report waits.
TEST_P(CrashReportTest, AFatalFaultLeavesAReportAndTheRecordAsItWas) {
  const CrashCase& c = GetParam();
  TempFolder dir;
  GameProcess played(AIRSIDE_BINARY, Headless(dir.path(), {"--quiet", "--autoplay", "1", "--level", "2", "--seed", "3"}));
  ASSERT_EQ(played.Wait(), 0) << played.out() << played.err();
  nlohmann::json before = nlohmann::json::parse(dir.Read("playerData.json"));
  ASSERT_EQ(before.value("level", 0), 3);
  std::vector<std::string> filesBefore;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) filesBefore.push_back(e.path().filename().string());

  GameProcess crashed(AIRSIDE_BINARY, Headless(dir.path(), {"--frames", "3600", "--set", "debug.crash_at_level=3",
                                                            "--set", std::string("debug.crash_kind=") + c.kind}));
  EXPECT_EQ(crashed.Wait(), 128 + c.signal) << crashed.err();

  std::vector<std::string> reports;
  for (auto& e : std::filesystem::directory_iterator(dir / "crash")) reports.push_back(e.path().string());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(std::regex_search(reports[0], std::regex("/crash/crash-\\d{8}-\\d{6}-\\d+\\.txt$"))) << reports[0];
  const std::string report = TempFolder::ReadFile(reports[0]);
  EXPECT_EQ(report.rfind("Airside crash report\n", 0), 0u) << report;
  EXPECT_NE(report.find(std::string("signal: ") + c.signalLine + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("playing: level 3, sub-game "), std::string::npos) << report;
  if (c.assertion) {
    EXPECT_NE(report.find("\nassertion: "), std::string::npos) << report;
    EXPECT_NE(report.find(c.assertion), std::string::npos) << report;
  }
  if (!c.whole) EXPECT_EQ(report.find("backtrace"), std::string::npos) << "the handler's own fault ended it";
  if (c.whole) {
    EXPECT_NE(report.find("last log lines:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  [warning] Crashing on purpose at level 3"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace (addr2line"), std::string::npos) << report;
    EXPECT_GT(Lines(report.substr(report.find("backtrace"))), 3) << report;
  }

  // Only the crash folder is new, and the record is the earlier one, with this launch counted when the
  // start-up's save had landed: saves are written on a worker, and one cut off by the crash leaves only its
  // temporary beside the whole record, which the next start sweeps away.
  std::vector<std::string> filesAfter;
  std::vector<std::string> temporaries;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name == "crash") continue;
    (name.find(".tmp-") != std::string::npos ? temporaries : filesAfter).push_back(name);
  }
  std::sort(filesBefore.begin(), filesBefore.end());
  std::sort(filesAfter.begin(), filesAfter.end());
  EXPECT_EQ(filesAfter, filesBefore);
  for (const std::string& t : temporaries) EXPECT_EQ(t.rfind("playerData.json.tmp-", 0) == 0 || t.rfind("preferences.json.tmp-", 0) == 0, true) << t;
  nlohmann::json after = nlohmann::json::parse(dir.Read("playerData.json"), nullptr, false);
  ASSERT_TRUE(after.is_object()) << dir.Read("playerData.json");
  const int launches = after.value("openCount", 0) - before.value("openCount", 0);
  EXPECT_TRUE(launches == 0 || launches == 1) << "openCount went from " << before.value("openCount", 0) << " to "
                                                << after.value("openCount", 0);
  after["openCount"] = before["openCount"];
  EXPECT_EQ(after, before);

  GameProcess next(AIRSIDE_BINARY, Headless(dir.path(), {"--frames", "5"}));
  EXPECT_EQ(next.Wait(), 0) << next.err();
  EXPECT_NE(next.err().find("A crash report from an earlier run is waiting: " + reports[0] + "\n"), std::string::npos)
      << next.err();
  for (const std::string& t : temporaries) EXPECT_FALSE(std::filesystem::exists(dir / t)) << t << " was not swept";
}

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.kind; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, CrashReportTest,
    ::testing::Values(CrashCase{"segv", SIGSEGV, "SIGSEGV (invalid memory access)", nullptr, true},
                      CrashCase{"bus", SIGBUS, "SIGBUS (bus error)", nullptr, true},
                      CrashCase{"fpe", SIGFPE, "SIGFPE (arithmetic fault)", nullptr, true},
                      CrashCase{"ill", SIGILL, "SIGILL (illegal instruction)", nullptr, true},
                      CrashCase{"abort", SIGABRT, "SIGABRT (abort)", nullptr, true},
                      CrashCase{"assert", SIGABRT, "SIGABRT (abort)",
                                "' failed: nothing to fix: debug.crash_kind asked for a failed check\n", true},
                      CrashCase{"report", SIGSEGV, "SIGSEGV (invalid memory access)", nullptr, false}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace airside

namespace airside {
namespace {

// A frame that never ends leaves the autoplay's per-frame watchdog blind; its thread notices, the frozen frame
// thread writes its own stack into a crash report, and the run ends as stuck. (Four seconds leave a slow
// start-up, a sanitizer build's, clear of the per-frame watchdog.)
TEST(GameBinaryTest, AFrameThatNeverEndsIsReportedWithItsStackAndEndsStuck) {
  TempFolder dir;
  GameProcess frozen(AIRSIDE_BINARY, Headless(dir.path(), {"--quiet", "--autoplay", "3", "--level", "2", "--seed", "3",
                                                           "--set", "autoplay.watchdog_seconds=4", "--set",
                                                           "debug.crash_at_level=3", "--set", "debug.crash_kind=freeze"}));
  EXPECT_EQ(frozen.Wait(60), 3) << frozen.out() << frozen.err();
  EXPECT_NE(frozen.out().find("[autoplay] level 2 |"), std::string::npos) << frozen.out();
  EXPECT_TRUE(std::regex_search(frozen.out(), std::regex("\\[autoplay\\] watchdog: frame \\d+ has not ended for "
                                                         "\\d+\\.\\d s of wall time; the frame thread's stack goes to "
                                                         "the crash folder\n\\[autoplay\\] summary \\| STUCK")))
      << frozen.out();
  std::vector<std::string> reports;
  for (auto& e : std::filesystem::directory_iterator(dir / "crash")) reports.push_back(e.path().string());
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = TempFolder::ReadFile(reports[0]);
  EXPECT_NE(report.find("\nstuck: the frame thread stopped answering"), std::string::npos) << report;
  EXPECT_NE(report.find("playing: level 3, sub-game "), std::string::npos) << report;
  EXPECT_NE(report.find("backtrace (addr2line"), std::string::npos) << report;
  nlohmann::json record = nlohmann::json::parse(dir.Read("playerData.json"), nullptr, false);
  EXPECT_EQ(record.is_object() ? record.value("level", 0) : 0, 3) << "the win of level 2 is kept";
}

}  // namespace
}  // namespace airside
