#pragma once
// Whole-file reads and crash-safe writes. A save goes to a temporary file beside the target, is flushed to
// disk and renamed over the old file, so a crash or a full disk leaves either the old or the new contents,
// never a torn file. Tests can make the write or the rename step fail through FileSystem::faults.
#include <optional>
#include <string>

#include "engine/core/engine_system.h"

namespace airside {

enum class WriteStatus { Ok, OpenFailed, WriteFailed, SyncFailed, RenameFailed };
const char* ToString(WriteStatus status);

// Injected failures, per engine. A fault applies to atomic writes whose target path contains pathFilter
// (empty: every write) and stays until cleared.
struct FileFaults {
  bool failWrite = false;   // the temporary file is created, partly written, then the write "fails"
  bool failRename = false;  // everything is written and synced, then the rename "fails"
  std::string pathFilter;
};

class FileSystem : public EngineSystem {
 public:
  static FileSystem& Current();
  FileFaults faults;
  int atomicWrites = 0;  // successful WriteAtomic calls, for tests that count saves
};

// ReadAll, Exists, WriteAtomic, MoveAside and Remove first flush a save of their file still waiting in the
// SaveWriter, so they belong on the frame thread; another thread uses WriteAtomicDetached or reads directly.
struct Files {
  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateDirectories(const std::string& path);
  // The whole file, or nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadAll(const std::string& path);
  // Replaces the file's contents atomically; on failure the old file is untouched, the temporary removed
  // and the reason logged.
  static WriteStatus WriteAtomic(const std::string& path, const std::string& contents);
  // The same replacement without the engine (no log line, no count), safe on any thread: the reason of a
  // failure goes to *detail. The save writer's worker writes through it.
  static WriteStatus WriteAtomicDetached(const std::string& path, const std::string& contents,
                                         const FileFaults& faults, std::string* detail);
  // The log line of a failed save.
  static std::string SaveFailureLine(const std::string& path, WriteStatus status, const std::string& detail);
  // Renames the file to "<path>.<tag>-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... if taken) and returns the
  // new path, or nullopt (logged) when the rename fails.
  static std::optional<std::string> MoveAside(const std::string& path, const std::string& tag = "corrupt");
  static bool Remove(const std::string& path);
};

}  // namespace airside
