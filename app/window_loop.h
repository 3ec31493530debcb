#pragma once
// The frame loops that draw: a window paced to the target frame rate, and the offscreen screenshot run.
#include "app/cli.h"

namespace airside {

class Engine;

// Opens the window and runs until it is closed, the engine quits or a frame / time limit is reached.
// Returns the exit status; 2 (with one line on stderr) when no display can be opened.
int RunWindowLoop(Engine& engine, const AppOptions& options);

// Headless run that still renders offscreen to write --screenshot; fixed 1/60 s steps, no sleeping.
int RunHeadlessScreenshot(Engine& engine, const AppOptions& options);

// The fixed-step loop without any video (--headless).
int RunHeadlessLoop(Engine& engine, const AppOptions& options);

}  // namespace airside
