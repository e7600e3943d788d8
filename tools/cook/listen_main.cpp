// railbury_listen FILE.wav: one line of numbers for a cook step or a person tuning a voice:
// seconds, integrated loudness (LUFS), peak (dBFS) and the voice's pitch (10th, 50th and 90th
// percentile, Hz; 0 for no voiced frame).
// railbury_listen --level LUFS CEILING_DB IN.wav OUT.wav: IN at that loudness, peaks limited
// under the ceiling, as 16-bit PCM.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/cook/listening.h"

int main(int argc, char** argv) {
  std::string error;
  if (argc == 6 && std::string(argv[1]) == "--level") {
    auto sound = listening::ReadWav(argv[4], &error);
    if (!sound || !listening::WriteWav(listening::Leveled(*sound, std::atof(argv[2]), std::atof(argv[3])), argv[5], &error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: railbury_listen FILE.wav | railbury_listen --level LUFS CEILING_DB IN.wav OUT.wav\n");
    return 2;
  }
  auto        sound = listening::ReadWav(argv[1], &error);
  if (!sound) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  auto f0 = listening::PitchTrack(*sound);
  std::printf("seconds %.3f lufs %.2f peak %.2f f0 %.0f %.0f %.0f\n", sound->seconds(),
              listening::IntegratedLoudness(*sound), listening::PeakDb(*sound), listening::Percentile(f0, 0.1),
              listening::Percentile(f0, 0.5), listening::Percentile(f0, 0.9));
  return 0;
}
