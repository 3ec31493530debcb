/*
 * Checks that a data folder can be used, clears temporary files left by dead processes, and lets
 * one process at a time hold the folder. Ownership rests on an flock on a lock file, while the
 * process id written inside only tells others who holds it or who left without tidying up.
 * Temporary files carry their writer's id in their name, and ProcessAlive decides whether that
 * writer may still need them.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/paths.h"

namespace airside {

namespace fs = std::filesystem;

namespace {

// "<name>.tmp-<pid>-<n>": the process id, or 0 when the name is not one of ours.
long TemporaryOwner(const std::string& name) {
  // "save.tmp-412-3" gives 412. A name with nothing before the mark, a missing number or trailing
  // characters, as in "save.tmp-412-3x", gives 0 and is left alone. The second number is parsed
  // only to check the form.
  size_t mark = name.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return 0;
  std::string_view rest = std::string_view(name).substr(mark + 5);
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 >= rest.size()) return 0;
  long pid = 0, n = 0;
  auto a = std::from_chars(rest.data(), rest.data() + dash, pid);
  auto b = std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), n);
  if (a.ec != std::errc() || a.ptr != rest.data() + dash || b.ec != std::errc() || b.ptr != rest.data() + rest.size())
    return 0;
  return pid > 0 ? pid : 0;
}

long ReadPid(int fd) {
  char buf[32] = {0};
  // Reading at offset 0 ignores the file position, so repeated calls on one descriptor see the
  // current content. Parsing stops at the newline; an empty file gives 0.
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  auto r = std::from_chars(buf, buf + n, pid);
  return r.ec == std::errc() && pid > 0 ? pid : 0;
}

}  // namespace

bool DataFolder::ProcessAlive(long pid) {
  // To kill, zero and negative ids mean process groups or every process, so they must not reach
  // it. Signal 0 sends nothing and only checks; EPERM means the process exists but belongs to
  // another user.
  if (pid <= 0) return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

std::string DataFolder::CheckWritable(const std::string& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "a file is in its place";
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      // create_directories reports a file in the way of a parent as "Not a directory".
      return ec == std::errc::not_a_directory ? "a file is in the place of one of its parents" : ec.message();
    }
  }
  // A real write is tried because permission bits do not reveal a full disk or a read-only mount.
  // The process id keeps two processes off the same probe file. An empty result means all steps
  // worked.
  std::string probe = Paths::Join(folder, ".write-probe-" + std::to_string(long(::getpid())));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  std::string why;
  if (::write(fd, "ok\n", 3) != 3) why = std::strerror(errno);
  else if (::fsync(fd) != 0) why = std::strerror(errno);
  ::close(fd);
  if (::unlink(probe.c_str()) != 0 && why.empty()) why = std::string("cannot remove files: ") + std::strerror(errno);
  return why;
}

std::vector<std::string> DataFolder::RemoveLeftoverTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  const long self = long(::getpid());
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Entries of the folder itself have depth 0, so their subfolders are entered; at depth 1
    // descent stops.
    if (it.depth() >= 1) it.disable_recursion_pending();  // the folder and its direct subfolders only
    if (!it->is_regular_file(ec)) continue;
    long owner = TemporaryOwner(it->path().filename().string());
    // Files of this process or of another live one may still be in the middle of a write.
    if (owner == 0 || owner == self || ProcessAlive(owner)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) removed.push_back(it->path().string());
  }
  return removed;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
  Result r;
  std::string path = Paths::Join(folder, DataFolder::kLockFileName);
  // There is no O_TRUNC because the lock is not held yet, and truncating would wipe the owner's
  // id. O_CLOEXEC keeps an exec'd child from inheriting the descriptor and holding the lock on.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    r.error = std::string("cannot open ") + path + ": " + std::strerror(errno);
    return r;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    // Held by someone else is not an error: error stays unset and lock empty. The wait lasts about
    // 100 ms at most, after which ownerPid may still be 0.
    if (err == EWOULDBLOCK) {
      // The owner writes its id right after locking: give it a moment if the file is still empty.
      for (int i = 0; i < 50 && (r.ownerPid = ReadPid(fd)) == 0; ++i) ::usleep(2000);
    } else {
      r.error = std::string("cannot lock ") + path + ": " + std::strerror(err);
    }
    ::close(fd);
    return r;
  }
  long previous = ReadPid(fd);
  // The destructor empties the file, so an id found once the lock is ours comes from a holder that
  // ended without running it. It must be read before the truncation below.
  if (previous != 0 && previous != long(::getpid())) r.stalePid = previous;
  std::string text = std::to_string(long(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != ssize_t(text.size())) {
    r.error = std::string("cannot write ") + path + ": " + std::strerror(errno);
    ::close(fd);
    return r;
  }
  r.lock.reset(new DataFolderLock(fd, path));
  return r;
}

// The file is emptied before the close, while the lock is still held; afterwards it could erase
// the id of the next owner.
DataFolderLock::~DataFolderLock() {
  // The file stays (removing it would race a newcomer that already opened it); the lock goes with the fd.
  if (fd_ >= 0) {
    ::ftruncate(fd_, 0);
    ::close(fd_);
  }
}

}  // namespace airside
