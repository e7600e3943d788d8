// The sums game: a sum x + y is shown as digits and as rows of dots. Each press of the canon
// fires one rock into Gandle's wagon while a voice counts; the check button accepts the load
// when it equals the sum (the wagon plays its success animation and the next sum comes), the
// reset button tips the rocks out to start again. A row of number buttons answers the sum at
// once for children who already know it. A tutorial hand guides the first sum: at the canon,
// at the check button once the load is right, at the reset button once it is too big.
//
// Every solved sum, whichever way, fills the progress bar by one step and takes one life; the
// level ends when iterations sums are solved. The scene gives every field (see sums_scene.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "frame/operation.h"
#include "level/level.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class Hand;
class ProgressBar;

namespace Sums {

class VisualNumber;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip   = std::shared_ptr<engine::AudioClip>;
  using Object = engine::Handle<engine::GameObject>;

  int                 minSumValue = 4;  // lower bound of the sum and of the first addend
  int                 maxSumValue = 9;  // the sum stays below it; the wagon holds this many rocks
  int                 iterations  = 4;  // sums per game
  Quillory::Operation operation;        // the current sum: x + y = z

  engine::Handle<engine::Text>          x_Text, y_Text, z_Text;  // the addends and the result
  engine::Handle<engine::Text>          accumulatedT;            // the rocks loaded
  engine::Handle<VisualNumber>          x_Visual, y_Visual;      // the dot rows of the addends
  std::vector<Object>                   rocks;                   // the rocks in the wagon, in loading order
  engine::Handle<ProgressBar>           bar;                     // sums solved / iterations
  engine::Handle<Hand>                  hand;                    // tutorial hand of the first sum
  engine::Handle<engine::RectTransform> canonTransform, checkTransform, resetTransform;  // where it points
  std::vector<Clip>                     numbers;  // spoken numbers: entry n says n

  Clip                             canonSound;  // every press of the canon
  engine::Handle<engine::Animator> canonAnimControl;
  float                            canonAddDuration  = 1;  // seconds from a press to the rock landing
  std::string                      canonAddAnimation;      // the canon's state for one shot
  engine::Handle<engine::Animator> trainAnimControl;
  std::string                      trainAddTrigger;         // a rock lands in the wagon
  float                            trainAddDuration = 1;    // then the canon waits this long
  std::string                      trainResetAnimation;     // the rocks are tipped out
  float                            trainResetDuration = 1;  // and the canon waits this long
  Clip                             trainResetSound;         // the rocks tumbling out
  std::string                      trainGoodAnimation;      // the load is right
  Clip                             trainGoodSound;
  float                            trainGoodDuration = 1;   // then the next sum comes
  Clip                             rockLandSound;           // a rock lands in the wagon
  float                            numberGoodDuration = 1;  // a right number button, to the next sum

  std::vector<Object> xDots, yDots;  // the dots of x_Visual and y_Visual

  int  accumulatedAnswer   = 0;      // rocks loaded
  bool accumulatedDisabled = false;  // the canon and the check button are busy
  bool sumSolved           = false;  // the sum is solved and the next is on its way: no button counts

  // A new sum within the bounds: its digits shown, the result emptied, its dots shown.
  void GenerateSum();
  // A number button's answer (not Level::Answer).
  void Answer(int i);
  // The canon, the check button and the reset button.
  void AddOne();
  void CheckAnswer();
  void ResetAnswer();

 protected:
  void Start2() override;
  void Restart2() override;

 private:
  using Level::Answer;

  static constexpr float kHandTravel = 0.4f;  // seconds of the hand's move to its next target

  void SolveSum();  // blocks the buttons; the bar, the answer, the life (the end) and the hand
  void NextSum(float after);
  void ShowRocks(int n);
  void ShowHandAt(const engine::Handle<engine::RectTransform>& target);
  void Say(int n);

  int pressId_ = 0;  // the latest canon press or reset: the pending routines of older ones do nothing
};

}  // namespace Sums
