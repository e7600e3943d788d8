// The pet-care game: a fixed sequence of care steps, each offering one tool in the tool bar.
// The child presses the tool, drags it over the dog and drops it on a spot, rubs it over a
// spot, or holds it still there; the dog reacts to each step and falls asleep after the last.
// There are no wrong answers, no score and no timer: the level always ends.
//
// The scene gives every field (see tamagochi_scene.cpp). actionSteps[i] and tools[i] belong
// together; stepOrder lists the steps by index in the order they are played.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Tamagochi {

class ActionStep;
class ToolSelectionItem;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  static constexpr float kFirstStepWait = 9.4f;  // seconds: the instruction is heard first
  static constexpr float kSleepWait     = 7;     // seconds of the sleeping dog before the end
  static constexpr const char* kSleepAnimation = "Dog03 Sleep";

  std::vector<engine::Handle<ActionStep>>        actionSteps;  // every step, by index
  std::vector<engine::Handle<ToolSelectionItem>> tools;        // tools[i]: the button of step i
  engine::Handle<engine::GameObject>             tool;         // follows the pointer (a sprite renderer)
  engine::Handle<engine::GameObject>             dogParent;    // one child, a skeletal dog, shows at a time
  int                                            active_id = -1;  // the step being dragged for
  bool                                           dragging  = false;
  std::vector<int>                               stepOrder;       // indices into actionSteps
  std::shared_ptr<engine::AudioClip>             sleepAudio;      // narration as the dog falls asleep
  int                                            actualStep = -1; // position in stepOrder

  void StartDragging();  // the active tool-bar button is pressed
  void StopDragging();   // it is let go
  // Shows dogParent's child childIndex and plays animationName once, then loopAnimation looped
  // (when given), then nextAnimation looped: loopTime seconds after the previous one starts,
  // or when it completes for 0.
  void AnimateDog(int childIndex, const std::string& animationName, const std::string& loopAnimation,
                  float loopTime, const std::string& nextAnimation);
  // Announces the next step of stepOrder, or puts the dog to sleep after the last.
  void NextStep();
  void EndStep();  // starts endStep

  engine::Routine endStep();
  engine::Routine TamagochiEnd();

  ActionStep* CurrentStep() const;  // actionSteps[stepOrder[actualStep]], or null

 protected:
  void Awake() override;
  void Start2() override;
  void Update2() override;
  void Restart2() override;

 private:
  ActionStep*        StepAt(int index) const;
  ToolSelectionItem* ToolAt(int index) const;
  int                CurrentIndex() const;  // stepOrder[actualStep], or -1
};

}  // namespace Tamagochi
