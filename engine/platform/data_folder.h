#pragma once
// Start-up care of the persistent data folder: it must be a folder we can write (checked once, before
// anything is loaded), it belongs to one running game at a time (a lock file held for the life of the
// process), and temporary files left by saves that a kill interrupted are swept away.
#include <memory>
#include <string>
#include <vector>

namespace airside {

struct DataFolder {
  static constexpr const char* kLockFileName = "airside.lock";

  // Creates the folder when missing and writes, syncs and removes a probe file. "" when the folder is
  // usable, otherwise the reason ("a file is in its place", "Permission denied"...).
  static std::string CheckWritable(const std::string& folder);

  // Removes "<file>.tmp-<pid>-<n>" files (Files::WriteAtomic's temporaries) in the folder and one level
  // below whose process is no longer running; those of this process and of live ones are left alone.
  // Returns the removed paths.
  static std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

  // Whether a process with this id exists now.
  static bool ProcessAlive(long pid);
};

// The folder's lock: an exclusive flock on "<folder>/airside.lock", which holds the owner's process id.
// The kernel drops the lock when its process dies, so a lock file left by a killed game is simply taken.
class DataFolderLock {
 public:
  struct Result {
    std::unique_ptr<DataFolderLock> lock;  // null: the folder is in use or the lock file cannot be made
    long ownerPid = 0;                     // the process holding it (0: unknown)
    long stalePid = 0;                     // a dead process whose lock file was taken over (0: none)
    std::string error;                     // why the lock file could not be made
  };
  static Result Acquire(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  const std::string& path() const { return path_; }

 private:
  DataFolderLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace airside
