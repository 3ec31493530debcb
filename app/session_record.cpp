/*
 * Records a play session as one JSON object per line, and plays such a recording back to check
 * that the game puts out the same again. A recording holds a header, the starting files, the
 * frames that had input or output, and an end line with the final files' hashes. Both sides pin
 * the wall clock to the same values and gather output through SessionOutputs, so their lists can
 * be compared text by text. A replay goes through Load, PrepareDataFolder, Begin, Run and End in
 * that order, and stops at the first difference.
 */
#include "app/session_record.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "app/known_settings.h"
#include "app/signals.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/input/keyboard.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/render/utf8.h"
#include "game/core/data_manager.h"
#include "game/core/remote_manager.h"
#include "game/sdk/local_analytics_service.h"

namespace airside {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kFormatName = "airside-session";
constexpr const char* kPreferencesFile = "preferences.json";
// 4u << 20 is 4194304 bytes; a file of exactly that size is still recorded.
constexpr std::uintmax_t kMaxStartingFileBytes = 4u << 20;
// A quiet stretch still gets a bare frame line every 60 frames, so an interrupted recording shows
// how far the session came.
constexpr long kProgressMarkFrames = 60;
constexpr long kMaxFrames = 60L * 60 * 60 * 24;  // a day of play at 60 frames a second
constexpr const char* kSecretSettingsPrefix = "sdk.";
// Takes the place of the secret value in the header, and RecordedOptions hands this same text to
// the replay as the setting's value.
constexpr const char* kLeftOut = "(left out of the recording)";

// The files whose final contents a replay must reproduce.
const char* const kComparedFiles[] = {game::DataManager::kFileName, kPreferencesFile,
                                      MirelSdk::LocalAnalyticsService::kOutboxFile};

// Runs in step with kKeyNames: the file holds the name, a loaded frame holds the index, and Run
// presses kKeys at that index. A new key needs an entry at the same position in both arrays.
constexpr Key kKeys[] = {Key::Space, Key::Z, Key::Q, Key::S, Key::H};
constexpr const char* kKeyNames[] = {"Space", "Z", "Q", "S", "H"};

// These words are part of the file format: ReadPointer accepts exactly these three, so a change
// here must be made there too.
const char* PointerKindName(PointerEvent::Kind k) {
  return k == PointerEvent::Kind::Press ? "press" : k == PointerEvent::Kind::Move ? "move" : "release";
}

// "airside 0.1.0", the build that made or plays a recording.
std::string GameVersion() {
  std::string text = VersionText();
  return text.substr(0, text.find('\n'));
}

std::string Hash(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  // The bytes are taken as unsigned, because a negative char would be sign-extended and flip the
  // upper bits of h as well.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits, padded with zeros, and the closing null fit in the 20 chars.
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// A text that is not valid UTF-8 cannot be a JSON string: such a file is kept as base64.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// v collects bytes from the right and bits counts those not yet written; higher bits that were
// already written may overflow out of v without harm. "M" (77) gives 77 >> 2 = 19, 'T', and leaves
// 2 bits.
std::string ToBase64(const std::string& in) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (unsigned char c : in) {
    v = (v << 8) | c;
    bits += 8;
    while (bits >= 6) out += kBase64[(v >> (bits -= 6)) & 63];
  }
  // The 2 or 4 bits left over are filled up with zeros to a group of six. For "M" that is (77 <<
  // 4) & 63 = 16, 'Q', and the padding below makes it "TQ==".
  if (bits) out += kBase64[(v << (6 - bits)) & 63];
  while (out.size() % 4) out += '=';
  return out;
}
// The reverse of ToBase64: "TQ==" collects 19 and 16 into 1232, takes 1232 >> 4 = 77, 'M', and
// drops the 4 filler bits. Decoding ends at the first '='; a character outside the alphabet before
// it gives nullopt.
std::optional<std::string> FromBase64(const std::string& in) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=') break;
    const char* p = std::strchr(kBase64, c);
    // strchr also finds the terminating null of kBase64, so a null character in the input has to
    // be refused separately.
    if (!p || !c) return std::nullopt;
    v = (v << 6) | unsigned(p - kBase64);
    if ((bits += 6) >= 8) out += char((v >> (bits -= 8)) & 0xff);
  }
  return out;
}

json FileEntry(const std::string& name, const std::string& bytes) {
  json j = {{"file", name}};
  if (ui::IsValidUtf8(bytes)) j["text"] = bytes;
  else j["base64"] = ToBase64(bytes);
  return j;
}

// The data folder's own files that shape a session: not the lock, no temporaries, no sub-folders.
std::vector<std::pair<std::string, std::string>> StartingFiles(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields no entries, and the list
  // comes back empty.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || name == DataFolder::kLockFileName || name.find(".tmp-") != std::string::npos)
      continue;
    // On an error file_size returns the largest value of its type, so a file whose size cannot be
    // told is left out here as well.
    if (e.file_size(ec) > kMaxStartingFileBytes) {
      Log::Warning("Recording: " + name + " is larger than 4 MB and is left out of the recording");
      continue;
    }
    if (std::optional<std::string> bytes = Files::ReadAll(e.path().string())) files.emplace_back(name, *bytes);
  }
  // A directory is listed in no particular order; sorting by name makes the order in the recording
  // depend on the files alone.
  std::sort(files.begin(), files.end());
  return files;
}

// Recorder and replay both build their entries here, so End can compare them as whole JSON values.
// A file that does not exist is recorded as missing, which must match too. The player record also
// carries its text, so that a difference can be shown and not just detected; text that is not
// valid UTF-8 is kept as "", and size and hash still tell it apart.
json FinalFiles(const std::string& folder) {
  json files = json::object();
  for (const char* name : kComparedFiles) {
    std::optional<std::string> bytes = Files::ReadAll(Paths::Join(folder, name));
    json entry = bytes ? json{{"bytes", bytes->size()}, {"hash", Hash(*bytes)}} : json{{"missing", true}};
    if (bytes && std::string(name) == game::DataManager::kFileName) entry["text"] = ui::IsValidUtf8(*bytes) ? *bytes : "";
    files[name] = entry;
  }
  return files;
}

// Complete lines appended to the outbox since `read` bytes; a rewritten (shorter) outbox starts over at its end.
void NewOutboxLines(const std::string& folder, std::uintmax_t& read, std::vector<std::string>& into) {
  std::string path = Paths::Join(folder, MirelSdk::LocalAnalyticsService::kOutboxFile);
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  // A missing outbox counts as empty, which also sets `read` back to 0, so one created later is
  // read from its first byte.
  if (ec) size = 0;
  if (size < read) read = size;
  if (size == read) return;
  std::ifstream in(path, std::ios::binary);
  in.seekg(std::streamoff(read));
  std::string chunk(size_t(size - read), '\0');
  in.read(chunk.data(), std::streamsize(chunk.size()));
  // Fewer bytes than asked for may arrive; without the cut the rest of the chunk would be null
  // characters.
  chunk.resize(size_t(in.gcount()));
  size_t start = 0, nl;
  while ((nl = chunk.find('\n', start)) != std::string::npos) {
    into.push_back(chunk.substr(start, nl - start));
    start = nl + 1;
  }
  // Moves past complete lines only. If 100 bytes were read, the file has 130 and the last newline
  // is the 20th new byte, `read` becomes 120 and the 10 bytes of the unfinished line are read
  // again next time.
  read += start;
}

// A line as the session file keeps it: the data folder's path, which differs between the recording and the
// replay (and is the player's own business), stands as "<data folder>".
std::string WithoutFolder(std::string line, const std::string& folder) {
  // An empty folder would be found at every position, and the loop below would go on inserting the
  // placeholder without end.
  if (folder.empty()) return line;
  static constexpr std::string_view kPlaceholder = "<data folder>";
  // The search goes on behind the placeholder, so a folder whose name occurs in the placeholder
  // itself, such as "data", is not replaced again inside it.
  for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at + kPlaceholder.size()))
    line.replace(at, folder.size(), kPlaceholder);
  return line;
}

// The remote values play ran with, once the remote manager has read them: what shaped this session's
// rotation, intervals and switches, in one line a reader of the recording can see.
std::string RemoteValuesLine(const game::RemoteManager& r) {
  char numbers[256];
  // The replay compares this line as text, so a change to its wording or number format makes
  // recordings that hold the old line diverge.
  std::snprintf(numbers, sizeof numbers,
                " | landing %d | offer interval %d | watch-and-get interval %d | xpromo %d | jackpot %d | "
                "skip level %d | commuters key %d | radial %d | pin move %.3f s",
                r.remote_landing_on_off, r.remote_offer_interval, r.remote_watchandget_interval,
                r.remote_xpromo_on_off, r.remote_jackpot_on_off, r.remote_skip_lvl_on_off,
                r.remote_commuters_key_on_off, r.remote_radial_on_off, double(r.remote_pin_move_duration));
  return std::string("[remote] ") + (r.use ? "read" : "not used") + " | sequence '" + r.remote_subGameSequence +
         "'" + numbers;
}

}  // namespace

// What a frame put out besides the autoplay lines, in the same order on both sides.
void SessionOutputs::Collect(const std::string& folder, std::vector<std::string>& into) {
  // The line is put out once, at the first frame whose end finds the manager ready. That frame is
  // part of the comparison: a replay in which the manager gets ready earlier or later diverges.
  if (!remoteSeen_)
    if (game::RemoteManager* remote = game::RemoteManager::Instance();
        remote && remote->GetStatus() == game::RemoteManager::Status::ready) {
      remoteSeen_ = true;
      into.push_back(RemoteValuesLine(*remote));
    }
  NewOutboxLines(folder, outboxRead_, into);
}

// Lines already in the outbox belong to an earlier session and are skipped. The starting files
// must therefore be in the folder before this call; on a missing outbox reading starts at 0.
void SessionOutputs::Start(const std::string& folder) {
  std::error_code ec;
  outboxRead_ = fs::file_size(Paths::Join(folder, MirelSdk::LocalAnalyticsService::kOutboxFile), ec);
  if (ec) outboxRead_ = 0;
}

namespace {

// Calls back at the end of every frame, after every other system.
struct SessionTap : EngineSystem {
  int order() const override { return 1 << 20; }
  void OnEndFrame() override {
    if (endFrame) endFrame();
  }
  std::function<void()> endFrame;
  SessionRecorder* recorder = nullptr;
};

}  // namespace

// Application events must come through here to be recorded; sent straight to the engine they would
// be missing from the replay. The recorder notes the event for the frame line written next, and
// without a recorder it is simply passed on. Run sends the recorded events through here as well.
void SendApplicationEvent(Engine& engine, ApplicationEvent event, bool value) {
  if (SessionTap* tap = engine.FindSystem<SessionTap>(); tap && tap->recorder) tap->recorder->Application(event, value);
  if (event == ApplicationEvent::Focus) engine.SendApplicationFocus(value);
  else engine.SendApplicationPause(value);
}

// ---- recording ----

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SessionRecorder> r(new SessionRecorder(path));
  // An existing file at this path is emptied at once, before Begin writes the header.
  r->out_.open(path, std::ios::binary | std::ios::trunc);
  if (!r->out_) {
    error = "--record cannot write '" + path + "' (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return r;
}

SessionRecorder::~SessionRecorder() = default;

// Writes one object as one line and flushes it, so a crash costs at most the line being written,
// which Load recognises by its missing newline. Invalid UTF-8 is replaced, since dump would
// otherwise throw. A failed write closes the stream, and EndFrame and End take a closed stream to
// mean that the recording has stopped.
void SessionRecorder::Write(const json& line) {
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_) {
    Log::Error("Recording: writing " + path_ + " failed; the recording stops here");
    out_.close();
  }
}

// Must run before the first frame: it saves the data folder's files as the session finds them and
// pins the clock that the session will see. The pinned time, offset and entropy go into the
// header, from which SessionReplay::Begin pins the same values.
void SessionRecorder::Begin(Engine& engine, const AppOptions& o, const std::string& dataFolder) {
  folder_ = dataFolder;
  auto now = std::chrono::system_clock::now();
  std::int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  int offset = WallClock::MachineUtcOffset(micros / 1000000);
  // Two 32-bit draws make up the 64 bits.
  std::uint64_t entropy = (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
  WallClock::Pin(micros, offset, entropy);

  // The data folder is the replay's own. SDK ids and tokens are secrets that do not shape offline play:
  // the recording keeps that they were given, not their values.
  json settings = json::object();
  bool secretsLeftOut = false;
  for (const auto& [k, v] : engine.settings) {
    if (k == "data.dir") continue;
    const bool secret = k.rfind(kSecretSettingsPrefix, 0) == 0;
    secretsLeftOut |= secret;
    settings[k] = secret ? kLeftOut : v;
  }
  if (secretsLeftOut)
    Log::Info(std::string("Recording: the values of the ") + kSecretSettingsPrefix + "* settings are left out of " +
              path_);
  // Kept as the last size written, so that EndFrame records the screen only when it has changed.
  screenW_ = engine.screen.width;
  screenH_ = engine.screen.height;
  json header = {{"format", kFormatName},
                 {"version", kFormatVersion},
                 {"game", GameVersion()},
                 {"seed", o.seed ? json(*o.seed) : json()},
                 {"headless", o.headless},
                 {"screen", {screenW_, screenH_}},
                 {"step", step_},
                 {"autoplay", o.autoplay},
                 {"scene", o.scene},
                 {"start_us", micros},
                 {"utc_offset", offset},
                 {"entropy", entropy},
                 {"settings", settings}};
  Write(header);
  // The files have to follow the header and precede all frames, since Load refuses a starting file
  // after the first frame.
  for (const auto& [name, bytes] : StartingFiles(dataFolder)) Write(FileEntry(name, bytes));
  outputs_.Start(dataFolder);

  // The input system and the tap now hold pointers into this recorder, so it has to stay alive for
  // as long as the engine runs frames.
  engine.input.appliedEvents = &applied_;
  SessionTap& tap = engine.System<SessionTap>();
  tap.recorder = this;
  tap.endFrame = [this, &engine] { EndFrame(engine); };
  Log::Info("Recording the session to " + path_ + " (offline, the wall clock pinned to the recording)");
}

// Lines are held until EndFrame writes them with the number of the frame they were put out in.
void SessionRecorder::Line(const std::string& line) { lines_.push_back(WithoutFolder(line, folder_)); }

void SessionRecorder::Application(ApplicationEvent event, bool value) {
  app_.push_back({event == ApplicationEvent::Focus ? "focus" : "pause", value});
}

// Gathers what came in and went out during the frame into one line, leaving out members that have
// nothing to say. The lists are emptied as they are written, so nothing is carried over into the
// next frame.
void SessionRecorder::EndFrame(Engine& engine) {
  if (!out_.is_open()) return;
  long f = engine.time.frameCount;
  json line = {{"f", f}};
  // The exact comparison of floats is meant: a frame without "dt" is replayed with the header's
  // step, so even the smallest difference has to be written.
  if (engine.time.unscaledDeltaTime != step_) line["dt"] = engine.time.unscaledDeltaTime;
  if (engine.screen.width != screenW_ || engine.screen.height != screenH_) {
    screenW_ = engine.screen.width;
    screenH_ = engine.screen.height;
    line["screen"] = {screenW_, screenH_};
  }
  if (!app_.empty()) line["app"] = std::exchange(app_, json::array());
  if (!applied_.empty()) {
    json ptr = json::array();
    for (const PointerEvent& e : applied_)
      ptr.push_back({PointerKindName(e.kind), e.position.x, e.position.y,
                     e.source == PointerSource::Mouse ? "mouse" : "touch"});
    line["ptr"] = std::move(ptr);
    applied_.clear();
  }
  // Keys outside kKeys are not recorded, so a key the game starts to read has to be added there
  // for a replay to press it.
  json keys = json::array();
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (Keyboard::GetKeyDown(kKeys[i])) keys.push_back(kKeyNames[i]);
  if (!keys.empty()) line["keys"] = std::move(keys);
  if (!lines_.empty()) line["lines"] = std::exchange(lines_, json::array());
  std::vector<std::string> events;
  outputs_.Collect(folder_, events);
  if (!events.empty()) line["events"] = events;
  // A size of 1 means that the line holds nothing but "f". After a line at frame 120 and a quiet
  // stretch, the next one is {"f":180}.
  if (line.size() > 1 || f - lastWritten_ >= kProgressMarkFrames) {
    Write(line);
    lastWritten_ = f;
  }
}

// Call it once the game has saved its files, because FinalFiles reads them from disk at this
// moment. The frame count lets a replay run on through quiet frames after the last frame line.
void SessionRecorder::End(long frames, int exitStatus) {
  if (!out_.is_open()) return;
  Write({{"end", {{"frames", frames}, {"exit", exitStatus}, {"files", FinalFiles(folder_)}}}});
}

// ---- replay ----

namespace {

// Leaves the event's frame number alone; Run fills it in when it queues the event.
bool ReadPointer(const json& j, PointerEvent& e) {
  if (!j.is_array() || j.size() != 4 || !j[0].is_string() || !j[1].is_number() || !j[2].is_number() ||
      !j[3].is_string())
    return false;
  std::string kind = j[0], source = j[3];
  if (kind == "press") e.kind = PointerEvent::Kind::Press;
  else if (kind == "move") e.kind = PointerEvent::Kind::Move;
  else if (kind == "release") e.kind = PointerEvent::Kind::Release;
  else return false;
  if (source != "touch" && source != "mouse") return false;
  e.source = source == "mouse" ? PointerSource::Mouse : PointerSource::Touch;
  e.position = vec2(j[1].get<float>(), j[2].get<float>());
  return true;
}

// Appends to `out` without clearing it, which ReadFrame needs to join two lists. On a bad element
// the texts before it stay in `out`, so a caller must discard the result on false.
bool ReadStrings(const json& j, std::vector<std::string>& out) {
  if (!j.is_array()) return false;
  for (const json& s : j) {
    if (!s.is_string()) return false;
    out.push_back(s);
  }
  return true;
}

// Both sides must be whole numbers from 1 to 16384. w and h may already be overwritten when the
// answer is false.
bool ReadScreen(const json& j, int& w, int& h) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  w = j[0];
  h = j[1];
  return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

// "" when the frame line is whole and sound, else what is wrong with it.
std::string ReadFrame(const json& j, long previous, auto& frame) {
  if (!j.contains("f") || !j.at("f").is_number_integer()) return "a frame line needs \"f\", its frame number";
  // Run walks the frames with a single index and waits for the next number to come up; a repeated
  // or falling number would hold up all the frames after it.
  if (j.at("f").get<long>() <= previous) return "frame numbers must rise";
  // Run steps through every frame number up to the last one, so this limit of 5184000 also bounds
  // how long a replay can take.
  if (j.at("f").get<long>() > kMaxFrames) return "frame number beyond " + std::to_string(kMaxFrames);
  frame.f = j.at("f");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const json& v = it.value();
    if (k == "f") continue;
    if (k == "dt") {
      if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 10) return "\"dt\" must be 0..10 seconds";
      frame.dt = v.get<float>();
      frame.hasDt = true;
    } else if (k == "screen") {
      if (!ReadScreen(v, frame.w, frame.h)) return "\"screen\" must be [width, height]";
      frame.hasScreen = true;
    } else if (k == "app") {
      if (!v.is_array()) return "\"app\" must be a list";
      for (const json& a : v) {
        if (!a.is_array() || a.size() != 2 || !a[0].is_string() || !a[1].is_boolean() ||
            (a[0] != "focus" && a[0] != "pause"))
          return "\"app\" events are [\"focus\" or \"pause\", true or false]";
        frame.app.emplace_back(a[0] == "focus" ? ApplicationEvent::Focus : ApplicationEvent::Pause, a[1].get<bool>());
      }
    } else if (k == "ptr") {
      if (!v.is_array()) return "\"ptr\" must be a list";
      for (const json& p : v) {
        PointerEvent e{PointerEvent::Kind::Move};
        if (!ReadPointer(p, e)) return "pointer events are [\"press\", \"move\" or \"release\", x, y, \"touch\" or \"mouse\"]";
        frame.ptr.push_back(e);
      }
    } else if (k == "keys") {
      std::vector<std::string> names;
      if (!ReadStrings(v, names)) return "\"keys\" must be a list of key names";
      for (const std::string& n : names) {
        size_t i = 0;
        while (i < std::size(kKeyNames) && n != kKeyNames[i]) ++i;
        if (i == std::size(kKeyNames)) return "unknown key '" + n + "'";
        // The index is kept instead of the name, and it is valid for kKeys because the two arrays
        // run in step.
        frame.keys.push_back(int(i));
      }
    } else if (k == "lines" || k == "events") {
      // Lines come before events in a frame, whatever the order of the members.
      continue;
    } else {
      // Refused rather than skipped, because an input that was silently dropped would show up
      // later as a puzzling divergence.
      return "unknown member \"" + k + "\"";
    }
  }
  // Both lists end up in frame.out, lines first. Run fills seen_ in the same order: the lines
  // arrive during the step, the events are collected after it.
  if (j.contains("lines") && !ReadStrings(j.at("lines"), frame.out)) return "\"lines\" must be a list of texts";
  if (j.contains("events") && !ReadStrings(j.at("events"), frame.out)) return "\"events\" must be a list of texts";
  return "";
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Reads and checks the whole file before anything is played, and gives nullptr with `error` set at
// the first bad line. The order is fixed: header, starting files, frames with rising numbers, and
// at most one end line, which nothing may follow.
std::unique_ptr<SessionReplay> SessionReplay::Load(const std::string& path, std::string& error) {
  std::optional<std::string> text = Files::ReadAll(path);
  if (!text) {
    error = "--replay cannot read '" + path + "' (" + (Files::Exists(path) ? "not readable" : "no such file") + ")";
    return nullptr;
  }
  std::unique_ptr<SessionReplay> r(new SessionReplay);
  r->path_ = path;
  // Sets the error and returns nullptr, so each check below can fail in a single statement.
  auto bad = [&](size_t lineNo, const std::string& why) {
    error = "--replay: " + path + " line " + std::to_string(lineNo) + ": " + why;
    return nullptr;
  };
  size_t start = 0, lineNo = 0;
  while (start < text->size()) {
    size_t nl = text->find('\n', start);
    ++lineNo;
    // Write ends every line with a newline, so a line without one was not finished. If it is the
    // header itself, header_ stays null and the check after the loop reports it.
    if (nl == std::string::npos) {
      // The session was cut off while it wrote this line: what came before is whole.
      if (lineNo == 1) break;
      Log::Warning("Replay: the last line of " + path + " (line " + std::to_string(lineNo) +
                   ") is cut off, the recording was interrupted; it is ignored");
      break;
    }
    std::string line = text->substr(start, nl - start);
    start = nl + 1;
    // With exceptions switched off, a syntax error comes back as a discarded value.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return bad(lineNo, "not a JSON object");
    if (lineNo == 1) {
      if (j.value("format", std::string()) != kFormatName) return bad(lineNo, "not a recorded session (no \"format\": \"airside-session\")");
      if (!j["version"].is_number_integer() || j["version"] != SessionRecorder::kFormatVersion)
        return bad(lineNo, "recording format version " + j["version"].dump() + ", this game reads version " +
                               std::to_string(SessionRecorder::kFormatVersion));
      int w = 0, h = 0;
      // On an object that is not const, [] adds a null for a missing member, so a missing one
      // fails its type test like a wrong one. RecordedOptions and Begin read these members without
      // further checks and rely on this.
      if (!ReadScreen(j["screen"], w, h) || !j["step"].is_number() || !(j["step"].get<double>() > 0) ||
          !j["headless"].is_boolean() || !j["autoplay"].is_number_integer() || !j["settings"].is_object() ||
          !j["start_us"].is_number_integer() || !j["utc_offset"].is_number_integer() ||
          !j["entropy"].is_number_unsigned() || !(j["seed"].is_null() || j["seed"].is_number_unsigned()) ||
          !j["scene"].is_string())
        return bad(lineNo, "the header lacks a member or has one of the wrong type");
      // The same checks as --set: a recording is outside input like a command line.
      for (auto it = j["settings"].begin(); it != j["settings"].end(); ++it) {
        if (!it->is_string()) return bad(lineNo, "setting " + it.key() + " is not a text");
        if (std::string why = CheckSetting(it.key(), it->get<std::string>()); !why.empty()) return bad(lineNo, why);
      }
      r->header_ = std::move(j);
      continue;
    }
    if (r->hasEnd_) return bad(lineNo, "a line after the end line");
    if (j.contains("file")) {
      if (!r->frames_.empty()) return bad(lineNo, "a starting file after the first frame");
      std::string name = j["file"].is_string() ? j["file"].get<std::string>() : "";
      // The name is joined to the data folder, so it must not lead to a sub-folder or out of the
      // folder. The lock file is refused just as StartingFiles leaves it out.
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
          name == DataFolder::kLockFileName)
        return bad(lineNo, "a starting file needs a plain file name");
      std::optional<std::string> bytes;
      if (j["text"].is_string()) bytes = j["text"].get<std::string>();
      else if (j["base64"].is_string()) bytes = FromBase64(j["base64"]);
      if (!bytes) return bad(lineNo, "starting file " + name + " has no \"text\" or valid \"base64\"");
      r->files_.emplace_back(name, *bytes);
      continue;
    }
    if (j.contains("end")) {
      json e = j["end"];
      if (!e.is_object() || !e["frames"].is_number_integer() || !e["exit"].is_number_integer() || !e["files"].is_object() ||
          e["frames"].get<long>() < r->lastFrame_ || e["frames"].get<long>() > kMaxFrames)
        return bad(lineNo, "the end line needs \"frames\" (not before the last frame), \"exit\" and \"files\"");
      r->end_ = e;
      r->hasEnd_ = true;
      // The session may have gone on quietly after its last frame line: with that at 120 and
      // "frames" at 130, the replay runs to 130.
      r->lastFrame_ = e["frames"];
      continue;
    }
    Frame frame;
    // Kept so that a divergence can name the line of the recording it belongs to.
    frame.fileLine = lineNo;
    if (std::string why = ReadFrame(j, r->lastFrame_, frame); !why.empty()) return bad(lineNo, why);
    r->lastFrame_ = frame.f;
    r->frames_.push_back(std::move(frame));
  }
  if (r->header_.is_null()) {
    error = "--replay: " + path + " is empty or cut off before its first line ends";
    return nullptr;
  }
  if (const std::string game = r->header_.value("game", std::string("an unnamed build")); game != GameVersion())
    Log::Warning("Replay: " + path + " was recorded by " + game + ", this is " + GameVersion() +
                 "; a divergence may come from the difference");
  if (!r->hasEnd_)
    Log::Warning("Replay: " + path + " has no end line (the session did not shut down); replaying its " +
                 std::to_string(r->lastFrame_) + " recorded frames without comparing the final files");
  return r;
}

// What shapes play comes from the recording; where the data, the log and the messages go comes
// from the command line given now. Settings given now are not carried over, and other options keep
// their defaults.
AppOptions SessionReplay::RecordedOptions(const AppOptions& given) const {
  AppOptions o;
  o.dataDir = given.dataDir;
  o.logFile = given.logFile;
  o.logLevel = given.logLevel;
  o.quiet = given.quiet;
  o.replayFile = given.replayFile;
  // The window's own look (its ad screen, its timing) is what was played: only drawing is left out.
  o.headless = header_["headless"];
  o.screenWidth = header_["screen"][0];
  o.screenHeight = header_["screen"][1];
  // A null seed means that the session was started without one, and the option stays unset here
  // too.
  if (!header_["seed"].is_null()) o.seed = header_["seed"].get<unsigned long long>();
  o.autoplay = header_["autoplay"];
  o.scene = header_["scene"];
  for (auto it = header_["settings"].begin(); it != header_["settings"].end(); ++it)
    o.settings[it.key()] = it->get<std::string>();
  return o;
}

// Returns "" when the folder is ready, otherwise the reason. Files already there would shape the
// replay or be overwritten by it, so a folder that has content is refused and a missing one is
// created. This has to come before Begin, which measures the outbox.
std::string SessionReplay::PrepareDataFolder(const std::string& folder) const {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_empty(folder, ec))
    return "--replay needs an empty data folder, and " + folder +
           " is not empty (a replay writes its own starting files; leave out --data-dir for a temporary folder)";
  fs::create_directories(folder, ec);
  for (const auto& [name, bytes] : files_)
    if (Files::WriteAtomic(Paths::Join(folder, name), bytes) != WriteStatus::Ok)
      return "--replay could not write the starting file " + name + " into " + folder;
  return "";
}

void SessionReplay::Begin(Engine& engine, const std::string& dataFolder) {
  folder_ = dataFolder;
  WallClock::Pin(header_["start_us"].get<std::int64_t>(), header_["utc_offset"].get<int>(),
                 header_["entropy"].get<std::uint64_t>());
  engine.input.injectedDropped = true;
  // A replay never leaves the process: links are only logged, sound stays silent.
  engine.settings["open_url.dry_run"] = "1";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  outputs_.Start(dataFolder);
  std::printf("[replay] %s: %zu recorded frames with input or output, %ld frames in all%s\n", path_.c_str(),
              frames_.size(), lastFrame_, hasEnd_ ? "" : " (no end line)");
  std::fflush(stdout);
}

void SessionReplay::Line(const std::string& line) { seen_.push_back(WithoutFolder(line, folder_)); }

// Reports the first divergence and ignores later ones, which may be mere consequences of it. The
// flag also ends the loop in Run and makes End return 1.
void SessionReplay::Diverged(const std::string& where) {
  if (diverged_) return;
  diverged_ = true;
  std::printf("[replay] DIVERGED %s\n", where.c_str());
  std::fflush(stdout);
}

// Returns 0 when all frames matched, 1 on a divergence, and 128 plus the signal number when a
// signal stopped it, for example 130 for signal 2. End expects this value.
int SessionReplay::Run(Engine& engine) {
  const float step = header_["step"].get<float>();
  size_t next = 0;
  static const Frame kQuiet;
  for (long f = engine.time.frameCount + 1; f <= lastFrame_ && !diverged_; ++f) {
    if (int sig = QuitSignal()) return 128 + sig;
    // Frames that have no line in the recording run with no input and must put out nothing. With
    // lines for frames 3 and 7, frames 4 to 6 use kQuiet while `next` waits at 7.
    const Frame& frame = next < frames_.size() && frames_[next].f == f ? frames_[next++] : kQuiet;
    if (frame.hasScreen) {
      engine.screen.width = frame.w;
      engine.screen.height = frame.h;
    }
    for (const auto& [event, value] : frame.app) SendApplicationEvent(engine, event, value);
    for (int k : frame.keys) Keyboard::Press(kKeys[k]);
    // Taken by value, because the recorded frame is const and the event still needs its frame
    // number.
    for (PointerEvent e : frame.ptr) {
      e.frame = f;
      engine.input.Queue(e);
    }
    engine.Step(frame.hasDt ? frame.dt : step);
    // Has to follow the step, so that this frame's outbox lines and remote values are compared
    // with this frame's record.
    outputs_.Collect(folder_, seen_);
    const std::string at = "at frame " + std::to_string(f) +
                           (frame.fileLine ? " (line " + std::to_string(frame.fileLine) + " of the recording)" : "");
    // Running to the longer list makes a missing or an extra entry on either side count as a
    // difference; the first one is enough.
    for (size_t i = 0; i < std::max(seen_.size(), frame.out.size()); ++i) {
      if (i < seen_.size() && i < frame.out.size() && seen_[i] == frame.out[i]) continue;
      if (i >= seen_.size()) Diverged(at + ": the recording has " + Quote(frame.out[i]) + ", the replay nothing");
      else if (i >= frame.out.size()) Diverged(at + ": the replay has " + Quote(seen_[i]) + ", the recording nothing");
      else Diverged(at + ": the recording has " + Quote(frame.out[i]) + ", the replay " + Quote(seen_[i]));
      break;
    }
    checkedLines_ += long(frame.out.size());
    seen_.clear();
    // Quitting in the last frame is the expected end; quitting earlier means that the recorded
    // session went on without the replay.
    if (engine.quitRequested && f < lastFrame_ && !diverged_)
      Diverged("at frame " + std::to_string(f) + ": the replay quit (status " + std::to_string(engine.exitCode) +
               "), the recording went on to frame " + std::to_string(lastFrame_));
    if (engine.quitRequested) break;
  }
  // Kept for End, which compares it with the recorded exit status; a game that did not ask to quit
  // counts as 0.
  replayExit_ = engine.quitRequested ? engine.exitCode : 0;
  return diverged_ ? 1 : 0;
}

// Turns the result of Run into the final verdict. A status other than 0 or 1, such as 130 after a
// signal, is passed on without comparing anything. Otherwise the exit status and then the final
// files are compared, provided the recording has an end line. The game must have saved its files
// by now.
int SessionReplay::End(int status) {
  if (status != 0 && status != 1) return status;
  // The game's own verdict (an error logged, autoplay stuck); a signal that cut the recording short is not one.
  const int recordedExit = hasEnd_ ? end_["exit"].get<int>() : 0;
  if (!diverged_ && hasEnd_ && recordedExit < 128 && recordedExit != replayExit_)
    Diverged("at the end (frame " + std::to_string(lastFrame_) + "): the recorded session ended with status " +
             std::to_string(recordedExit) + ", the replay with " + std::to_string(replayExit_));
  if (!diverged_ && hasEnd_) {
    json now = FinalFiles(folder_);
    for (const char* name : kComparedFiles) {
      // A file the end line does not list becomes an empty object, which differs from any entry
      // FinalFiles makes and so counts as a divergence.
      const json& was = end_["files"].value(name, json::object());
      const json& is = now[name];
      if (was == is) continue;
      std::string detail;
      if (was.contains("text") && is.contains("text")) {
        const std::string a = was["text"], b = is["text"];
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        // Starts up to 30 bytes before the first difference, to give some context: a difference at
        // byte 100 shows bytes 70 to 149, one at byte 12 shows the text from its beginning. `from`
        // cannot lie beyond the end of either text, since i does not.
        size_t from = i > 30 ? i - 30 : 0;
        detail = " from byte " + std::to_string(i) + ": the recording has " + Quote(a.substr(from, 80)) +
                 ", the replay " + Quote(b.substr(from, 80));
      } else {
        detail = ": the recording's is " + was.dump() + ", the replay's " + is.dump();
      }
      Diverged(std::string("at the end (frame ") + std::to_string(lastFrame_) + "): " + name + " differs" + detail);
      break;
    }
  }
  if (diverged_) return 1;
  std::printf("[replay] matched the recording: %ld frames, %ld lines and events%s\n", lastFrame_, checkedLines_,
              hasEnd_ ? ", the same player record, preferences and analytics outbox" : "; no end line to compare");
  std::fflush(stdout);
  return 0;
}

}  // namespace airside
