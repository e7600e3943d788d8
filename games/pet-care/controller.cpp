/*
 * Leads the child through the care steps one at a time. Start2 switches the steps and tool buttons
 * off, and after the opening wait NextStep turns on one step with its button. A press and release
 * on that button reach StartDragging and StopDragging, which pass the drag to the current step.
 * When the step completes it calls EndStep; the endStep routine rewards the child, waits and calls
 * NextStep again, until stepOrder runs out and TamagochiEnd closes the level. actualStep is the
 * shared position from which the current step and button are found.
 */
#include "games/pet-care/controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/collider2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "frame/main.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "games/pet-care/action_step.h"
#include "games/pet-care/tamagochi_scene.h"
#include "games/pet-care/tool_selection_item.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Tamagochi {

namespace {

void SetCollider(ActionStep* step, bool on) {
  if (!step) return;
  if (engine::Collider2D* c = step->TargetCollider()) c->SetEnabled(on);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Gives null for an index out of range, which includes the -1 of CurrentIndex, as well as for an
// empty handle.
ActionStep* Controller::StepAt(int index) const {
  if (index < 0 || index >= int(actionSteps.size())) return nullptr;
  return actionSteps[std::size_t(index)].Get();
}

ToolSelectionItem* Controller::ToolAt(int index) const {
  if (index < 0 || index >= int(tools.size())) return nullptr;
  return tools[std::size_t(index)].Get();
}

// Gives -1 before the first NextStep, when actualStep is still -1, and again once the last step is
// over.
int Controller::CurrentIndex() const {
  if (actualStep < 0 || actualStep >= int(stepOrder.size())) return -1;
  return stepOrder[std::size_t(actualStep)];
}

ActionStep* Controller::CurrentStep() const { return StepAt(CurrentIndex()); }

void Controller::Awake() {
  // Steps and tool buttons reach the game through these static handles, so they must be set before
  // a button is pressed.
  ActionStep::controller        = this;
  ToolSelectionItem::controller = this;
}

void Controller::Start2() {
  SetShown(tool, false);
  for (auto& handle : actionSteps) {
    ActionStep* step = handle.Get();
    if (!step) continue;
    SetCollider(step, false);
    step->gameObject().SetActive(false);
  }
  for (auto& button : tools)
    if (ToolSelectionItem* t = button.Get()) t->SetActive(false);
  // The callback keeps a handle and not this, and looks it up after the wait, when the controller
  // may be gone.
  engine::Handle<Controller> self(this);
  StartRoutine(Quillory::Utils::ActionRoutine(kFirstStepWait, [self] {
    engine::Log::Info("Action working");
    if (Controller* c = self.Get()) c->NextStep();
  }));
}

void Controller::NextStep() {
  // The first call goes from -1 to 0. With seven steps the eighth call reaches 7 and ends the
  // level; an empty stepOrder ends it on the first.
  actualStep += 1;
  if (actualStep >= int(stepOrder.size())) {
    StartRoutine(TamagochiEnd());
    return;
  }
  const int   s    = stepOrder[std::size_t(actualStep)];
  ActionStep* step = StepAt(s);
  if (!step) {
    engine::Log::Warning("PetCare: step " + std::to_string(s) + " is missing from the scene; skipped");
    // The recursion ends because actualStep grows at every call and is checked against the size of
    // stepOrder.
    NextStep();
    return;
  }
  step->gameObject().SetActive(true);
  engine::Log::Info("PetCare: step " + std::to_string(s) + " " + step->gameObject().name() + " " +
                    GestureName(step->actionType));
  // Silences the last step's instruction if it is still being spoken, so two voices do not
  // overlap.
  ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
  ManagerSound::PlayNarration(step->instruction);
  if (ToolSelectionItem* t = ToolAt(s)) t->SetActive(true);
  AnimateDog(step->dogIndex, step->idleDog, "", 0, step->idleDog);
}

void Controller::StartDragging() {
  active_id        = CurrentIndex();
  ActionStep* step = StepAt(active_id);
  if (!step) return;
  // Must come before the step's StartDragging, which does nothing on an inactive step.
  step->SetActive(true);
  SetCollider(step, true);
  step->StartDragging();
  dragging = true;
  // Shown only after the step has given the tool its picture, so the previous step's tool is not
  // seen.
  SetShown(tool, true);
}

void Controller::StopDragging() {
  ActionStep* step = CurrentStep();
  if (!step) return;
  step->SetActive(false);
  SetCollider(step, false);
  step->StopDragging();
  dragging = false;
  // Hidden last: a rub or hold has by now taken its emitter off the tool, which would otherwise
  // switch it off too.
  SetShown(tool, false);
}

void Controller::Update2() {
  if (!dragging) return;
  engine::GameObject* t      = tool.Get();
  engine::Camera*     camera = engine::Camera::main();
  if (!t || !camera) return;
  engine::Vec3 at = camera->ScreenToWorldPoint(engine::Input::pointerPosition());
  // Only x and y follow the pointer; the tool keeps its own depth.
  at.z            = t->transform().position().z;
  t->transform().SetPosition(at);
}

void Controller::AnimateDog(int childIndex, const std::string& animationName, const std::string& loopAnimation,
                            float loopTime, const std::string& nextAnimation) {
  engine::GameObject* parent = dogParent.Get();
  if (!parent) return;
  // Hidden before the wanted figure is looked up, so a missing figure leaves no dog on screen.
  for (auto& child : parent->children()) child->SetActive(false);
  engine::GameObject* dog = parent->child(std::size_t(childIndex));
  if (!dog) {
    engine::Log::Warning("PetCare: no dog figure " + std::to_string(childIndex));
    return;
  }
  dog->SetActive(true);
  auto*                   figure = dog->GetComponent<engine::SkeletonRenderer>();
  engine::AnimationState* state  = figure ? figure->state() : nullptr;
  if (!state) return;
  state->SetAnimation(0, animationName, false);
  // Remembers whichever animation comes just before nextAnimation, since the delay is worked out
  // from its length.
  const engine::AnimationData* previous = state->data().FindAnimation(animationName);
  if (!loopAnimation.empty()) {
    state->AddAnimation(0, loopAnimation, true, 0);
    previous = state->data().FindAnimation(loopAnimation);
  }
  // The queue counts a delay from the end of the entry before; loopTime counts from its start.
  const float delay = loopTime > 0 && previous ? loopTime - previous->duration : 0;
  // With loopTime 2, a previous animation of 0.5 seconds gives a delay of 1.5, and one of 3
  // seconds gives -1; both start nextAnimation 2 seconds after the previous one began. An unknown
  // previous animation gives 0.
  state->AddAnimation(0, nextAnimation, true, delay);
}

void Controller::EndStep() { StartRoutine(endStep()); }

engine::Routine Controller::endStep() {
  // Read once before the wait, so the button and step switched off below belong to the step that
  // has just ended.
  const int s = CurrentIndex();
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->goodAnswer);
  ToolSelectionItem* button = ToolAt(s);
  if (Wallet* wallet = Wallet::instance.Get(); wallet && button)
    if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
      wallet->StarsExplosion(42, Quillory::Utils::UI2world(*rect));
  SetShown(tool, false);
  if (button) button->SetActive(false);
  ActionStep* step = StepAt(s);
  // Also ends the rub's measuring, as the drag relay skips a step whose object is off.
  if (step) step->Disable();
  const float wait = step ? step->endWait : 0;
  co_await engine::Seconds(wait);
  NextStep();
}

engine::Routine Controller::TamagochiEnd() {
  // Figure 2 is the third child of dogParent.
  AnimateDog(2, kSleepAnimation, "", 0, kSleepAnimation);
  ManagerSound::PlayNarration(sleepAudio);
  co_await engine::Seconds(kSleepWait);
  End();
}

void Controller::Restart2() {
  engine::Log::Info("Restarting Tamagochi...");
  // Loading the scene again rebuilds its objects, so no progress is reset by hand here.
  if (Transition* t = Transition::Instance()) t->GoToScene(kScene);
  else engine::Log::Warning("PetCare: no scene transition to reload " + std::string(kScene));
}

}  // namespace Tamagochi
