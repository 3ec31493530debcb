/*
 * Answers questions about the device, the build and the player's language. The identifier goes
 * through DeviceIdentity, an engine system that reads it from the data folder, or makes and stores
 * a new one, and then keeps it in memory, so asking for it needs a current engine. The language
 * path needs none: a locale string is cut down to its language code and looked up in kLanguages.
 */
#include "engine/platform/device_info.h"

#include <cctype>
#include <cstdlib>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"

#ifndef AIRSIDE_VERSION
#define AIRSIDE_VERSION "0.0.0"
#endif

namespace airside {

namespace {

// Rows come from the same AIRSIDE_LANGUAGES list as the enum, so a language added there gets its
// row here. Unknown has no row, which is why both lookups end in a fallback.
struct LanguageRow { SystemLanguage language; const char* name; const char* code; };
constexpr LanguageRow kLanguages[] = {
#define AIRSIDE_LANGUAGE_ROW(n, c) {SystemLanguage::n, #n, c},
    AIRSIDE_LANGUAGES(AIRSIDE_LANGUAGE_ROW)
#undef AIRSIDE_LANGUAGE_ROW
};

bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string NewDeviceId() {
  // Not the engine's seeded source: two installs must not share an id.
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // One value yields eight digits, lowest four bits first: 0x12345678 becomes "87654321". Four
    // values make the 32 digits that IsDeviceId demands.
    unsigned v = WallClock::Entropy();
    for (int k = 0; k < 8; ++k) id += hex[(v >> (k * 4)) & 15];
  }
  return id;
}

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

const char* LanguageName(SystemLanguage language) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == language) return row.name;
  return "Unknown";
}

const std::string& DeviceIdentity::Identifier() {
  std::string setting = Settings::Get("data.dir");
  // The cached id holds only for the data.dir setting it was loaded under. After a change the id
  // is loaded or made afresh, and references returned earlier show the new one, as they refer to
  // id_ itself.
  if (loaded_ && setting == dataDirSetting_) return id_;
  loaded_ = true;
  dataDirSetting_ = setting;
  std::string path = Paths::Join(Paths::PersistentDataPath(), "device_id");
  if (std::optional<std::string> text = Files::ReadAll(path)) {
    std::string stored = Trimmed(*text);
    if (IsDeviceId(stored)) {
      id_ = stored;
      return id_;
    }
    // Renamed before the write below, which would otherwise replace the old contents.
    std::optional<std::string> aside = Files::MoveAside(path);
    Log::Warning("Device id file " + path + " does not hold an identifier" +
                 (aside ? "; kept as " + *aside : std::string()) + "; making a new one");
  }
  id_ = NewDeviceId();
  if (Files::WriteAtomic(path, id_ + "\n") != WriteStatus::Ok)
    Log::Warning("Device id " + id_ + " could not be stored; it holds for this run only");
  return id_;
}

std::string DeviceInfo::DeviceUniqueIdentifier() { return Engine::Current().System<DeviceIdentity>().Identifier(); }
std::string DeviceInfo::ApplicationIdentifier() { return "com.airside.game"; }
std::string DeviceInfo::Version() { return AIRSIDE_VERSION; }
std::string DeviceInfo::Platform() { return "Linux"; }

LanguageInfo DeviceInfo::LanguageFromLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // "pt_BR.UTF-8" stops at '_' and gives "pt"; "C.UTF-8" gives "c" and so reads as English.
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.empty() || code == "c" || code == "posix") return {SystemLanguage::English, "English", "en"};
  if (code == "nb" || code == "nn") code = "no";  // both written forms of Norwegian
  for (const LanguageRow& row : kLanguages)
    if (code == row.code) return {row.language, row.name, code};
  return {SystemLanguage::Unknown, "Unknown", code};
}

LanguageInfo DeviceInfo::SystemLanguageInfo() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides, even when its language
    // is not in the list.
    if (v && *v) return LanguageFromLocale(v);
  }
  return LanguageFromLocale("");
}

}  // namespace airside
