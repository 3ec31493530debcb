/*
 * Holds the table of settings and answers from it whether a key exists, whether a value fits,
 * which key a misspelt one resembles, and how the settings part of the help reads. CheckSetting
 * looks up the row of a key, then tests the value by that row's type and limits. It stores nothing
 * and returns "" for acceptance, otherwise a message. RangeText words the limits for both messages
 * and help, so the two agree. SDK keys have no rows of their own: their names come from
 * MirelSdk::ConfigData and they share the row "sdk.*".
 */
#include "app/known_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/platform/http_client.h"
#include "game/sdk/config_data.h"

namespace airside {

namespace {

using T = SettingType;

// The one table of settings. Keep it sorted by key; a new Settings::Get* key needs a row here.
constexpr KnownSetting kSettings[] = {
    {"ads.autoclose", T::Bool, 0, 0, "", "local test ads close by themselves (default: the player closes them)"},
    {"ads.consent", T::Choice, 0, 0, "applies|not_applies|unknown", "whether the consent dialog applies (local test mediation)"},
    {"ads.display_fail", T::Bool, 0, 0, "", "local test ads fail when shown"},
    {"ads.duration", T::Number, 0, 600, "", "seconds a local test ad plays (default 2)"},
    {"ads.fill", T::Bool, 0, 0, "", "local test mediation has ads to show (default on)"},
    {"ads.latency", T::Number, 0, 600, "", "seconds a local test ad takes to load (default 0.5)"},
    {"ads.network", T::Text, 0, 0, "", "network name the local test mediation reports"},
    {"ads.revenue", T::Number, 0, 1000, "", "revenue reported per local test ad impression (default 0.0012)"},
    {"ads.reward_delay", T::Number, 0, 600, "", "seconds between the end of a rewarded video and its reward"},
    {"ads.rewarded_watch", T::Choice, 0, 0, "full|close_early", "how the player watches local rewarded videos"},
    {"ads.url", T::Url, 0, 0, "", "in-house ad server, base address (--ads-url)"},
    {"analytics.url", T::Url, 0, 0, "", "analytics upload, full address (--analytics-url)"},
    {"assets.dir", T::Text, 0, 0, "", "folder of the shipped assets"},
    {"attribution.url", T::Url, 0, 0, "", "attribution events, full address (--attribution-url)"},
    {"autoplay.strategies", T::Bool, 0, 0, "", "off: the bot plays every level through its fall-backs only"},
    {"autoplay.watchdog_seconds", T::Number, 0.01, 86400, "", "wall seconds without progress before autoplay dumps the flow and exits 3 (default 30; drawn frames: game seconds too)"},
    {"bot.consent", T::Choice, 0, 0, "tick|refuse", "how the bot answers the consent card (default tick)"},
    {"bot.mistakes", T::Number, 0, 1, "", "probability that the bot plays a level wrongly"},
    {"clock.offset_hours", T::Number, 0, 876000, "", "hours added to the wall clock that time-based rewards read"},
    {"data.dir", T::Text, 0, 0, "", "persistent data folder (--data-dir)"},
    {"debug.crash_at_level", T::Int, 1, 2147483647, "", "development: crash on purpose when this level starts (see the crash folder)"},
    {"debug.crash_kind", T::Choice, 0, 0, "segv|bus|fpe|ill|abort|assert|report|freeze", "development: how debug.crash_at_level crashes (default segv; report: a fault inside the report too; freeze: a frame that never ends)"},
    {"font.bold_path", T::Text, 0, 0, "", "bold font file"},
    {"font.path", T::Text, 0, 0, "", "regular font file"},
    {"game.sequence", T::Text, 0, 0, "", "rotation for this launch: sub-game names or indices, comma separated"},
    {"geo.url", T::Url, 0, 0, "", "geolocation service, base address (--geo-url)"},
    {"net.timeout", T::Number, 0, 3600, "", "longest seconds a service request may take (default: its own limit; videos keep their stall limit)"},
    {"offline", T::Bool, 0, 0, "", "no network at all (--offline)"},
    {"open_url.dry_run", T::Bool, 0, 0, "", "log web addresses instead of opening them"},
    {"privacy.url", T::Url, 0, 0, "", "privacy-policy page opened from the consent panel"},
    {"remote.url", T::Url, 0, 0, "", "remote configuration, full address (--remote-url)"},
    {"render.msaa", T::Int, 0, 16, "", "multisampling samples of the window and offscreen renderers (default 4; 0 in a window on a software rasteriser)"},
    {"sdk.*", T::Text, 0, 0, "", "SDK ids and tokens, e.g. sdk.mediationSdkKey (never kept in the code)"},
    {"start.level", T::Int, 1, 2147483647, "", "stored level to start at, for development (--level)"},
    {"startup.analytics_wait", T::Number, 0, 3600, "", "seconds start-up waits for the analytics service (default 10)"},
    {"startup.tracker_wait", T::Number, 0, 3600, "", "seconds start-up waits for the tracker's decision (default 15)"},
    {"tracker.enabled", T::Bool, 0, 0, "", "start the event tracker (default on)"},
    {"tracker.url", T::Url, 0, 0, "", "event tracker, base address (--tracker-url)"},
    {"xpromo.url", T::Url, 0, 0, "", "cross-promotion feed, full address (--xpromo-url)"},
};

constexpr std::string_view kSdkPrefix = "sdk.";

// For "sdk.abc" the name searched for is "abc", and it has to match exactly, case included. A key
// shorter than the prefix does no harm, as substr(0, 4) then returns what there is.
bool IsSdkField(std::string_view key) {
  if (key.substr(0, kSdkPrefix.size()) != kSdkPrefix) return false;
  auto names = MirelSdk::ConfigData::TextFieldNames();
  return std::find(names.begin(), names.end(), key.substr(kSdkPrefix.size())) != names.end();
}

// Levenshtein distance: the fewest single-character insertions, deletions and replacements that
// turn a into b. One row is enough, where row[j] is the distance from the part of a read so far to
// the first j characters of b. For "of" and "off" the row goes from 0 1 2 3 to 1 0 1 2 to 2 1 0 1,
// and its last entry, 1, is the answer.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // row[j] still belongs to the previous character of a. It must be kept before the overwrite,
      // since the next column needs it as its diagonal.
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// 0.01 stays "0.01" and 2147483647 gets no exponent. It writes no terminating zero, hence the
// string built from two pointers.
std::string Number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string RangeText(const KnownSetting& s) {
  switch (s.type) {
    case T::Text: return "text";
    case T::Url: return "http(s) address or empty";
    case T::Bool: return "on|off";
    case T::Int: return "whole number " + Number(s.min) + ".." + Number(s.max);
    case T::Number: return "number " + Number(s.min) + ".." + Number(s.max);
    case T::Choice: return std::string(s.choices);
  }
  return "";
}

}  // namespace

std::span<const KnownSetting> KnownSettings() { return kSettings; }

// The pointer leads into the static table and stays valid for the whole run; null means the key is
// unknown.
const KnownSetting* FindKnownSetting(std::string_view key) {
  for (const KnownSetting& s : kSettings)
    if (s.key == key) return &s;
  // The second call ends in the loop above, because "sdk.*" is itself a row.
  if (IsSdkField(key)) return FindKnownSetting("sdk.*");
  return nullptr;
}

// Names some key however far off it is, as the first candidate beats SIZE_MAX. On a tie the
// earlier candidate stays, and table rows come before SDK names.
std::string ClosestKnownSetting(std::string_view key) {
  // The pattern row "sdk.*" is replaced by the single SDK field names, so a suggestion is a key
  // that can be typed.
  std::vector<std::string> candidates;
  for (const KnownSetting& s : kSettings)
    if (s.key != "sdk.*") candidates.emplace_back(s.key);
  for (const std::string& f : MirelSdk::ConfigData::TextFieldNames()) candidates.push_back(std::string(kSdkPrefix) + f);
  std::string best;
  size_t bestDistance = SIZE_MAX;
  for (const std::string& c : candidates) {
    size_t d = EditDistance(key, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string CheckSetting(std::string_view key, std::string_view value) {
  const KnownSetting* s = FindKnownSetting(key);
  std::string k(key), v(value);
  if (!s) return "unknown setting '" + k + "' (did you mean '" + ClosestKnownSetting(key) + "'?)";
  // Reads *s, so it may be called only after the null check above.
  auto wrong = [&] { return "setting '" + k + "' needs " + RangeText(*s) + ", got '" + v + "'"; };
  switch (s->type) {
    case T::Text: return "";
    case T::Url: return v.empty() || HttpClient::IsAllowedUrl(v) ? "" : wrong();
    case T::Bool: {
      static constexpr std::string_view kWords[] = {"1", "0", "true", "false", "on", "off", "yes", "no"};
      return std::find(std::begin(kWords), std::end(kWords), value) != std::end(kWords) ? "" : wrong();
    }
    case T::Choice: {
      // Walks the choices between the bars. For "refuse" in "tick|refuse" the first bar is at 4,
      // "tick" doesn't match, and rest becomes "refuse"; with no bar left, substr takes all of it
      // and it matches.
      std::string_view rest = s->choices;
      while (!rest.empty()) {
        size_t bar = rest.find('|');
        if (rest.substr(0, bar) == value) return "";
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      }
      return wrong();
    }
    case T::Int: {
      long long n = 0;
      // The whole text must be digits with an optional minus, so "4.0" and "4x" are refused, as is
      // a number too large for long long.
      auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return wrong();
      return double(n) < s->min || double(n) > s->max ? wrong() : "";
    }
    case T::Number: {
      char* end = nullptr;
      double n = std::strtod(v.c_str(), &end);
      // *end is non-zero when text is left over, as in "2s". The limits themselves are allowed:
      // bot.mistakes takes both 0 and 1.
      if (v.empty() || *end || !std::isfinite(n)) return wrong();
      return n < s->min || n > s->max ? wrong() : "";
    }
  }
  return "";
}

std::string KnownSettingsText() {
  std::string out;
  for (const KnownSetting& s : kSettings) {
    std::string line = "  " + std::string(s.key);
    // Pads to column 26 for the range and to column 58 for the help, but by at least one space, so
    // a long entry pushes its line to the right instead of running into the next column.
    // "autoplay.watchdog_seconds" with its indent is 27 long and becomes 28.
    line.resize(std::max<size_t>(line.size() + 1, 26), ' ');
    std::string range = RangeText(s);
    line += range;
    line.resize(std::max<size_t>(line.size() + 1, 58), ' ');
    out += line + std::string(s.help) + "\n";
  }
  return out;
}

}  // namespace airside
