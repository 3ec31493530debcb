#pragma once
// --record FILE and --replay FILE: a session written down as it is played, and played back headless to the
// same result.
//
// The recording is JSON lines, written and flushed as the session goes, so a session that crashed still
// leaves a usable file (a cut-off last line is ignored with a warning). Its first line is the header: the
// format version, the seed, the settings that shape play (--set values, --level, the offline switch), the
// mode (window or headless, the screen, the fixed step), the autoplay count, the wall-clock start, the UTC
// offset and the identifier seed. Then one line per starting file of the data folder (the player record,
// the preferences, activated remote values, the device id, the analytics outbox), then a line for every
// frame in which something came in or went out:
//   {"f":N, "dt":..., "screen":[w,h], "app":[["focus",false]], "ptr":[["press",x,y,"touch"]], "keys":["S"],
//    "lines":["[autoplay] ..."], "events":["<outbox line>"]}
// "dt" only when the frame's time differs from the header's step (a window records every frame's time;
// headless steps the fixed step), "app" events happen before the frame's input poll, "ptr" are the pointer
// events the frame's poll applied, "keys" the development keys down in that frame; "lines" are the autoplay
// lines printed and "events" what else the frame put out: the remote values play runs with (once, when
// they were read) and the analytics events written to the outbox. A bare {"f":N} marks progress once a
// second. The last line, written after the game shut down, holds the end frame, the exit status and the
// final player record (its text), the preferences and the outbox (size and hash).
//
// The replay steps the recorded frame times, feeds the recorded events at their frames, drops every
// injected touch (an autoplay recording's bot follows along without touching, so its lines can be
// compared) and checks the lines and events of every frame and the final files against the recording. It
// says where it first diverged (frame, line) and exits 1; a file it cannot use exits 2.
//
// Both sides play offline and pin the wall clock (engine/core/wall_clock.h); a worker thread whose answer
// the game waits on is waited for, so its answer lands in the same frame.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/input/input.h"

namespace airside {

class Engine;

enum class ApplicationEvent { Focus, Pause };

// What the window tells the game between frames; a recording notes it for the next frame.
void SendApplicationEvent(Engine& engine, ApplicationEvent event, bool value);

// The analytics events a frame wrote to the outbox and, once, the remote values play runs with.
class SessionOutputs {
 public:
  void Start(const std::string& dataFolder);
  void Collect(const std::string& dataFolder, std::vector<std::string>& into);

 private:
  std::uintmax_t outboxRead_ = 0;
  bool remoteSeen_ = false;
};

class SessionRecorder {
 public:
  static constexpr int kFormatVersion = 1;

  // Opens (truncates) the file at start, before anything is played; null with `error` set when it cannot.
  static std::unique_ptr<SessionRecorder> Open(const std::string& path, std::string& error);
  ~SessionRecorder();

  // Writes the header and the data folder's starting files, pins the clock and starts watching the frames.
  void Begin(Engine& engine, const AppOptions& options, const std::string& dataFolder);
  void Line(const std::string& line);
  void Application(ApplicationEvent event, bool value);
  void EndFrame(Engine& engine);
  // After the engine is gone (every save landed): the end line.
  void End(long frames, int exitStatus);

 private:
  explicit SessionRecorder(std::string path) : path_(std::move(path)) {}
  void Write(const nlohmann::json& line);

  std::string path_;
  std::ofstream out_;
  std::string folder_;
  float step_ = 1.0f / 60.0f;
  int screenW_ = 0, screenH_ = 0;
  long lastWritten_ = 0;
  std::vector<PointerEvent> applied_;
  nlohmann::json app_ = nlohmann::json::array();
  nlohmann::json lines_ = nlohmann::json::array();
  SessionOutputs outputs_;
};

class SessionReplay {
 public:
  // Reads and checks the whole recording; null with `error` set (the line for exit 2) when it is unusable.
  static std::unique_ptr<SessionReplay> Load(const std::string& path, std::string& error);

  // The options of the recorded session: mode, screen, seed, settings, autoplay; the caller's data folder,
  // log and quiet flags stay.
  AppOptions RecordedOptions(const AppOptions& given) const;
  // Writes the recorded starting files into the (empty) data folder; "" or the problem.
  std::string PrepareDataFolder(const std::string& folder) const;
  // Pins the clock and drops injected touches; call before the first scene loads.
  void Begin(Engine& engine, const std::string& dataFolder);
  void Line(const std::string& line);
  // Steps the recorded frames; the exit status (1 when the replay diverged).
  int Run(Engine& engine);
  // After the engine is gone: compares the final files; the exit status.
  int End(int status);

 private:
  struct Frame {
    long f = 0;
    float dt = 0;
    bool hasDt = false, hasScreen = false;
    int w = 0, h = 0;
    std::vector<std::pair<ApplicationEvent, bool>> app;
    std::vector<PointerEvent> ptr;
    std::vector<int> keys;
    std::vector<std::string> out;  // lines, then events
    size_t fileLine = 0;
  };
  void Diverged(const std::string& where);

  std::string path_;
  nlohmann::json header_;
  std::vector<std::pair<std::string, std::string>> files_;
  std::vector<Frame> frames_;
  bool hasEnd_ = false;
  nlohmann::json end_;
  long lastFrame_ = 0;
  std::string folder_;
  std::vector<std::string> seen_;  // lines printed during the frame being stepped
  SessionOutputs outputs_;
  bool diverged_ = false;
  long checkedLines_ = 0;
  int replayExit_ = 0;
};

}  // namespace airside
