#pragma once
// Content by resource path: "Mirel/RemoteData" is <resources>/Mirel/RemoteData.json, parsed by the reader
// registered for the record type (the game keeps its JSON parsing in its own .cpp files). Loaded records
// are cached per path and shared. A missing or malformed resource is logged and reads as null.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/check.h"
#include "engine/core/engine_system.h"

namespace airside {

class ResourceCache : public EngineSystem {
 public:
  // Parses the file's text; on failure returns null and says why in error.
  using ErasedReader = std::function<std::shared_ptr<void>(const std::string& text, std::string& error)>;
  struct Reader {
    ErasedReader read;
    std::string extension;
    std::string typeName;
  };

  void SetReader(std::type_index type, Reader reader);
  const Reader* FindReader(std::type_index type) const;
  std::shared_ptr<void> Load(std::type_index type, const std::string& path);
  void Clear() { cache_.clear(); }

 private:
  struct Key {
    std::type_index type;
    std::string path;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return k.type.hash_code() * 31 ^ std::hash<std::string>()(k.path); }
  };
  std::unordered_map<std::type_index, Reader> readers_;
  std::unordered_map<Key, std::shared_ptr<void>, KeyHash> cache_;
};

struct Resources {
  template <class T>
  using ReaderFn = std::function<std::shared_ptr<T>(const std::string& text, std::string& error)>;

  // Registers how records of type T are read; extension is that of the files (".json" for records).
  template <class T>
  static void RegisterReader(ReaderFn<T> reader, std::string extension = ".json") {
    AIRSIDE_ASSERT(reader, "Resources::RegisterReader needs a reader function");
    Cache().SetReader(typeid(T), {[reader = std::move(reader)](const std::string& text, std::string& error) {
                                    return std::static_pointer_cast<void>(reader(text, error));
                                  },
                                  std::move(extension), typeid(T).name()});
  }
  template <class T> static bool HasReader() { return Cache().FindReader(typeid(T)) != nullptr; }

  // The record at the path (no extension), or null (logged) when missing, malformed or outside the folder.
  template <class T> static std::shared_ptr<T> Load(const std::string& path) {
    AIRSIDE_ASSERT(HasReader<T>(), "register a reader with Resources::RegisterReader<T> before loading T");
    return std::static_pointer_cast<T>(Cache().Load(typeid(T), path));
  }

  // The file's raw text; the path includes its extension ("Mirel/RemoteData.json"). Not cached.
  static std::optional<std::string> LoadText(const std::string& pathWithExtension);
  // Whether the file exists; the path includes its extension.
  static bool Exists(const std::string& pathWithExtension);
  // The file behind a resource path, or nullopt (logged) when the path would leave the resources folder.
  static std::optional<std::string> ResolvePath(const std::string& pathWithExtension);
  // Whether the path stays inside the resources folder: relative, no "..", no empty name.
  static bool IsSafePath(std::string_view path);
  // Drops cached records, so the next load reads the files again.
  static void ClearCache() { Cache().Clear(); }

 private:
  static ResourceCache& Cache();
};

}  // namespace airside
