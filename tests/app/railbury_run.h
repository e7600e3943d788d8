// Running the real game binary from a test, on a test's own data and cache folders.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace railbury_run
