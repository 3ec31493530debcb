#pragma once
// A fresh persistent data folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/settings.h"
#include "tests/engine/platform/flush_saves.h"

namespace airside::test_support {

class TempDataDir {
 public:
  TempDataDir() {
    std::random_device rd;
    path = (std::filesystem::temp_directory_path() / ("airside-game-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    std::filesystem::create_directories(path);
  }
  // Points the current engine's data folder here. Declare the folder before the engine, so the engine's last
  // saves (preferences) still find it when the test ends.
  bool Use() const {
    Settings::Set("data.dir", path);
    return true;
  }
  ~TempDataDir() {
    test::FlushSaves();  // nothing may land in the folder once it is gone
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string Read(const std::string& name) const {
    test::FlushSaves();
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    test::FlushSaves();
    std::ofstream(File(name), std::ios::binary) << text;
  }
  // Names of the files in the folder.
  std::vector<std::string> Files() const {
    test::FlushSaves();
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
    return out;
  }

  std::string path;
};

}  // namespace airside::test_support
