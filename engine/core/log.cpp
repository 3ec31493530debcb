#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"

namespace airside {

int LogSinks::Add(Sink sink) {
  sinks_.push_back({nextId_, std::move(sink)});
  return nextId_++;
}

void LogSinks::Remove(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; }),
               sinks_.end());
}

const char* LogPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Debug: return "[debug] ";
    default: return "";
  }
}

std::string_view OneLogLine(std::string_view line, std::string& scratch) {
  auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  if (std::none_of(line.begin(), line.end(), [&](char c) { return isControl(static_cast<unsigned char>(c)); }))
    return line;
  scratch.clear();
  scratch.reserve(line.size() + 8);
  static const char* const kHex = "0123456789abcdef";
  for (char ch : line) {
    auto c = static_cast<unsigned char>(ch);
    if (!isControl(c)) scratch += ch;
    else if (c == '\n') scratch += "\\n";
    else if (c == '\r') scratch += "\\r";
    else if (c == '\t') scratch += "\\t";
    else {
      scratch += "\\x";
      scratch += kHex[c >> 4];
      scratch += kHex[c & 15];
    }
  }
  return scratch;
}

void LogSinks::Write(LogLevel level, std::string_view raw) {
  if (level == LogLevel::Error) ++errorCount_;
  if (level < this->level) return;
  std::string scratch;
  std::string_view line = OneLogLine(raw, scratch);
  if (stderrEnabled && level >= stderrLevel) std::fprintf(stderr, "%s%.*s\n", LogPrefix(level), int(line.size()), line.data());
  for (auto& e : sinks_) e.sink(level, line);
}

void Log::Write(LogLevel level, std::string_view line) {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->log.Write(level, line);
  } else {
    std::string scratch;
    line = OneLogLine(line, scratch);
    std::fprintf(stderr, "%s%.*s\n", LogPrefix(level), int(line.size()), line.data());
  }
}
void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

LogCapture::LogCapture() {
  id_ = Engine::Current().log.Add([this](LogLevel, std::string_view l) { lines_.emplace_back(l); });
}
LogCapture::~LogCapture() {
  if (Engine* e = Engine::CurrentOrNull()) e->log.Remove(id_);
}
bool LogCapture::Contains(std::string_view f) const { return IndexOf(f) >= 0; }
int LogCapture::Count(std::string_view f) const {
  return int(std::count_if(lines_.begin(), lines_.end(),
                           [f](const std::string& l) { return l.find(f) != std::string::npos; }));
}
int LogCapture::IndexOf(std::string_view f) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].find(f) != std::string::npos) return int(i);
  return -1;
}

}  // namespace airside
