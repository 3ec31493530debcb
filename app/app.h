#pragma once
#include "app/cli.h"

namespace airside {

// Runs the game with the given options; returns the process exit status.
int RunApp(const AppOptions& options);

}  // namespace airside
