/*
 * Turns the text of a song list into checked Song records. Parse reads the outer JSON and passes
 * each entry to Read, which checks and fills a song in one go. Songs without a fault are kept, so
 * each has at least one note, keys in range and a beat for each note.
 */
#include "games/piano/songs_holder.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace Piano {

namespace {

using nlohmann::json;

// Why a song cannot be played, or nothing when it can; fills song as it reads.
std::optional<std::string> Read(const json& entry, int keyCount, Song& song) {
  if (!entry.is_object()) return "it is not an object with name, notes and rithm";
  const auto notes = entry.find("notes");
  const auto rithm = entry.find("rithm");
  if (notes == entry.end() || !notes->is_array()) return "it has no list of notes";
  if (rithm == entry.end() || !rithm->is_array()) return "it has no rithm list";
  if (notes->empty()) return "it has no notes";
  for (std::size_t i = 0; i < notes->size(); ++i) {
    const json& n = (*notes)[i];
    const std::string at = "note " + std::to_string(i + 1);
    if (!n.is_number_integer()) return at + " (" + n.dump() + ") is not a key number";
    // Checked at full width before narrowing to int: 4294967297 is refused here, where a cast
    // first could turn it into key 1.
    const long long key = n.get<long long>();
    if (key < 1 || key > keyCount)
      return at + " is " + std::to_string(key) + ", not a key of 1 to " + std::to_string(keyCount);
    song.notes.push_back(int(key));
  }
  // Extra beats are no fault; they are checked and stored below like the others.
  if (rithm->size() < notes->size())
    return "its rithm has " + std::to_string(rithm->size()) + " beats for " + std::to_string(notes->size()) +
           " notes";
  for (std::size_t i = 0; i < rithm->size(); ++i) {
    const json& r = (*rithm)[i];
    if (!r.is_number() || !std::isfinite(r.get<double>()) || r.get<double>() < 0)
      return "beat " + std::to_string(i + 1) + " (" + r.dump() + ") is not a length of zero or more";
    song.rithm.push_back(r.get<float>());
  }
  return std::nullopt;
}

}  // namespace

float Song::beats() const {
  float sum = 0;
  // Stops at the shorter list, so spare beats do not count: 3 notes with beats 1, 0.5, 2, 4 give
  // 3.5.
  for (std::size_t i = 0; i < notes.size() && i < rithm.size(); ++i) sum += rithm[i];
  return sum;
}

SongsHolder SongsHolder::Parse(const std::string& text, int keyCount) {
  SongsHolder holder;
  // The false turns exceptions off, so broken text comes back as a discarded value.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    engine::Log::Warning("Piano: the song list is not valid JSON; no song read");
    return holder;
  }
  const auto songs = document.is_object() ? document.find("songs") : document.end();
  if (!document.is_object() || songs == document.end() || !songs->is_array()) {
    engine::Log::Warning("Piano: the song list has no \"songs\" array; no song read");
    return holder;
  }
  for (std::size_t i = 0; i < songs->size(); ++i) {
    const json& entry = (*songs)[i];
    Song        song;
    // Settled before Read so that a warning can name the song; a third entry without a text name
    // is "#3".
    const auto  name = entry.is_object() ? entry.find("name") : entry.end();
    song.name = entry.is_object() && name != entry.end() && name->is_string() ? name->get<std::string>()
                                                                             : "#" + std::to_string(i + 1);
    if (std::optional<std::string> fault = Read(entry, keyCount, song)) {
      engine::Log::Warning("Piano: song \"" + song.name + "\" skipped: " + *fault);
      // A half-filled song is dropped with this round of the loop.
      continue;
    }
    holder.songs.push_back(std::move(song));
  }
  return holder;
}

}  // namespace Piano
