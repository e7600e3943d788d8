/*
 * Each message goes through Write, which builds a tag, sends the line to stdout and the open file
 * as the settings allow, and then stores it in memory. One shared LogState holds settings, file
 * and lines, with no locking.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/core/time.h"

namespace engine {
namespace {

struct LogState {
  std::vector<LogLine> lines;
  std::ofstream        file;
  bool                 echo = true;
  bool                 times = false;
};

// Built on first use, so logging works even during static initialisation.
LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::string tag = level == LogLevel::Info ? "[info] " : "[warning] ";
  if (s.times) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.3f] ", Time::unscaledTime());
    tag = stamp + tag;
  }
  if (s.echo) {
    std::cout << tag << text << '\n';
    std::cout.flush();
  }
  if (s.file.is_open()) {
    s.file << tag << text << '\n';
    s.file.flush();
  }
  // Stored without tag or stamp, and even with echo off.
  s.lines.push_back({level, std::string(text)});
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  // Opening a stream that is already open fails, so any earlier file is closed first.
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::trunc);
  if (!s.file.is_open()) {
    Warning("Cannot open log file: " + path);
    return false;
  }
  return true;
}

void Log::CloseFile() { State().file.close(); }
void Log::SetEcho(bool toStdout) { State().echo = toStdout; }
void Log::SetTimes(bool on) { State().times = on; }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }

}  // namespace engine
