// The note-list format behind the music: what a small tune becomes (times, keys, lengths), the
// MIDI file written from it, and faults reported with the line that holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/cook/tune.h"

namespace {

using cook::kTicksPerQuarter;

// The name given here is the prefix that the fault messages below are expected to carry.
cook::Tune Parse(const std::string& text) {
  std::istringstream in(text);
  return cook::ParseTune(in, "test.tune");
}

const char* const kSmall =
    "tempo 120\n"
    "meter 3/4\n"
    "tail 1\n"
    "track lead program 13 gate 0.5 velocity 90\n"
    "track beat drums\n"
    "section A\n"
    "lead | C4/4 E4 G4 | C#5/8 Bb4 r/4 C4+E4/4! |\n"
    "beat | kick/4 hat hat | % |\n"
    "section B   # a comment after blank space\n"
    "lead | G4/2. |\n"
    "form A B A\n";

TEST(Tune, NotesLandOnTheirTicksWithGateLengthsAndAccents) {
  cook::Tune tune = Parse(kSmall);
  const int  q    = kTicksPerQuarter;
  EXPECT_EQ(tune.barTicks, 3 * q);
  EXPECT_EQ(tune.loopTicks, (2 + 1 + 2) * 3 * q);  // A (2 bars) B (1) A (2)
  // At 120 quarters a minute a 3/4 bar lasts 1.5 s, and A B A is five bars.
  EXPECT_DOUBLE_EQ(tune.loopSeconds(), 5 * 1.5);

  const auto& lead = tune.tracks[0].notes;
  // Section A sounds seven notes: three in its first bar, then two eighths and the two notes of
  // the chord. The rest adds none. A is played twice, and B adds one.
  ASSERT_EQ(lead.size(), 2 * 7u + 1);
  struct Want {
    int tick, length, key, velocity;
  };
  // Gate 0.5 halves the sounding length but not the step to the next note: a quarter sounds for q
  // / 2 and the next one still starts at q. In bar two the eighths start at 3q and 3.5q, the rest
  // fills 4q to 5q, and the chord falls on 5q.
  const Want want[] = {
      {0, q / 2, 60, 90},          {q, q / 2, 64, 90},           {2 * q, q / 2, 67, 90},
      {3 * q, q / 4, 73, 90},      {3 * q + q / 2, q / 4, 70, 90},  // the last length (/8) carries on
      {5 * q, q / 2, 60, 110},     {5 * q, q / 2, 64, 110},       // a chord, accented
      {6 * q, 3 * q / 2, 67, 90},                                  // B: a dotted half
      {9 * q, q / 2, 60, 90},                                      // A again
  };
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lead[i].tick, want[i].tick);
    EXPECT_EQ(lead[i].length, want[i].length);
    EXPECT_EQ(lead[i].key, want[i].key);
    EXPECT_EQ(lead[i].velocity, want[i].velocity);
  }
  // The drums repeat their bar ('%') and stay silent in B.
  const auto& beat = tune.tracks[1].notes;
  // Three hits a bar over the four bars of the two A sections. B takes up 6q to 9q, so hit 6, the
  // first of the second A, starts at 9q.
  ASSERT_EQ(beat.size(), 12u);
  EXPECT_EQ(beat[3].tick, 3 * q);
  EXPECT_EQ(beat[3].key, 36);
  EXPECT_EQ(beat[6].tick, 9 * q);
}

TEST(Tune, TheMidiFileEndsEveryTrackAfterTheTail) {
  cook::Tune                tune = Parse(kSmall);
  std::vector<std::uint8_t> midi = cook::WriteMidi(tune);
  ASSERT_GT(midi.size(), 14u);
  EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
  // The header's fields are big-endian 16-bit numbers, so bytes 9 and 11 are the low halves of the
  // format and the track count.
  EXPECT_EQ(midi[9], 1);   // format 1
  EXPECT_EQ(midi[11], 3);  // the tempo track and two tracks
  // 500000 microseconds a quarter (120 a minute) in the tempo track.
  const std::uint8_t tempo[] = {0xff, 0x51, 0x03, 0x07, 0xa1, 0x20};
  EXPECT_NE(std::search(midi.begin(), midi.end(), std::begin(tempo), std::end(tempo)), midi.end());

  // Walk the chunks; each track's time, summed from its deltas, ends at loop + tail.
  int         expectedEnd = tune.loopTicks + tune.tailTicks();
  std::size_t at = 14, tracks = 0;
  while (at + 8 <= midi.size()) {
    ASSERT_EQ(std::string(midi.begin() + long(at), midi.begin() + long(at) + 4), "MTrk");
    std::size_t length = std::size_t(midi[at + 4]) << 24 | std::size_t(midi[at + 5]) << 16 |
                         std::size_t(midi[at + 6]) << 8 | midi[at + 7];
    std::size_t p = at + 8, end = p + length;
    long        tick = 0;
    int         running = 0;
    bool        ended = false;
    while (p < end) {
      // A delta time holds seven bits a byte, and a set high bit means another byte follows: 0x81
      // 0x00 gives 1 << 7 | 0 = 128. The loop condition also steps p past each byte it tests.
      long delta = 0;
      do delta = delta << 7 | (midi[p] & 0x7f);
      while (midi[p++] & 0x80);
      tick += delta;
      if (midi[p] == 0xff) {
        // A meta event is 0xff, a type, a size and its data, hence the step of 3 + size. The size
        // is read as a single byte, which holds for data under 128 bytes. Type 0x2f is the end of
        // track.
        int type = midi[p + 1], size = midi[p + 2];
        ended    = type == 0x2f;
        p += 3 + std::size_t(size);
      } else {
        // Running status: a byte without its high bit is already data, so the previous status
        // still applies and p stays put. A program change (0xc0) has one data byte; the walk
        // counts two for the other channel messages.
        if (midi[p] & 0x80) running = midi[p++];
        p += (running & 0xf0) == 0xc0 ? 1 : 2;
      }
    }
    EXPECT_TRUE(ended) << "track " << tracks << " has no end";
    EXPECT_EQ(tick, expectedEnd) << "track " << tracks;
    at = end;
    ++tracks;
  }
  EXPECT_EQ(tracks, 3u);
}

TEST(Tune, FaultsNameTheirLine) {
  const std::string head = "tempo 120\nmeter 4/4\ntrack lead\ntrack beat drums\nsection A\n";
  struct Case {
    std::string body;
    std::string message;
  } cases[] = {
      {"lead | C4/4 D4 E4 |\nform A\n", "test.tune:6: lead bar 1 of section A holds 3 quarter notes; the meter asks for 4"},
      {"lead | C4/1 |\nbeat | kick/2 kick | kick/1 |\nform A\n", "test.tune:5: section A: lead has 1 bars but beat has 2"},
      {"lead | H4/1 |\nform A\n", "test.tune:6: 'H4' is not a note"},
      {"beat | boom/1 |\nform A\n", "test.tune:6: unknown drum 'boom'"},
      {"lead | C4/3 C4 C4 C4 |\nform A\n", "test.tune:6: length in 'C4/3' must be"},
      {"lead | % |\nform A\n", "test.tune:6: lead bar 1 of section A: '%' with no bar before it"},
      {"lead | C4/1 |\nform A B\n", "test.tune:7: form plays section B, which is not defined"},
      {"lead | C4/1 |\n", "test.tune:6: no form line"},
      {"bass | C2/1 |\nform A\n", "test.tune:6: unknown line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    try {
      Parse(head + c.body);
      ADD_FAILURE() << "no error";
    } catch (const cook::TuneError& e) {
      // rfind with position 0 matches only at the start, so a case may give just the beginning of
      // a message, as 'must be' does.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
