/*
 * Runs a loopback TCP server whose accept thread gives each connection its own thread, which reads
 * one request, records its request line and answers with the one configured fault. Start() sets up
 * sockets and ports before it launches the accept thread, so the threads read them without a lock;
 * what they change later sits behind a mutex or in an atomic. Stop() wakes the waiting threads
 * through a pipe, joins them and then closes the descriptors; the destructor calls it too. For
 * `refused` no thread starts at all.
 */
#include "tools/devserver/fault_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace airside::devserver {

namespace {

// The one table behind AllFaults(), FaultName() and ParseFault(). A fault without a row here would
// print as "unknown" and could not be parsed; the row order is the order AllFaults() returns.
constexpr std::pair<Fault, const char*> kNames[] = {
    {Fault::refused, "refused"},         {Fault::status500, "status500"},
    {Fault::delay, "delay"},             {Fault::garbage, "garbage"},
    {Fault::huge, "huge"},               {Fault::redirect_file, "redirect_file"},
    {Fault::redirect_gopher, "redirect_gopher"}, {Fault::empty, "empty"},
    {Fault::reset, "reset"},
};

// A socket bound to 127.0.0.1:port (0: any free port), or -1 with the reason.
int BindLoopback(int port, std::string& error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // Read errno before close(), which may overwrite it.
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

// Asks the kernel which port the socket got, the only way to learn it when port 0 was requested.
int BoundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

}  // namespace

const std::vector<Fault>& AllFaults() {
  // Built once on first use, so the returned reference stays valid for later callers.
  static const std::vector<Fault> all = [] {
    std::vector<Fault> v;
    for (auto [fault, name] : kNames) v.push_back(fault);
    return v;
  }();
  return all;
}

const char* FaultName(Fault fault) {
  for (auto [f, name] : kNames)
    if (f == fault) return name;
  return "unknown";
}

std::optional<Fault> ParseFault(std::string_view name) {
  for (auto [f, n] : kNames)
    if (name == n) return f;
  return std::nullopt;
}

struct FaultServer::Impl {
  FaultServerOptions o;
  std::string startError;
  int listenFd = -1, gopherFd = -1;
  int port = 0, gopherPort = 0;
  // Stop() writes one byte that no thread reads, so the read end stays readable and wakes every
  // poll on it, however many threads are waiting.
  int stopPipe[2] = {-1, -1};
  std::thread acceptThread;

  // Guards connections, requests and longestDelayWait; the two counters are atomic and need no
  // lock.
  mutable std::mutex mutex;
  std::vector<std::thread> connections;
  std::vector<std::string> requests;
  std::atomic<int> gopherConnections{0};
  std::atomic<std::size_t> hugeSent{0};
  double longestDelayWait = 0;

  void NoteDelayWait(double seconds) {
    std::lock_guard<std::mutex> lock(mutex);
    longestDelayWait = std::max(longestDelayWait, seconds);
  }

  void Note(const std::string& line) {
    if (!o.quiet) std::fprintf(stderr, "[faultserver] %s\n", line.c_str());
  }

  // Waits until fd is ready for `events` or the server stops; false on stop or after `seconds`.
  bool WaitFor(int fd, short events, double seconds) {
    pollfd fds[2] = {{fd, events, 0}, {stopPipe[0], POLLIN, 0}};
    int n = ::poll(fds, 2, int(seconds * 1000));
    // A hang-up or error counts as ready, so that the caller's recv or send runs and reports it. A
    // stop wins even when fd is ready too.
    return n > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & (events | POLLHUP | POLLERR));
  }

  // send() may take only part of the bytes, so the loop drops what was taken and waits again. The
  // 10 seconds limit each wait, not the whole transfer.
  bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      if (!WaitFor(fd, POLLOUT, 10)) return false;
      // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE, which ends
      // the process by default.
      ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(size_t(n));
    }
    return true;
  }

  // The request's head and its announced body, read whole so that closing never resets a client that is
  // still sending. Returns the request line.
  std::string ReadRequest(int fd) {
    std::string in;
    size_t headEnd = std::string::npos;
    char buf[8192];
    while (headEnd == std::string::npos && in.size() < (64u << 10)) {
      if (!WaitFor(fd, POLLIN, 5)) return {};
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return {};
      in.append(buf, size_t(n));
      headEnd = in.find("\r\n\r\n");
    }
    if (headEnd == std::string::npos) return {};
    size_t length = 0;
    std::string head = in.substr(0, headEnd);
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The search runs on the lower-case copy, but the offset fits head as well because both have
    // the same length. 17 is the length of "\r\ncontent-length:"; strtoul skips the blank after
    // it.
    if (size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
      length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    length = std::min<size_t>(length, 16u << 20);
    // headEnd + 4 is where the body starts, after the blank line: with headEnd 100 and length 20
    // the loop reads until 124 bytes are in. A timeout or hang-up here only ends the reading; the
    // request still gets its answer.
    while (in.size() - (headEnd + 4) < length) {
      if (!WaitFor(fd, POLLIN, 5)) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, size_t(n));
    }
    // "GET /prod HTTP/1.1" becomes "GET /prod"; a line without a version is kept whole.
    std::string line = head.substr(0, head.find("\r\n"));
    size_t version = line.rfind(" HTTP/");
    return version == std::string::npos ? line : line.substr(0, version);
  }

  // Runs on the connection's own thread and never closes fd: the lambda in AcceptLoop() does that
  // after every return path.
  void Answer(int fd) {
    std::string request = ReadRequest(fd);
    if (request.empty()) return;
    {
      // Held only for the push, so a long answer such as `delay` doesn't block requests() or the
      // accept thread.
      std::lock_guard<std::mutex> lock(mutex);
      requests.push_back(request);
    }
    Note(std::string(FaultName(o.fault)) + ": " + request);
    switch (o.fault) {
      case Fault::refused: break;  // never reached: nothing listens
      case Fault::status500:
        SendAll(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: 21\r\n"
                    "Connection: close\r\n\r\nInternal Server Error");
        break;
      case Fault::delay: {
        // Waits out the delay unless the client hangs up first (its own time limit) or the server stops.
        auto start = std::chrono::steady_clock::now();
        auto waited = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        bool answer = true;
        // A client that sends more bytes wakes the poll without having hung up: one byte is read
        // off and the wait goes on with the time left. The minimum of 1 ms keeps a remainder below
        // a millisecond from becoming a zero timeout.
        for (double left = o.delaySeconds; left > 0; left = o.delaySeconds - waited()) {
          pollfd fds[2] = {{stopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
          if (::poll(fds, 2, std::max(1, int(left * 1000))) == 0) break;
          char b;
          if ((fds[0].revents & POLLIN) || ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && ::recv(fd, &b, 1, 0) <= 0)) {
            answer = false;
            break;
          }
        }
        // Noted for all outcomes: answered, given up by the client, or cut short by Stop().
        NoteDelayWait(waited());
        if (answer)
          SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        break;
      }
      case Fault::garbage: {
        std::string bytes(4096, '\0');
        // The generator restarts from the same seed for each request, so every answer carries the
        // same 4096 bytes.
        uint32_t x = 2463534242u;
        for (char& c : bytes) {
          x ^= x << 13, x ^= x >> 17, x ^= x << 5;
          c = char(x);
        }
        SendAll(fd, bytes);
        break;
      }
      case Fault::huge: {
        // No length announced: the client has to count what it reads.
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n")) return;
        std::string chunk(64u << 10, ' ');
        chunk[0] = '[';
        // The last piece is cut to fit: with hugeBytes 100000 the loop sends 65536 and then 34464.
        // Only the first piece starts with '[', the rest is blanks, so the array never closes. A
        // piece is counted once it has been sent whole.
        for (size_t sent = 0; sent < o.hugeBytes; sent += chunk.size()) {
          if (!SendAll(fd, std::string_view(chunk).substr(0, std::min(chunk.size(), o.hugeBytes - sent)))) return;
          hugeSent += std::min(chunk.size(), o.hugeBytes - sent);
          chunk[0] = ' ';
        }
        break;
      }
      case Fault::redirect_file:
        SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: file://" + o.fileTarget +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
      case Fault::redirect_gopher:
        SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: gopher://127.0.0.1:" + std::to_string(gopherPort) +
                        "/1answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
      case Fault::empty:
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
      case Fault::reset: {
        // Sends 1000 of the 100000 bytes announced, so the client is still waiting for the rest
        // when the reset arrives.
        std::string part(1000, ' ');
        part[0] = '{';
        if (!SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n" + part))
          return;
        linger hard{1, 0};  // closing now sends a reset instead of a clean end
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        break;
      }
    }
  }

  void AcceptLoop() {
    for (;;) {
      // Rebuilt on each turn with revents at zero, so a poll interrupted by a signal finds nothing
      // ready and simply waits again. The gopher entry comes last so that it can be left out of
      // the count when there is no such socket.
      pollfd fds[3] = {{stopPipe[0], POLLIN, 0}, {listenFd, POLLIN, 0}, {gopherFd, POLLIN, 0}};
      if (::poll(fds, gopherFd >= 0 ? 3 : 2, -1) < 0 && errno != EINTR) return;
      if (fds[0].revents & POLLIN) return;
      if (gopherFd >= 0 && (fds[2].revents & POLLIN)) {
        int c = ::accept4(gopherFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) {
          // Counting the connection is the whole purpose of the second port; nothing is read or
          // answered.
          ++gopherConnections;
          Note("a client followed the gopher: redirect");
          ::close(c);
        }
      }
      if (fds[1].revents & POLLIN) {
        int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        // The new thread may need this mutex at once to record its request; it then waits until
        // the lock is released at the end of this block. Threads stay in the list until Stop()
        // joins them.
        std::lock_guard<std::mutex> lock(mutex);
        connections.emplace_back([this, c] {
          Answer(c);
          ::close(c);
        });
      }
    }
  }
};

FaultServer::FaultServer(FaultServerOptions options) : impl_(std::make_unique<Impl>()) { impl_->o = std::move(options); }

FaultServer::~FaultServer() { Stop(); }

// After a failure the descriptors already stored in Impl are left for Stop() to close. A socket
// whose listen() fails is closed here, before listenFd takes it, so it isn't closed twice.
bool FaultServer::Start() {
  Impl& s = *impl_;
  if (::pipe2(s.stopPipe, O_CLOEXEC) != 0) {
    s.startError = std::strerror(errno);
    return false;
  }
  int fd = BindLoopback(s.o.port, s.startError);
  if (fd < 0) return false;
  // Read before the `refused` branch closes the socket, so port() and url() still name the closed
  // port.
  s.port = BoundPort(fd);
  if (s.o.fault == Fault::refused) {
    ::close(fd);  // bound and released without listening: connections to it are refused
    return true;
  }
  if (::listen(fd, 64) != 0) {
    s.startError = std::strerror(errno);
    ::close(fd);
    return false;
  }
  s.listenFd = fd;
  // The second port has to exist before the accept thread starts, because the redirect answer puts
  // gopherPort into its address.
  if (s.o.fault == Fault::redirect_gopher) {
    s.gopherFd = BindLoopback(0, s.startError);
    if (s.gopherFd < 0 || ::listen(s.gopherFd, 8) != 0) return false;
    s.gopherPort = BoundPort(s.gopherFd);
  }
  s.acceptThread = std::thread([&s] { s.AcceptLoop(); });
  return true;
}

// The accept thread is joined first so that no connection can be added afterwards. A second call
// finds nothing to join and every descriptor at -1, so it does nothing.
void FaultServer::Stop() {
  Impl& s = *impl_;
  if (s.stopPipe[1] >= 0) {
    char b = 1;
    (void)!::write(s.stopPipe[1], &b, 1);
  }
  if (s.acceptThread.joinable()) s.acceptThread.join();
  // Moved out under the lock but joined without it: a connection thread may still need the mutex
  // to finish, and joining while holding it would deadlock.
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    connections.swap(s.connections);
  }
  for (std::thread& t : connections) t.join();
  // Closed last, because the threads poll these descriptors until they end.
  for (int* fd : {&s.listenFd, &s.gopherFd, &s.stopPipe[0], &s.stopPipe[1]})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
}

const std::string& FaultServer::startError() const { return impl_->startError; }
int FaultServer::port() const { return impl_->port; }
std::string FaultServer::url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

// Returns a copy, since connection threads may append to the list while the caller reads it.
std::vector<std::string> FaultServer::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->requests;
}

int FaultServer::gopherConnections() const { return impl_->gopherConnections; }
std::size_t FaultServer::hugeBytesSent() const { return impl_->hugeSent; }

double FaultServer::longestDelayWaitSeconds() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->longestDelayWait;
}

}  // namespace airside::devserver
