#pragma once
// Starts a binary of the project (the game, the devserver) as a script would: arguments, a few environment changes, stdout and stderr read
// as they come, signals sent, the exit status read back (128 + N when a signal ended it).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace airside::test {

class GameProcess {
 public:
  // env: a value sets the variable, nullopt removes it. The rest of the environment is inherited.
  GameProcess(std::string binary, const std::vector<std::string>& args,
              const std::map<std::string, std::optional<std::string>>& env = {}) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      for (const auto& [key, value] : env) {
        if (value) ::setenv(key.c_str(), value->c_str(), 1);
        else ::unsetenv(key.c_str());
      }
      std::vector<char*> argv;
      argv.push_back(binary.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
  }
  ~GameProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The process's peak resident size in KB, known once Wait has seen it end.
  long peakResidentKb() const { return usage_.ru_maxrss; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

  // Reads output until `ready` holds or the process ends or `seconds` of wall time pass; whether it held.
  bool ReadUntil(const std::function<bool()>& ready, double seconds = 60) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
      if (outFd_ < 0 && errFd_ < 0) return false;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      ReadSome(int(left.count()));
    }
    return true;
  }
  bool OutContains(const std::string& text, double seconds = 60) {
    return ReadUntil([&] { return out_.find(text) != std::string::npos; }, seconds);
  }

  void Signal(int sig) { ::kill(pid_, sig); }

  // Reads everything, then the exit status: the code, or 128 + the signal that ended the process; -1 when it
  // did not end within `seconds` (it is killed then).
  int Wait(double seconds = 120) {
    if (status_) return *status_;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    ReadUntil([] { return false; }, seconds);
    int raw = 0;
    pid_t done = 0;
    // The pipes close a moment before the process is gone.
    while ((done = ::wait4(pid_, &raw, WNOHANG, &usage_)) == 0 && std::chrono::steady_clock::now() < deadline)
      ::usleep(10000);
    if (done == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &raw, 0);
      status_ = -1;
      return -1;
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    return *status_;
  }

 private:
  void ReadSome(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    if (outFd_ >= 0) fds[n++] = {outFd_, POLLIN, 0};
    if (errFd_ >= 0) fds[n++] = {errFd_, POLLIN, 0};
    if (::poll(fds, nfds_t(n), timeoutMs) <= 0) return;
    for (int i = 0; i < n; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      int& fd = fds[i].fd == outFd_ ? outFd_ : errFd_;
      std::string& text = fds[i].fd == outFd_ ? out_ : err_;
      char buf[4096];
      ssize_t got = ::read(fd, buf, sizeof buf);
      if (got > 0) {
        text.append(buf, size_t(got));
      } else {
        ::close(fd);
        fd = -1;
      }
    }
  }

  pid_t pid_ = -1;
  int outFd_ = -1, errFd_ = -1;
  std::string out_, err_;
  std::optional<int> status_;
  rusage usage_{};
};

}  // namespace airside::test
