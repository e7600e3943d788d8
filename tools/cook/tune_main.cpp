// railbury_tune IN.tune OUT.mid: writes the General MIDI file of a tune and prints
// "<loop seconds> <tail seconds>" for the renderer, which folds the tail back on the start.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/cook/tune.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: railbury_tune IN.tune OUT.mid\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "error: cannot read " << argv[1] << "\n";
    return 1;
  }
  try {
    cook::Tune                tune = cook::ParseTune(in, argv[1]);
    std::vector<std::uint8_t> midi = cook::WriteMidi(tune);
    std::ofstream             out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(midi.data()), std::streamsize(midi.size()));
    if (!out) {
      std::cerr << "error: cannot write " << argv[2] << "\n";
      return 1;
    }
    std::printf("%.6f %.6f\n", tune.loopSeconds(), double(tune.tailTicks()) / cook::kTicksPerQuarter *
                                                       tune.microsPerQuarter / 1e6);
  } catch (const cook::TuneError& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
