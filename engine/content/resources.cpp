/*
 * Turns a resource path into a file under the resources folder and reads it, either as raw text or
 * as a typed record made by the reader registered for that type. Both routes pass through
 * ResolvePath, which applies IsSafePath before the file system is asked for anything. Typed
 * records stay in a cache keyed by type and path, so a reader must be registered before its type
 * is loaded, while raw text is read again on each call.
 */
#include "engine/content/resources.h"

#include "engine/core/engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"

namespace airside {

ResourceCache& Resources::Cache() { return Engine::Current().System<ResourceCache>(); }

void ResourceCache::SetReader(std::type_index type, Reader reader) {
  readers_[type] = std::move(reader);
  // Records read by an earlier reader would no longer match what a load now returns.
  for (auto it = cache_.begin(); it != cache_.end();) it = it->first.type == type ? cache_.erase(it) : std::next(it);
}

const ResourceCache::Reader* ResourceCache::FindReader(std::type_index type) const {
  auto it = readers_.find(type);
  return it == readers_.end() ? nullptr : &it->second;
}

std::shared_ptr<void> ResourceCache::Load(std::type_index type, const std::string& path) {
  Key key{type, path};
  // A hit hands out the same object as before, so a change made through one pointer shows for
  // every holder.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const Reader* reader = FindReader(type);
  if (!reader) return nullptr;
  // The path alone must be sound: "" + ".json" would otherwise name a hidden file.
  std::optional<std::string> file = Resources::ResolvePath(path);
  if (!file) return nullptr;
  *file += reader->extension;
  std::optional<std::string> text = Files::ReadAll(*file);
  if (!text) {
    Log::Error("Resource not found: " + path + " (" + *file + ")");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<void> record = reader->read(*text, error);
  if (!record) {
    Log::Error("Resource " + path + " could not be read: " + (error.empty() ? "the reader gave no record" : error));
    return nullptr;
  }
  // Only successes are stored: after a missing file or a failed parse, the next load tries again.
  cache_.emplace(std::move(key), record);
  return record;
}

bool Resources::IsSafePath(std::string_view path) {
  // A NUL would end the name early in C file calls, so the file opened could differ from the one
  // checked.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash be caught: for "a/" start becomes 2, equal to the size, and the
  // last part is empty, so it is refused. For "a/b" start ends at 4, past the size of 3, and the
  // path passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::ResolvePath(const std::string& pathWithExtension) {
  if (!IsSafePath(pathWithExtension)) {
    Log::Error("Resource path refused: '" + pathWithExtension + "' must be relative to the resources folder");
    return std::nullopt;
  }
  return Paths::Join(Paths::ResourcesPath(), pathWithExtension);
}

std::optional<std::string> Resources::LoadText(const std::string& pathWithExtension) {
  std::optional<std::string> file = ResolvePath(pathWithExtension);
  if (!file) return std::nullopt;
  std::optional<std::string> text = Files::ReadAll(*file);
  if (!text) Log::Error("Resource not found: " + pathWithExtension + " (" + *file + ")");
  return text;
}

bool Resources::Exists(const std::string& pathWithExtension) {
  std::optional<std::string> file = ResolvePath(pathWithExtension);
  return file && Files::Exists(*file) && !Files::IsDirectory(*file);
}

}  // namespace airside
