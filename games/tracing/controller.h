// The tracing game: a form drawn as a chain of segments comes onto the board, a hand shows how
// to trace it, and the child slides a finger over its segments in order. When every segment is
// painted, stars burst under the finger, the form leaves and the next one comes; after
// `iterations` forms (no form twice) the level ends. There are no wrong answers, lives or timer.
//
// The scene gives every field (see tracing_scene.cpp). For scripts the game logs the forms in
// play order with each form's segment centres in reference-screen pixels ("Tracing: path"),
// each form as it comes ("Tracing: form <name> <n> segments"), and each entry that paints or is
// too far ahead.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class RectTransform;
}  // namespace engine

class ProgressBar;

namespace Tracing {

class Form;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Clip     = std::shared_ptr<engine::AudioClip>;
  using Object   = engine::Handle<engine::GameObject>;
  using Callback = void (Controller::*)();

  bool          debug      = false;  // the forms in their set-up order, all of them
  int           iterations = 0;      // forms a game (the number of items when debug)
  engine::Color unpaintedColor{1, 1, 1, 1};
  engine::Color paintedColor{0, 1, 0, 1};
  Object        handTemplate;   // the demonstration hand, copied under itemParent
  Object        handInstance;   // the copy
  engine::RoutineHandle handRoutine;
  float         handSpeed         = 200;  // the hand's travel, screen pixels a second
  float         handCycleDelay    = 0;    // seconds between two demonstrations
  float         durationAnimation = 1;    // seconds of the area's in and out animations
  std::string   outAnimation      = "out";
  std::string   inAnimation       = "in";
  engine::Handle<engine::Animator> areaAnimControl;  // animates the area holding the form
  engine::Handle<ProgressBar>      bar;               // share of the forms done
  Object                           itemParent;        // where forms and the hand are created
  std::vector<Object>              items;             // every form's template (each has a Form)
  std::vector<Object>              leftItems;         // forms still to play, in play order
  int                              paintGap           = 1;  // segments past the next that still paint
  float                            answerWaitDuration = 1;  // seconds from completion to the out animation

  Clip paintSound;  // a segment entry that paints
  Clip doneSound;   // a form completed, with the stars
  Clip inSound;     // a form arrives
  Clip outSound;    // a form leaves

  // A form was completed (item), or the game begins (none): the bar, then the next form or the end.
  void Next(engine::GameObject* item);
  void In();
  void LoadItem(engine::GameObject* item);
  engine::Routine OutRoutine(Object item, Callback endCallback);
  engine::Routine HandRoutine(engine::Handle<Form> form);

  // The sound of one painting entry (called by the form).
  void Painted();

 protected:
  void Awake() override;
  void Start2() override;
  void Restart2() override;

 private:
  void LogPlan() const;
  void PlayInAnimation();
};

}  // namespace Tracing
