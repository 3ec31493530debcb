#pragma once
// The development server: what the game's services talk to when pointed at 127.0.0.1.
//   POST /prod, /prod/RDSPostRevenue     event and revenue collection (kept, see GET /received)
//   POST /analytics, /attribution        analytics batches and attribution events (kept as well)
//   GET  /received[?path=/prod]          everything kept, one JSON line per request, oldest first
//   DELETE /received                     forget it
//   GET  /remote-config                  the remote values file (a JSON object), re-read when it changes
//   GET  /data/reverse-geocode-client    a fixed location answer (country from --country)
//   GET  /                               status page: requests per route, the last records kept, the remote
//                                        configuration served and its file
//   in-house ads: see ad_server.h (POST /api/LocalAds/GetAd, GET /ads/...)
#include <cstddef>
#include <memory>
#include <string>

#include "tools/devserver/ad_server.h"

namespace airside::devserver {

struct DevServerOptions {
  int port = 8787;                  // 0: any free port
  std::string remoteConfigFile;     // "" : an empty object
  std::string countryCode = "NL";
  std::string countryName = "Netherlands";
  std::size_t maxKept = 10000;      // oldest requests are dropped beyond this
  std::size_t maxBodyBytes = 1u << 20;
  std::size_t statusRecords = 10;  // the last records the status page shows
  bool quiet = false;
  AdServerOptions ads;
};

class DevServer {
 public:
  explicit DevServer(DevServerOptions options);
  ~DevServer();
  // Binds 127.0.0.1 and serves on a thread; false when the port cannot be bound (in use by another
  // process, including another devserver: the port is never shared), with the reason in startError().
  bool Start();
  const std::string& startError() const;
  void Stop();
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace airside::devserver
