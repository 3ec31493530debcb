#pragma once
// A server that answers every request, whatever its path, with one fault, for trying the game's services
// against a network that goes wrong (`./dev devserver --fault MODE`, and the network fault tests). It
// speaks raw sockets on 127.0.0.1 so it can break HTTP the way real networks and servers do:
//   refused         nothing listens on the port: every connection is refused
//   status500       "500 Internal Server Error"
//   delay           a good empty answer ("{}"), but only after `delaySeconds`
//   garbage         bytes that are no HTTP answer at all
//   huge            a 200 whose body runs to `hugeBytes` without announcing its length
//   redirect_file   a 302 to a file: address (`fileTarget`)
//   redirect_gopher a 302 to a gopher: address on a second port of this server, which counts connections
//   empty           a 200 with an empty body
//   reset           a 200 that announces a body, sends part of it and resets the connection
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airside::devserver {

enum class Fault { refused, status500, delay, garbage, huge, redirect_file, redirect_gopher, empty, reset };

// Every fault in declaration order, and its name as the flag and the test names spell it.
const std::vector<Fault>& AllFaults();
const char* FaultName(Fault fault);
std::optional<Fault> ParseFault(std::string_view name);

struct FaultServerOptions {
  Fault fault = Fault::status500;
  int port = 0;  // 0: any free port
  double delaySeconds = 30;
  std::size_t hugeBytes = std::size_t(50) << 20;
  std::string fileTarget = "/etc/hostname";
  bool quiet = true;  // no line per request on stderr
};

class FaultServer {
 public:
  explicit FaultServer(FaultServerOptions options);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  // Binds 127.0.0.1 and serves on a thread; false with the reason in startError() when the port cannot be
  // bound. For `refused` the port is found and left closed.
  bool Start();
  void Stop();
  const std::string& startError() const;
  int port() const;
  std::string url() const;  // "http://127.0.0.1:<port>"

  // Requests read so far ("GET /path"), oldest first, and connections made to the gopher: target.
  std::vector<std::string> requests() const;
  int gopherConnections() const;
  // Bytes of the huge body written before the client stopped reading.
  std::size_t hugeBytesSent() const;
  // For `delay`: the longest a client waited for the late answer before it gave up (or got it), in seconds.
  double longestDelayWaitSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace airside::devserver
