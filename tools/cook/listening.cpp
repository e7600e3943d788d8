/*
 * Decodes WAV bytes into interleaved float samples, measures them, and writes them back as 16-bit
 * PCM. The loudness and level measurements leave the sound unchanged and return a fixed floor for
 * silence or empty input. Leveling builds on the loudness measurement: it picks a gain, runs it
 * through the limiter, measures the result and corrects the gain. Nothing is kept between calls;
 * filter states and buffers are made anew each time.
 */
#include "tools/cook/listening.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace listening {
namespace {

std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The coefficients come already divided by a0. z1 and z2 carry the past from one sample to the
// next, so each channel needs its own instance, fed in time order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double Step(double x) {
    double y = b0 * x + z1;
    z1       = b1 * x - a1 * y + z2;
    z2       = b2 * x - a2 * y;
    return y;
  }
};

// The K-weighting of BS.1770 (a high shelf, then a high pass) for any sample rate.
Biquad Shelf(double rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  double k = std::tan(std::numbers::pi * f0 / rate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}
Biquad HighPass(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  double k = std::tan(std::numbers::pi * f0 / rate), a0 = 1 + k / q + k * k;
  // The numerator stays undivided by a0, as in the standard's own coefficients; at 48000 Hz a0 is
  // about 1.005, so the pass band gains that little.
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

std::optional<Sound> ReadWav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const std::string& why) -> std::optional<Sound> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  // An unreadable file gives no bytes and so ends here too.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
    return fail("not a RIFF WAVE file");
  Sound sound;
  int   format = 0, bits = 0;
  // Unknown chunks are stepped over, and bodies are padded to an even length. The clamp in have
  // lets a truncated data chunk still give the samples that are there. The fmt chunk must come
  // before data, since format and bits are 0 until then and the data branch would refuse them.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = U32(&bytes[at + 4]);
    const unsigned char* body = &bytes[at + 8];
    std::size_t          have = std::min<std::size_t>(size, bytes.size() - at - 8);
    if (!std::memcmp(&bytes[at], "fmt ", 4) && have >= 16) {
      format        = U16(body);
      sound.channels = U16(body + 2);
      sound.rate     = int(U32(body + 4));
      bits           = U16(body + 14);
      if (format == 0xFFFE && have >= 26) format = U16(body + 24);  // extensible: the sub-format
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      if (format == 1 && bits == 16) {
        for (std::size_t i = 0; i + 1 < have; i += 2) sound.samples.push_back(float(std::int16_t(U16(body + i))) / 32768.0f);
      } else if (format == 3 && bits == 32) {
        sound.samples.resize(have / 4);
        std::memcpy(sound.samples.data(), body, sound.samples.size() * 4);
      } else {
        return fail("neither 16-bit nor float PCM (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
      }
    }
    at += 8 + size + (size & 1);
  }
  if (sound.channels <= 0 || sound.rate <= 0) return fail("no fmt chunk");
  return sound;
}

double IntegratedLoudness(const Sound& sound) {
  const std::size_t frames = sound.frames();
  // A sound shorter than one 400 ms block (a click, a short effect) is one block of its own length.
  const std::size_t block = std::min(frames, std::size_t(sound.rate) * 4 / 10), hop = std::max<std::size_t>(1, block / 4);
  if (!frames) return -70;
  // Squared K-weighted samples summed over the channels (front channels all weigh 1).
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < sound.channels; ++c) {
    Biquad shelf = Shelf(sound.rate), pass = HighPass(sound.rate);
    for (std::size_t i = 0; i < frames; ++i) {
      double y = pass.Step(shelf.Step(sound.samples[i * std::size_t(sound.channels) + std::size_t(c)]));
      power[i] += y * y;
    }
  }
  // Running sums turn each block's mean power into one subtraction. At 48000 Hz a block is 19200
  // frames and the hop 4800, so neighbours overlap by three quarters.
  std::vector<double> prefix(frames + 1, 0.0);
  for (std::size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
  std::vector<double> blocks;
  for (std::size_t at = 0; at + block <= frames; at += hop) blocks.push_back((prefix[at + block] - prefix[at]) / double(block));
  auto lufs  = [](double z) { return -0.691 + 10 * std::log10(std::max(z, 1e-20)); };
  auto gated = [&](double threshold) {
    double sum = 0;
    int    n   = 0;
    for (double z : blocks)
      if (lufs(z) > threshold) sum += z, ++n;
    return n ? sum / n : 0.0;
  };
  // Two gates: blocks above -70 set a first mean, then only those above 10 under that mean count.
  // With half the blocks at -20 and half at -50, the first mean is about -23, the gate -33, and
  // the result -20.
  double absolute = gated(-70);
  if (absolute <= 0) return -70;
  double relative = gated(lufs(absolute) - 10);
  return relative > 0 ? lufs(relative) : -70;
}

// Looks at the stored samples only, not at the curve between them; silence gives -200.
double PeakDb(const Sound& sound) {
  float peak = 0;
  for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
  return 20 * std::log10(std::max(peak, 1e-10f));
}

// The range is cut to the sound, and an empty one gives -200, the same floor as silence.
double RmsDb(const Sound& sound, std::size_t firstFrame, std::size_t count) {
  std::size_t first = std::min(firstFrame, sound.frames()), last = std::min(sound.frames(), first + count);
  double      sum   = 0;
  for (std::size_t i = first * std::size_t(sound.channels); i < last * std::size_t(sound.channels); ++i)
    sum += double(sound.samples[i]) * sound.samples[i];
  std::size_t n = (last - first) * std::size_t(sound.channels);
  return n ? 10 * std::log10(std::max(sum / double(n), 1e-20)) : -200;
}

namespace {

// Every value of ahead in the average at frame i comes from a window that contains i, so the
// average cannot exceed allowed[i] and the ceiling holds. The extra look entries of 1 in allowed
// keep the last frames' windows inside the vector.
Sound Limited(const Sound& sound, double gain, double ceiling) {
  const std::size_t frames = sound.frames(), look = std::max<std::size_t>(1, std::size_t(sound.rate * 0.003));
  const auto        ch     = std::size_t(sound.channels);
  // The gain each frame may have at most, then its minimum over the coming look-ahead window.
  std::vector<double> allowed(frames + look, 1.0);
  for (std::size_t i = 0; i < frames; ++i) {
    // The loudest channel sets one gain for the whole frame, which keeps the balance between
    // channels.
    double peak = 0;
    for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(double(sound.samples[i * ch + c]) * gain));
    if (peak > ceiling) allowed[i] = ceiling / peak;
  }
  std::vector<double> ahead(frames);
  for (std::size_t i = 0; i < frames; ++i) ahead[i] = *std::min_element(&allowed[i], &allowed[i] + look);
  // Averaged over the window: a ramp down that still reaches each peak's gain at the peak.
  const double release = 1 - std::exp(-1.0 / (0.05 * sound.rate));
  Sound        out     = sound;
  double       sum = 0, g = 1;
  for (std::size_t i = 0; i < frames; ++i) {
    sum += ahead[i];
    if (i >= look) sum -= ahead[i - look];
    double avg = i + 1 < look ? std::min(ahead[i], sum / double(i + 1)) : sum / double(look);
    // The gain drops to the average at once but climbs back towards 1 only by the release fraction
    // per frame.
    g = std::min(avg, g + (1 - g) * release);
    for (std::size_t c = 0; c < ch; ++c) out.samples[i * ch + c] = float(sound.samples[i * ch + c] * gain * g);
  }
  return out;
}

}  // namespace

Sound Leveled(const Sound& sound, double targetLufs, double ceilingDb) {
  const double ceiling = std::pow(10.0, ceilingDb / 20);
  double       gainDb  = targetLufs - IntegratedLoudness(sound);
  Sound        out     = Limited(sound, std::pow(10.0, gainDb / 20), ceiling);
  // Each pass limits the original sound again, not the previous result, so limiting never stacks
  // up. If four passes do not come within 0.2, the last result stands: its loudness may miss the
  // target, but its peaks keep to the ceiling.
  for (int pass = 0; pass < 4; ++pass) {
    double miss = targetLufs - IntegratedLoudness(out);
    if (std::fabs(miss) < 0.2) break;
    gainDb += miss;
    out = Limited(sound, std::pow(10.0, gainDb / 20), ceiling);
  }
  return out;
}

bool WriteWav(const Sound& sound, const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i) & 0xFF)); };
  auto put16 = [&](std::uint16_t v) { out.put(char(v & 0xFF)), out.put(char(v >> 8)); };
  const auto bytes = std::uint32_t(sound.samples.size() * 2);
  out.write("RIFF", 4), put32(36 + bytes), out.write("WAVEfmt ", 8), put32(16), put16(1);
  put16(std::uint16_t(sound.channels)), put32(std::uint32_t(sound.rate));
  put32(std::uint32_t(sound.rate * sound.channels * 2)), put16(std::uint16_t(sound.channels * 2)), put16(16);
  out.write("data", 4), put32(bytes);
  // The upper clamp makes a full-scale 1.0 into 32767; 32768 would wrap to the lowest negative
  // value. The scale mirrors ReadWav, so 16-bit samples survive a round trip.
  for (float s : sound.samples) put16(std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 32767.0f / 32768) * 32768))));
  if (!out) {
    if (error) *error = path + ": not written";
    return false;
  }
  return true;
}

std::vector<double> PitchTrack(const Sound& sound) {
  // Mono, at a quarter of the rate (enough below 500 Hz), after a plain four-point average.
  const int           factor = std::max(1, sound.rate / 11025);
  const double        rate   = double(sound.rate) / factor;
  std::vector<double> mono;
  for (std::size_t i = 0; i + std::size_t(factor) <= sound.frames(); i += std::size_t(factor)) {
    double sum = 0;
    for (int k = 0; k < factor; ++k)
      for (int c = 0; c < sound.channels; ++c) sum += sound.samples[(i + std::size_t(k)) * std::size_t(sound.channels) + std::size_t(c)];
    mono.push_back(sum / (factor * sound.channels));
  }
  // For 48000 Hz input rate is 12000, giving a window of 480, a step of 120 and lags from 24 to
  // 200.
  const std::size_t window = std::size_t(rate * 0.04), step = std::size_t(rate * 0.01);
  const std::size_t minLag = std::size_t(rate / 500), maxLag = std::size_t(rate / 60);
  double loudest = 0;
  for (std::size_t at = 0; at + window + maxLag <= mono.size(); at += step) {
    double e = 0;
    for (std::size_t i = 0; i < window; ++i) e += mono[at + i] * mono[at + i];
    loudest = std::max(loudest, e);
  }
  std::vector<double> f0;
  std::vector<double> r(maxLag + 1);
  for (std::size_t at = 0; at + window + maxLag <= mono.size(); at += step) {
    const double* x = &mono[at];
    double        e0 = 0;
    for (std::size_t i = 0; i < window; ++i) e0 += x[i] * x[i];
    if (e0 < loudest * 0.01) continue;  // 20 dB under the loudest frame: a pause or a breath
    double best = 0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
      double xy = 0, ee = 0;
      for (std::size_t i = 0; i < window; ++i) xy += x[i] * x[i + lag], ee += x[i + lag] * x[i + lag];
      // Dividing by both windows' energies makes 1 a perfect repeat at any level; the tiny term
      // avoids 0/0.
      r[lag] = xy / std::sqrt(e0 * ee + 1e-20);
      best   = std::max(best, r[lag]);
    }
    if (best < 0.6) continue;  // unvoiced
    // The shortest lag nearly as good as the best one: the period, not a multiple of it.
    for (std::size_t lag = minLag + 1; lag < maxLag; ++lag)
      if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
        // A 200 Hz voice at rate 12000 peaks at lags 60, 120 and 180; taking 60 gives 200 Hz, not
        // 100. Frames without such a peak add nothing, so an index in f0 does not tell the time.
        f0.push_back(rate / double(lag));
        break;
      }
  }
  return f0;
}

// Picks the nearest rank without interpolating: for five values, p 0.9 gives index 4 and 0.5 gives
// index 2. Sorting works on a copy, so the caller's order is kept.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::size_t(std::clamp(p, 0.0, 1.0) * double(values.size() - 1) + 0.5)];
}

}  // namespace listening
