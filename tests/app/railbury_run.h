// Running the real game binary from a test, on a test's own data and cache folders.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace railbury_run {

struct RunResult {
  int         code = -1;
  std::string output;  // stdout and stderr
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream     in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// RAILBURY_BINARY with args, its data and cache under dir, headless audio; waits for it.
inline RunResult Railbury(const std::filesystem::path& dir, const std::string& args) {
  const std::filesystem::path out = dir / "out.txt";
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + RAILBURY_BINARY + "' --data-dir '" +
                    (dir / "data").string() + "' --cache-dir '" + (dir / "cache").string() + "' " + args + " > '" +
                    out.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  RunResult r;
  r.code   = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.output = ReadFile(out);
  return r;
}

// The lines of a run's --log file.
inline std::vector<std::string> LogLines(const std::filesystem::path& log) {
  std::istringstream       in(ReadFile(log));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Warnings from the loading of the scene to the end of the run. The more-apps catalogue cannot
// be fetched on a machine without a network; the menu retries it on its own, and that is no
// fault of a game or its finish. The ad manager says "ManagerAds: Open menu" as a warning each
// time the menu opens again: its own line, not a fault.
inline std::vector<std::string> WarningsFrom(const std::vector<std::string>& lines, const std::string& scene) {
  std::vector<std::string> found;
  bool                     inGame = false;
  for (const std::string& stamped : lines) {
    // --log-times puts "[12.350] " before the level.
    const std::string line = stamped.rfind("[", 0) == 0 && stamped.find("] [") != std::string::npos &&
                                     std::isdigit(static_cast<unsigned char>(stamped[1]))
                                 ? stamped.substr(stamped.find("] [") + 2)
                                 : stamped;
    inGame = inGame || line.find("Loading: " + scene) != std::string::npos;
    if (!inGame || line.rfind("[warning]", 0) != 0) continue;
    if (line.find("HTTP: GET") != std::string::npos || line.find("Error downloading more apps") != std::string::npos ||
        line == "[warning] ManagerAds: Open menu")
      continue;
    found.push_back(stamped);
  }
  return found;
}

// The same, read from a run's --log file.
inline std::vector<std::string> GameWarnings(const std::filesystem::path& log, const std::string& scene) {
  return WarningsFrom(LogLines(log), scene);
}

// A game's score entry in a --print-record document, or an empty object.
inline nlohmann::json ScoreEntry(const nlohmann::json& record, const std::string& game) {
  for (const auto& s : record.value("Scores", nlohmann::json::array()))
    if (s.value("level", "") == game) return s;
  return nlohmann::json::object();
}

}  // namespace railbury_run
