/*
 * Turns the argument list into an AppOptions and builds the --help and --version texts.
 * ParseCommandLine makes one pass from left to right, a flag with a value taking it from the
 * argument that follows, and then runs the checks that need to see the whole line. The first
 * problem ends parsing with a message in CliResult::error, so the options may be used only while
 * error is empty. Flags that stand for a setting, such as --level and --tracker-url, end up in the
 * same settings map as --set, where the last one given wins.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/known_settings.h"

#ifndef AIRSIDE_VERSION
// Applies when the build defines no AIRSIDE_VERSION. A definition from the build has to be a
// string, because VersionText joins it to other text.
#define AIRSIDE_VERSION "0.0.0"
#endif

namespace airside {

namespace {

// Accepts s only when the whole of it is one number that fits T, so "12x", "" and a value too
// large for an int all give false. out may already have been written by then, for example with 12
// for "12x", so use it only after true.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = T(std::strtod(b, &end));
    // strtod also reads "inf" and "nan" and returns infinity on overflow; isfinite turns these
    // away.
    return end == e && std::isfinite(out);
  } else {
    // from_chars takes no leading space or plus sign, and a minus only for signed types, so --seed
    // -1 fails here without a range check.
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
  }
}

// Flags that are shorthands for a setting.
const std::map<std::string, std::string> kEndpointFlags = {
    {"--tracker-url", "tracker.url"},   {"--remote-url", "remote.url"},
    {"--geo-url", "geo.url"},           {"--ads-url", "ads.url"},
    {"--xpromo-url", "xpromo.url"},     {"--analytics-url", "analytics.url"},
    {"--attribution-url", "attribution.url"},
};

}  // namespace

std::string VersionText() { return std::string("airside ") + AIRSIDE_VERSION + "\n"; }

// The defaults in this text are typed in by hand: 540x960 and 1080x1920 repeat the constants of
// cli.h, and 60 repeats the frame set in ParseCommandLine, so change them together. The settings
// list at the end is built from the table and follows it by itself.
std::string UsageText() {
  return "usage: airside [flags]\n"
         "  --headless             run without a window or GPU (fixed 1/60 s steps, no sleeping)\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds of game time\n"
         "  --autoplay N           the bot plays N levels through touches, then exits\n"
         "  --data-dir DIR         persistent data folder (default $XDG_DATA_HOME/airside); one game at a time\n"
         "  --screen WxH           window: its size in pixels (default 540x960); headless: the logical screen\n"
         "                         (default 1080x1920). The interface is laid out for 1080x1920 and scaled to it\n"
         "  --seed N               seed of the random source\n"
         "  --level N              start at stored level N (written to the player record; for development)\n"
         "  --reset-progress       move the player record aside (logged) and start from the default record\n"
         "  --log FILE             also write the log to FILE (every line, with game time and frame number)\n"
         "  --log-level L          error, warn, info (default) or debug\n"
         "  --quiet                only errors on stderr (autoplay lines still go to stdout)\n"
         "  --offline              no network at all\n"
         "  --set key=value        a setting (repeatable), see the list below\n"
         "  --set game.sequence=A,B   play only these sub-games (names or rotation indices) this launch\n"
         "  --tracker-url URL  --geo-url URL  --ads-url URL          service base addresses\n"
         "  --remote-url URL  --xpromo-url URL  --analytics-url URL  --attribution-url URL   full addresses\n"
         "  --scene NAME           start in a named scene instead of the start-up scene\n"
         "  --list-scenes          print the scene names and exit\n"
         "  --list-games           print the sub-games of the rotation (index, name, display name) and exit\n"
         "  --screenshot FILE      write a PNG of frame --at-frame N and exit\n"
         "  --at-frame N           frame of the screenshot (default 60)\n"
         "  --record FILE          write the session to FILE as it is played (JSON lines: seed, settings, starting\n"
         "                         files, every touch, key and window event with its frame, the autoplay lines and\n"
         "                         analytics events, the final record); plays offline with a pinned clock\n"
         "  --replay FILE          play a recorded session back headless with its own settings, in an empty\n"
         "                         --data-dir or a temporary folder; says where it first diverged and exits 1 then\n"
         "  --version              print the version and exit\n"
         "  --help                 this text\n"
         "exit status: 0 done, 1 an error was logged (autoplay) or the replay diverged, 2 bad command line or\n"
         "unusable data folder, display or recording, 3 autoplay stuck, 130/143 interrupted (SIGINT/SIGTERM)\n"
         "settings (--set key=value):\n" +
         KnownSettingsText();
}

CliResult ParseCommandLine(const std::vector<std::string>& args) {
  CliResult r;
  AppOptions& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    std::string missing;  // set when the value is absent or is another flag
    // Takes the next argument and moves i past it, so the loop doesn't read it as a flag. An
    // argument beginning with "--" is refused and left in place, which makes "--log --quiet" an
    // error instead of a file called "--quiet". A single dash passes, so "--frames -5" reaches the
    // range check and the message can quote -5.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      if (args[i + 1].rfind("--", 0) == 0) {
        missing = ", got the flag '" + args[i + 1] + "'";
        return false;
      }
      out = args[++i];
      return true;
    };
    // What the flag got instead of a good value: another flag, a bad value, or nothing at the end.
    auto got = [&] { return !missing.empty() ? missing : v.empty() ? std::string() : ", got '" + v + "'"; };
    if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--list-scenes") o.listScenes = true;
    else if (a == "--list-games") o.listGames = true;
    else if (a == "--reset-progress") o.resetProgress = true;
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames needs a whole number >= 0" + got());
    } else if (a == "--seconds") {
      if (!value(v) || !ParseNumber(v, o.seconds) || o.seconds < 0)
        return fail("--seconds needs a finite number >= 0" + got());
    } else if (a == "--autoplay") {
      if (!value(v) || !ParseNumber(v, o.autoplay) || o.autoplay < 0)
        return fail("--autoplay needs a whole number >= 0" + got());
    } else if (a == "--level") {
      // The number is parsed just to check it; the setting keeps the text as typed. Parsing into
      // an int brings the upper limit 2147483647, the same as in the start.level row.
      int level = 0;
      if (!value(v) || !ParseNumber(v, level) || level < 1) return fail("--level needs a whole number >= 1" + got());
      o.settings["start.level"] = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder" + missing);
      o.dataDir = v;
    } else if (a == "--screen") {
      if (!value(v)) return fail("--screen needs WxH, for example 1080x1920" + missing);
      // "1080x1920" splits at index 4 into 1080 and 1920. With "1080x" the second part is empty
      // and with "1x2x3" it is "2x3"; ParseNumber refuses both.
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 16384 || h > 16384)
        return fail("--screen needs WxH with sizes 16..16384, for example 1080x1920" + got());
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number >= 0" + got());
      o.seed = s;
    } else if (a == "--log") {
      if (!value(v) || v.empty()) return fail("--log needs a file" + missing);
      o.logFile = v;
    } else if (a == "--log-level") {
      if (!value(v)) return fail("--log-level needs error, warn, info or debug" + missing);
      if (v == "error") o.logLevel = LogLevel::Error;
      else if (v == "warn" || v == "warning") o.logLevel = LogLevel::Warning;
      else if (v == "info") o.logLevel = LogLevel::Info;
      else if (v == "debug") o.logLevel = LogLevel::Debug;
      else return fail("--log-level needs error, warn, info or debug" + got());
    } else if (a == "--set") {
      if (!value(v)) return fail("--set needs key=value" + missing);
      // Splits at the first '=', so a value may itself contain '=', as a URL query does. An empty
      // value gets through here and is left to CheckSetting.
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return fail("--set needs key=value, got '" + v + "'");
      std::string key = v.substr(0, eq), setting = v.substr(eq + 1);
      if (std::string why = CheckSetting(key, setting); !why.empty()) return fail("--set: " + why);
      o.settings[key] = setting;
    } else if (kEndpointFlags.count(a)) {
      if (!value(v)) return fail(a + " needs a URL" + missing);
      const std::string& key = kEndpointFlags.at(a);
      // The message names the flag that was typed, where CheckSetting's own would name the setting
      // key. An empty address passes the check and is stored.
      if (!CheckSetting(key, v).empty()) return fail(a + " needs an http:// or https:// address, got '" + v + "'");
      o.settings[key] = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name (see --list-scenes)" + missing);
      o.scene = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file" + missing);
      o.screenshot = v;
    } else if (a == "--record" || a == "--replay") {
      if (!value(v) || v.empty()) return fail(a + " needs a file" + missing);
      (a == "--record" ? o.recordFile : o.replayFile) = v;
    } else if (a == "--at-frame") {
      if (!value(v) || !ParseNumber(v, o.screenshotFrame) || o.screenshotFrame < 1)
        return fail("--at-frame needs a whole number >= 1" + got());
    } else {
      return fail("unknown flag '" + a + "' (see --help)");
    }
  }
  if (!o.recordFile.empty() && !o.replayFile.empty()) return fail("--record and --replay cannot be used together");
  // Scans the raw arguments, because o can't tell a flag left out from one given with its default.
  // No value can be mistaken for a flag here, as value() refuses anything that begins with "--".
  if (!o.replayFile.empty()) {
    // Everything that shapes play comes from the recording.
    for (const std::string& a : args)
      if (a != "--replay" && a != "--data-dir" && a != "--log" && a != "--log-level" && a != "--quiet" &&
          a != "--headless" && a.rfind("--", 0) == 0)
        return fail("--replay takes its settings from the recording; " + a +
                    " cannot be used with it (only --data-dir, --log, --log-level, --quiet)");
  }
  // screenshotFrame is -1 unless --at-frame was given, and that flag accepts nothing below 1. The
  // default has to wait until the loop is over, as the two flags may come in either order. It is
  // filled in only beside --screenshot, so a positive frame without a file means --at-frame stood
  // alone.
  if (!o.screenshot.empty() && o.screenshotFrame < 0) o.screenshotFrame = 60;
  if (o.screenshotFrame > 0 && o.screenshot.empty()) return fail("--at-frame needs --screenshot FILE");
  return r;
}

}  // namespace airside
