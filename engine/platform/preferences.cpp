/*
 * Keeps preferences in a map that is loaded on first use and again when the "data.dir" setting
 * changes. Look-ups and changes go through EnsureLoaded first. A change sets dirty_, which the end
 * of the frame turns into a SaveWriter job, and Save or the destructor into a direct write. Load
 * moves a damaged file aside and blocks saving when that fails. PlayerPrefs sits on top and
 * converts between types on reading, without altering what is stored.
 */
#include "engine/platform/preferences.h"

#include <cfloat>
#include <cstdlib>
#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/platform/file_system.h"
#include "engine/platform/save_writer.h"
#include "engine/platform/paths.h"
#include "engine/platform/save_writer.h"

namespace airside {

using nlohmann::json;

static const char* kFileName = "preferences.json";
static const std::string kNoSetting;

namespace {

// Stores one value of the file; "" when it fits, else why it was refused (numbers out of the range of int
// and float alike, and anything that is neither a number nor a text).
std::string ReadValue(const std::string& key, const json& v, std::map<std::string, PreferencesStore::Value>& out) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned: one above the long long range would wrap if
    // fetched as long long and could then seem to fit.
    bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= (unsigned long long)INT_MAX
                                       : (v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX);
    if (!fits) return "the value of '" + key + "' (" + v.dump() + ") is out of range of a whole number";
    out[key] = int(v.get<long long>());
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // The range is tested before the cast below, since converting a double beyond float's range is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
      return "the value of '" + key + "' (" + v.dump() + ") is out of range of a number";
    out[key] = float(d);
  } else if (v.is_string()) {
    out[key] = v.get<std::string>();
  } else {
    return "the value of '" + key + "' (" + v.dump() + ") is neither a number nor a text";
  }
  return "";
}

}  // namespace

// The file system must outlive this store, which saves from its destructor.
PreferencesStore::PreferencesStore() { Engine::Current().System<FileSystem>(); }

PreferencesStore::~PreferencesStore() {
  if (dirty_) Write();
}

void PreferencesStore::OnEndFrame() {
  // After a failure the values stay dirty, and autoSaveFailed_ keeps this from trying again at
  // each frame's end.
  if (dirty_ && !autoSaveFailed_) SaveLater();
}

void PreferencesStore::SaveLater() {
  EnsureLoaded();
  // EnsureLoaded may just have written the values to the old folder and loaded another, leaving
  // nothing to save.
  if (!dirty_) return;
  if (saveBlocked_) {
    autoSaveFailed_ = true;
    return;
  }
  // Cleared at hand-over, so that a change made while the worker writes marks the store dirty
  // again.
  dirty_ = false;
  // A failure is heard at a later frame: it counts only if nothing changed since, as a direct save would.
  std::weak_ptr<int> alive = alive_;
  long change = changes_;
  auto bytes = [this] { return Serialize(values_); };
  SaveWriter::Current().SaveMade(path_, bytes, [this, alive, change](WriteStatus status) {
    // The order matters: changes_ belongs to the store and may be read only once alive shows it
    // still exists. If change 5 fails after change 6 was made, the report is dropped, because
    // change 6 has its own save.
    if (status == WriteStatus::Ok || alive.expired() || change != changes_) return;
    dirty_ = true;
    autoSaveFailed_ = true;
  });
}

void PreferencesStore::EnsureLoaded() {
  // Read on every preference look-up (many a frame): compared in place, copied only when it changed.
  const auto& settings = Engine::Current().settings;
  auto found = settings.find("data.dir");
  const std::string& setting = found == settings.end() ? kNoSetting : found->second;
  if (loaded_ && setting == dataDirSetting_) return;
  // Must come before Load, which replaces path_ and clears the values.
  if (loaded_ && dirty_) Write();  // values changed for the old folder belong there
  dataDirSetting_ = setting;
  Load();
}

const std::string& PreferencesStore::filePath() {
  EnsureLoaded();
  return path_;
}

void PreferencesStore::Load() {
  // Counts as a change, so a late failure from the previously loaded file cannot mark the new
  // values dirty.
  ++changes_;
  loaded_ = true;
  dirty_ = false;
  autoSaveFailed_ = false;
  saveBlocked_ = false;
  values_.clear();
  path_ = Paths::Join(Paths::PersistentDataPath(), kFileName);
  // No file is the normal first start: the store is empty but clean, and nothing is written until
  // a value changes.
  if (!Files::Exists(path_)) return;

  std::string problem;
  std::vector<std::string> damaged;
  std::map<std::string, Value> read;
  std::optional<std::string> text = Files::ReadAll(path_);
  if (!text) problem = "it cannot be read";
  else problem = Parse(*text, read, damaged);
  if (problem.empty() && !damaged.empty()) {
    // One bad value costs that value only; the file as it was is kept for inspection.
    for (const std::string& why : damaged) Log::Warning("Preferences file " + path_ + ": " + why + "; that key is dropped");
    values_ = std::move(read);
    if (std::optional<std::string> aside = Files::MoveAside(path_)) {
      Log::Warning("Preferences file " + path_ + " kept as " + *aside + "; the other values are kept");
      // The original has been moved away, so the surviving values must be written out again under
      // the usual name.
      dirty_ = true;
    } else {
      // The damaged file is still in place: the good values serve this run from memory but are not
      // written over it.
      saveBlocked_ = true;
    }
    return;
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

// The pointer leads into the map itself: it holds until the key is deleted or the values are
// reloaded, and a Set on that key shows through it.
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
  // Variant equality compares the type first, so replacing a whole 6 with 6.0 is a change and gets
  // saved.
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
  autoSaveFailed_ = false;
  ++changes_;
}

bool PreferencesStore::Delete(const std::string& key) {
  EnsureLoaded();
  if (values_.erase(key) == 0) return false;
  dirty_ = true;
  autoSaveFailed_ = false;
  ++changes_;
  return true;
}

void PreferencesStore::DeleteAll() {
  EnsureLoaded();
  // With neither values nor a file there is nothing to clear; if a file exists, an empty object
  // has to replace it.
  if (values_.empty() && !Files::Exists(path_)) return;
  values_.clear();
  dirty_ = true;
  autoSaveFailed_ = false;
  ++changes_;
}

bool PreferencesStore::Save() {
  EnsureLoaded();
  return Write();
}

std::string PreferencesStore::Parse(const std::string& text, std::map<std::string, Value>& values,
                                    std::vector<std::string>& damaged) {
  // The false turns exceptions off: broken text comes back as a discarded value instead.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "it is not valid JSON";
  if (!doc.is_object()) return "it does not hold a JSON object";
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // A refused value is noted and the loop goes on, so the keys after it are still read.
    std::string why = ReadValue(it.key(), it.value(), values);
    if (!why.empty()) damaged.push_back(why);
  }
  return "";
}

std::string PreferencesStore::Serialize(const std::map<std::string, Value>& values) {
  json doc = json::object();
  for (const auto& [key, value] : values) {
    // The number type survives the round trip: 6 is written as 6 and 6.0 as 6.0, which the parser
    // tells apart. Widening a float to double is exact, so narrowing it on load gives the same
    // float.
    if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) doc[key] = double(*f);
    else doc[key] = std::get<std::string>(value);
  }
  return doc.dump(2) + "\n";
}

bool PreferencesStore::Write() {
  if (!dirty_) return true;
  if (saveBlocked_) {
    autoSaveFailed_ = true;
    return false;
  }
  // On failure dirty_ stays set, so a later Save tries again even without a new change.
  if (Files::WriteAtomic(path_, Serialize(values_)) != WriteStatus::Ok) {
    autoSaveFailed_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

// ---- facade ----

static PreferencesStore& Store() { return Engine::Current().System<PreferencesStore>(); }

namespace {

const char* TypeName(const PreferencesStore::Value& v) {
  return std::holds_alternative<int>(v) ? "a whole number" : std::holds_alternative<float>(v) ? "a number" : "a text";
}

// A value stored as another type than the one asked: taken when it converts exactly ("6" as 6, 6.0 as 6,
// 6 as "6"), otherwise the default. Either way said once per key and type, not on every read.
template <class T>
std::optional<T> Converted(const std::string& key, const PreferencesStore::Value& v) {
  std::optional<T> out;
  if constexpr (std::is_same_v<T, int>) {
    if (const float* f = std::get_if<float>(&v)) {
      // 2147483648 is 2^31, one above the largest int, hence the strict upper bound. 6.0 passes;
      // 6.5 fails because its floor is 6; NaN fails since it equals nothing.
      if (std::floor(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f) out = int(*f);
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      int n = 0;
      auto r = std::from_chars(s->data(), s->data() + s->size(), n);
      // The whole text must be used up: "6" gives 6, while "6x" stops early and " 6" does not
      // parse at all.
      if (!s->empty() && r.ec == std::errc() && r.ptr == s->data() + s->size()) out = n;
    }
  } else if constexpr (std::is_same_v<T, float>) {
    if (const int* i = std::get_if<int>(&v)) {
      // Up to 2^24 = 16777216 each whole number has an exact float; 16777217 would round to
      // 16777216.
      if (std::llabs((long long)*i) <= (1LL << 24)) out = float(*i);
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      char* end = nullptr;
      double d = std::strtod(s->c_str(), &end);
      // The round trip through float must give the same double: "0.5" passes, "0.1" does not. The
      // range test comes first because the cast needs it.
      if (!s->empty() && !*end && std::isfinite(d) && std::fabs(d) <= double(FLT_MAX) && double(float(d)) == d)
        out = float(d);
    }
  } else {
    if (const int* i = std::get_if<int>(&v)) out = std::to_string(*i);
    else if (const float* f = std::get_if<float>(&v)) out = json(double(*f)).dump();
  }
  std::map<std::string, int>& said = Store().mismatchesLogged;
  // One bit per type asked: a key read wrongly as int and then as text ends at 1 | 4 = 5, with one
  // warning for each.
  int bit = std::is_same_v<T, int> ? 1 : std::is_same_v<T, float> ? 2 : 4;
  if (!(said[key] & bit)) {
    said[key] |= bit;
    const char* asked = std::is_same_v<T, int> ? "a whole number" : std::is_same_v<T, float> ? "a number" : "a text";
    Log::Warning("Preference '" + key + "' is stored as " + TypeName(v) + " but read as " + asked +
                 (out ? "; the exact conversion is used" : "; no exact conversion, the default is used"));
  }
  return out;
}

template <class T>
T Read(const std::string& key, const T& fallback) {
  const PreferencesStore::Value* v = Store().Find(key);
  if (!v) return fallback;
  // The stored type matches, so neither conversion nor warning is needed.
  if (const T* exact = std::get_if<T>(v)) return *exact;
  std::optional<T> converted = Converted<T>(key, *v);
  return converted ? *converted : fallback;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int d) { return Read<int>(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Read<float>(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Read<std::string>(key, d); }
// The argument's type picks the variant's alternative, and so the type the file keeps.
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }
// True for a value of any type, so GetInt may still return its default for such a key.
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace airside
