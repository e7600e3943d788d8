// The counting game: a train with passengers in some of its windows rolls in from the left,
// stands in the middle for a moment and rolls out to the right. The child counts the
// passengers and presses the matching number among the answer buttons; pressing says the
// number aloud. A right answer scores and fills the progress bar, a wrong one only costs that
// train. The next train comes once the current one has left and been answered; the level ends
// at the right answer that uses up `lifes`.
//
// The scene gives every field (see counting_scene.cpp). Each train's count and answers are
// logged as "Counting: <n> passengers, answers <a0> <a1> <a2>" (the number on each field).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Image;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Hand;
class ProgressBar;

namespace Counting {

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  engine::Handle<ProgressBar> progressBar;  // right answers / iterations
  engine::Handle<Hand>        hand;         // tutorial hand; destroyed at the first answer
  int maxCount = 9;                         // largest passenger count
  std::vector<std::shared_ptr<engine::Sprite>>       numberSprites;  // entry n shows n (0 unused)
  std::vector<Clip>                                  numberSounds;   // entry n says n (0 unused)
  std::vector<engine::Handle<engine::Image>>         answerFields;   // the buttons' number images
  std::vector<std::shared_ptr<engine::Sprite>>       peopleSprites;  // passenger pictures
  std::vector<engine::Handle<engine::SpriteRenderer>> windowFields;  // the train's windows
  float trainSpeed            = 6;    // world units per second
  float trainWaitTime         = 3;    // seconds the train stands in the middle
  float waitTimeBetweenTrains = 1;    // seconds between an answered train leaving and the next
  engine::Handle<engine::GameObject>          raceTrain;      // the moving train
  std::vector<engine::Handle<engine::Button>> answerButtons;  // made interactable or not together
  int  correctAnswerPoints = 10;  // points per right answer
  Clip trainSound;                // played as each train starts

  float              iterations = 0;   // copied from lifes at the start
  float              current    = 0;   // right answers so far
  engine::Vec3       trainStartPosition;  // x < 0: the train stops at 0 and leaves at -x
  int                answer = -1;      // the current passenger count
  std::vector<int>   answers;          // the number shown on each answer field
  bool               answerBlocked = false;  // this train has been answered
  engine::RoutineHandle trainMovementCR;     // the current train's movement
  bool               speedup = false;        // the train leaves at double speed

  // A new train: a new count, its answers on the fields and its passengers in the windows.
  void NextTrain();
  // Points the hand at the field holding the right number.
  void placeHand();
  // Answer button i pressed (i is its field): says the number, then right or wrong. It hides
  // Level::Answer(bool), which reports the result and is called by its full name.
  void Answer(int i);
  void CorrectAnswer(int i);
  void WrongAnswer();
  // One train's run: arrival, standing, departure, waiting for an answer, the pause, the next.
  engine::Routine TrainMovement();
  void SetInteractableAnswers(bool interactable);

 protected:
  void Start2() override;
  void End2() override;
  void Restart2() override;

 private:
  void          DealAnswers();
  void          SeatPassengers();
  void          SayNumber(int n, bool again);
  engine::Transform* Train() const;
};

}  // namespace Counting
