// --record and --replay through the game binary: a recorded autoplay run with mistakes replays to the same
// player record, outbox and level lines; a recording changed after the fact says where it diverged; bad
// recordings and misused flags exit 2 with one clear line.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/cli.h"
#include "app/session_record.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "tests/app/game_process.h"
#include "tests/engine/platform/temp_folder.h"

namespace airside {
namespace {

using nlohmann::json;
using test::GameProcess;
using test::TempFolder;

// Records a session once and replays it once, through the game binary or an in-process engine,
// then compares what the two sides printed and stored. A fixture makes one long recorded run that
// its tests replay whole, edited or cut, each into a fresh folder. The recording is handled as
// JSON lines: a header, starting files, frames, and an end line if the session shut down. Other
// tests kill the game, damage its starting files, or supply hand-written recordings and flags that
// must be refused. A replay exits with 0 for a match, 1 for a divergence and 2 for unusable input.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Calling rfind with position 0 tests only the start of the line, so a line that mentions the tag
// further on is left out. The order of the output is kept.
std::vector<std::string> AutoplayLines(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(out))
    if (line.rfind("[autoplay]", 0) == 0) lines.push_back(line);
  return lines;
}

// One joined string lets a failed EXPECT_EQ print a line-by-line difference instead of two long
// vectors.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// One recorded run shared by the cases: six levels with mistakes, from a record that is not the default one.
class RecordedSession : public ::testing::Test {
 protected:
  // Runs once per suite, not per test, because the recorded run is slow. A derived fixture counts
  // as its own suite, so the inherited set-up runs again there and overwrites the static results.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    // A returning player: progress and coins already there, so the starting files matter.
    folder_->Write("data/playerData.json", R"({"level":3,"gold":250})");
    // The fixed seed and the mistake rate are looked for in the header later. The key is passed
    // only so that a test can show its value never reaches the recording.
    GameProcess game(AIRSIDE_BINARY, {"--headless", "--data-dir", *folder_ / "data", "--autoplay", "6", "--seed", "7",
                                      "--set", "bot.mistakes=0.5", "--set", "sdk.mediationSdkKey=k3y-not-to-keep",
                                      "--record", *folder_ / "run.jsonl"});
    status_ = game.Wait(600);
    out_ = game.out();
    err_ = game.err();
  }
  // Called after the last test of the suite. The folder and the recording in it are gone from here
  // on, until another suite's set-up makes new ones.
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so a failed recording run shows its stderr once
  // per test instead of a string of misleading mismatches.
  void SetUp() override { ASSERT_EQ(status_, 0) << err_; }

  static std::string Recording() { return folder_->Read("run.jsonl"); }
  // Replays `recording` into a fresh data folder of `dir`.
  static int Replay(const TempFolder& dir, const std::string& recording, std::string& out, std::string& err) {
    // The recording is written beside the data folder, not inside it, because a replay refuses a
    // data folder that already holds files.
    dir.Write("edited.jsonl", recording);
    GameProcess replay(AIRSIDE_BINARY, {"--replay", dir / "edited.jsonl", "--data-dir", dir / "data"});
    int status = replay.Wait(600);
    out = replay.out();
    err = replay.err();
    return status;
  }

  // Owned by the suite: allocated in SetUpTestSuite and deleted in TearDownTestSuite. Tests only
  // read from it, so their order does not matter.
  static TempFolder* folder_;
  static int status_;
  static std::string out_, err_;
};
TempFolder* RecordedSession::folder_ = nullptr;
// Starts at -1 so that SetUp cannot take a run that never happened for a successful one.
int RecordedSession::status_ = -1;
std::string RecordedSession::out_, RecordedSession::err_;

TEST_F(RecordedSession, ReplaysToTheSameRecordOutboxAndLevelLines) {
  std::vector<std::string> lines = SplitLines(Recording());
  // Guards the fixed positions used below: lines[0] is the header, lines[1] a starting file and
  // back() the end line, with at least one more line between them.
  ASSERT_GT(lines.size(), 3u);
  json header = json::parse(lines[0]);
  EXPECT_EQ(header["version"], 1);
  EXPECT_EQ(header["seed"], 7);
  EXPECT_EQ(header["settings"]["bot.mistakes"], "0.5");
  EXPECT_EQ(header["settings"]["offline"], "1") << "a recorded session plays offline";
  // The data folder belongs to one side only; the replay is given its own, so the path must not
  // travel with the settings.
  EXPECT_FALSE(header["settings"].contains("data.dir"));
  EXPECT_EQ(Recording().find("k3y-not-to-keep"), std::string::npos) << "an SDK token is a secret";
  // The setting's name is kept although its value is withheld; the check above searches the whole
  // recording, not just the header.
  EXPECT_TRUE(header["settings"].contains("sdk.mediationSdkKey"));
  // Starting files follow the header directly. The replay begins with an empty data folder, so the
  // returning player's level 3 and 250 gold have to come from this line.
  EXPECT_EQ(json::parse(lines[1])["file"], "playerData.json");
  EXPECT_TRUE(json::parse(lines.back()).contains("end"));
  EXPECT_NE(out_.find("| loss |"), std::string::npos) << "mistakes: some level is lost\n" << out_;

  TempFolder dir;
  std::string out, err;
  ASSERT_EQ(Replay(dir, Recording(), out, err), 0) << out << err;
  EXPECT_NE(out.find("[replay] matched the recording"), std::string::npos) << out;
  // The recorded side must first be shown to have content, since two empty files would also
  // compare equal. The contents are then compared byte for byte.
  for (const char* file : {"playerData.json", "preferences.json", "analytics_outbox.jsonl"}) {
    EXPECT_FALSE(folder_->Read(std::string("data/") + file).empty()) << file;
    EXPECT_EQ(dir.Read(std::string("data/") + file), folder_->Read(std::string("data/") + file)) << file;
  }
  // Only the tagged lines are compared, because the replay also prints lines of its own, such as
  // its verdict.
  EXPECT_EQ(JoinLines(AutoplayLines(out)), JoinLines(AutoplayLines(out_)));
}

// What a changed recording does to the replay: each change shows as a divergence at the frame it touched.
struct Tampering {
  // Doubles as the test's name suffix, so it may hold only letters, digits and underscores. The
  // test also checks it to recognise the dropped-touches case.
  const char* name;
  // Changes the parsed lines of the recording in place; returns the frame whose line it changed.
  long (*apply)(std::vector<json>& lines);
  const char* expected;  // in the divergence line
};

// Iterates by reference, so the edit lands in the caller's lines, and stops at the first match. It
// returns -1 when no level line exists, which the caller's ASSERT_GT turns into a failure.
long ChangeFirstLevelLine(std::vector<json>& lines) {
  for (json& j : lines)
    if (j.contains("lines"))
      for (json& l : j["lines"])
        if (l.get<std::string>().find("[autoplay] level ") == 0) {
          l = l.get<std::string>() + " (edited)";
          return j["f"];
        }
  return -1;
}

// The touches after the first level line are gone: the game waits at that level's end for a finger.
long DropTouchesAfterFirstLevel(std::vector<json>& lines) {
  // Stays -1 until the first level line is met, and then holds that line's frame for the rest of
  // the scan.
  long from = -1;
  for (json& j : lines) {
    if (from < 0 && j.contains("lines"))
      for (const json& l : j["lines"])
        if (l.get<std::string>().find("[autoplay] level ") == 0) from = j["f"];
    // Runs in the same pass that sets from, so the touches of the level line's own frame are
    // dropped as well. The frames themselves stay, with their other content.
    if (from >= 0 && j.contains("ptr")) j.erase("ptr");
  }
  return from;
}

// Leaves every frame as recorded and changes only the stored hash, so the replay agrees until the
// comparison at the end. The frame to report is therefore the session's frame count.
long ChangeFinalRecord(std::vector<json>& lines) {
  json& end = lines.back()["end"];
  end["files"]["playerData.json"]["hash"] = "0000000000000000";
  return end["frames"];
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const Tampering& t, std::ostream* os) { *os << t.name; }

// RecordedSession already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TamperedRecording : public RecordedSession, public ::testing::WithParamInterface<Tampering> {};

TEST_P(TamperedRecording, SaysWhereItDivergedAndFails) {
  std::vector<json> lines;
  for (const std::string& l : SplitLines(Recording())) lines.push_back(json::parse(l));
  long frame = GetParam().apply(lines);
  // Rejects an edit that found nothing to change; without this, an untouched recording would be
  // replayed and the failure would point at the wrong place.
  ASSERT_GT(frame, 0);
  std::string text;
  // dump() without an indent writes an object on a single line, which keeps the
  // one-object-per-line form the replay reads.
  for (const json& j : lines) text += j.dump() + "\n";
  TempFolder dir;
  std::string out, err;
  EXPECT_EQ(Replay(dir, text, out, err), 1) << out << err;
  size_t at = out.find("[replay] DIVERGED ");
  ASSERT_NE(at, std::string::npos) << out;
  // Cuts the output down to the verdict line, so the expected text cannot be matched by some other
  // line. If no newline follows, the oversized length makes substr run to the end.
  std::string verdict = out.substr(at, out.find('\n', at) - at);
  EXPECT_NE(verdict.find(GetParam().expected), std::string::npos) << verdict;
  // Removing touches does no harm at once: the divergence shows later, when a recorded line fails
  // to appear. Its frame is thus not the one the edit returned.
  if (std::string(GetParam().name) != "DroppedTouches")
    EXPECT_NE(verdict.find("frame " + std::to_string(frame)), std::string::npos) << verdict;
  EXPECT_EQ(out.find("[replay] matched"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Changes, TamperedRecording,
                         ::testing::Values(Tampering{"ChangedLevelLine", ChangeFirstLevelLine, "(edited)"},
                                           Tampering{"DroppedTouches", DropTouchesAfterFirstLevel, "the replay nothing"},
                                           Tampering{"ChangedFinalRecord", ChangeFinalRecord, "playerData.json differs"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A session killed mid-write leaves a usable recording: the cut-off line is ignored and said so.
TEST_F(RecordedSession, ACutOffRecordingReplaysWhatItHas) {
  std::string text = Recording();
  size_t cut = text.size() / 2;
  // With a newline at index 5000 the cut is 5010: the text keeps that newline and the first 9
  // characters of the next line, which makes that line incomplete.
  cut = text.find('\n', cut) + 10;  // inside a line
  TempFolder dir;
  std::string out, err;
  // An interrupted recording is not a divergence, so the status is still 0; the cut is reported on
  // stderr only.
  EXPECT_EQ(Replay(dir, text.substr(0, cut), out, err), 0) << out << err;
  EXPECT_NE(err.find("is cut off, the recording was interrupted; it is ignored"), std::string::npos) << err;
  EXPECT_NE(out.find("no end line to compare"), std::string::npos) << out;
}

// Stops just before the version number, so a case can append its own version and the remaining
// fields.
const char kHeaderStart[] = R"({"format":"airside-session","version":)";
const std::string kGoodHeader = std::string(kHeaderStart) +
    R"(1,"game":"airside )" AIRSIDE_VERSION R"(","seed":null,"headless":true,"screen":[1080,1920],)"
    R"("step":0.016666668,"autoplay":-1,"scene":"","start_us":1700000000000000,"utc_offset":0,"entropy":5,)"
    R"("settings":{"offline":"1"}})" + "\n";

// A recording whose game was killed mid-run: every line written so far replays, with nothing to compare at
// the end.
TEST(SessionRecordTest, AKilledRecordingStillReplays) {
  TempFolder dir;
  GameProcess game(AIRSIDE_BINARY, {"--headless", "--data-dir", dir / "data", "--autoplay", "20", "--record",
                                    dir / "run.jsonl"});
  // Waiting for level 2 to report means level 1's line has been printed before the kill, which the
  // check on the replay's output relies on.
  ASSERT_TRUE(game.OutContains("[autoplay] level 2 ")) << game.out() << game.err();
  // SIGKILL cannot be caught, so the game has no chance to write an end line.
  game.Signal(SIGKILL);
  // A process ended by a signal is reported as 128 plus the signal number, here 128 + 9 = 137.
  EXPECT_EQ(game.Wait(), 128 + SIGKILL);
  GameProcess replay(AIRSIDE_BINARY, {"--replay", dir / "run.jsonl", "--data-dir", dir / "again"});
  EXPECT_EQ(replay.Wait(), 0) << replay.out() << replay.err();
  EXPECT_NE(replay.err().find("has no end line (the session did not shut down)"), std::string::npos) << replay.err();
  EXPECT_NE(replay.out().find("[autoplay] level 1 "), std::string::npos) << replay.out();
  EXPECT_NE(replay.out().find("[replay] matched the recording"), std::string::npos) << replay.out();
}

// A damaged starting file is set aside in the replay as in the recording, under the same name, and the
// error line naming it (with each side's own data folder) counts as the same line.
TEST(SessionRecordTest, ADamagedStartingFileIsSetAsideAlikeInTheReplay) {
  TempFolder dir;
  dir.Write("data/preferences.json", "{not json");
  GameProcess game(AIRSIDE_BINARY, {"--headless", "--data-dir", dir / "data", "--autoplay", "1", "--record",
                                    dir / "run.jsonl"});
  EXPECT_EQ(game.Wait(), 1) << "an error was logged: " << game.err();
  GameProcess replay(AIRSIDE_BINARY, {"--replay", dir / "run.jsonl", "--data-dir", dir / "again"});
  // The replay logs the same error but exits with 0, because its status tells whether it matched
  // and not how the recorded game ended.
  EXPECT_EQ(replay.Wait(), 0) << replay.out() << replay.err();
  EXPECT_NE(replay.out().find("[autoplay] error logged: Preferences file " + dir / "again/preferences.json"),
            std::string::npos)
      << replay.out();
  // Collects bare file names without their folder, so the two sides can be compared directly. The
  // order of directory_iterator is unspecified, which is harmless with the single file asserted
  // below.
  auto asides = [&](const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / folder))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) names.push_back(e.path().filename());
    return names;
  };
  EXPECT_EQ(asides("again"), asides("data"));
  EXPECT_EQ(asides("data").size(), 1u);
}

// A window session as a person makes it, in-process: uneven frame times, a mouse that hovers, presses and
// drags, a development key, focus lost and the window minimised, the window resized. What the game sees
// of all this, frame by frame, is the same in the replay.
class WindowWatcher : public Component {
 public:
  // Static, so a test can set it without holding the component. It must be set before the first
  // frame, since calling an empty std::function throws.
  static inline std::function<void(const std::string&)> sink;
  // Packs the frame's time, screen, pointer and key state into one line, so a difference in any of
  // them makes the strings differ. snprintf bounds the text to the buffer.
  void Update() override {
    char line[200];
    std::snprintf(line, sizeof line, "f%ld dt %.6f screen %dx%d at %.1f,%.1f%s%s%s%s%s", Time::frameCount(),
                  double(Time::unscaledDeltaTime()), Screen::width(), Screen::height(), double(Input::mousePosition().x),
                  double(Input::mousePosition().y), Input::GetMouseButtonDown(0) ? " down" : "",
                  Input::GetMouseButton(0) ? " held" : "", Input::GetMouseButtonUp(0) ? " up" : "",
                  Input::pointerIsMouse() ? " mouse" : " touch", Keyboard::GetKeyDown(Key::S) ? " key S" : "");
    sink(line);
  }
  // Window events go to the same sink as the frames, so their place between frames is compared
  // too.
  void OnApplicationFocus(bool focus) override { sink(focus ? "focus gained" : "focus lost"); }
  void OnApplicationPause(bool paused) override { sink(paused ? "minimised" : "restored"); }
};

TEST(SessionRecordTest, AWindowSessionReplaysFrameForFrame) {
  TempFolder dir;
  std::vector<std::string> played, replayed;
  {
    // The block destroys the first engine and its recorder before the recording is loaded and a
    // second engine is built.
    Engine engine;
    engine.headless = false;
    engine.screen = {540, 960};
    GameObject::Create("Watcher")->AddComponent<WindowWatcher>();
    std::string error;
    std::unique_ptr<SessionRecorder> recorder = SessionRecorder::Open(dir / "window.jsonl", error);
    ASSERT_TRUE(recorder) << error;
    AppOptions options;
    recorder->Begin(engine, options, dir.path());
    WindowWatcher::sink = [&](const std::string& line) {
      played.push_back(line);
      recorder->Line(line);
    };
    for (int f = 1; f <= 120; ++f) {
      // Events are queued before Step, so they belong to the frame about to run. In frame 21 both
      // a hover to (121, 689.5) and a drag to (141.5, 690.25) are queued, which makes their order
      // within a frame matter.
      auto mouse = [&](PointerEvent::Kind kind, float x, float y) {
        engine.input.Queue(PointerEvent{kind, vec2(x, y), -1, PointerSource::Mouse});
      };
      if (f % 3 == 0) mouse(PointerEvent::Kind::Move, 100.0f + f, 700.0f - f * 0.5f);  // hovering
      // The second press and its release, at frames 70 and 71, fall inside the minimised span that
      // starts at 62 and ends at 80.
      if (f == 20 || f == 70) mouse(PointerEvent::Kind::Press, 120.5f, 690.25f);
      if (f > 20 && f < 40) mouse(PointerEvent::Kind::Move, 120.5f + f, 690.25f);  // a drag
      if (f == 40 || f == 71) mouse(PointerEvent::Kind::Release, 160.0f, 690.25f);
      if (f == 50) Keyboard::Press(Key::S);
      if (f == 60) SendApplicationEvent(engine, ApplicationEvent::Focus, false);
      if (f == 62) SendApplicationEvent(engine, ApplicationEvent::Pause, true);
      if (f == 80) SendApplicationEvent(engine, ApplicationEvent::Pause, false);
      if (f == 81) SendApplicationEvent(engine, ApplicationEvent::Focus, true);
      // Resizing part way means the size in the header is not enough: the replay has to change
      // size at the same frame.
      if (f == 90) engine.screen = {600, 1000};
      // The step cycles through 0.009, 0.0227, 0.0364, 0.0501 and 0.0638 seconds, so a replay that
      // used a fixed step would not reproduce it.
      engine.Step(0.009f + 0.0137f * float(f % 5));
    }
    recorder->End(engine.time.frameCount, 0);
  }
  std::string error;
  std::unique_ptr<SessionReplay> replay = SessionReplay::Load(dir / "window.jsonl", error);
  ASSERT_TRUE(replay) << error;
  AppOptions options = replay->RecordedOptions(AppOptions{});
  EXPECT_FALSE(options.headless) << "the replay plays as the window did, only without drawing";
  TempFolder again;
  int status = -1;
  {
    // Built from the recorded options, and no input is queued by hand here: pointer, key, focus
    // and size changes have to come from the recording.
    Engine engine;
    engine.headless = options.headless;
    engine.screen = {options.screenWidth, options.screenHeight};
    GameObject::Create("Watcher")->AddComponent<WindowWatcher>();
    replay->Begin(engine, again.path());
    WindowWatcher::sink = [&](const std::string& line) {
      replayed.push_back(line);
      replay->Line(line);
    };
    status = replay->Run(engine);
  }
  // The sink captures local variables by reference, so it must not outlive this test.
  WindowWatcher::sink = nullptr;
  EXPECT_EQ(replay->End(status), 0);
  // Compares the watcher's own lists, so the result does not rest on the replay's verdict alone.
  EXPECT_EQ(replayed, played);
  ASSERT_EQ(played.size(), 124u) << "120 frames and four window events";
  EXPECT_NE(std::find(played.begin(), played.end(), "minimised"), played.end());
}

struct BadRun {
  const char* name;
  std::optional<std::string> recording;  // written as the file to replay; nullopt: no file
  std::vector<std::string> args;         // "{file}" stands for the recording's path, "{dir}" for the test folder
  const char* expected;                  // on stderr
};

void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }

class BadRecordingOrFlags : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRecordingOrFlags, ExitsTwoWithOneClearLine) {
  TempFolder dir;
  // An absent value writes no file at all, while an empty string writes an empty one; these are
  // separate cases with different messages.
  if (GetParam().recording) dir.Write("in.jsonl", *GetParam().recording);
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    // {file} must be the whole argument, but {dir} may be part of a longer path. The 5 is the
    // length of "{dir}", and only its first occurrence is replaced.
    if (a == "{file}") a = dir / "in.jsonl";
    if (size_t p = a.find("{dir}"); p != std::string::npos) a.replace(p, 5, dir.path());
    args.push_back(a);
  }
  GameProcess game(AIRSIDE_BINARY, args);
  EXPECT_EQ(game.Wait(), 2) << game.out() << game.err();
  EXPECT_NE(game.err().find(GetParam().expected), std::string::npos) << game.err();
  // Exactly one newline means that no usage text or second error follows the message.
  EXPECT_EQ(std::count(game.err().begin(), game.err().end(), '\n'), 1) << game.err();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordingOrFlags,
    ::testing::Values(
        BadRun{"MissingFile", std::nullopt, {"--replay", "{file}"}, "--replay cannot read"},
        BadRun{"EmptyFile", "", {"--replay", "{file}"}, "is empty or cut off before its first line ends"},
        BadRun{"HeaderCutOff", R"({"format":"airside-session","vers)", {"--replay", "{file}"},
               "is empty or cut off before its first line ends"},
        BadRun{"WrongVersion", "{\"format\":\"airside-session\",\"version\":99}\n", {"--replay", "{file}"},
               "recording format version 99, this game reads version 1"},
        BadRun{"NotARecording", "{\"level\":3}\n", {"--replay", "{file}"}, "not a recorded session"},
        BadRun{"SettingOutOfRange",
               std::string(kHeaderStart) + R"(1,"seed":null,"headless":true,"screen":[1080,1920],"step":0.02,)"
                   R"("autoplay":-1,"scene":"","start_us":1,"utc_offset":0,"entropy":5,)"
                   R"("settings":{"bot.mistakes":"7"}})" + "\n",
               {"--replay", "{file}"}, "line 1: setting 'bot.mistakes' needs"},
        BadRun{"MalformedFrame", kGoodHeader + "{\"f\":1}\n{\"f\":2,\n{\"f\":3}\n", {"--replay", "{file}"},
               "line 3: not a JSON object"},
        BadRun{"FramesGoingBack", kGoodHeader + "{\"f\":5}\n{\"f\":4}\n", {"--replay", "{file}"},
               "line 3: frame numbers must rise"},
        BadRun{"FrameBeyondADay", kGoodHeader + "{\"f\":99999999999}\n", {"--replay", "{file}"},
               "line 2: frame number beyond 5184000"},
        BadRun{"UnknownPointerKind", kGoodHeader + "{\"f\":5,\"ptr\":[[\"pinch\",1,2,\"touch\"]]}\n",
               {"--replay", "{file}"}, "line 2: pointer events are"},
        BadRun{"StartingFileOutsideTheFolder", kGoodHeader + "{\"file\":\"../playerData.json\",\"text\":\"{}\"}\n",
               {"--replay", "{file}"}, "line 2: a starting file needs a plain file name"},
        BadRun{"RecordIntoMissingFolder", std::nullopt, {"--headless", "--record", "{dir}/no/such/folder/run.jsonl"},
               "--record cannot write"},
        BadRun{"RecordAndReplay", std::nullopt, {"--record", "{dir}/a.jsonl", "--replay", "{file}"},
               "--record and --replay cannot be used together"},
        BadRun{"ReplayWithASetting", std::nullopt, {"--replay", "{file}", "--set", "bot.mistakes=0.5"},
               "--replay takes its settings from the recording; --set cannot be used with it"},
        BadRun{"ReplayIntoAFolderInUse", kGoodHeader + "{\"end\":{\"frames\":5,\"exit\":0,\"files\":{}}}\n", {"--replay", "{file}", "--data-dir", "{dir}"},
               "--replay needs an empty data folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airside
