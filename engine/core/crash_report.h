#pragma once
// Crash reports: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or a failed AIRSIDE_ASSERT the
// process writes one short text file into "<data folder>/crash/": what happened, what was being played, the
// last log lines and a backtrace. Nothing else is written (the player record stays as the last save left it),
// and the signal then takes its default course, so the exit status is the signal's.
//
// The handler only uses async-signal-safe calls on buffers prepared beforehand: the folder and process id are
// formatted at Install, the log lines and the "playing" note are copied into fixed buffers as they come, and
// the backtrace machinery is loaded once at Install. A fault inside the handler ends the process with the
// first signal, leaving what was written so far.
#include <string>
#include <string_view>
#include <vector>

namespace airside {

class Engine;

namespace crash {

inline constexpr const char* kFolderName = "crash";
// Reports kept in the folder: older ones are removed at start-up, so one more crash makes at most this many.
inline constexpr int kKeptReports = 5;
// Last log lines a report carries, and how much of each.
inline constexpr int kLogLines = 24;
inline constexpr int kLogLineBytes = 240;

// Installs the handlers for the life of the process and feeds the engine's log lines into the report's buffer.
// Returns the reports found waiting in the crash folder, newest first (after removing the oldest beyond
// kKeptReports - 1).
std::vector<std::string> Install(Engine& engine, const std::string& dataFolder);
// Restores the default handlers and stops collecting log lines (tests; the process keeps them until it ends).
void Uninstall();

// Reports in "<dataFolder>/crash", newest first.
std::vector<std::string> ReportsIn(const std::string& dataFolder);

// What is being played, one short line ("level 12, sub-game ColorLinkGame"), carried by a report.
void NotePlaying(std::string_view what);

// Called by AIRSIDE_ASSERT before it aborts: the report names the assertion rather than only SIGABRT.
void NoteFailedCheck(const char* file, int line, const char* condition, const char* fix);

// For a watchdog on another thread: the frame thread has stopped answering. Interrupts it (SIGUSR2) so that
// it writes a report of its own stack ("stuck: ..."), then ends the process with exitStatus. Without the
// handlers installed, the process ends with exitStatus at once.
void ReportFrozenThread(unsigned long thread, int exitStatus);

// Development only ("debug.crash_kind"): ends the process the named way so that the reports can be tested:
// "segv", "bus", "fpe", "ill", "abort", "assert", "report" (a fault, then a second one inside the report's
// handler), or "freeze" (the frame never ends). Unknown names are refused with false.
bool CrashForTesting(std::string_view kind);

}  // namespace crash
}  // namespace airside
