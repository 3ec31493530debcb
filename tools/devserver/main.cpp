// airside_devserver [--port N] [--remote-config FILE] [--country CODE NAME] [--ads-answer MODE] [--fault MODE] [--quiet]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/devserver/dev_server.h"
#include "tools/devserver/fault_server.h"

#include <chrono>
#include <thread>

namespace {
// The type a signal handler may portably write; volatile makes the waiting loops read it afresh
// each time.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

// Parses all flags first, then runs either the fault server or the normal one until SIGINT or
// SIGTERM. Exits with 0 after a signal or --help, and with 2 for a bad flag or a server that
// cannot start.
int main(int argc, char** argv) {
  airside::devserver::DevServerOptions o;
  std::optional<airside::devserver::Fault> fault;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument as the flag's value and moves i past it, so the loop doesn't
    // read it as a flag; null when the command line ends.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--port") {
      const char* v = next();
      char* end = nullptr;
      long p = v ? std::strtol(v, &end, 10) : -1;
      // `!v` has to come first: without a value, end is still null. `*end` rejects trailing
      // characters, as in "80x".
      if (!v || *end || p < 0 || p > 65535) {
        std::fprintf(stderr, "airside_devserver: --port needs 0..65535\n");
        return 2;
      }
      o.port = int(p);
    } else if (a == "--remote-config") {
      const char* v = next();
      // The comma operator drops fprintf's result and returns 2.
      if (!v) return std::fprintf(stderr, "airside_devserver: --remote-config needs a file\n"), 2;
      o.remoteConfigFile = v;
    } else if (a == "--country") {
      const char* code = next();
      const char* name = next();
      if (!code || !name) return std::fprintf(stderr, "airside_devserver: --country needs CODE NAME\n"), 2;
      o.countryCode = code;
      o.countryName = name;
    } else if (a == "--ads-answer") {
      const char* v = next();
      if (!v || !airside::devserver::ParseAdAnswer(v, o.ads.answer))
        return std::fprintf(stderr, "airside_devserver: --ads-answer needs ad, null, error, badjson, empty or slow\n"), 2;
    } else if (a == "--fault") {
      const char* v = next();
      // Assigns and tests in one step: an unknown name leaves fault empty and ends up in the error
      // below.
      if (!v || !(fault = airside::devserver::ParseFault(v))) {
        std::string names;
        // Built from AllFaults(), so the message follows the name table: "refused, status500,
        // ...".
        for (auto f : airside::devserver::AllFaults()) names += std::string(names.empty() ? "" : ", ") + FaultName(f);
        return std::fprintf(stderr, "airside_devserver: --fault needs one of %s\n", names.c_str()), 2;
      }
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::puts(
          "usage: airside_devserver [--port N] [--remote-config FILE] [--country CODE NAME] [--ads-answer MODE] [--quiet]\n"
          "  --port N               port on 127.0.0.1 (default 8787; 0 picks a free one); a port in use exits 2\n"
          "  --remote-config FILE   JSON object served at /remote-config, re-read when it changes\n"
          "  --country CODE NAME    the geolocation answer (default NL Netherlands)\n"
          "  --ads-answer MODE      how the in-house ad server answers: ad (default), null, error, badjson,\n"
          "                         empty or slow\n"
          "  --fault MODE           answer every request with one network fault instead: refused, status500,\n"
          "                         delay (30 s), garbage, huge (50 MB), redirect_file, redirect_gopher, empty, reset\n"
          "  --quiet                no line per request on stderr\n"
          "routes: POST /prod /prod/RDSPostRevenue /analytics /attribution, GET /received[?path=P],\n"
          "DELETE /received, GET /remote-config, GET /data/reverse-geocode-client, GET / (status page),\n"
          "POST /api/LocalAds/GetAd, GET /ads/icon|video|card/<id>, /ads/impression, /ads/click, /ads/answer[?set=MODE]");
      return 0;
    } else {
      std::fprintf(stderr, "airside_devserver: unknown flag '%s'\n", a.c_str());
      return 2;
    }
  }
  // Installed before either server starts, so a signal during startup is kept in gStop and ends
  // the waiting loop at its first check.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (fault) {
    airside::devserver::FaultServerOptions f;
    // Only the fault, port and quiet flags carry over; delay, huge size and file target keep their
    // defaults. Quiet is copied because its default differs: true there, false here.
    f.fault = *fault;
    f.port = o.port;
    f.quiet = o.quiet;
    airside::devserver::FaultServer server(f);
    if (!server.Start()) {
      std::fprintf(stderr, "airside_devserver: cannot listen on 127.0.0.1:%d (%s)\n", o.port, server.startError().c_str());
      return 2;
    }
    std::printf("airside_devserver answering every request with the fault '%s' on http://127.0.0.1:%d\n",
                FaultName(*fault), server.port());
    // Stdout is usually fully buffered when piped, so without the flush a script waiting for this
    // line would not see it while the server runs.
    std::fflush(stdout);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Leaving the scope destroys the server, and its destructor calls Stop().
    return 0;
  }
  airside::devserver::DevServer server(o);
  if (!server.Start()) {
    std::fprintf(stderr, "airside_devserver: cannot listen on 127.0.0.1:%d (%s)\n", o.port, server.startError().c_str());
    return 2;
  }
  // Prints the server's port rather than o.port, which is 0 when a free port was asked for.
  std::printf("airside_devserver listening on http://127.0.0.1:%d\n", server.port());
  std::fflush(stdout);
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.Stop();
  return 0;
}
