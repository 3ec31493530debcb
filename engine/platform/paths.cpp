/*
 * Builds folder names from settings, then the environment, then built-in defaults, and joins them
 * as plain text. No result is cached, so a changed setting counts from the next call. Only
 * PersistentDataPath creates a folder.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/settings.h"

#ifndef AIRSIDE_DEFAULT_ASSETS
#define AIRSIDE_DEFAULT_ASSETS "assets"
#endif

namespace airside {

namespace fs = std::filesystem;

static std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset name, which std::string must not be built from; unset and empty
  // look alike to callers.
  return v ? std::string(v) : std::string();
}

static std::string DefaultDataFolder() {
  // XDG says relative values are to be ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return Paths::Join(xdg, "airside");
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return Paths::Join(home, ".local/share/airside");
  std::error_code ec;
  std::string tmp = fs::temp_directory_path(ec).string();
  if (ec || tmp.empty()) tmp = "/tmp";
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping player data in " + Paths::Join(tmp, "airside"));
  return Paths::Join(tmp, "airside");
}

std::string Paths::PersistentDataFolder() {
  std::string folder = Settings::Get("data.dir");
  return folder.empty() ? DefaultDataFolder() : folder;
}

std::string Paths::PersistentDataPath() {
  std::string folder = PersistentDataFolder();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    // A failure is logged but the path is still returned, so callers meet the error when they use
    // the folder.
    if (ec) Log::Error("Cannot create the data folder " + folder + ": " + ec.message());
  }
  return folder;
}

std::string Paths::AssetsPath() {
  std::string folder = Settings::Get("assets.dir");
  return folder.empty() ? std::string(AIRSIDE_DEFAULT_ASSETS) : folder;
}

std::string Paths::StreamingAssetsPath() { return Join(AssetsPath(), "streaming"); }
std::string Paths::ResourcesPath() { return Join(AssetsPath(), "resources"); }

// Works on text only: "/a//" and "/b" give "/a/b", and "/" with "b" gives "/b". An empty folder
// adds no slash, so "" and "/b" give "b"; an empty name leaves "a/".
std::string Paths::Join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  if (!out.empty() && out.back() != '/') out += '/';
  out.append(name.substr(skip));
  return out;
}

}  // namespace airside
