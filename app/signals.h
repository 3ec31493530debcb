#pragma once
// SIGINT and SIGTERM ask the game to quit: the frame loops finish the frame they are in, the game saves, an
// autoplay run prints its summary marked "interrupted", and the process exits with 128 + the signal
// (130, 143). A second signal of the same kind ends the process at once.
namespace airside {

void InstallQuitSignals();
// The signal that asked for the quit, or 0.
int QuitSignal();
// For tests: forget a received signal.
void ResetQuitSignal();

}  // namespace airside
