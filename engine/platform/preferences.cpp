#include "engine/platform/preferences.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"

namespace airside {

using nlohmann::json;

static const char* kFileName = "preferences.json";

// The file system must outlive this store, which saves from its destructor.
PreferencesStore::PreferencesStore() { Engine::Current().System<FileSystem>(); }

PreferencesStore::~PreferencesStore() {
  if (dirty_) Write();
}

void PreferencesStore::OnEndFrame() {
  if (dirty_ && !autoSaveFailed_) Save();
}

void PreferencesStore::EnsureLoaded() {
  std::string setting = Settings::Get("data.dir");
  if (loaded_ && setting == dataDirSetting_) return;
  if (loaded_ && dirty_) Write();  // values changed for the old folder belong there
  dataDirSetting_ = setting;
  Load();
}

const std::string& PreferencesStore::filePath() {
  EnsureLoaded();
  return path_;
}

void PreferencesStore::Load() {
  loaded_ = true;
  dirty_ = false;
  autoSaveFailed_ = false;
  saveBlocked_ = false;
  values_.clear();
  path_ = Paths::Join(Paths::PersistentDataPath(), kFileName);
  if (!Files::Exists(path_)) return;

  std::string problem;
  std::map<std::string, Value> read;
  std::optional<std::string> text = Files::ReadAll(path_);
  if (!text) {
    problem = "it cannot be read";
  } else {
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) problem = "it is not valid JSON";
    else if (!doc.is_object()) problem = "it does not hold a JSON object";
    for (auto it = doc.begin(); problem.empty() && it != doc.end(); ++it) {
      const json& v = it.value();
      if (v.is_number_integer()) {
        if (v.is_number_unsigned() ? v.get<unsigned long long>() > (unsigned long long)INT_MAX
                                   : (v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX))
          problem = "the value of '" + it.key() + "' is out of range";
        else read[it.key()] = int(v.get<long long>());
      } else if (v.is_number_float()) {
        read[it.key()] = float(v.get<double>());
      } else if (v.is_string()) {
        read[it.key()] = v.get<std::string>();
      } else {
        problem = "the value of '" + it.key() + "' is neither a number nor a text";
      }
    }
  }
  if (problem.empty()) {
    values_ = std::move(read);
    return;
  }
  if (std::optional<std::string> aside = Files::MoveAside(path_)) {
    Log::Error("Preferences file " + path_ + " is damaged (" + problem + "); kept as " + *aside +
               "; starting with empty preferences");
  } else {
    saveBlocked_ = true;
    Log::Error("Preferences file " + path_ + " is damaged (" + problem +
               ") and could not be moved aside; starting with empty preferences that will not be saved");
  }
}

const PreferencesStore::Value* PreferencesStore::Find(const std::string& key) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferencesStore::Set(const std::string& key, Value value) {
  EnsureLoaded();
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
    // JSON has no spelling for these; storing one would make the file unreadable next start.
    Log::Warning("Preference '" + key + "' not set: " + std::to_string(*f) + " is not a finite number");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
  autoSaveFailed_ = false;
}

bool PreferencesStore::Delete(const std::string& key) {
  EnsureLoaded();
  if (values_.erase(key) == 0) return false;
  dirty_ = true;
  autoSaveFailed_ = false;
  return true;
}

void PreferencesStore::DeleteAll() {
  EnsureLoaded();
  if (values_.empty() && !Files::Exists(path_)) return;
  values_.clear();
  dirty_ = true;
  autoSaveFailed_ = false;
}

bool PreferencesStore::Save() {
  EnsureLoaded();
  return Write();
}

bool PreferencesStore::Write() {
  if (!dirty_) return true;
  if (saveBlocked_) {
    autoSaveFailed_ = true;
    return false;
  }
  json doc = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) doc[key] = double(*f);
    else doc[key] = std::get<std::string>(value);
  }
  if (Files::WriteAtomic(path_, doc.dump(2) + "\n") != WriteStatus::Ok) {
    autoSaveFailed_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

// ---- facade ----

static PreferencesStore& Store() { return Engine::Current().System<PreferencesStore>(); }

template <class T> static const T* Typed(const std::string& key) {
  const PreferencesStore::Value* v = Store().Find(key);
  return v ? std::get_if<T>(v) : nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int d) {
  const int* v = Typed<int>(key);
  return v ? *v : d;
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
  const float* v = Typed<float>(key);
  return v ? *v : d;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
  const std::string* v = Typed<std::string>(key);
  return v ? *v : d;
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace airside
