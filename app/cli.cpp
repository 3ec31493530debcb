#include "app/cli.h"

#include <charconv>
#include <cstdlib>

namespace airside {

namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    out = T(std::strtod(b, &end));
    return end == e;
  } else {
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

std::string UsageText() {
  return "usage: airside [flags]\n"
         "  --headless             run without a window or GPU (fixed 1/60 s steps, no sleeping)\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds of game time\n"
         "  --autoplay N           the bot plays N levels through touches, then exits\n"
         "  --data-dir DIR         persistent data folder (default $XDG_DATA_HOME/airside)\n"
         "  --screen WxH           window size, or the logical screen when headless (default 1080x1920)\n"
         "  --seed N               seed of the random source\n"
         "  --log FILE             also write the log to FILE\n"
         "  --offline              no network at all\n"
         "  --set key=value        any setting (repeatable)\n"
         "  --tracker-url URL  --remote-url URL  --geo-url URL  --ads-url URL\n"
         "  --xpromo-url URL  --analytics-url URL  --attribution-url URL   service endpoints\n"
         "  --scene NAME           start in a named scene instead of the start-up scene\n"
         "  --screenshot FILE      write a PNG of frame --at-frame N and exit\n"
         "  --at-frame N           frame of the screenshot (default 60)\n"
         "  --help                 this text\n";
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
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0");
    } else if (a == "--seconds") {
      if (!value(v) || !ParseNumber(v, o.seconds) || o.seconds < 0) return fail("--seconds needs a number >= 0");
    } else if (a == "--autoplay") {
      if (!value(v) || !ParseNumber(v, o.autoplay) || o.autoplay < 0) return fail("--autoplay needs a whole number >= 0");
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--screen") {
      if (!value(v)) return fail("--screen needs WxH, for example 1080x1920");
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 16384 || h > 16384)
        return fail("--screen needs WxH with sizes 16..16384, for example 1080x1920");
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number >= 0");
      o.seed = s;
    } else if (a == "--log") {
      if (!value(v) || v.empty()) return fail("--log needs a file");
      o.logFile = v;
    } else if (a == "--set") {
      if (!value(v)) return fail("--set needs key=value");
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return fail("--set needs key=value, got '" + v + "'");
      o.settings[v.substr(0, eq)] = v.substr(eq + 1);
    } else if (kEndpointFlags.count(a)) {
      if (!value(v)) return fail(a + " needs a URL");
      o.settings[kEndpointFlags.at(a)] = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      o.scene = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file");
      o.screenshot = v;
    } else if (a == "--at-frame") {
      if (!value(v) || !ParseNumber(v, o.screenshotFrame) || o.screenshotFrame < 1)
        return fail("--at-frame needs a whole number >= 1");
    } else {
      return fail("unknown flag '" + a + "' (see --help)");
    }
  }
  if (!o.screenshot.empty() && o.screenshotFrame < 0) o.screenshotFrame = 60;
  if (o.screenshotFrame > 0 && o.screenshot.empty()) return fail("--at-frame needs --screenshot FILE");
  return r;
}

}  // namespace airside
