#pragma once
// The game's folders: the persistent data folder (player file, preferences, device id) and the shipped
// assets (resources by path, the streaming folder with the default player record). Settings override both,
// so tests and --data-dir can point them anywhere.
#include <string>
#include <string_view>

namespace airside {

struct Paths {
  // Setting "data.dir", else $XDG_DATA_HOME/airside, else ~/.local/share/airside. Created when missing.
  static std::string PersistentDataPath();
  // The same folder, without creating it (start-up checks it first).
  static std::string PersistentDataFolder();
  // Setting "assets.dir", else the assets folder of the source tree this build came from.
  static std::string AssetsPath();
  static std::string StreamingAssetsPath();  // <assets>/streaming
  static std::string ResourcesPath();        // <assets>/resources
  // Joins with exactly one '/' between the parts.
  static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace airside
