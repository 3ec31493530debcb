#pragma once
// Persistent key-value preferences (sound switches, consent, review counters). Values live in memory in the
// engine's PreferencesStore and are kept in "preferences.json" in the data folder, with their types. Any
// change is handed to the SaveWriter at the end of its frame and is on disk a few milliseconds later, off the
// frame thread; Save() and the store's end write at once.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

class PreferencesStore : public EngineSystem {
 public:
  using Value = std::variant<int, float, std::string>;

  PreferencesStore();
  ~PreferencesStore() override;
  int order() const override { return 1000; }  // after every other end-of-frame hook that may change values
  void OnEndFrame() override;

  const Value* Find(const std::string& key);
  void Set(const std::string& key, Value value);
  bool Delete(const std::string& key);
  void DeleteAll();
  // Writes the file now when something changed; false when the write failed (logged).
  bool Save();
  const std::string& filePath();
  // Keys read as another type than stored, by the types asked (bits), so each mismatch is logged once.
  std::map<std::string, int> mismatchesLogged;

  // The file's text read into `values`: "" when it holds a JSON object, else why it cannot be used. Values of
  // a type or range the store cannot hold are left out, each with a line in `damaged`.
  static std::string Parse(const std::string& text, std::map<std::string, Value>& values,
                           std::vector<std::string>& damaged);
  // The file's text for `values`, which Parse reads back to the same values.
  static std::string Serialize(const std::map<std::string, Value>& values);

 private:
  void EnsureLoaded();
  void Load();
  bool Write();  // to the file the values were loaded from
  void SaveLater();  // the same through the SaveWriter, off the frame thread

  std::map<std::string, Value> values_;
  std::string dataDirSetting_;  // the "data.dir" the values were loaded for
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool autoSaveFailed_ = false;  // no retry every frame after a failure; the next change or Save() retries
  bool saveBlocked_ = false;     // a damaged file could not be moved aside: never write over it
  long changes_ = 0;             // counts changes, so a late failure report knows whether it still matters
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets a late report see the store is gone
};

// Static facade over the current engine's store. A key holding another type than the one asked is logged
// (once per key) and read through its exact conversion ("6" as 6, 6.0 as 6, 6 as "6"), else as the default.
struct PlayerPrefs {
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
};

}  // namespace airside
