/*
 * Reads a line-based text of tracks, sections of bars and a playing order, and turns the result
 * into a MIDI file. The parser goes through the text once: notes are first kept relative to their
 * bar inside a section, and the form line then copies each named section to absolute ticks on the
 * tracks. Tracks therefore have to be declared before their notes, and sections before the form.
 * Errors of the text are thrown with file and line. The writer takes the finished tune, sorts each
 * track's note starts and ends, and stores them as time differences.
 */
#include "tools/cook/tune.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace cook {
namespace {

// MIDI channels count from 0 here, so this is the one General MIDI calls channel 10.
constexpr int kDrumChannel = 9;

// General MIDI percussion keys by the names tunes use.
const std::map<std::string, int>& DrumKeys() {
  static const std::map<std::string, int> keys = {
      {"kick", 36},     {"rim", 37},       {"snare", 38},    {"clap", 39},     {"hat", 42},
      {"pedalhat", 44}, {"openhat", 46},   {"lowtom", 45},   {"tom", 48},      {"crash", 49},
      {"ride", 51},     {"tambourine", 54}, {"cowbell", 56}, {"bongo", 60},    {"lowbongo", 61},
      {"conga", 63},    {"cabasa", 69},    {"maracas", 70},  {"claves", 75},   {"woodblock", 76},
      {"lowwoodblock", 77}, {"mutetriangle", 80}, {"triangle", 81}, {"shaker", 82}, {"jingle", 83},
  };
  return keys;
}

// A note, chord or rest as written. Gate and base velocity are left out on purpose: they belong to
// the track and are applied when the form places the note.
struct Written {
  int              offset = 0;  // ticks from the start of its bar
  int              length = 0;
  std::vector<int> keys;        // empty for a rest
  int              velocityShift = 0;
};
using Bar = std::vector<Written>;

// The header's line number is kept because uneven bar counts show only when the section closes, by
// which time line_ has moved on. A track with no notes in the section has no entry and stays
// silent there.
struct Section {
  std::string                   name;
  int                           line = 0;
  std::map<std::size_t, std::vector<Bar>> bars;  // by track index
};

// Lives as long as the parser and is not reset between sections, so a bare note or a '%' at the
// start of a section refers back to the track's previous one.
struct TrackState {
  int lastLength = kTicksPerQuarter;
  Bar lastBar;
  bool hasBar = false;
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream       in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// '#' opens a comment at the start of a line or after blank space, so C#5 stays a note.
std::string StripComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// Good for one Run, which moves the tune out at the end.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  Tune Run(std::istream& in) {
    for (std::string raw; std::getline(in, raw);) {
      ++line_;
      Line(StripComment(raw));
    }
    // Needed for a section still open at the end of the text, since otherwise only a later section
    // or form line would check it.
    CloseSection();
    if (!formSeen_) Fail("no form line: say which sections play, in order");
    return std::move(tune_);
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw TuneError(file_ + ":" + std::to_string(line_) + ": " + message);
  }

  double Number(const std::string& text, double low, double high, const std::string& what) const {
    std::size_t used = 0;
    double      v    = 0;
    try {
      v = std::stod(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod stops at the first character it cannot read, so used has to cover the whole text;
    // '120x' is refused this way. After an exception used is 0, which fails the same test for a
    // non-empty text.
    if (used != text.size() || v < low || v > high) {
      std::ostringstream m;
      m << what << " must be a number from " << low << " to " << high << ", not '" << text << "'";
      Fail(m.str());
    }
    return v;
  }

  void Line(const std::string& text) {
    std::vector<std::string> w = Words(text);
    if (w.empty()) return;
    const std::string& head = w[0];
    if (head == "tempo" && w.size() == 2) {
      double bpm             = Number(w[1], 20, 400, "tempo");
      // 120 beats per minute give 500000. The limits of 20 and 400 keep the value between 150000
      // and 3000000, which fits the three bytes WriteMidi has for it.
      tune_.microsPerQuarter = int(std::lround(60e6 / bpm));
    } else if (head == "meter" && w.size() == 2) {
      Meter(w[1]);
    } else if (head == "tail" && w.size() == 2) {
      tune_.tailSeconds = Number(w[1], 0, 10, "tail");
    } else if (head == "track") {
      Track(w);
    } else if (head == "section" && w.size() == 2) {
      // The section before is checked first, so its errors are reported ahead of those about the
      // new one.
      CloseSection();
      if (FindSection(w[1])) Fail("section " + w[1] + " is defined twice");
      sections_.push_back(Section{w[1], line_, {}});
      inSection_ = true;
    } else if (head == "form") {
      CloseSection();
      Form(w);
    } else if (auto track = FindTrack(head)) {
      // A form line closes the section too, so notes after it need a new section header.
      if (!inSection_) Fail("notes for " + head + " outside any section");
      Bars(*track, text.substr(text.find(head) + head.size()));
    } else {
      Fail("unknown line '" + text + "' (tempo, meter, tail, track, section, form or a track's notes)");
    }
  }

  void Meter(const std::string& text) {
    std::size_t slash = text.find('/');
    if (slash == std::string::npos) Fail("meter is beats/unit, such as 4/4 or 6/8");
    int beats = int(Number(text.substr(0, slash), 1, 16, "meter beats"));
    int unit  = int(Number(text.substr(slash + 1), 1, 16, "meter unit"));
    if (unit != 2 && unit != 4 && unit != 8 && unit != 16) Fail("meter unit must be 2, 4, 8 or 16");
    // Bars are checked against barTicks as they are read, and the form uses one bar length
    // throughout; a later change would put the two at odds.
    if (!sections_.empty()) Fail("meter must come before the first section");
    // Multiplying before dividing keeps the whole numbers exact: 6/8 gives 24 quarters over 8,
    // which is 3 quarters.
    tune_.barTicks = beats * 4 * kTicksPerQuarter / unit;
  }

  void Track(const std::vector<std::string>& w) {
    if (w.size() < 2) Fail("track needs a name");
    // Line tests these words before it looks for tracks, so notes of a track with such a name
    // could be taken for a setting.
    static const char* kReserved[] = {"tempo", "meter", "tail", "track", "section", "form"};
    for (const char* r : kReserved)
      if (w[1] == r) Fail("a track cannot be called " + w[1]);
    if (FindTrack(w[1])) Fail("track " + w[1] + " is declared twice");
    TuneTrack t;
    t.name = w[1];
    for (std::size_t i = 2; i < w.size(); ++i) {
      const std::string& key = w[i];
      if (key == "drums") {
        t.drums = true;
        continue;
      }
      if (i + 1 >= w.size()) Fail("track option " + key + " needs a value");
      const std::string& value = w[++i];
      if (key == "program") t.program = int(Number(value, 0, 127, "program"));
      else if (key == "volume") t.volume = int(Number(value, 0, 127, "volume"));
      else if (key == "pan") t.pan = int(Number(value, 0, 127, "pan"));
      else if (key == "reverb") t.reverb = int(Number(value, 0, 127, "reverb"));
      else if (key == "velocity") t.velocity = int(Number(value, 1, 127, "velocity"));
      else if (key == "gate") t.gate = Number(value, 0.05, 1, "gate");
      else Fail("unknown track option " + key + " (drums, program, volume, pan, reverb, velocity, gate)");
    }
    // Sixteen channels less the drum channel leave 15. Drum tracks all share theirs and are not
    // counted.
    int melodic = int(std::count_if(tune_.tracks.begin(), tune_.tracks.end(), [](auto& x) { return !x.drums; }));
    if (!t.drums && melodic == 15) Fail("at most 15 melodic tracks fit on the MIDI channels");
    tune_.tracks.push_back(std::move(t));
    // Grows together with tune_.tracks, because one index serves both and the bars of each
    // section.
    states_.emplace_back();
  }

  std::optional<std::size_t> FindTrack(const std::string& name) const {
    for (std::size_t i = 0; i < tune_.tracks.size(); ++i)
      if (tune_.tracks[i].name == name) return i;
    return std::nullopt;
  }

  const Section* FindSection(const std::string& name) const {
    for (const Section& s : sections_)
      if (s.name == name) return &s;
    return nullptr;
  }

  // Further lines for the same track in a section add to its bars. Blank segments are skipped, so
  // a '|' at either end of the line makes no extra bar.
  void Bars(std::size_t track, const std::string& text) {
    std::vector<Bar>& bars = sections_.back().bars[track];
    std::string       segment;
    std::istringstream in(text);
    while (std::getline(in, segment, '|')) {
      std::vector<std::string> tokens = Words(segment);
      if (tokens.empty()) continue;
      bars.push_back(OneBar(track, tokens, int(bars.size()) + 1));
    }
  }

  Bar OneBar(std::size_t track, const std::vector<std::string>& tokens, int number) {
    TrackState&       state = states_[track];
    const std::string where = tune_.tracks[track].name + " bar " + std::to_string(number) + " of section " +
                              sections_.back().name;
    // The repeated bar may come from an earlier section. It has passed the length check already,
    // and the meter cannot have changed since.
    if (tokens.size() == 1 && tokens[0] == "%") {
      if (!state.hasBar) Fail(where + ": '%' with no bar before it to repeat");
      return state.lastBar;
    }
    Bar bar;
    int at = 0;
    for (const std::string& token : tokens) {
      Written note = Note(track, token);
      note.offset  = at;
      at += note.length;
      bar.push_back(std::move(note));
    }
    // Offsets are the running sum of lengths, so at now holds the bar's full length. Only a bar
    // that fits is remembered for '%'.
    if (at != tune_.barTicks) {
      std::ostringstream m;
      m << where << " holds " << double(at) / kTicksPerQuarter << " quarter notes; the meter asks for "
        << double(tune_.barTicks) / kTicksPerQuarter;
      Fail(m.str());
    }
    state.lastBar = bar;
    state.hasBar  = true;
    return bar;
  }

  Written Note(std::size_t track, std::string token) {
    Written note;
    // Marks add up and must come off before the length is read: 'C4/8!!' is 40 louder, and '!?'
    // comes to -10.
    while (!token.empty() && (token.back() == '!' || token.back() == '?')) {
      note.velocityShift += token.back() == '!' ? 20 : -30;
      token.pop_back();
    }
    std::string pitches = token, length;
    if (std::size_t slash = token.find('/'); slash != std::string::npos) {
      pitches = token.substr(0, slash);
      length  = token.substr(slash + 1);
    }
    // Rests set the remembered length as well: in 'C4/8 D4 r/4 E4', D4 is an eighth and E4 a
    // quarter.
    note.length = length.empty() ? states_[track].lastLength : Length(length, token);
    states_[track].lastLength = note.length;

    std::istringstream in(pitches);
    std::vector<std::string> parts;
    for (std::string p; std::getline(in, p, '+');) parts.push_back(p);
    if (parts.empty()) Fail("empty note '" + token + "'");
    if (parts.size() == 1 && parts[0] == "r") return note;
    for (const std::string& p : parts) {
      if (p == "r") Fail("a rest cannot sound with notes in '" + token + "'");
      note.keys.push_back(tune_.tracks[track].drums ? DrumKey(p) : Key(p));
    }
    return note;
  }

  int Length(const std::string& text, const std::string& token) const {
    std::string digits = text;
    double      factor = 1;
    // A dot makes the length half as long again, and t takes two thirds, so three /8t fill the
    // time of two /8. Rounding to ticks happens once, at the end.
    if (!digits.empty() && digits.back() == '.') factor = 1.5, digits.pop_back();
    else if (!digits.empty() && digits.back() == 't') factor = 2.0 / 3.0, digits.pop_back();
    static const std::map<std::string, int> kUnits = {{"1", 1}, {"2", 2}, {"4", 4}, {"8", 8}, {"16", 16}, {"32", 32}};
    auto unit = kUnits.find(digits);
    if (unit == kUnits.end()) Fail("length in '" + token + "' must be /1 /2 /4 /8 /16 or /32, with . or t after");
    return int(std::lround(4.0 * kTicksPerQuarter / unit->second * factor));
  }

  int Key(const std::string& name) const {
    // The table starts at A to suit the index, but octaves turn over at C: C4 is 5 * 12 + 0 = 60,
    // A4 is 69, and Bb3 is 4 * 12 + 10 = 58. A sharp or flat may cross the octave, so Cb4 is 59.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') Fail("'" + name + "' is not a note such as C4, F#3 or Bb5");
    int         key = kSemitones[name[0] - 'A'];
    std::size_t i   = 1;
    if (name[i] == '#') ++key, ++i;
    else if (name[i] == 'b') --key, ++i;
    std::string octave = name.substr(i);
    if (octave.empty() || octave.find_first_not_of("-0123456789") != std::string::npos)
      Fail("'" + name + "' is not a note such as C4, F#3 or Bb5");
    int midi = (std::stoi(octave) + 1) * 12 + key;
    if (midi < 0 || midi > 127) Fail("note " + name + " is outside the MIDI range");
    return midi;
  }

  int DrumKey(const std::string& name) const {
    auto it = DrumKeys().find(name);
    if (it != DrumKeys().end()) return it->second;
    std::string known;
    for (const auto& [n, k] : DrumKeys()) known += " " + n;
    Fail("unknown drum '" + name + "' (known:" + known + ")");
  }

  // Does nothing when no section is open, so callers need not ask first. Once it returns, the
  // section has at least one bar and the same number for each track listed, which Form relies on.
  void CloseSection() {
    if (!inSection_) return;
    inSection_           = false;
    const Section& s     = sections_.back();
    std::size_t    count = 0;
    std::string    first;
    for (const auto& [track, bars] : s.bars) {
      if (first.empty()) {
        count = bars.size();
        first = tune_.tracks[track].name;
      } else if (bars.size() != count) {
        // Points the message at the section's header; Fail throws, so the changed count is not
        // used for further lines.
        line_ = s.line;
        Fail("section " + s.name + ": " + first + " has " + std::to_string(count) + " bars but " +
             tune_.tracks[track].name + " has " + std::to_string(bars.size()));
      }
    }
    if (count == 0) {
      line_ = s.line;
      Fail("section " + s.name + " holds no bars");
    }
  }

  void Form(const std::vector<std::string>& w) {
    if (formSeen_) Fail("a second form line");
    if (w.size() < 2) Fail("form names the sections to play, such as: form A A B A");
    formSeen_ = true;
    int at    = 0;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const Section* s = FindSection(w[i]);
      if (!s) Fail("form plays section " + w[i] + ", which is not defined");
      // The first track's count can stand for all, since CloseSection has refused uneven and empty
      // sections.
      int bars = int(s->bars.begin()->second.size());
      for (const auto& [track, list] : s->bars) {
        TuneTrack& t = tune_.tracks[track];
        for (std::size_t b = 0; b < list.size(); ++b) {
          for (const Written& n : list[b]) {
            for (int key : n.keys) {
              TuneNote out;
              // With a two-bar section A in 4/4, 'form A A' starts the second pass at 8 quarters
              // and sets loopTicks to 16.
              out.tick     = at + int(b) * tune_.barTicks + n.offset;
              // The gate shortens only the sound; the next note's start comes from the written
              // length. One tick is the least, so no note ends where it begins.
              out.length   = std::max(1, int(std::lround(n.length * t.gate)));
              out.key      = key;
              // The floor is 1 because a MIDI note-on with velocity 0 means note-off.
              out.velocity = std::clamp(t.velocity + n.velocityShift, 1, 127);
              t.notes.push_back(out);
            }
          }
        }
      }
      at += bars * tune_.barTicks;
    }
    tune_.loopTicks = at;
  }

  std::string             file_;
  int                     line_ = 0;
  Tune                    tune_;
  std::vector<TrackState> states_;
  std::vector<Section>    sections_;
  bool                    inSection_ = false;
  bool                    formSeen_  = false;
};

// Bytes of one MIDI track chunk under construction.
class TrackWriter {
 public:
  // Ticks are absolute and must not go down from one call to the next: Delta stores the difference
  // as an unsigned number, and a step back would wrap to a huge wait.
  void Event(int tick, std::initializer_list<int> bytes) {
    Delta(tick);
    for (int b : bytes) data_.push_back(std::uint8_t(b));
  }
  void Meta(int tick, int type, const std::vector<std::uint8_t>& payload) {
    Delta(tick);
    data_.push_back(0xff);
    data_.push_back(std::uint8_t(type));
    Quantity(std::uint32_t(payload.size()));
    data_.insert(data_.end(), payload.begin(), payload.end());
  }
  // The chunk's length, high byte first, precedes its data, which is why the events are gathered
  // before anything goes to out.
  void AppendTo(std::vector<std::uint8_t>& out) const {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    std::uint32_t n = std::uint32_t(data_.size());
    out.insert(out.end(), {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)});
    out.insert(out.end(), data_.begin(), data_.end());
  }

 private:
  void Delta(int tick) {
    Quantity(std::uint32_t(tick - now_));
    now_ = tick;
  }
  // Seven bits go in each byte, highest group first, with the top bit set on all but the last: 200
  // becomes 0x81 0x48. The do loop gives zero its one byte, and five bytes are enough for 32 bits.
  void Quantity(std::uint32_t v) {
    std::uint8_t bytes[5];
    int          n = 0;
    do {
      bytes[n++] = std::uint8_t(v & 0x7f);
      v >>= 7;
    } while (v);
    while (n-- > 0) data_.push_back(std::uint8_t(bytes[n] | (n ? 0x80 : 0)));
  }

  std::vector<std::uint8_t> data_;
  int                       now_ = 0;
};

}  // namespace

// Two seconds at 500000 microseconds per quarter make four quarters.
int Tune::tailTicks() const { return int(std::lround(tailSeconds * 1e6 / microsPerQuarter * kTicksPerQuarter)); }

Tune ParseTune(std::istream& in, const std::string& fileName) { return Parser(fileName).Run(in); }

std::vector<std::uint8_t> WriteMidi(const Tune& tune) {
  const int end = tune.loopTicks + tune.tailTicks();

  // The header body is 6 bytes: format 1, the number of tracks including the conductor, and the
  // ticks per quarter.
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  std::size_t               tracks = tune.tracks.size() + 1;
  out.insert(out.end(), {std::uint8_t(tracks >> 8), std::uint8_t(tracks), std::uint8_t(kTicksPerQuarter >> 8),
                         std::uint8_t(kTicksPerQuarter & 0xff)});

  TrackWriter conductor;
  int         us = tune.microsPerQuarter;
  // The tempo goes high byte first: 500000 is 07 A1 20 in hex.
  conductor.Meta(0, 0x51, {std::uint8_t(us >> 16), std::uint8_t(us >> 8), std::uint8_t(us)});
  conductor.Meta(end, 0x2f, {});
  conductor.AppendTo(out);

  int nextChannel = 0;
  for (const TuneTrack& t : tune.tracks) {
    int ch = kDrumChannel;
    if (!t.drums) {
      // Melodic tracks take 0 to 8 and then 10 to 15, stepping over the drums.
      if (nextChannel == kDrumChannel) ++nextChannel;
      ch = nextChannel++;
    }
    TrackWriter w;
    w.Meta(0, 0x03, std::vector<std::uint8_t>(t.name.begin(), t.name.end()));
    if (!t.drums) w.Event(0, {0xc0 | ch, t.program});
    w.Event(0, {0xb0 | ch, 7, t.volume});
    w.Event(0, {0xb0 | ch, 10, t.pan});
    w.Event(0, {0xb0 | ch, 91, t.reverb});

    struct Timed {
      int  tick;
      bool on;
      int  key, velocity;
    };
    std::vector<Timed> events;
    for (const TuneNote& n : t.notes) {
      // This relies on lengths of at least one tick: the off of a zero-length note would sort
      // before its on and leave the key sounding.
      events.push_back({n.tick, true, n.key, n.velocity});
      events.push_back({n.tick + n.length, false, n.key, 0});
    }
    // Offs before ons at the same tick, so a repeated key sounds again.
    std::stable_sort(events.begin(), events.end(),
                     [](const Timed& a, const Timed& b) { return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on; });
    int last = 0;
    for (const Timed& e : events) {
      w.Event(e.tick, {(e.on ? 0x90 : 0x80) | ch, e.key, e.on ? e.velocity : 64});
      last = e.tick;
    }
    // Taking the later of the two keeps the closing event from stepping back in time if a note
    // runs past end.
    w.Meta(std::max(end, last), 0x2f, {});
    w.AppendTo(out);
  }
  return out;
}

}  // namespace cook
