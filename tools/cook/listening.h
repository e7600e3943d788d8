// Listening by numbers: a WAV's samples, its integrated loudness (EBU R128 / ITU-R BS.1770, in
// LUFS), its peak and the pitch track of a voice. Used by the cook to set levels and by tests
// that check what a mix or a voice sounds like.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace listening {

struct Sound {
  int                rate     = 0;
  int                channels = 0;
  std::vector<float> samples;  // interleaved, -1..1

  std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
  double      seconds() const { return rate ? double(frames()) / rate : 0.0; }
};

// 16-bit or 32-bit float PCM WAV; nullopt with the reason in *error otherwise.
std::optional<Sound> ReadWav(const std::string& path, std::string* error);

// Integrated loudness over the gated 400 ms blocks (a shorter sound is one block); -70 for silence.
double IntegratedLoudness(const Sound& sound);
double PeakDb(const Sound& sound);
// RMS of all channels over [first, first + count) frames, in dBFS.
double RmsDb(const Sound& sound, std::size_t firstFrame, std::size_t count);

// The sound at a target integrated loudness with no peak above ceilingDb: a gain, and a look-ahead
// peak limiter (3 ms attack, 50 ms release) where the gain would take peaks over the ceiling.
// Repeats the gain a few times, since limiting takes some loudness away.
Sound Leveled(const Sound& sound, double targetLufs, double ceilingDb);
// 16-bit PCM; false with the reason in *error when the file cannot be written.
bool WriteWav(const Sound& sound, const std::string& path, std::string* error);

// The fundamental frequency, in Hz, of each voiced 40 ms frame (10 ms apart), by normalised
// autocorrelation between 60 and 500 Hz; unvoiced and quiet frames are left out.
std::vector<double> PitchTrack(const Sound& sound);
// The p-th fraction (0..1) of the sorted values; 0 for none.
double Percentile(std::vector<double> values, double p);

}  // namespace listening
