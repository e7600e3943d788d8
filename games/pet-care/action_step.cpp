/*
 * Follows one care step's gesture from the press that picks up the tool to the completion that
 * hands over to the controller. The controller marks the step active and calls StartDragging;
 * pointer enter and exit then keep insideTarget current. A rub grows in DragTool, a hold in
 * Update, and a drop is judged in StopDragging. The three meet in EndStep, which starts the dog's
 * answer and calls the controller's EndStep.
 */
#include "games/pet-care/action_step.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/collider2d.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "games/pet-care/controller.h"
#include "sound/manager_sound.h"

namespace Tamagochi {

namespace {

engine::Vec3 PointerScreen() {
  engine::Vec2 p = engine::Input::pointerPosition();
  return {p.x, p.y, 0};
}

void LoopToolSound(const std::shared_ptr<engine::AudioClip>& clip) {
  ManagerSound::PlaySound(clip, true, 1, ManagerSound::FLAG_PRIORITY_LOW, ManagerSound::TYPE_EFFECT);
}

}  // namespace

engine::Collider2D* ActionStep::TargetCollider() const {
  return gameObject().GetComponentInChildren<engine::Collider2D>(true);
}

void ActionStep::Start() {
  active_ = false;
  if (engine::ParticleSystem* p = particles.Get()) {
    p->gameObject().SetActive(false);
    emission = p;
    SetEmission(false);
  }
  if (engine::GameObject* image = completionImage.Get()) image->SetActive(false);
}

// Works through emission, which Start fills, so calls before Start do nothing.
void ActionStep::SetEmission(bool on) {
  engine::ParticleSystem* p = emission.Get();
  if (!p) return;
  if (on) p->Play();
  else p->Stop();
}

// Turning it on needs both the controller and its tool; without them the emitter stays where it
// is. Turning it off needs neither.
void ActionStep::EmitterUnderTool(bool on) {
  engine::ParticleSystem* p = particles.Get();
  Controller*             c = controller.Get();
  if (!p) return;
  if (on && c && c->tool.Get()) {
    p->gameObject().SetParent(c->tool.Get());
    // The emitter may have been left anywhere by an earlier drag, so it is put back on the tool's
    // own origin.
    p->transform().SetLocalPosition({0, 0, 0});
    p->gameObject().SetActive(true);
    SetEmission(true);
  } else if (!on) {
    SetEmission(false);
    EmitterHome();
  }
}

void ActionStep::EmitterHome() {
  if (engine::ParticleSystem* p = particles.Get()) p->gameObject().SetParent(&gameObject(), true);
}

// Returns at once unless the controller has called SetActive(true) first. Clearing finished_ is
// what lets EndStep run for this drag.
void ActionStep::StartDragging() {
  if (!active_) return;
  dragAmount = 0;
  stayAmount = 0;
  ended      = false;
  finished_  = false;
  engine::Log::Info("Start dragging");
  if (Controller* c = controller.Get())
    if (engine::GameObject* t = c->tool.Get())
      if (auto* r = t->GetComponent<engine::SpriteRenderer>()) r->sprite = toolSprite;
  if (gameObject().name() == kHoseStep) LoopToolSound(soundStart);
  ManagerSound::PlayEffect(soundStart);
  // A hold shows its effect from the press on; a rub waits for the pointer to enter the target.
  if (actionType == ActionType::ACTION_STAY) EmitterUnderTool(true);
}

void ActionStep::OnPointerEnter(const engine::PointerEvent&) {
  if (!active_) return;
  insideTarget = true;
  if (actionType != ActionType::ACTION_DRAG) return;
  // Measuring starts afresh at the point of entry. A pointer that left at x 300 and comes back at
  // x 700 adds nothing for the 400 pixels travelled outside.
  previousPos = PointerScreen();
  EmitterUnderTool(true);
  LoopToolSound(soundStart);
}

void ActionStep::OnPointerExit(const engine::PointerEvent&) {
  // Cleared before the gesture is checked, and even when the step is inactive, so no gesture keeps
  // a stale true.
  insideTarget = false;
  if (actionType != ActionType::ACTION_DRAG) return;
  if (particles.Get()) EmitterUnderTool(false);
  // Lets the next entry start the dog's animation again.
  dragAnimLaunched = false;
  ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
}

float ActionStep::DeltaDrag() {
  engine::Vec3 now = PointerScreen();
  float        d   = engine::Vec3::Distance(previousPos, now);
  previousPos      = now;
  return d;
}

void ActionStep::DragTool() {
  if (actionType != ActionType::ACTION_DRAG) return;
  Controller* c = controller.Get();
  if (insideTarget) {
    dragAmount += DeltaDrag();
    // Started once per entry: AnimateDog sets the animation from its beginning, so calling it on
    // every move would hold the dog at the first frames.
    if (!dragAnimLaunched && c) c->AnimateDog(dogIndex, dogAnimation, "", 0, dogAnimation);
    dragAnimLaunched = true;
    // The comparison is strict: with 900 needed, a sum of exactly 900 goes on and the next
    // movement of more than 0 completes the rub.
    if (dragAmount > dragNeeded && !ended) {
      ended = true;
      engine::Log::Info("End dragging amount!");
      EndStep();
    }
  } else if (dragAnimLaunched && c) {
    c->AnimateDog(dogIndex, idleDog, "", 0, idleDog);
  }
}

void ActionStep::Update() {
  if (actionType != ActionType::ACTION_STAY || !insideTarget || !active_ || finished_) return;
  // Leaving the target pauses the sum without clearing it: 1.2 seconds, a trip outside and 0.8
  // more reach a stayNeeded of 2.
  stayAmount += engine::Time::deltaTime();
  if (stayAmount >= stayNeeded) EndStep();
}

void ActionStep::StopDragging() {
  Controller* c = controller.Get();
  switch (actionType) {
    case ActionType::ACTION_PLACE:
      // active_id was taken at the press, so a drop counts only for the step that drag began with.
      if (insideTarget && c && id == c->active_id) {
        engine::Log::Info("CORRECT!");
        if (engine::ParticleSystem* p = particles.Get()) {
          p->gameObject().SetActive(true);
          SetEmission(true);
        }
        if (engine::GameObject* image = completionImage.Get()) image->SetActive(true);
        EndStep();
      } else {
        engine::Log::Info("Incorrect :(");
      }
      break;
    case ActionType::ACTION_DRAG:
      if (c) c->AnimateDog(dogIndex, idleDog, "", 0, idleDog);
      if (particles.Get()) EmitterUnderTool(false);
      break;
    case ActionType::ACTION_STAY:
      if (engine::ParticleSystem* p = particles.Get()) {
        SetEmission(false);
        EmitterHome();
        p->gameObject().SetActive(false);
      }
      break;
  }
  if (gameObject().name() == kHoseStep || gameObject().name() == kHairStep)
    ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
}

void ActionStep::EndStep() {
  if (finished_) return;
  finished_ = true;
  // Stopped before soundEnd is played, so that the stop cannot cut it off. A drop leaves running
  // effects alone.
  if (actionType != ActionType::ACTION_PLACE) ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
  engine::Log::Info("Ended step: " + gameObject().name());
  ManagerSound::PlayEffect(soundEnd);
  if (engine::ParticleSystem* p = particles.Get()) {
    // The step's object and the tool are about to be switched off: the effect is let loose
    // where it is, so its last particles are seen to the end.
    p->gameObject().SetParent(nullptr, true);
    p->gameObject().SetActive(true);
    // The burst comes on top of the emission StopDragging has just started, which the next line
    // ends.
    if (actionType == ActionType::ACTION_PLACE) p->Emit(kPlaceBurst);
    SetEmission(false);
  }
  Controller* c = controller.Get();
  // Without a controller the step is finished but the game does not move on.
  if (!c) return;
  c->AnimateDog(dogIndex, dogAnimation, dogLoop, dogLoopTime, idleDog);
  c->EndStep();
}

void ActionStep::Disable() {
  gameObject().SetActive(false);
  active_ = false;
}

}  // namespace Tamagochi
