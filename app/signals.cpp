#include "app/signals.h"

#include <signal.h>

#include <csignal>

namespace airside {

namespace {

volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int sig) { g_signal = sig; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = &OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;  // the default action comes back for a second signal
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int QuitSignal() { return int(g_signal); }
void ResetQuitSignal() { g_signal = 0; }

}  // namespace airside
