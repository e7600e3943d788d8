// Sound files made by the tests themselves: PCM WAV written here, OGG through oggenc.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_sounds {

// A 16-bit PCM WAV of a 440 Hz tone.
inline void WriteWav(const std::filesystem::path& path, double seconds, int freq = 44100, int channels = 1) {
  std::filesystem::create_directories(path.parent_path());
  const auto frames   = static_cast<std::uint32_t>(std::lround(seconds * freq));
  const std::uint32_t dataBytes = frames * std::uint32_t(channels) * 2;
  std::vector<char> out;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF"); put(36 + dataBytes, 4); tag("WAVE");
  tag("fmt "); put(16, 4); put(1, 2); put(std::uint32_t(channels), 2); put(std::uint32_t(freq), 4);
  put(std::uint32_t(freq * channels * 2), 4); put(std::uint32_t(channels * 2), 2); put(16, 2);
  tag("data"); put(dataBytes, 4);
  for (std::uint32_t f = 0; f < frames; ++f) {
    auto s = std::int16_t(8000 * std::sin(2 * M_PI * 440.0 * f / freq));
    for (int c = 0; c < channels; ++c) put(std::uint16_t(s), 2);
  }
  std::ofstream(path, std::ios::binary).write(out.data(), std::streamsize(out.size()));
}

inline bool HaveOggenc() { return std::system("command -v oggenc >/dev/null 2>&1") == 0; }

// Encodes a tone of the given length as Ogg Vorbis; false when oggenc failed.
inline bool WriteOgg(const std::filesystem::path& path, double seconds) {
  std::filesystem::path wav = path;
  wav.replace_extension(".source.wav");
  WriteWav(wav, seconds);
  std::string cmd = "oggenc -Q -o '" + path.string() + "' '" + wav.string() + "'";
  bool ok = std::system(cmd.c_str()) == 0;
  std::filesystem::remove(wav);
  return ok && std::filesystem::exists(path);
}

}  // namespace test_sounds
