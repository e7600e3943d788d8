// The piano game: coloured notes fall, one lane per key, from the start line to the keys; the
// child presses the key of the lowest note as it reaches them. Hits fill the bar; a song that
// ends with the bar full is played back by the piano as the reward and the level ends, any
// other song ends with the lose screen and a new song starts at once.
//
// The first song waits for the start button; later ones do not. Every song starts with the
// score and the bar at 0, and its own scorePerNote (5 / its notes: a fifth of them hit well
// fills the bar). A song list with no playable song leaves the piano in free play: the keys
// sound, nothing falls, nothing is wrong.
//
// For scripts the game logs each song ("Playing song: "), each note as it is created
// ("Creating note with id:  " and its key index) and, once, how long a note falls to the keys.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "games/piano/songs_holder.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
}  // namespace engine

class ProgressBar;

namespace Piano {

class Key;
class Note;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  std::vector<engine::Color>                   noteColors;     // of each key, its lane and its notes
  std::vector<Clip>                            noteSounds;     // of each key
  engine::Handle<engine::GameObject>           startPosition;  // notes are created at its y and z
  std::vector<engine::Handle<Key>>             keys;           // left to right; the index is the id
  std::vector<engine::Handle<engine::Image>>   lines;          // lane lines, per key
  std::vector<engine::Handle<engine::Image>>   noteZones;      // lane zones, per key
  engine::Handle<engine::GameObject>           noteTemplate;   // a switched-off falling note
  engine::Handle<ProgressBar>                  progressBar;
  engine::Handle<engine::GameObject>           loseScreen;
  Clip                                         sadTrumpet;
  bool  freeMode              = false;
  float noteSpeed             = 1.6f;  // world units a second
  float gameNegraDuration     = 1;     // seconds of a beat while the child plays
  float playSongNegraDuration = 0.5f;  // seconds of a beat in the reward playback
  float goodDistance          = 0.45f;  // world units from the key line: a perfect hit
  float soonDistance          = 1.1f;   // farther than this: too soon
  int   correctNoteStars      = 12;     // stars of each burst of a hit
  std::vector<engine::Handle<Note>> activeNotes;  // falling, oldest (lowest) first
  SongsHolder                       songsHolder;
  std::vector<engine::Vec3>         keyPositions;  // world position of each key
  int   songIndex    = 0;
  float _score       = 0;  // of the song; 1 fills the bar
  float scorePerNote = 0;  // of a perfect hit
  bool  startSong    = false;  // the child asked to start; stays set for the scene

  std::string                        songsResource = "games/piano/partitures";  // the song list
  engine::Handle<engine::GameObject> startButton;    // hidden once pressed
  Clip                               startSound;     // the start button's sound
  Clip                               tryAgainVoice;  // spoken on the lose screen

  // A press of key id (from the key); right, too soon or wrong.
  void KeyPressed(int id);
  // The lowest note is of key id and lies distance world units above the key line.
  void CorrectKey(int id, float distance);
  void WrongKey(int id);
  // A note falling to key id from the start line.
  void CreateNote(int id);
  void LockPiano(bool locked);
  // The start button: stops the instruction and lets the first song begin.
  void StartSong();
  // A note passed the key line unplayed (from the note), or was played: it leaves the list.
  void RemoveNote(const Note& note);

  engine::Routine PlayGame();
  engine::Routine PlaySong();
  engine::Routine LoseScreen();

  float keyLine() const;   // the y of the keys, world units
  float fallTime() const;  // seconds from the start line to the key line

 protected:
  void Start2() override;
  void Restart2() override;

 private:
  void NewSong();  // draws the song and clears the score for it
  void ClearNotes();

  engine::RoutineHandle game_;  // the running PlayGame, PlaySong or LoseScreen
};

}  // namespace Piano
