// The animator's state machine: triggers, parameters, exit times, Play, clocks, switching off.
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using Heard = std::vector<std::string>;

// Runs small state graphs by Advance or by 60 Hz Frames and checks which state is current, how far
// it has got, and what was reported on the way. MakeWatched writes state entries and clip ends
// into the same log as the clip events, so one list shows their relative order. Ramp clips make x
// ten times the clip time, which turns a position check into a check of the clock. The lifetime
// tests use a second fixture with a child object, and look at what survives switching off and
// destruction.
class AnimatorStates : public AnimationFixture {
 protected:
  // Writes entries and ends into the event log beside the clip events.
  Animator* MakeWatched() {
    Animator* a = MakeAnimated();
    a->stateEntered.Subscribe([this](const std::string& s) { log_->heard.push_back("enter:" + s); });
    a->clipFinished.Subscribe([this](const std::string& s) { log_->heard.push_back("finished:" + s); });
    return a;
  }
};

TEST_F(AnimatorStates, TriggerSwitchesOnTheNextUpdateAndIsConsumed) {
  Animator* a = MakeWatched();
  a->AddState("Idle", Ramp("idle", 1, true));
  a->AddState("Open", Ramp("open", 0.5f, false));
  a->AddTransition("Idle", "Open").WhenTrigger("Open");
  a->AddTransition("Open", "Idle").WhenTrigger("Close");
  Frames(3);
  EXPECT_EQ(a->currentStateName(), "Idle") << "the first state added is the default";

  a->SetTrigger("Close");  // nothing leaving Idle tests it: it waits
  Frames(2);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_TRUE(a->IsTriggerSet("Close"));
  // Close has to go before Open is entered: the transition back to Idle tests it, and a trigger
  // still waiting would satisfy that at once.
  a->ResetTrigger("Close");

  a->SetTrigger("Open");
  Frames(1);
  EXPECT_TRUE(a->IsInState("Open"));
  EXPECT_FALSE(a->IsTriggerSet("Open"));
  // One second is twice the clip's length, so x has had time to move past 5 if the pose were not
  // held, and the end time to be reported twice.
  Frames(60);
  EXPECT_TRUE(a->IsInState("Open")) << "a once state stays when it ends";
  EXPECT_TRUE(a->finished());
  EXPECT_FLOAT_EQ(X(a->gameObject()), 5) << "holding the last frame";
  EXPECT_EQ(log_->heard, (Heard{"enter:Idle", "enter:Open", "finished:Open"}));
}

struct IntStep {
  int         stage;
  const char* want;
};

TEST_F(AnimatorStates, IntegerConditionsPickTheState) {
  Animator* a = MakeWatched();
  for (const char* s : {"Idle", "One", "Two", "Big", "Below"}) a->AddState(s, Ramp(s, 1, true));
  a->AddAnyStateTransition("One").WhenIntEquals("Stage", 1);
  a->AddAnyStateTransition("Two").WhenIntEquals("Stage", 2);
  a->AddAnyStateTransition("Big").WhenIntGreater("Stage", 5);
  a->AddAnyStateTransition("Below").WhenIntLess("Stage", 0);
  // This is the one way back to Idle. Stage 3 meets none of the any-state conditions, so Two
  // leaves through here.
  a->AddTransition("Two", "Idle").WhenIntNotEqual("Stage", 2);
  Frames(1);
  // Stage 0 leaves Below where it is: its own condition no longer holds, but nothing else leads
  // out for that value.
  const IntStep steps[] = {{1, "One"}, {2, "Two"}, {3, "Idle"}, {9, "Big"}, {-4, "Below"}, {0, "Below"}, {2, "Two"}};
  for (const IntStep& s : steps) {
    a->SetInteger("Stage", s.stage);
    // Three frames give a state whose condition still holds the chance to be entered again, which
    // the log would show as a second entry.
    Frames(3);
    EXPECT_EQ(a->currentStateName(), s.want) << "Stage " << s.stage;
  }
  EXPECT_EQ(a->GetInteger("Stage"), 2);
  EXPECT_EQ(log_->heard, (Heard{"enter:Idle", "enter:One", "enter:Two", "enter:Idle", "enter:Big", "enter:Below",
                                "enter:Two"}))
      << "a state reached from any state is not restarted while its condition holds";
}

TEST_F(AnimatorStates, BoolAndFloatConditionsMustAllHold) {
  Animator* a = MakeAnimated();
  a->AddState("Walk", Ramp("walk", 1, true));
  a->AddState("Run", Ramp("run", 1, true));
  // Conditions chained on one transition are joined by and: Speed 3 alone does not leave Walk
  // until Running is true as well.
  a->AddTransition("Walk", "Run").WhenBool("Running").WhenFloatGreater("Speed", 2);
  a->AddTransition("Run", "Walk").WhenFloatLess("Speed", 1);
  a->SetFloat("Speed", 3);
  a->Advance(0.1f);
  EXPECT_TRUE(a->IsInState("Walk"));
  a->SetBool("Running", true);
  a->Advance(0.1f);
  EXPECT_TRUE(a->IsInState("Run"));
  // Running stays true here, so it is Speed alone that brings Walk back. 0.5 is also below the 2
  // needed to run, so the two transitions do not fight.
  a->SetFloat("Speed", 0.5f);
  a->Advance(0.1f);
  EXPECT_TRUE(a->IsInState("Walk"));
}

TEST_F(AnimatorStates, ExitTimeSwitchesAtThatPointAndTheRestOfTheStepRunsInTheNextState) {
  Animator* a = MakeWatched();
  a->AddState("A", Marked("a", 1, false));
  a->AddState("B", Marked("b", 1, true));
  a->AddTransition("A", "B").AtExitTime(1);
  a->Advance(0.75f);
  EXPECT_TRUE(a->IsInState("A"));
  a->Advance(0.75f);  // A ends 0.25 in; B runs the other 0.5
  EXPECT_TRUE(a->IsInState("B"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
  EXPECT_FLOAT_EQ(X(a->gameObject()), 5);
  // Within one step the clip's last event comes before the finished report, and that before the
  // next state's entry. B then plays its own start and mid in the 0.5 s left over.
  EXPECT_EQ(log_->heard, (Heard{"enter:A", "start", "mid", "end", "finished:A", "enter:B", "start", "mid"}));
}

TEST_F(AnimatorStates, ExitTimeWithATriggerWaitsForThePointOfThePass) {
  Animator* a = MakeAnimated();
  a->AddState("Walk", Ramp("walk", 1, true));
  a->AddState("Jump", Ramp("jump", 1, false));
  a->AddState("Rest", Ramp("rest", 1, false));
  // The trigger and the exit point are both required. Times in this test are binary fractions, so
  // the sums are exact in floating point.
  a->AddTransition("Walk", "Jump").WhenTrigger("Jump").AtExitTime(0.5f);
  a->AddTransition("Jump", "Rest").AtExitTime(2.5f);  // past the end of a once clip

  a->Advance(0.125f);
  a->SetTrigger("Jump");
  a->Advance(0.25f);
  EXPECT_TRUE(a->IsInState("Walk")) << "at 0.375, before the exit point";
  // The step runs from 0.375 to 0.625. The switch happens at 0.5, and the remaining 0.125 s is
  // spent in Jump.
  a->Advance(0.25f);
  EXPECT_TRUE(a->IsInState("Jump"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0.125f);
  EXPECT_FALSE(a->IsTriggerSet("Jump"));

  // The switch does not wait for 1.5, the same point in the next pass, and the whole following
  // step of 0.0625 s belongs to Jump.
  a->Play("Walk", 0.75f);  // past this pass's point: a trigger now switches at once
  a->SetTrigger("Jump");
  a->Advance(0.0625f);
  EXPECT_TRUE(a->IsInState("Jump"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0.0625f);

  // Normalized time keeps counting after a once clip has ended, though the pose is held. That is
  // what lets an exit time of 2.5 be reached: the next half second goes to 2.5625 and leaves
  // 0.0625 s for Rest.
  a->Advance(2);
  EXPECT_TRUE(a->IsInState("Jump")) << "held at its end, normalized time 2.0625";
  EXPECT_NEAR(a->normalizedTime(), 2.0625f, 1e-6f);
  a->Advance(0.5f);
  EXPECT_TRUE(a->IsInState("Rest"));
  EXPECT_FLOAT_EQ(a->stateTime(), 0.0625f);
}

TEST_F(AnimatorStates, PlayFromANormalizedTimeShowsThatPoseAtOnce) {
  Animator* a = MakeWatched();
  a->AddState("Idle", Ramp("idle", 1, true));
  a->AddState("Walk", Marked("walk", 2, false));
  Frames(2);
  // Drops the entry into Idle, so the lists below begin with Play.
  log_->heard.clear();

  a->Play("Walk", 0.5f);
  EXPECT_TRUE(a->IsInState("Walk"));
  EXPECT_FLOAT_EQ(X(a->gameObject()), 10) << "one second into the walk, before any frame";
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  EXPECT_EQ(log_->heard, (Heard{"enter:Walk"})) << "events fire as it plays, not on Play";
  Frames(1);
  EXPECT_EQ(log_->heard, (Heard{"enter:Walk", "mid"})) << "the event at the starting point fires; earlier ones do not";
  // With the frame before, 61 frames have passed since Play, just over the one second left in the
  // clip.
  Frames(60);
  EXPECT_EQ(log_->heard, (Heard{"enter:Walk", "mid", "end", "finished:Walk"}));

  // An unknown name logs a warning and leaves the current state alone.
  a->Play("Fly");
  EXPECT_TRUE(Logged("Animator on 'Animated': no state 'Fly' to play"));
  EXPECT_TRUE(a->IsInState("Walk"));
}

TEST_F(AnimatorStates, UnscaledTimeKeepsMovingWhileTheGameIsPaused) {
  Animator* game = MakeAnimated("Game");
  game->AddState("Move", Ramp("move", 10, false));
  Animator* ui = MakeAnimated("Menu");
  ui->AddState("Move", Ramp("move", 10, false));
  ui->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // Six frames are 0.1 s, so both objects stand at x = 1 before the clocks part. The ten-second
  // clips leave plenty of room, so neither reaches its end.
  Frames(6);
  engine::Time::SetTimeScale(0);
  const float gameX = X(game->gameObject()), uiX = X(ui->gameObject());
  EXPECT_NEAR(gameX, 1, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(X(game->gameObject()), gameX);
  EXPECT_NEAR(X(ui->gameObject()), uiX + 5, 1e-3f);
  engine::Time::SetTimeScale(2);
  // Half a real second is one game second at scale 2, so the game object gains 10. The menu gains
  // 5 as before, which makes 10 since uiX was read.
  Frames(30);
  EXPECT_NEAR(X(game->gameObject()), gameX + 10, 1e-3f);
  EXPECT_NEAR(X(ui->gameObject()), uiX + 10, 1e-3f);
}

TEST_F(AnimatorStates, SpeedsScaleTheState) {
  Animator* a = MakeAnimated();
  // State speed and animator speed multiply: 0.5 s * 4 * 0.5 is 1 s of state time.
  a->AddState("Slow", Ramp("slow", 4, false)).speed = 0.5f;
  a->speed = 4;
  a->Advance(0.5f);
  EXPECT_FLOAT_EQ(a->stateTime(), 1);
}

// Builds a body with one child, both moving at 10 units a second, so either position tells how
// long the clip has played. Wave is added second and made the default by name, so a restart that
// went to the first state added would be noticed.
class AnimatorLifetime : public AnimationFixture {
 protected:
  // Root x and child Hand's y both ramp over a long clip.
  Animator* MakeWithHand() {
    Animator* a = MakeAnimated("Body");
    hand_       = GameObject::Create("Hand", &a->gameObject());
    auto clip   = Ramp("wave", 10, false);
    clip->SetCurve("Hand", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 10, 100));
    a->AddState("Idle", Ramp("idle", 1, true));
    a->AddState("Wave", clip);
    a->SetDefaultState("Wave");
    return a;
  }
  GameObject* hand_ = nullptr;
};

TEST_F(AnimatorLifetime, ADestroyedChildIsNoLongerWritten) {
  Animator* a = MakeWithHand();
  Frames(30);
  EXPECT_NEAR(hand_->transform().localPosition().y, 5, 1e-3f);
  // The clip has already been writing to Hand by path, so the animator must let go of an object it
  // was using. The root's own curve goes on to 1 s, x = 10.
  GameObject::Destroy(hand_);
  Frames(30);
  EXPECT_NEAR(X(a->gameObject()), 10, 1e-3f) << "the rest of the clip plays on";
  EXPECT_EQ(a->gameObject().FindChild("Hand"), nullptr);
}

TEST_F(AnimatorLifetime, SwitchedOffItStopsAndRestartsAtTheDefaultState) {
  Animator* a = MakeWithHand();
  Frames(30);
  // No transition uses this trigger, so it would still be set after the restart if switching off
  // did not clear it.
  a->SetTrigger("Unused");
  a->gameObject().SetActive(false);
  const float x = X(a->gameObject());
  Frames(30);
  EXPECT_FLOAT_EQ(X(a->gameObject()), x);

  a->gameObject().SetActive(true);
  // Checked before any frame runs: switching on enters the default state and writes its pose by
  // itself.
  EXPECT_TRUE(a->IsInState("Wave"));
  EXPECT_FLOAT_EQ(X(a->gameObject()), 0) << "the default state's first pose, at once";
  EXPECT_FALSE(a->IsTriggerSet("Unused"));
  Frames(6);
  EXPECT_NEAR(X(a->gameObject()), 1, 1e-3f);
}

TEST_F(AnimatorLifetime, KeepStateOnDisableCarriesOn) {
  Animator* a           = MakeWithHand();
  a->keepStateOnDisable = true;
  Frames(30);
  a->gameObject().SetActive(false);
  Frames(30);
  a->gameObject().SetActive(true);
  // Only the 60 frames spent switched on count, which is 1 s and x = 10. A restart would give 5.
  Frames(30);
  EXPECT_NEAR(X(a->gameObject()), 10, 1e-3f);
}

TEST_F(AnimatorLifetime, DestroyedWithItsObjectMidClip) {
  Animator* a = MakeWithHand();
  Frames(10);
  // A handle turns false when its animator is gone, while the raw pointer would be left dangling
  // and must not be used after Destroy.
  engine::Handle<Animator> handle(a);
  GameObject::Destroy(&a->gameObject());
  Frames(2);
  EXPECT_FALSE(handle);
}

TEST_F(AnimatorStates, TransitionsToUnknownStatesWarnOnceAndNeverFire) {
  Animator* a = MakeAnimated();
  a->AddState("Idle", Ramp("idle", 1, true));
  // The target was never added. The animator stays in Idle through the frames and the warning
  // names both ends of the transition.
  a->AddTransition("Idle", "Nowhere");
  Frames(5);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_TRUE(Logged("transition Idle -> Nowhere names a state it does not have"));
}

}  // namespace
}  // namespace animation_test
