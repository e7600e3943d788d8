// The song list is outside input: every fault is refused with one warning naming the song and
// the fault, that song is skipped and the others kept; and the packaged list itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "games/piano/songs_holder.h"

namespace {

using Piano::SongsHolder;

// Feeds song lists as text to SongsHolder::Parse for a piano of eight keys and checks which songs
// survive and what is logged. Both tests go through WarningsOf, which hands back the parsed holder
// and the warnings of that one call. The first runs a table of small lists written in place, the
// second the packaged file, where one warning is already a failure.
constexpr int kKeys = 8;

// The log is shared and keeps earlier lines, so its length is noted before parsing and only lines
// from there on are searched. The holder is replaced whole, and nothing of its former songs
// remains.
std::vector<std::string> WarningsOf(const std::string& text, SongsHolder& holder) {
  const std::size_t before = engine::Log::Lines().size();
  holder                   = SongsHolder::Parse(text, kKeys);
  std::vector<std::string> warnings;
  const auto& lines = engine::Log::Lines();
  for (std::size_t i = before; i < lines.size(); ++i)
    if (lines[i].level == engine::LogLevel::Warning) warnings.push_back(lines[i].text);
  return warnings;
}

// The kept names are compared in list order, while the warning need only be contained in the
// logged text, so the log may put more around it.
struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> kept;  // the names of the songs read
  const char* warning;            // the one warning, or "" for none
};

TEST(PianoSongs, EachFaultySongIsSkippedWithOneWarningNamingItAndTheFault) {
  // Uses both end keys, 1 and 8. Placed after a faulty song, it shows that parsing goes on past
  // the fault.
  const std::string good = R"({"name": "Good", "notes": [1, 8], "rithm": [1, 2]})";
  // Messages count places from 1: in [1, 5, 9] the 9 is note 3. A text that can't be parsed or has
  // no "songs" array keeps nothing, whereas a fault inside a song costs that song alone. A rithm
  // may be longer than the notes but not shorter.
  const Case cases[] = {
      {"a good list", R"({"songs": [{"name": "A", "notes": [1, 2, 3], "rithm": [1, 1, 2]}, )" + good + "]}", {"A", "Good"}, ""},
      {"a longer rithm is fine", R"({"songs": [{"name": "A", "notes": [1], "rithm": [1, 1]}]})", {"A"}, ""},
      {"broken JSON", R"({"songs": [{"name": "A", "notes": [1)", {}, "the song list is not valid JSON"},
      {"no songs array", R"({"tunes": []})", {}, "no \"songs\" array"},
      {"not an object", R"([1, 2])", {}, "no \"songs\" array"},
      {"a note above the keys", R"({"songs": [{"name": "High", "notes": [1, 5, 9], "rithm": [1, 1, 1]}, )" + good + "]}",
       {"Good"}, "song \"High\" skipped: note 3 is 9, not a key of 1 to 8"},
      {"a note 0", R"({"songs": [{"name": "Low", "notes": [0], "rithm": [1]}]})", {},
       "song \"Low\" skipped: note 1 is 0, not a key of 1 to 8"},
      {"rithm shorter than notes", R"({"songs": [{"name": "Short", "notes": [1, 2, 3], "rithm": [1, 1]}, )" + good + "]}",
       {"Good"}, "song \"Short\" skipped: its rithm has 2 beats for 3 notes"},
      {"a note that is no number", R"({"songs": [{"name": "Word", "notes": [1, "C"], "rithm": [1, 1]}]})", {},
       "song \"Word\" skipped: note 2 (\"C\") is not a key number"},
      {"a note between keys", R"({"songs": [{"name": "Half", "notes": [2.5], "rithm": [1]}]})", {},
       "song \"Half\" skipped: note 1 (2.5) is not a key number"},
      {"a negative beat", R"({"songs": [{"name": "Back", "notes": [1, 2], "rithm": [1, -1]}]})", {},
       "song \"Back\" skipped: beat 2 (-1) is not a length of zero or more"},
      {"no notes", R"({"songs": [{"name": "Empty", "notes": [], "rithm": []}]})", {}, "song \"Empty\" skipped: it has no notes"},
      {"no rithm", R"({"songs": [{"name": "Plain", "notes": [1]}]})", {}, "song \"Plain\" skipped: it has no rithm list"},
      {"an entry that is no object, named by its place", R"({"songs": [)" + good + R"(, 7]})", {"Good"},
       "song \"#2\" skipped: it is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongsHolder              holder;
    std::vector<std::string> warnings = WarningsOf(c.text, holder);
    std::vector<std::string> names;
    for (const auto& song : holder.songs) names.push_back(song.name);
    EXPECT_EQ(names, c.kept);
    if (std::string(c.warning).empty()) {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      // ASSERT rather than EXPECT, because the next line reads the first warning; a failure here
      // ends the test and leaves the later cases unrun.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
  }
}

TEST(PianoSongs, ThePackagedListHasTheEightMelodiesWithinTheKeysAtAChildsPace) {
  std::ifstream in(std::filesystem::path(RAILBURY_ASSETS_DIR) / "games/piano/partitures.json");
  ASSERT_TRUE(in) << "the song list is not cooked";
  std::stringstream text;
  text << in.rdbuf();
  SongsHolder              holder;
  std::vector<std::string> warnings = WarningsOf(text.str(), holder);
  // Parse warns of each song it skips, so no warnings means that none was dropped from the file.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  std::set<std::string> names;
  for (const auto& song : holder.songs) {
    SCOPED_TRACE(song.name);
    names.insert(song.name);
    EXPECT_GE(song.notes.size(), 15u);
    EXPECT_LE(song.beats(), 40) << "a song should stay within 40 seconds";
    // Indexing rithm by the note's place stays in range because Parse refuses a song with fewer
    // beats than notes.
    for (std::size_t i = 0; i < song.notes.size(); ++i)
      EXPECT_GE(song.rithm[i], 1) << "note " << i + 1 << ": no note comes sooner than a beat after the last";
  }
  const std::set<std::string> expected{"Twinkle, twinkle, little star", "Frère Jacques", "Mary had a little lamb",
                                       "Ode to joy", "Au clair de la lune", "Hot cross buns",
                                       "Row, row, row your boat", "London Bridge is falling down"};
  // Sets are compared, so the melodies may stand in any order in the file, but a missing, extra or
  // renamed one fails.
  EXPECT_EQ(names, expected);
}

}  // namespace
