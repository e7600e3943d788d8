// Note lists ("tunes") for the game's music: a small text format read into tracks of timed
// notes, and written out as a General MIDI file for fluidsynth to render.
//
//   tempo 132                        quarter notes per minute
//   meter 4/4                        every bar is checked against it
//   tail 3                           seconds rendered past the loop end (folded back on the start)
//   track melody program 13 volume 100 pan 64 reverb 40 velocity 90 gate 0.9
//   track drums drums volume 70      channel 10, notes are drum names (kick snare hat ...)
//   section A
//   melody | E5/8 G5 C6/4 G5/8 E5 C5/4 | F5/8 A5 C6/4 A5 F5 |
//   drums  | kick+shaker/8 shaker clap shaker kick shaker clap shaker | % |
//   form A A B A
//
// A note is pitches joined by '+' (C4, F#3, Bb5, r for a rest, drum names on drum tracks), then
// /1 /2 /4 /8 /16 /32 with an optional '.' (the last one is kept when left out), then '!' to
// accent or '?' to soften. '%' repeats the track's previous bar. '#' after a space starts a comment.
#pragma once
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cook {

constexpr int kTicksPerQuarter = 480;

struct TuneNote {
  int tick     = 0;  // from the start of the loop
  int length   = 0;  // sounding ticks (the written length times the track's gate)
  int key      = 0;  // MIDI key
  int velocity = 0;
};

struct TuneTrack {
  std::string           name;
  bool                  drums    = false;  // on General MIDI channel 10
  int                   program  = 0;      // General MIDI program, 0-based
  int                   volume   = 100;
  int                   pan      = 64;
  int                   reverb   = 40;
  int                   velocity = 90;
  double                gate     = 0.9;    // share of each written length that sounds
  std::vector<TuneNote> notes;
};

struct Tune {
  int                    microsPerQuarter = 500000;
  int                    barTicks         = 4 * kTicksPerQuarter;
  int                    loopTicks        = 0;  // the whole form, the loop's length
  double                 tailSeconds      = 3;
  std::vector<TuneTrack> tracks;

  double loopSeconds() const { return double(loopTicks) / kTicksPerQuarter * microsPerQuarter / 1e6; }
  int    tailTicks() const;
};

// A fault in a tune, its message starting "file:line: ".
class TuneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Tune                      ParseTune(std::istream& in, const std::string& fileName);  // throws TuneError
std::vector<std::uint8_t> WriteMidi(const Tune& tune);  // format 1; every track ends after the tail

}  // namespace cook
