// Two-level log (information, warning) to stdout and, when opened, a log file.
// Lines are also kept in memory so the headless player can wait for them. With times on, each
// line written out starts with the seconds since the start on the clock script waits count,
// "[12.350] ", so a script for a timed game can be written from a first run's log.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel    level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);

  static bool OpenFile(const std::string& path);  // false (and a warning) when it cannot be written
  static void CloseFile();
  static void SetEcho(bool toStdout);             // tests keep stdout quiet
  static void SetTimes(bool on);
  static const std::vector<LogLine>& Lines();     // every line since start or Clear()
  static void Clear();
};

}  // namespace engine
