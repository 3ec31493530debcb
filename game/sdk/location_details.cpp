/*
 * Turns the text of a geocoding answer into a LocationDetails value, or nullopt. Parse checks that
 * the text is a JSON object, then copies its members one at a time through Read, which throws on a
 * value it cannot convert. Parse catches those exceptions, so callers get a complete result or
 * none.
 */
#include "game/sdk/location_details.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace MirelSdk {

namespace {

using nlohmann::json;

// Missing and null members keep their defaults; a member of the wrong type fails the whole answer, and so
// does a number beyond what a whole-number member holds (converting it would be undefined).
template <class T>
void Read(const json& j, const char* name, T& out) {
  // On a value that is not an object find returns end, so a stray array element such as 5 gives an
  // entry of defaults instead of a failure.
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, int>) {
    if (it->is_number()) {
      double v = it->get<double>();
      // Compared as a double before the conversion: 2147483647 passes and 2147483648 throws.
      if (!(v >= double(INT_MIN) && v <= double(INT_MAX)))
        throw std::out_of_range(std::string(name) + " is out of range");
    }
  }
  out = it->get<T>();
}

}  // namespace

std::optional<LocationDetails> LocationDetails::Parse(const std::string& text) {
  // The false makes malformed text come back as a discarded value instead of an exception; this
  // call stands outside the try block.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  try {
    LocationDetails d;
    Read(j, "latitude", d.latitude);
    Read(j, "longitude", d.longitude);
    Read(j, "lookupSource", d.lookupSource);
    Read(j, "plusCode", d.plusCode);
    Read(j, "localityLanguageRequested", d.localityLanguageRequested);
    Read(j, "continent", d.continent);
    Read(j, "continentCode", d.continentCode);
    Read(j, "countryName", d.countryName);
    Read(j, "countryCode", d.countryCode);
    Read(j, "principalSubdivision", d.principalSubdivision);
    Read(j, "principalSubdivisionCode", d.principalSubdivisionCode);
    Read(j, "city", d.city);
    Read(j, "locality", d.locality);
    Read(j, "postcode", d.postcode);
    // The nested lists are optional: a missing localityInfo, or one that is not an object, leaves
    // both empty. The same holds for a list that is not an array.
    if (auto li = j.find("localityInfo"); li != j.end() && li->is_object()) {
      if (auto a = li->find("administrative"); a != li->end() && a->is_array())
        for (const auto& e : *a) {
          // Entries keep the order of the answer. Text in a number member of a single entry throws
          // and costs the whole result, not just that entry.
          Administrative x;
          Read(e, "order", x.order);
          Read(e, "adminLevel", x.adminLevel);
          Read(e, "name", x.name);
          Read(e, "description", x.description);
          Read(e, "isoName", x.isoName);
          Read(e, "isoCode", x.isoCode);
          Read(e, "wikidataId", x.wikidataId);
          Read(e, "geonameId", x.geonameId);
          d.localityInfo.administrative.push_back(std::move(x));
        }
      if (auto a = li->find("informative"); a != li->end() && a->is_array())
        for (const auto& e : *a) {
          Informative x;
          Read(e, "order", x.order);
          Read(e, "name", x.name);
          Read(e, "description", x.description);
          Read(e, "isoCode", x.isoCode);
          Read(e, "wikidataId", x.wikidataId);
          Read(e, "geonameId", x.geonameId);
          d.localityInfo.informative.push_back(std::move(x));
        }
    }
    return d;
  } catch (const json::exception&) {
    // d is local to the try block, so the members read before the failure are discarded with it.
    return std::nullopt;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace MirelSdk
