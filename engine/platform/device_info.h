#pragma once
// Facts about the device and the build: a random identifier made once per data folder, the application
// identifier and version, the system language (from the locale) and the platform name.
#include <string>
#include <string_view>

#include "engine/core/engine_system.h"

namespace airside {

#define AIRSIDE_LANGUAGES(X)                                                                            \
  X(Afrikaans, "af") X(Arabic, "ar") X(Basque, "eu") X(Belarusian, "be") X(Bulgarian, "bg")            \
  X(Catalan, "ca") X(Chinese, "zh") X(Czech, "cs") X(Danish, "da") X(Dutch, "nl") X(English, "en")     \
  X(Estonian, "et") X(Faroese, "fo") X(Finnish, "fi") X(French, "fr") X(German, "de") X(Greek, "el")   \
  X(Hebrew, "he") X(Hindi, "hi") X(Hungarian, "hu") X(Icelandic, "is") X(Indonesian, "id")             \
  X(Italian, "it") X(Japanese, "ja") X(Korean, "ko") X(Latvian, "lv") X(Lithuanian, "lt")              \
  X(Norwegian, "no") X(Polish, "pl") X(Portuguese, "pt") X(Romanian, "ro") X(Russian, "ru")            \
  X(SerboCroatian, "sh") X(Slovak, "sk") X(Slovenian, "sl") X(Spanish, "es") X(Swedish, "sv")          \
  X(Thai, "th") X(Turkish, "tr") X(Ukrainian, "uk") X(Vietnamese, "vi")

enum class SystemLanguage {
#define AIRSIDE_LANGUAGE_ENUM(name, code) name,
  AIRSIDE_LANGUAGES(AIRSIDE_LANGUAGE_ENUM)
#undef AIRSIDE_LANGUAGE_ENUM
  Unknown
};

struct LanguageInfo {
  SystemLanguage language = SystemLanguage::Unknown;
  std::string name;  // English name of the language, "Unknown" when not in the list
  std::string code;  // two-letter code as the locale gave it ("" when the locale named none)
};

const char* LanguageName(SystemLanguage language);

// Keeps the device identifier of the current data folder for the engine's life.
class DeviceIdentity : public EngineSystem {
 public:
  const std::string& Identifier();

 private:
  std::string dataDirSetting_;
  std::string id_;
  bool loaded_ = false;
};

struct DeviceInfo {
  // 32 lowercase hex digits, stored in "device_id" in the data folder on first use.
  static std::string DeviceUniqueIdentifier();
  static std::string ApplicationIdentifier();  // "com.airside.game"
  static std::string Version();                // the build's version
  static std::string Platform();               // "Linux"
  // From LC_ALL, else LC_MESSAGES, else LANG; "C", "POSIX" and an unset locale read as English.
  static LanguageInfo SystemLanguageInfo();
  static std::string SystemLanguageName() { return SystemLanguageInfo().name; }
  static LanguageInfo LanguageFromLocale(std::string_view locale);
};

}  // namespace airside
