/*
 * Reads, replaces, renames and deletes whole files, keeping these operations in step with saves
 * that still wait in SaveWriter. Most calls flush the pending save of their path first and then
 * work on the disk directly. Writing is split in two: WriteAtomicDetached does the file work and
 * touches no engine state, while WriteAtomic wraps it with the flush, the engine's injected
 * faults, the log line and the success count.
 */
#include "engine/platform/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/save_writer.h"

namespace airside {

namespace fs = std::filesystem;

const char* ToString(WriteStatus s) {
  switch (s) {
    case WriteStatus::Ok: return "ok";
    case WriteStatus::OpenFailed: return "cannot create the temporary file";
    case WriteStatus::WriteFailed: return "write failed";
    case WriteStatus::SyncFailed: return "flush to disk failed";
    case WriteStatus::RenameFailed: return "rename over the old file failed";
  }
  return "unknown";
}

FileSystem& FileSystem::Current() { return Engine::Current().System<FileSystem>(); }

bool Files::Exists(const std::string& path) {
  SaveWriter::FlushIfPending(path);
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as absent.
  return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) {
    Log::Error("Cannot create the folder " + path + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
  SaveWriter::FlushIfPending(path);  // a read sees the newest save handed over
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;  // a directory, or an I/O error
    }
    // End of file. An empty file therefore returns an empty string, which callers can tell from
    // the nullopt of a failed read.
    if (n == 0) break;
    out.append(buf, size_t(n));
  }
  ::close(fd);
  return out;
}

// One write may take only part of the data, so the loop moves on by what was accepted: if 4096 of
// 10000 bytes go out, the next call offers the other 5904. A result of 0 counts as failure, or the
// loop might never end.
static bool WriteFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so there is always a
// folder to sync.
static std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; best effort, as some file systems refuse fsync on folders.
static void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

WriteStatus Files::WriteAtomicDetached(const std::string& path, const std::string& contents, const FileFaults& f,
                                       std::string* detail) {
  bool faultHere = f.pathFilter.empty() || path.find(f.pathFilter) != std::string::npos;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp-" + std::to_string(long(::getpid())) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL refuses a name that exists already, and then the next number is tried: "x.tmp-42-0",
    // then "x.tmp-42-1". Another error would only repeat, so it ends the search.
    if (fd < 0 && errno != EEXIST) break;
  }
  // The reason arrives as a finished string, built from errno before close and unlink can change
  // it.
  auto fail = [&](WriteStatus status, const std::string& why) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    if (detail) *detail = why;
    return status;
  };
  // Does not go through fail: after a hundred taken names, temp names a file this call did not
  // create, and fail would delete it.
  if (fd < 0) {
    if (detail) *detail = std::strerror(errno);
    return WriteStatus::OpenFailed;
  }
  if (faultHere && f.failWrite) {
    WriteFully(fd, contents.data(), contents.size() / 2);  // a torn write, as a full disk would leave
    return fail(WriteStatus::WriteFailed, "injected fault");
  }
  if (!WriteFully(fd, contents.data(), contents.size())) return fail(WriteStatus::WriteFailed, std::strerror(errno));
  // Must come before the rename; otherwise a crash could leave the final name pointing at data
  // that never reached the disk.
  if (::fsync(fd) != 0) return fail(WriteStatus::SyncFailed, std::strerror(errno));
  if (::close(fd) != 0) {
    // The descriptor is gone even when close reports an error. Closing it again in fail could hit
    // a file another thread has just opened under the same number.
    fd = -1;
    return fail(WriteStatus::WriteFailed, std::strerror(errno));
  }
  fd = -1;
  if (faultHere && f.failRename) return fail(WriteStatus::RenameFailed, "injected fault");
  // The temporary lies in the target's own folder, so the rename replaces the old file in one
  // step.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(WriteStatus::RenameFailed, std::strerror(errno));
  SyncFolder(ParentOf(path));
  return WriteStatus::Ok;
}

std::string Files::SaveFailureLine(const std::string& path, WriteStatus status, const std::string& detail) {
  return "Saving " + path + " failed (" + ToString(status) + (detail.empty() ? "" : ": " + detail) +
         "); the previous file is kept";
}

WriteStatus Files::WriteAtomic(const std::string& path, const std::string& contents) {
  // A save of this file still on its way must not land over this newer one.
  SaveWriter::FlushIfPending(path);
  FileSystem& sys = FileSystem::Current();
  std::string detail;
  WriteStatus status = WriteAtomicDetached(path, contents, sys.faults, &detail);
  if (status != WriteStatus::Ok) Log::Error(SaveFailureLine(path, status, detail));
  else ++sys.atomicWrites;
  return status;
}

static std::string TimestampNow() {
  std::tm local = WallClock::LocalTime(WallClock::UnixSeconds());
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

std::optional<std::string> Files::MoveAside(const std::string& path, const std::string& tag) {
  SaveWriter::FlushIfPending(path);
  std::string base = path + "." + tag + "-" + TimestampNow();
  std::string target = base;
  // rename would silently replace an existing file, so a free name is sought first.
  for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::Error("Cannot move " + path + " aside to " + target + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return target;
}

bool Files::Remove(const std::string& path) {
  SaveWriter::FlushIfPending(path);  // or the pending save would bring the file back
  std::error_code ec;
  // False both when there was nothing to remove and when removal failed.
  return fs::remove(path, ec);
}

}  // namespace airside
