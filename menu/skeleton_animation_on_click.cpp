/*
 * Answers a press by restarting the figure's reaction from the top, queueing the idle behind it
 * and playing the sound.
 */
#include "menu/skeleton_animation_on_click.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "sound/manager_sound.h"

void SkeletonAnimationOnClick::OnPointerDown(const engine::PointerEvent&) {
  engine::SkeletonGraphic* figure = graphicUI ? graphicUI.Get() : gameObject().GetComponent<engine::SkeletonGraphic>();
  engine::AnimationState*  state  = figure ? figure->state() : nullptr;
  if (!state) {
    engine::Log::Warning("SkeletonAnimationOnClick: " + gameObject().name() + " has no figure to animate");
  } else {
    state->SetAnimation(0, reaction, false);
    state->AddAnimation(0, idle, true, 0);
  }
  // Outside the branch above, so a press is still heard when there is no figure to animate.
  if (jumpSound) ManagerSound::PlayEffect(jumpSound);
}
