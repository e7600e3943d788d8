// The piano's song list, as a damaged or edited file could hold it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "games/piano/songs_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
  Piano::SongsHolder holder = Piano::SongsHolder::Parse(std::string(reinterpret_cast<const char*>(data), size), 8);
  for (const Piano::Song& song : holder.songs) {
    // What Parse keeps must be playable: every note names a key and has its beats.
    if (song.rithm.size() < song.notes.size()) __builtin_trap();
    for (int note : song.notes)
      if (note < 1 || note > 8) __builtin_trap();
  }
  engine::Log::Clear();
  return 0;
}
