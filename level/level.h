// Base of every level game's controller: the life cycle all games share (start, per-frame play
// with an optional countdown, end, restart in place), the score with its congratulation gap,
// the lives, and eight static events through which the rest of the game reacts to whichever
// game is running.
//
// A game derives from Level, sets its fields in its scene, overrides the hooks it needs and
// reports progress with Answer, AddScore, Hit and End. Only one level lives at a time: one that
// starts destroys the object of the previous one. The back key leads back to the menu through
// the drop-down menu while the game is being played, and is left alone once it has ended.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "level/sender_event.h"

namespace engine {
class AudioClip;
}

class Level : public engine::Component {
 public:
  // The train character who hosts the game.
  enum class Train : int { Varrow = 0, Pimsy = 1, Gandle = 2 };
  // A static event of levels; its handlers get the level that raised it.
  using LevelEvent = SenderEvent<Level>;

  Train train    = Train::Varrow;  // chooses the congratulation, ticket animation and card series
  bool  congrats = true;           // false: the congratulation overlay stays still

  static inline LevelEvent OnStart;        // the level started (after Start2)
  static inline LevelEvent OnEnd;          // the play-through ended (after End2)
  static inline LevelEvent OnRestart;      // started again in place (after Restart2)
  static inline LevelEvent OnScore;        // points added; handlers see the new score, maybe < 0
  static inline LevelEvent OnCongrats;     // congratsGap points gathered since the last one
  static inline LevelEvent OnHit;          // a life taken
  static inline LevelEvent OnAnswerGood;   // a right answer
  static inline LevelEvent OnAnswerWrong;  // a wrong answer

  bool  gameTimeMode = false;  // timed: the level ends when gameTime runs out
  float gameTime     = 60;     // seconds left in timed mode
  int   lifes        = 0;      // lives left; Hit takes one
  int   score        = 0;      // points of this play-through, never left below 0 by AddScore
  int   congratsGap  = 40;     // points between two congratulations
  int   currentGap   = 0;      // points since the last congratulation

  std::shared_ptr<engine::AudioClip> backgroundSound;   // the game's music, at start and restart
  std::shared_ptr<engine::AudioClip> instructionSound;  // the spoken instruction, at start only

  bool gameFinished = false;  // set by End, cleared by Restart; the update idles while set
  int  currentLevel = 0;      // the round within the game, advanced by the game itself

  static inline engine::Handle<Level> instance;  // the level that started last

  // Reports one answer: raises OnAnswerGood or OnAnswerWrong and changes no field.
  void Answer(bool good);
  // Adds points (negative takes them away), raising OnScore and, every congratsGap, OnCongrats.
  void AddScore(int value);
  // Takes one life; the level ends when that leaves exactly none.
  void Hit();
  // Finishes the play-through. Call it once: each call announces the end again.
  void End();
  // Starts the game again in place; lifes and gameTime are the game's to reset in Restart2.
  void Restart();

 protected:
  Level() = default;

  virtual void Start2() {}    // set the game up
  virtual void Update2() {}   // one frame of play
  virtual void End2() {}      // tear down before the end is announced
  virtual void Restart2() {}  // reset for a new play-through

  void Start() final;
  void Update() final;
};
