/*
 * Bends the mixed float samples below full scale in place and, separately, stores samples as
 * 16-bit PCM. A WavWriter goes through Open, repeated Write calls and Close: the length is unknown
 * until the end, so Open writes the sizes of an empty file and Close seeks back to patch them from
 * the running byte count.
 */
#include "engine/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::detail {
namespace {

// Low byte first, as WAV requires, whatever the host's byte order.
void Put16(std::FILE* f, std::uint16_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc(v >> 8, f);
}
void Put32(std::FILE* f, std::uint32_t v) {
  Put16(f, std::uint16_t(v & 0xFFFF));
  Put16(f, std::uint16_t(v >> 16));
}

}  // namespace

void SoftLimit(float* samples, std::size_t count) {
  constexpr float span = kLimitCeil - kLimitKnee;
  for (std::size_t i = 0; i < count; ++i) {
    float x = samples[i] * kMixHeadroom, a = std::fabs(x);
    // The curve leaves the knee with the line's value and slope, so the two join without a kink. A
    // sample of 1.0 scales to 0.8 and becomes 0.6 + 0.35 * tanh(0.2 / 0.35), about 0.78.
    if (a > kLimitKnee) samples[i] = std::copysign(kLimitKnee + span * std::tanh((a - kLimitKnee) / span), x);
    else samples[i] = x;
  }
}

bool WavWriter::Open(const std::string& path, int rate, int channels) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    Log::Warning("Audio file " + path + " not written: it cannot be opened");
    return false;
  }
  path_     = path;
  bytes_    = 0;
  channels_ = channels;
  std::fwrite("RIFF", 1, 4, file_);
  Put32(file_, 36);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  Put32(file_, 16);
  Put16(file_, 1);
  Put16(file_, std::uint16_t(channels));
  Put32(file_, std::uint32_t(rate));
  Put32(file_, std::uint32_t(rate * channels * 2));
  Put16(file_, std::uint16_t(channels * 2));
  Put16(file_, 16);
  std::fwrite("data", 1, 4, file_);
  Put32(file_, 0);
  return true;
}

void WavWriter::Write(const float* samples, std::size_t count) {
  if (!file_) return;
  for (std::size_t i = 0; i < count; ++i)
    Put16(file_, std::uint16_t(std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f))));
  bytes_ += std::uint32_t(count * 2);
}

void WavWriter::Close() {
  if (!file_) return;
  std::fseek(file_, 4, SEEK_SET);
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the samples.
  Put32(file_, 36 + bytes_);
  std::fseek(file_, 40, SEEK_SET);
  Put32(file_, bytes_);
  bool ok = std::fclose(file_) == 0;
  file_   = nullptr;
  if (ok) Log::Info("Audio file " + path_ + ": " + std::to_string(bytes_ / std::uint32_t(2 * channels_)) + " frames");
  else Log::Warning("Audio file " + path_ + " not completed: writing failed");
}

}  // namespace engine::detail
