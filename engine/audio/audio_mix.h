// The last stage of the mix, on the device's float samples: a master headroom and a soft limiter,
// so that music, narration and effects landing together bend under full scale instead of
// clipping; and the writer of the mixed output to a WAV file (--audio-file). Internal to the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::detail {

constexpr float kMixHeadroom = 0.8f;   // about -2 dB on the sum before the limiter
constexpr float kLimitKnee   = 0.6f;   // linear up to here
constexpr float kLimitCeil   = 0.95f;  // approached, never reached, however loud the sum

// In place: headroom, then linear up to the knee and a tanh curve from the knee to the ceiling.
void SoftLimit(float* samples, std::size_t count);

// Interleaved 16-bit PCM; the sizes in the header are filled in by Close.
class WavWriter {
 public:
  ~WavWriter() { Close(); }
  bool Open(const std::string& path, int rate, int channels);  // false, logged, when not writable
  void Write(const float* samples, std::size_t count);          // -1..1
  void Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE*    file_  = nullptr;
  std::uint32_t bytes_    = 0;
  int           channels_ = 2;
  std::string   path_;
};

}  // namespace engine::detail
