// JSON readers of the content records. Kept in one file: nlohmann/json is slow to compile.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/data/colors.h"
#include "game/data/level_list.h"
#include "game/data/match3_level_list.h"
#include "game/data/monetization_settings.h"
#include "game/data/reward_records.h"
#include "game/data/sub_games_list.h"

namespace Mirel::Data {

using nlohmann::json;

namespace {

// Exceptions are switched off in the parse call, so malformed text comes back as a discarded value
// and is reported through `error` instead of being thrown.
std::optional<json> ParseObject(std::string_view text, std::string& error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return j;
}

// The pointer returned points into `j`, so the caller must keep the parsed document alive while it
// walks the array.
const json* NonEmptyArray(const json& j, const char* key, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) {
    error = std::string("\"") + key + "\" must be an array";
    return nullptr;
  }
  if (it->empty()) {
    error = std::string("\"") + key + "\" must hold at least one entry";
    return nullptr;
  }
  return &*it;
}

// Converts whole numbers as well as fractions, so [1, 0, 0.5] is a valid colour; the caller must
// have checked that the value is a number.
float Channel(const json& v) { return v.get<float>(); }

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
std::optional<airside::Color> ParseColor(const json& v) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Seven characters are "#" and six digits, nine add two digits of alpha; the short "#RGB" form
    // is refused.
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      char c = s[i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      // Each digit shifts the earlier ones up by four bits; the eight digits of the longest form
      // just fill 32 bits.
      value = value * 16 + unsigned(d);
    }
    if (s.size() == 7) return airside::Color::FromHex(value);
    // The lowest byte is alpha and the rest is the colour: "#FF000080" splits into FF0000 and
    // 0x80, giving an alpha of 128 / 255, about 0.5.
    return airside::Color::FromHex(value >> 8, float(value & 255) / 255.f);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Checked before Channel runs, because reading a string or null as a float would throw.
    for (auto& c : v)
      if (!c.is_number()) return std::nullopt;
    return airside::Color(Channel(v[0]), Channel(v[1]), Channel(v[2]), v.size() == 4 ? Channel(v[3]) : 1.f);
  }
  return std::nullopt;
}

// Reads an optional field: a missing key succeeds and leaves `out` as it was, so the record's
// default stands. A present key must have the right type, tested before the conversion because
// nlohmann/json throws on a mismatch. Types other than bool, int and string are read as arrays of
// strings.
template <class T>
bool ReadField(const json& j, const char* key, T& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  bool ok;
  if constexpr (std::is_same_v<T, bool>) ok = it->is_boolean();
  else if constexpr (std::is_same_v<T, int>) ok = it->is_number_integer();
  else if constexpr (std::is_same_v<T, std::string>) ok = it->is_string();
  else {
    ok = it->is_array();
    if (ok)
      for (auto& e : *it) ok = ok && e.is_string();
  }
  if (!ok) {
    error = std::string("field \"") + key + "\" has the wrong type";
    return false;
  }
  out = it->get<T>();
  return true;
}

// A missing network object leaves the defaults in place, and so does a missing key inside it; a
// present one must be an object.
bool ReadNetwork(const json& j, const char* key, MediationNetwork& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_object()) {
    error = std::string("field \"") + key + "\" must be an object";
    return false;
  }
  return ReadField(*it, "use", out.use, error) && ReadField(*it, "key", out.key, error);
}

bool ReadAdUnits(const json& j, const char* key, AdUnits& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_object()) {
    error = std::string("field \"") + key + "\" must be an object";
    return false;
  }
  // The chain stops at the first field that fails, so `error` names that field and later ones stay
  // unread.
  return ReadField(*it, "use", out.use, error) && ReadField(*it, "interstitialIDs", out.interstitialIDs, error) &&
         ReadField(*it, "bannerIDs", out.bannerIDs, error) && ReadField(*it, "rewardedIDs", out.rewardedIDs, error);
}

}  // namespace

// Keeps the order of the file, which matters because rotation sequences refer to these entries by
// index. One bad entry rejects the whole list.
std::optional<SubGamesList> SubGamesList::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* all = NonEmptyArray(*j, "all", error);
  if (!all) return std::nullopt;
  SubGamesList out;
  for (auto& e : *all) {
    // The type test comes first, since asking a non-string for its text would throw.
    if (!e.is_string() || e.get<std::string>().empty()) {
      error = "every entry of \"all\" must be a template name";
      return std::nullopt;
    }
    out.all.push_back(e.get<std::string>());
  }
  return out;
}

std::optional<LevelList> LevelList::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* all = NonEmptyArray(*j, "all", error);
  if (!all) return std::nullopt;
  LevelList out;
  for (auto& e : *all) {
    Level level;
    // ReadField lets a missing key pass, so the emptiness test is what turns away a level left
    // without a template name.
    if (!e.is_object() || !ReadField(e, "ID", level.ID, error) || !ReadField(e, "template", level.template_, error) ||
        level.template_.empty()) {
      // Keeps the more exact reason when ReadField has already given one. This relies on the
      // caller passing in an empty `error`; older text there would be kept instead.
      if (error.empty()) error = "every level needs an \"ID\" and a \"template\"";
      return std::nullopt;
    }
    out.all.push_back(std::move(level));
  }
  return out;
}

std::optional<Colors> Colors::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* all = NonEmptyArray(*j, "all", error);
  if (!all) return std::nullopt;
  Colors out;
  for (auto& e : *all) {
    if (!e.is_object()) {
      error = "every palette must be an object";
      return std::nullopt;
    }
    LevelColor palette;
    struct Slot { const char* key; airside::Color* color; };
    // Pairs each key with the palette member it fills, so one loop body checks them all. Unlike
    // the fields read through ReadField, these colours are required.
    for (Slot s : {Slot{"background", &palette.background}, Slot{"player", &palette.player},
                   Slot{"ground", &palette.ground}, Slot{"obstacle", &palette.obstacle}, Slot{"safe", &palette.safe}}) {
      auto it = e.find(s.key);
      // A missing key and an unreadable colour both end as nullopt and share one message.
      std::optional<airside::Color> c = it == e.end() ? std::nullopt : ParseColor(*it);
      if (!c) {
        error = std::string("palette colour \"") + s.key + "\" is missing or not a colour";
        return std::nullopt;
      }
      *s.color = *c;
    }
    out.all.push_back(palette);
  }
  return out;
}

std::optional<Match3LevelList> Match3LevelList::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* list = NonEmptyArray(*j, "list", error);
  if (!list) return std::nullopt;
  Match3LevelList out;
  for (auto& e : *list) {
    // Refuses fractions, and also whole values written like 2.0, which the parser stores as
    // floats.
    if (!e.is_number_integer()) {
      error = "every entry of \"list\" must be a whole number";
      return std::nullopt;
    }
    out.list.push_back(e.get<int>());
  }
  return out;
}

// Needs a non-empty list, which FromJson guarantees by refusing an empty one; the index is worked
// out from the list's size.
int Match3LevelList::LoopIntByIndex(int _level) const {
  int index = LoopIndex(_level, int(list.size()));
  airside::Log::Info("LOOPINTBYINDEX --->  " + std::to_string(index));
  return list[size_t(index)];
}

// No key is required: the text "{}" gives a record made of defaults. A present key of the wrong
// type rejects the whole record.
std::optional<MonetizationSettings> MonetizationSettings::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  MonetizationSettings m;
  // Fields are read in this order up to the first failure, so a text with several bad fields
  // reports the earliest one in the chain.
  bool ok = ReadField(*j, "adsFrequency", m.adsFrequency, error) &&
            ReadField(*j, "refuseActionRevealTime", m.refuseActionRevealTime, error) &&
            ReadField(*j, "firstRateUs", m.firstRateUs, error) && ReadField(*j, "useMediation", m.useMediation, error) &&
            ReadNetwork(*j, "mediationNetwork", m.mediationNetwork, error) &&
            ReadNetwork(*j, "adNetwork", m.adNetwork, error) &&
            ReadNetwork(*j, "attributionNetwork", m.attributionNetwork, error) &&
            ReadNetwork(*j, "measurementNetwork", m.measurementNetwork, error) &&
            ReadNetwork(*j, "secondMediationNetwork", m.secondMediationNetwork, error) &&
            ReadAdUnits(*j, "iOSAdUnits", m.iOSAdUnits, error) &&
            ReadAdUnits(*j, "AndroidAdUnits", m.AndroidAdUnits, error) &&
            ReadField(*j, "interstitialAdUnitIdsIOS", m.interstitialAdUnitIdsIOS, error) &&
            ReadField(*j, "bannerAdUnitIdsIOS", m.bannerAdUnitIdsIOS, error) &&
            ReadField(*j, "rewardedAdUnitIdsIOS", m.rewardedAdUnitIdsIOS, error) &&
            ReadField(*j, "interstitialAdUnitIdsAndroid", m.interstitialAdUnitIdsAndroid, error) &&
            ReadField(*j, "bannerAdUnitIdsAndroid", m.bannerAdUnitIdsAndroid, error) &&
            ReadField(*j, "rewardedAdUnitIdsAndroid", m.rewardedAdUnitIdsAndroid, error);
  if (!ok) return std::nullopt;
  return m;
}

// Searches from the front, so the earlier product wins when two share an ID, which FromJson does
// not refuse. The pointer leads into `products` and must not be kept across changes to that list;
// null means no match.
const Product* ProductsList::GetProductByID(std::string_view id) const {
  for (const Product& p : products)
    if (p.ID == id) return &p;
  return nullptr;
}

std::optional<ProductsList> ProductsList::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* all = NonEmptyArray(*j, "products", error);
  if (!all) return std::nullopt;
  ProductsList out;
  for (auto& e : *all) {
    Product p;
    // An ID and a weight that is not negative are required, and a weight of 0 is accepted. The
    // display name and image may be left out, since ReadField passes over missing keys.
    if (!e.is_object() || !ReadField(e, "ID", p.ID, error) || !ReadField(e, "displayName", p.displayName, error) ||
        !ReadField(e, "image", p.image, error) || !ReadField(e, "weight", p.weight, error) || p.ID.empty() ||
        p.weight < 0) {
      if (error.empty()) error = "every product needs an \"ID\" and a weight of 0 or more";
      return std::nullopt;
    }
    out.products.push_back(std::move(p));
  }
  return out;
}

// Works as GetProductByID does: first match, null when there is none, and a pointer that stays
// good while the list is unchanged.
const RewardPool* RewardPools::GetPoolByID(std::string_view id) const {
  for (const RewardPool& p : rewardPools)
    if (p.poolID == id) return &p;
  return nullptr;
}

std::optional<RewardPools> RewardPools::FromJson(std::string_view text, std::string& error) {
  auto j = ParseObject(text, error);
  if (!j) return std::nullopt;
  const json* all = NonEmptyArray(*j, "rewardPools", error);
  if (!all) return std::nullopt;
  RewardPools out;
  for (auto& e : *all) {
    RewardPool p;
    // The IDs are checked for being an array of strings and are not matched against the product
    // list here, so an unknown ID passes this reader.
    if (!e.is_object() || !ReadField(e, "poolID", p.poolID, error) || !ReadField(e, "weight", p.weight, error) ||
        !ReadField(e, "IDs", p.IDs, error) || p.poolID.empty() || p.weight < 0) {
      if (error.empty()) error = "every pool needs a \"poolID\" and a weight of 0 or more";
      return std::nullopt;
    }
    out.rewardPools.push_back(std::move(p));
  }
  return out;
}

}  // namespace Mirel::Data
