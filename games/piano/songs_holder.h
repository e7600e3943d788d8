// The song list of the piano: plain records whose field names are the keys of the packaged
// JSON text "partitures":
//   {"songs": [{"name": "...", "notes": [1, 1, 5, ...], "rithm": [1, 1, 1, ...]}, ...]}
// A note is a key number counted from 1 (the key index is the number - 1); its rithm entry is
// its length in beats, the time to the next note.
//
// The list comes from a file, so Parse trusts nothing in it: a song that cannot be played (a
// note that names no key, fewer beats than notes, a field of the wrong type) is refused with
// one warning naming the song and the fault, and the other songs are kept.
#pragma once
#include <string>
#include <vector>

namespace Piano {

struct Song {
  std::string        name;   // for the log
  std::vector<int>   notes;  // key numbers, 1 .. the number of keys
  std::vector<float> rithm;  // beats per note, at least one entry per note

  float beats() const;  // the whole song's length in beats
};

struct SongsHolder {
  std::vector<Song> songs;

  // The playable songs of a song list for a piano of keyCount keys. Broken JSON or a list
  // without a "songs" array is one warning and no song.
  static SongsHolder Parse(const std::string& text, int keyCount);
};

}  // namespace Piano
