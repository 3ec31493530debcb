/*
 * Turns the defaults record's JSON text into an ordered list of key and value texts. Load teaches
 * the resource system to read this type through Parse, then hands back a copy of the record, which
 * callers search with Find. A malformed document fails as a whole, while a malformed element costs
 * only itself.
 */
#include "game/sdk/remote_data.h"

#include <nlohmann/json.hpp>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace MirelSdk {

using airside::Log;
using airside::Resources;

std::optional<RemoteData> RemoteData::Parse(const std::string& text, const std::string& origin) {
  // With exceptions switched off, broken text comes back as a discarded value, which the next
  // check catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(origin + ": not a JSON object");
    return std::nullopt;
  }
  RemoteData data;
  auto it = j.find("remoteElements");
  // A missing list is valid and gives an empty record, not a failure.
  if (it == j.end()) return data;
  if (!it->is_array()) {
    Log::Error(origin + ": remoteElements must be a list");
    return std::nullopt;
  }
  for (const auto& e : *it) {
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) {
      Log::Warning(origin + ": skipped a remote element without a key text");
      continue;
    }
    RemoteElement el;
    el.key = e["key"].get<std::string>();
    auto v = e.find("value");
    if (v != e.end() && v->is_string()) el.value = v->get<std::string>();
    else if (v != e.end() && v->is_number()) el.value = v->dump();
    else if (v != e.end() && !v->is_null()) Log::Warning(origin + ": value of '" + el.key + "' is not a text");
    // An element whose value is missing, null or of another type is still added, with an empty
    // value. A number is kept as its JSON text, so 0.5 becomes "0.5".
    data.remoteElements.push_back(std::move(el));
  }
  return data;
}

std::optional<RemoteData> RemoteData::Load() {
  if (!Resources::HasReader<RemoteData>())
    Resources::RegisterReader<RemoteData>([](const std::string& text, std::string& error) {
      auto parsed = Parse(text, kResourcePath);
      if (!parsed) error = "not a remote defaults record";
      return parsed ? std::make_shared<RemoteData>(std::move(*parsed)) : nullptr;
    });
  auto record = Resources::Load<RemoteData>(kResourcePath);
  if (!record) return std::nullopt;
  return *record;
}

const RemoteElement* RemoteData::Find(const std::string& key) const {
  for (const auto& e : remoteElements)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace MirelSdk
