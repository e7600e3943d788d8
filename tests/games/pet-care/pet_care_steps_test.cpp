// The care steps one gesture at a time: drops on and off the target, rubs that leave and come
// back, holds, the hose's looped sound and the buttons that are not the current step's.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/input/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "tests/games/pet-care/pet_care_fixture.h"

namespace {

using Tamagochi::ActionStep;

// Plays single gestures step by step and reads the amounts they build up, the lit buttons, the
// looped sounds and the log. Later steps are reached by completing the earlier ones and waiting
// out each endWait, since only the current step's button responds. A press starts a step's count,
// movement or time over the target adds to it, and reaching the need ends the step even with the
// finger still down. Log lines are counted rather than just looked for where something must happen
// once.
class PetCareSteps : public PetCareFixture {};

TEST_F(PetCareSteps, OnlyTheCurrentStepsButtonIsLitAndTakesThePointer) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Logged("PetCare: step 0 FoodStep place"));
  for (int i = 0; i < int(game->tools.size()); ++i) {
    Tamagochi::ToolSelectionItem* button = ToolButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->active(), i == 0) << "Tool" << i;
    EXPECT_FLOAT_EQ(button->thisImage->color.a, i == 0 ? 1.0f : 0.7f) << "Tool" << i;
    EXPECT_FLOAT_EQ(button->childImage->color.a, i == 0 ? 1.0f : 0.7f) << "Tool" << i << "'s icon";
  }
  // The whole gesture is made with a button that is not lit: press, move to the target, release.
  // None of it may start a drag or end a step.
  PressTool(3);
  MoveTo(PointOf("Target"));
  Release(PointOf("Target"));
  EXPECT_FALSE(game->dragging);
  EXPECT_FALSE(Logged("Button Start dragging"));
  EXPECT_FALSE(Logged("Ended step"));
  EXPECT_EQ(game->actualStep, 0);
}

TEST_F(PetCareSteps, ADropOffTheTargetOnlySaysSoAndTheChildTriesAgain) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  PressTool(0);
  EXPECT_TRUE(game->dragging);
  EXPECT_TRUE(game->tool->activeSelf()) << "the tool shows while held";
  MoveTo(Away());
  Release(Away());
  EXPECT_EQ(Count("Incorrect :("), 1);
  EXPECT_FALSE(game->tool->activeSelf());
  EXPECT_TRUE(ToolButton(0)->active()) << "the button stays for another try";
  // A release off the target has to switch the collider off again, as a completed step would.
  EXPECT_FALSE(Step(0)->TargetCollider()->enabled()) << "the target listens only while a tool is held";
  EXPECT_EQ(Active("BowlFull"), nullptr);

  const engine::Vec2 target = PointOf("Target");
  PressTool(0);
  MoveTo(target);
  EXPECT_NEAR(game->tool->transform().position().x, engine::Camera::main()->ScreenToWorldPoint(target).x, 0.01f)
      << "the tool follows the finger";
  Release(target);
  EXPECT_EQ(Count("CORRECT!"), 1);
  EXPECT_EQ(Count("Ended step: FoodStep"), 1);
  EXPECT_NE(Active("BowlFull"), nullptr) << "the bowl is filled";
  EXPECT_FALSE(ToolButton(0)->active());
  EXPECT_FALSE(Step(0)->gameObject().activeSelf()) << "a completed step is gone";
  EXPECT_TRUE(Has(Effects(), "goodAnswer"));

  // The next step opens only after this wait; until then no button is lit.
  Advance(Step(0)->endWait + 0.05);
  EXPECT_EQ(game->actualStep, 1);
  EXPECT_TRUE(Logged("PetCare: step 1 MangueraStep rub"));
  EXPECT_TRUE(ToolButton(1)->active());
}

TEST_F(PetCareSteps, ARubKeepsItsAmountAcrossLeavingAndANewPressStartsAgain) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Complete(0);
  Advance(Step(0)->endWait + 0.05);
  ActionStep* hose = Step(1);
  ASSERT_NE(hose, nullptr);
  const engine::Vec2 target = PointOf("Target");

  PressTool(1);
  // Coming onto the target adds nothing, it only marks the finger as inside. The 100 out and 100
  // back that follow make the 200.
  MoveTo(target);
  EXPECT_TRUE(hose->insideTarget);
  MoveTo(target + engine::Vec2{100, 0});
  MoveTo(target);
  EXPECT_FLOAT_EQ(hose->dragAmount, 200);
  MoveTo(Away());
  EXPECT_FALSE(hose->insideTarget);
  MoveTo(target);
  EXPECT_FLOAT_EQ(hose->dragAmount, 200) << "leaving and coming back keeps the amount; the way back in counts nothing";
  MoveTo(target + engine::Vec2{120, 0});
  EXPECT_FLOAT_EQ(hose->dragAmount, 320);
  // Lifted before the need is met, so the step stays open for another press.
  Release(Away());
  EXPECT_FALSE(Logged("Ended step: MangueraStep"));

  PressTool(1);
  EXPECT_FLOAT_EQ(hose->dragAmount, 0) << "a new press starts again";
  MoveTo(target);
  // Up to just below the need, then the one movement that passes it, with the finger still down.
  float moved = 0;
  bool  right = true;
  // moved keeps pace with dragAmount: the first swing starts at the centre and adds 100, later
  // ones go from side to side and add 200. The loop stops when one more swing would pass the need;
  // with a need of 1000 it would go 100, 300, 500, 700, 900 and stop there.
  while (moved + 200 <= hose->dragNeeded) {
    MoveTo(target + engine::Vec2{right ? 100.0f : -100.0f, 0});
    moved += moved == 0 ? 100 : 200;
    right = !right;
  }
  EXPECT_FALSE(Logged("Ended step: MangueraStep")) << hose->dragAmount;
  MoveTo(target + engine::Vec2{right ? 100.0f : -100.0f, 0});
  // This swing comes after the step has ended, to show that further rubbing does not end it a
  // second time.
  MoveTo(target + engine::Vec2{right ? -100.0f : 100.0f, 0});
  EXPECT_EQ(Count("End dragging amount!"), 1);
  EXPECT_EQ(Count("Ended step: MangueraStep"), 1) << "once, however far the finger goes on";
  MoveTo(target);
  Release(target);
  EXPECT_EQ(Count("Ended step: MangueraStep"), 1);
  EXPECT_EQ(Count("Button Stop dragging: Tool1"), 1) << "only the first press's: the button went out with the step";
  EXPECT_TRUE(game->dragging) << "as the game is built: only the next press sets it again";
}

TEST_F(PetCareSteps, TheHosesLoopedSoundStopsOnReleaseAndOnCompletion) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Complete(0);
  Advance(Step(0)->endWait + 0.05);
  // Counts the sources that hold the spray clip with looping on; empty sources and those without a
  // clip are passed over.
  auto loops = [] {
    int n = 0;
    for (auto& s : ManagerSound::EffectsL)
      if (s && s->clip && s->clip->name().find("petCareSpray") != std::string::npos && s->loop) ++n;
    return n;
  };
  PressTool(1);
  EXPECT_EQ(loops(), 1) << "looped from the press";
  Release(Away());
  EXPECT_EQ(loops(), 0) << "stopped by the release";

  PressTool(1);
  const engine::Vec2 target = PointOf("Target");
  MoveTo(target);
  EXPECT_GE(loops(), 1);
  // The swings stop as soon as the step ends. Twelve of them, at most 100 + 11 x 200 = 2300
  // pixels, keep a step that never ends from hanging the test; the assertion below reports it
  // instead.
  for (int k = 0; k < 12 && !Step(1)->ended; ++k) MoveTo(target + engine::Vec2{k % 2 ? 100.0f : -100.0f, 0});
  ASSERT_TRUE(Logged("Ended step: MangueraStep"));
  EXPECT_EQ(loops(), 0) << "stopped by the completion, the finger still down";
  Release(target);
}

TEST_F(PetCareSteps, ARubsLoopedSoundStopsWhenTheFingerLiftsOverTheTarget) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 2; ++i) {
    Complete(i);
    Advance(Step(i)->endWait + 0.05);
  }
  ASSERT_TRUE(Logged("PetCare: step 2 SoapStep rub"));
  auto squish = [] {
    int n = 0;
    for (auto& s : ManagerSound::EffectsL)
      if (s && s->clip && s->clip->name().find("petCareSquish") != std::string::npos && s->loop) ++n;
    return n;
  };
  const engine::Vec2 target = PointOf("Target");
  PressTool(2);
  // The hose is heard from the press on, but the soap is checked only once it is over the target.
  MoveTo(target);
  EXPECT_EQ(squish(), 1) << "the soap sounds while it is on the puppy";
  MoveTo(target + engine::Vec2{80, 0});
  // The finger goes up without moving off, so no movement reports the leaving; the release itself
  // has to stop the sound.
  Release(target + engine::Vec2{80, 0});
  EXPECT_EQ(squish(), 0) << "a lifted finger leaves the target";
  EXPECT_FALSE(Step(2)->insideTarget);
}

TEST_F(PetCareSteps, AHoldEndsOnTheFrameItsTimeIsReached) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 5; ++i) {
    Complete(i);
    Advance(Step(i)->endWait + 0.05);
  }
  ASSERT_TRUE(Logged("PetCare: step 5 StethoscopeStep hold"));
  ActionStep* listen = Step(5);
  const engine::Vec2 target = PointOf("Target");
  PressTool(5);
  MoveTo(target);
  Advance(1);
  Release(Away());
  // Letting go keeps the amount as it was; it is the next press that sets it to zero.
  EXPECT_GT(listen->stayAmount, 0.9f);
  PressTool(5);
  EXPECT_FLOAT_EQ(listen->stayAmount, 0) << "a new press starts the count again";
  MoveTo(target);
  Advance(listen->stayNeeded - 0.1);
  EXPECT_FALSE(Logged("Ended step: StethoscopeStep"));
  MoveTo(Away());
  // Only 0.1 s is still needed, so if these 0.5 s away counted, the step would be over on coming
  // back.
  Advance(0.5);
  MoveTo(target);
  EXPECT_FALSE(Logged("Ended step: StethoscopeStep")) << "time away from the target does not count";
  int frames = 0;
  // The missing 0.1 s takes about six frames at 60 a second; the limit of 30 ends the loop if the
  // step never does.
  while (!Logged("Ended step: StethoscopeStep") && frames < 30) {
    Frames(1);
    ++frames;
  }
  // Time is added a frame at a time, so the amount may pass the need by up to one frame; the 1e-4
  // is for rounding.
  EXPECT_NEAR(listen->stayAmount, listen->stayNeeded, 1.0 / 60 + 1e-4);
  EXPECT_EQ(Count("Ended step: StethoscopeStep"), 1);
  Advance(0.5);
  EXPECT_EQ(Count("Ended step: StethoscopeStep"), 1) << "held on, it does not end again";
  Release(target);
}

}  // namespace
