// A script as anyone could write one for the headless player.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/script_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
  engine::ScriptPlayer player;
  player.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
  engine::Log::Clear();
  return 0;
}
