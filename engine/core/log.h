#pragma once
// The engine log: one line per call, fanned out to sinks (stderr, a file, an in-memory capture for tests).
// Lines often carry outside text (server answers, remote values, file contents): control characters are
// written escaped ("\n", "\x1b"), so no input can end a line early or forge one that a reader or script trusts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace airside {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

// "[warning] ", "[error] ", "[debug] " or "" for info: how every sink marks a line's level.
const char* LogPrefix(LogLevel level);

// The line as written to every sink: itself when it holds no control character, else an escaped copy in
// scratch.
std::string_view OneLogLine(std::string_view line, std::string& scratch);

class LogSinks {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  int Add(Sink sink);
  void Remove(int id);
  void Write(LogLevel level, std::string_view line);
  int errorCount() const { return errorCount_; }
  bool stderrEnabled = true;
  // Lines below `level` go nowhere; lines below `stderrLevel` skip stderr only (--quiet).
  LogLevel level = LogLevel::Info;
  LogLevel stderrLevel = LogLevel::Debug;

 private:
  struct Entry { int id; Sink sink; };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
  int errorCount_ = 0;
};

// Static facade: writes to the current engine's sinks, or to stderr when no engine exists.
struct Log {
  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
};

// Collects every line written while it lives; for tests and the bot.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  // Index of the first line containing the fragment, or -1.
  int IndexOf(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

}  // namespace airside
