#pragma once
// The reverse-geocoding answer; only countryName and countryCode are used by the game.
#include <optional>
#include <string>
#include <vector>

namespace MirelSdk {

struct Administrative {
  int order = 0;
  int adminLevel = 0;
  std::string name, description, isoName, isoCode, wikidataId;
  int geonameId = 0;
};

struct Informative {
  int order = 0;
  std::string name, description, isoCode, wikidataId;
  int geonameId = 0;
};

struct LocalityInfo {
  std::vector<Administrative> administrative;
  std::vector<Informative> informative;
};

struct LocationDetails {
  double latitude = 0;
  double longitude = 0;
  std::string lookupSource, plusCode, localityLanguageRequested, continent, continentCode, countryName,
      countryCode, principalSubdivision, principalSubdivisionCode, city, locality, postcode;
  LocalityInfo localityInfo;

  // nullopt when the text is not a JSON object or a member has the wrong type.
  static std::optional<LocationDetails> Parse(const std::string& jsonText);
};

}  // namespace MirelSdk
