#include "engine/core/crash_report.h"

#include <execinfo.h>
#include <pthread.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace airside::crash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kBacktraceFrames = 64;
constexpr size_t kPathBytes = 4096;
constexpr size_t kNoteBytes = 512;
constexpr const char* kPrefix = "crash-";
constexpr const char* kSuffix = ".txt";

// Everything the handler reads, prepared outside it.
char g_folder[kPathBytes];  // "<data folder>/crash"
char g_pid[24];
char g_binary[kPathBytes];  // for addr2line: the backtrace gives offsets into it
char g_playing[kNoteBytes];
char g_failedCheck[kNoteBytes];
char g_lines[kLogLines][kLogLineBytes];
std::atomic<unsigned> g_lineCount{0};
bool g_installed = false;
int g_logSink = 0;
Engine* g_engine = nullptr;
volatile sig_atomic_t g_firstSignal = 0;
volatile sig_atomic_t g_frozenExit = 0;      // ReportFrozenThread's exit status
volatile sig_atomic_t g_faultInReport = 0;  // CrashForTesting("report")
int* volatile g_nowhere = nullptr;          // what the faults on purpose write through: a page nobody may touch
alignas(16) char g_altStack[64 * 1024];
struct sigaction g_previous[std::size(kSignals)];
struct sigaction g_previousFrozen;

// ---- async-signal-safe pieces ----

void Put(int fd, const char* text) {
  size_t n = std::strlen(text);
  while (n > 0) {
    ssize_t w = ::write(fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= size_t(w);
  }
}

// Decimal digits of v into out (at least `width`, zero padded); returns the end.
char* Digits(char* out, unsigned long long v, int width = 1) {
  char tmp[24];
  int n = 0;
  do {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  } while (v && n < 24);
  while (n < width && n < 24) tmp[n++] = '0';
  while (n) *out++ = tmp[--n];
  *out = 0;
  return out;
}

// "YYYYMMDD-HHMMSS" (UTC) from Unix seconds, by arithmetic only (gmtime is not safe in a handler).
char* Timestamp(char* out, long long t) {
  long long days = t / 86400, secs = t % 86400;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  long long z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400, doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  out = Digits(out, (unsigned long long)y, 4);
  out = Digits(out, (unsigned long long)m, 2);
  out = Digits(out, (unsigned long long)d, 2);
  *out++ = '-';
  out = Digits(out, (unsigned long long)(secs / 3600), 2);
  out = Digits(out, (unsigned long long)(secs / 60 % 60), 2);
  return Digits(out, (unsigned long long)(secs % 60), 2);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
  }
  return "a fatal signal";
}

void EndWith(int sig) {
  ::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);  // only if the default action did not end the process
}

void WriteReport(int sig) {
  if (!g_folder[0]) return;
  ::mkdir(g_folder, 0755);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char path[kPathBytes + 64];
  char* p = path;
  for (const char* s = g_folder; *s && p < path + kPathBytes; ++s) *p++ = *s;
  *p++ = '/';
  for (const char* s = kPrefix; *s; ++s) *p++ = *s;
  p = Timestamp(p, now.tv_sec);
  *p++ = '-';
  for (const char* s = g_pid; *s; ++s) *p++ = *s;
  for (const char* s = kSuffix; *s; ++s) *p++ = *s;
  *p = 0;
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  Put(fd, "Airside crash report\n");
  if (sig == SIGABRT && g_failedCheck[0]) {
    Put(fd, "assertion: ");
    Put(fd, g_failedCheck);
    Put(fd, "\n");
  }
  if (sig == SIGUSR2) {
    Put(fd, "stuck: the frame thread stopped answering; the watchdog asked for this report");
  } else {
    Put(fd, "signal: ");
    Put(fd, SignalName(sig));
  }
  Put(fd, "\nprocess: ");
  Put(fd, g_pid);
  Put(fd, "\nbinary: ");
  Put(fd, g_binary);
  Put(fd, "\nplaying: ");
  Put(fd, g_playing[0] ? g_playing : "(no level yet)");
  Put(fd, "\n");
  if (g_faultInReport) *g_nowhere = 0;
  Put(fd, "last log lines:\n");
  unsigned count = g_lineCount.load(std::memory_order_acquire);
  unsigned first = count > unsigned(kLogLines) ? count - unsigned(kLogLines) : 0;
  for (unsigned i = first; i < count; ++i) {
    Put(fd, "  ");
    Put(fd, g_lines[i % unsigned(kLogLines)]);
    Put(fd, "\n");
  }
  Put(fd, "backtrace (addr2line -C -f -e <binary> <offset> names the places):\n");
  void* frames[kBacktraceFrames];
  int n = ::backtrace(frames, kBacktraceFrames);
  ::backtrace_symbols_fd(frames, n, fd);
  ::fsync(fd);
  ::close(fd);
}

void OnFatalSignal(int sig) {
  // A fault inside a report: stop here, the way the first one would have ended.
  if (g_firstSignal == SIGUSR2) ::_exit(int(g_frozenExit));
  if (g_firstSignal) EndWith(int(g_firstSignal));
  g_firstSignal = sig;
  WriteReport(sig);
  EndWith(sig);
}

void OnFrozen(int) {
  if (!g_firstSignal) {
    g_firstSignal = SIGUSR2;
    WriteReport(SIGUSR2);
  }
  ::_exit(int(g_frozenExit));
}

void KeepLine(LogLevel level, std::string_view line) {
  unsigned slot = g_lineCount.load(std::memory_order_relaxed) % unsigned(kLogLines);
  char* out = g_lines[slot];
  const char* prefix = LogPrefix(level);
  size_t used = std::min(std::strlen(prefix), size_t(kLogLineBytes - 1));
  std::memcpy(out, prefix, used);
  std::string scratch;
  std::string_view clean = OneLogLine(line, scratch);  // one line: no control character can break it
  size_t n = std::min(clean.size(), size_t(kLogLineBytes - 1) - used);
  std::memcpy(out + used, clean.data(), n);
  out[used + n] = 0;
  g_lineCount.fetch_add(1, std::memory_order_release);
}

void CopyNote(char* out, std::string_view text) {
  size_t n = std::min(text.size(), kNoteBytes - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace

std::vector<std::string> ReportsIn(const std::string& dataFolder) {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(dataFolder) / kFolderName;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(kPrefix, 0) == 0 && name.size() > std::strlen(kSuffix) &&
        name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0)
      out.push_back(it->path().string());
  }
  // Names start with their UTC time, so the newest sorts last.
  std::sort(out.rbegin(), out.rend());
  return out;
}

std::vector<std::string> Install(Engine& engine, const std::string& dataFolder) {
  std::string folder = (std::filesystem::path(dataFolder) / kFolderName).string();
  AIRSIDE_ASSERT(folder.size() < kPathBytes, "the data folder's path is too long for crash reports");
  std::vector<std::string> waiting = ReportsIn(dataFolder);
  // Room for the next report within kKeptReports.
  while (waiting.size() > size_t(kKeptReports - 1)) {
    std::error_code ec;
    std::filesystem::remove(waiting.back(), ec);
    waiting.pop_back();
  }
  std::snprintf(g_folder, sizeof g_folder, "%s", folder.c_str());
  std::snprintf(g_pid, sizeof g_pid, "%ld", long(::getpid()));
  ssize_t n = ::readlink("/proc/self/exe", g_binary, sizeof g_binary - 1);
  g_binary[n > 0 ? n : 0] = 0;
  // The first backtrace loads its unwinder (which may allocate): now, not inside the handler.
  void* frames[2];
  ::backtrace(frames, 2);
  if (!g_installed) {
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);  // a stack overflow still gets its report
    struct sigaction sa {};
    sa.sa_handler = &OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &g_previous[i]);
    sa.sa_handler = &OnFrozen;
    ::sigaction(SIGUSR2, &sa, &g_previousFrozen);
    g_installed = true;
  }
  g_engine = &engine;
  g_logSink = engine.log.Add(&KeepLine);
  return waiting;
}

void Uninstall() {
  if (g_installed) {
    for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ::sigaction(SIGUSR2, &g_previousFrozen, nullptr);
  }
  g_installed = false;
  if (g_engine && g_logSink && Engine::CurrentOrNull() == g_engine) g_engine->log.Remove(g_logSink);
  g_engine = nullptr;
  g_logSink = 0;
  g_folder[0] = 0;
  g_playing[0] = 0;
  g_failedCheck[0] = 0;
  g_lineCount = 0;
}

void NotePlaying(std::string_view what) { CopyNote(g_playing, what); }

void NoteFailedCheck(const char* file, int line, const char* condition, const char* fix) {
  std::snprintf(g_failedCheck, sizeof g_failedCheck, "%s:%d: '%s' failed: %s", file, line, condition, fix);
}

void ReportFrozenThread(unsigned long thread, int exitStatus) {
  g_frozenExit = exitStatus;
  if (!g_installed || ::pthread_kill(pthread_t(thread), SIGUSR2) != 0) ::_exit(exitStatus);
  ::sleep(10);  // the frame thread ends the process; should it not (signals blocked there), end it here
  ::_exit(exitStatus);
}

bool CrashForTesting(std::string_view kind) {
  static constexpr std::string_view kKinds[] = {"segv", "report", "bus", "fpe", "ill", "abort", "assert", "freeze"};
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return false;
  // A crash on purpose leaves its report, not a core file.
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  if (kind == "report") g_faultInReport = 1;
  // A real invalid access, through a page that allows none (not through null, which the undefined-behaviour
  // checks of a sanitizer build would stop first).
  void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) g_nowhere = static_cast<int*>(page);
  if (kind == "segv" || kind == "report") *g_nowhere = 1;
  if (kind == "bus") ::raise(SIGBUS);
  if (kind == "fpe") ::raise(SIGFPE);
  if (kind == "ill") __builtin_trap();
  if (kind == "abort") std::abort();
  if (kind == "freeze")
    for (volatile bool forever = true; forever;) ::usleep(1000);
  AIRSIDE_ASSERT(kind != "assert", "nothing to fix: debug.crash_kind asked for a failed check");
  return true;
}

}  // namespace airside::crash
