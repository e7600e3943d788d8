// A cooked sound decoded by SDL_mixer (on SDL's dummy driver, as the headless game hears it) into
// samples, so tests can check lengths, levels and loop seams by number.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/cook/listening.h"

struct DecodedClip {
  int                rate     = 0;
  int                channels = 0;
  std::vector<float> samples;  // interleaved, -1..1

  std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
  double      seconds() const { return rate ? double(frames()) / rate : 0.0; }
  float       at(std::size_t frame, int channel) const { return samples[frame * std::size_t(channels) + std::size_t(channel)]; }
  float       peak() const;                                       // largest magnitude
  float       rms(std::size_t firstFrame, std::size_t count) const;  // over a window of frames
  float       rms() const { return rms(0, frames()); }
};

// The decoded sound; nullopt, with the reason in *error, when the mixer cannot read the file.
std::optional<DecodedClip> DecodeClip(const std::string& path, std::string* error);

// The clip for the loudness meter: a mono file the mixer decoded to two equal channels is one
// channel again (two would read 3 dB louder than the file is).
listening::Sound AsSound(const DecodedClip& clip);
