// "Washing" from its first stage to its end through real drags: when a stage ends, how the
// grime layers fade, what each stage shows (area, tool, picture, effects, narration, hint hand),
// the end with its ticket and finish screen, and a restart that brings the dirt back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "games/washing/tool.h"
#include "level/finish_screen.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"
#include "sound/manager_sound_source.h"
#include "tests/games/washing/washing_fixture.h"

namespace {

using Washing::Controller;

class WashingStages : public WashingFixture {
 protected:
  // Both the handle and its animator are checked before the state is read, so an unwired tool
  // shows up as a failed comparison and not as a null dereference.
  static std::string State(const engine::Handle<Washing::Tool>& tool) {
    return tool && tool->animControl ? tool->animControl->currentStateName() : "";
  }
  // Looks through the whole narration list, skipping null sources and sources without a clip. A
  // match means a listed source holds the clip; it does not prove that the clip is sounding at
  // this moment.
  static bool Narrating(const std::string& clip) {
    for (auto& s : ManagerSound::NarrationsL)
      if (s && s->clip && ManagerSound::ClipName(*s->clip) == clip) return true;
    return false;
  }
  // Reads the object's own active flag, so an inactive parent makes no difference. An empty handle
  // counts as not shown, which is why a check that expects true must first know that the object
  // exists.
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); }
};

// Each movement takes one frame, a sixtieth of a second, and dragAcc counts down from 4. After 236
// movements 0.067 s is left and the stage still runs; after 237 it is 0.05 s and the stage ends,
// before the count reaches zero.
TEST_F(WashingStages, AStageEndsOnTheMovementThatBringsTheRubbedTimeTo395Seconds) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // Every movement count in these tests is worked out from this duration, so changing it means
  // working them out again.
  ASSERT_FLOAT_EQ(game->dragDuration, 4);
  Press();
  Move(236);  // 3.933 s rubbed
  EXPECT_EQ(Stage(), 0);
  // The tolerance is far below one frame (0.0167 s), so a single movement counted twice or missed
  // would fail here.
  EXPECT_NEAR(game->dragAcc, 4 - 236.0f / 60, 1e-3f);
  Move(1);  // 3.95 s
  EXPECT_EQ(Stage(), 1) << "the 237th movement ends the stage";
  EXPECT_FLOAT_EQ(game->dragAcc, game->dragDuration) << "the next stage starts with the whole time";
}

TEST_F(WashingStages, OnlyMovementsCountAndALiftedFingerGoesOnFromTheTimeLeft) {
  Controller* game = Play();
  Press();
  Frames(30);  // held still: no drag, no time
  EXPECT_FLOAT_EQ(game->dragAcc, 4);
  Move(120);
  Lift();
  Frames(60);
  EXPECT_NEAR(game->dragAcc, 2, 1e-3f) << "two seconds rubbed, the wait counts nothing";
  EXPECT_FALSE(Shown(game->toolParticles[0])) << "the effect goes with the finger";
  Press();
  // 120 movements before the lift and 116 after it make 236, one short of the end, the same total
  // as in an unbroken rub.
  Move(116);
  EXPECT_EQ(Stage(), 0);
  Move(1);
  EXPECT_EQ(Stage(), 1);
}

TEST_F(WashingStages, TheStainsAreWhole_ThenAt08AfterTheFirstMovement_ThenGone) {
  Controller* game = Play();
  EXPECT_FLOAT_EQ(Alpha(game->stainsImage), 1);
  EXPECT_FLOAT_EQ(Alpha(game->dirtImage), 1);
  EXPECT_FLOAT_EQ(Alpha(game->mateImage), 1);
  Press();
  Move(1);
  // One movement leaves 3.983 s, and 3.983 / 5 = 0.797. The layer thus drops from 1 to about 0.8
  // at once and then fades evenly.
  EXPECT_NEAR(Alpha(game->stainsImage), 0.8f, 0.01f);
  // With the first movement this makes 119, so the expected alpha is 2.017 / 5 = 0.403.
  Move(118);
  EXPECT_NEAR(Alpha(game->stainsImage), (4 - 119.0f / 60) / 5, 1e-3f) << "time left over five";
  RubStage();
  EXPECT_EQ(Stage(), 1);
  EXPECT_FLOAT_EQ(Alpha(game->stainsImage), 0) << "washed off whole";
  EXPECT_FLOAT_EQ(Alpha(game->dirtImage), 1) << "the hose leaves the caked dirt to the brush";
  EXPECT_FLOAT_EQ(Alpha(game->mateImage), 1);
}

TEST_F(WashingStages, EachStageShowsItsAreaToolPictureEffectsNarrationAndTheHintHand) {
  Controller* game = Play();
  const int   n    = int(game->goAreas.size());
  ASSERT_EQ(n, 6);
  const std::vector<std::string> names{"hose", "soap", "brush", "rinse", "polish", "rub"};
  const std::vector<std::string> clips{"washingHose", "washingSoap",   "washingBrush",
                                       "washingRinse", "washingPolish", "washingRub"};
  engine::Animator* hand = game->handAnimControl.Get();
  ASSERT_NE(hand, nullptr);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("stage " + std::to_string(k));
    ASSERT_EQ(Stage(), k);
    EXPECT_TRUE(Logged("Washing: stage " + std::to_string(k) + " " + names[std::size_t(k)] + ", WashArea at "));
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(Shown(game->goAreas[std::size_t(j)]), j == k) << "area " << j;
      EXPECT_EQ(game->transformTools[std::size_t(j)]->gameObject().activeSelf(), j == k) << "picture " << j;
      // Icons keep a trace of the past: at stage 2, icons 0 and 1 are in Unselect, 2 is in Select
      // and 3 to 5 are in Idle. Areas and pictures only tell the current stage from the rest.
      EXPECT_EQ(State(game->tools[std::size_t(j)]), j < k ? "Unselect" : j == k ? "Select" : "Idle") << "icon " << j;
      // Without this guard the brush, which has no stage effect, would fail at its own stage,
      // because Shown gives false for an empty handle.
      if (game->goParticles[std::size_t(j)]) {
        EXPECT_EQ(Shown(game->goParticles[std::size_t(j)]), j == k) << "effect " << j;
      }
    }
    EXPECT_EQ(game->goParticles[2], nullptr) << "the brush has no stage effect";
    EXPECT_EQ(game->goAreas[std::size_t(k)]->name(), "WashArea");
    EXPECT_EQ(game->tools[std::size_t(k)]->gameObject().name(), "Tool" + std::to_string(k));
    EXPECT_TRUE(hand->IsInState("Frotar")) << "the hand mimes until the child rubs";
    Frames(1);
    EXPECT_TRUE(Narrating(clips[std::size_t(k)]));

    engine::RectTransform* picture = game->transformTools[std::size_t(k)].Get();
    EXPECT_EQ(picture->anchoredPosition, (engine::Vec2{0, 0})) << "the tool waits at its rest";
    Press();
    // Half a second of rubbing, long enough to see the tool at work and far too short to end the
    // stage.
    Move(30);
    EXPECT_TRUE(hand->IsInState("Stop"));
    EXPECT_FLOAT_EQ(hand->gameObject().FindChild("Picture")->GetComponent<engine::Image>()->color.a, 0)
        << "and hides once the child does";
    EXPECT_TRUE(Shown(game->toolParticles[std::size_t(k)])) << "the tool's effect while rubbing";
    const engine::Vec2 finger = engine::Input::pointerPosition();
    const engine::Vec2 pivot  = picture->LocalToScreenPoint({0, 0});
    // One movement is 24 pixels, so half a pixel of tolerance would expose a picture that trails
    // the finger by a frame.
    EXPECT_NEAR(pivot.x, finger.x, 0.5f) << "the tool follows the finger";
    EXPECT_NEAR(pivot.y, finger.y, 0.5f);
    const engine::Vec3 effect = game->toolParticles[std::size_t(k)]->transform().position();
    // The picture is compared in screen pixels but the effect by its world position, so the finger
    // has to go through the main camera first.
    const engine::Vec3 world  = engine::Camera::main()->ScreenToWorldPoint(finger);
    EXPECT_NEAR(effect.x, world.x, 1e-3f) << "and so does its effect";
    EXPECT_NEAR(effect.y, world.y, 1e-3f);
    Lift();
    EXPECT_FALSE(Shown(game->toolParticles[std::size_t(k)]));
    // 207 movements remain, more than the 150 RubStage makes before it lifts and presses again.
    // That second press therefore still finds an active area, even in the last stage, and the next
    // stage begins untouched, with the hand miming and the tool at rest.
    RubStage();
  }
  // currentLevel counts from one, so 7 means that all six stages are behind.
  EXPECT_EQ(game->currentLevel, n + 1);
  for (auto& area : game->goAreas) EXPECT_FALSE(Shown(area)) << "nothing is left to rub";
}

// Any icon of the tool bar asks what to do: the stage at hand is said again, once however often
// it is pressed, and the hand mimes over its area again.
TEST_F(WashingStages, PressingAToolIconRepeatsTheStageAtHand) {
  Controller* game = Play();
  engine::Animator* hand = game->handAnimControl.Get();
  ASSERT_NE(hand, nullptr);
  Press();
  Move(30);
  Lift();
  ASSERT_TRUE(hand->IsInState("Stop")) << "the child has rubbed a little";
  // Without this wait the first narration could still be listed, and the check after the tap would
  // pass without the tap having done anything.
  Advance(6);  // the instruction and the stage's line are over
  for (const char* icon : {"Tool3", "Tool0", "Tool0"}) {
    SCOPED_TRACE(icon);
    Tap(icon);
    Frames(2);
    EXPECT_TRUE(Narrating("washingHose")) << "stage 0's line again, whichever icon";
    EXPECT_EQ(ManagerSound::NarrationsL.size(), 1u) << "never queued twice";
    EXPECT_TRUE(hand->IsInState("Frotar"));
  }
  EXPECT_EQ(Stage(), 0) << "a press changes nothing of the washing";
  EXPECT_TRUE(Logged("Washing: Tool3 pressed; stage 0 again"));
}

TEST_F(WashingStages, TheRubLeavesAShiningTrainAndTheLevelEndsOneAndAHalfSecondsLater) {
  // The record is loaded before the money is read, so that the later comparison starts from the
  // loaded amount.
  ManagerUser::DataLoad();
  const int money = ManagerMoney::Money;
  Controller* game = Play();
  for (int k = 0; k < 5; ++k) RubStage();
  ASSERT_EQ(Stage(), 5);
  EXPECT_FLOAT_EQ(Alpha(game->dirtImage), 0) << "the brush scrubbed it off";
  EXPECT_FALSE(Shown(game->shine));
  // Marks the end of the log so far; only warnings from the last stage onwards count against the
  // finish.
  const std::size_t from = engine::Log::Lines().size();
  RubStage();
  // The bound is the time left over five at the 237th movement: 0.05 / 5 = 0.01, plus a little for
  // rounding. The stains, by contrast, are cleared to exactly 0.
  EXPECT_LE(Alpha(game->mateImage), 0.01f + 1e-4f) << "the film keeps its last, faint alpha";
  EXPECT_GE(Alpha(game->mateImage), 0);
  EXPECT_TRUE(Shown(game->shine));
  EXPECT_TRUE(Logged("Washing: the train is clean"));
  // RubStage's closing lift has already used one frame, so this check falls about 1.42 s after the
  // end of the rub and the next at about 1.62 s, on either side of the 1.5 s wait.
  Advance(1.4);
  EXPECT_FALSE(game->gameFinished);
  Advance(0.2);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->score, 0) << "no score in washing";
  Frames(2);
  EXPECT_EQ(ManagerMoney::Money, money + 1);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr) << "the finish screen opens";
  EXPECT_TRUE(Menu::FinishScreen::ret) << "the first completion earns a card";
  Advance(1);
  EXPECT_EQ(WarningsSince(from), std::vector<std::string>{}) << "a clean finish";
}

// Restarts in the middle of stage 3, when stains and dirt are already gone and icons 0 to 2 have
// been used, so each reset checked here has something to undo.
TEST_F(WashingStages, ARestartBringsEveryLayerBackAndStartsAgainAtTheHose) {
  Controller* game = Play();
  for (int k = 0; k < 3; ++k) RubStage();
  ASSERT_EQ(Stage(), 3);
  Press();
  Move(20);
  // The finger is still down here and lifts only after the checks, so the hidden effect of stage 3
  // is the work of the restart and not of a lift.
  game->Restart();
  EXPECT_EQ(Stage(), 0);
  EXPECT_FLOAT_EQ(Alpha(game->stainsImage), 1);
  EXPECT_FLOAT_EQ(Alpha(game->dirtImage), 1);
  EXPECT_FLOAT_EQ(Alpha(game->mateImage), 1);
  EXPECT_FLOAT_EQ(game->dragAcc, 4);
  EXPECT_TRUE(Shown(game->goAreas[0]));
  EXPECT_FALSE(Shown(game->goAreas[3]));
  EXPECT_FALSE(Shown(game->toolParticles[3]));
  EXPECT_EQ(State(game->tools[0]), "Select");
  for (int j = 1; j < 6; ++j) EXPECT_EQ(State(game->tools[std::size_t(j)]), "Idle") << "icon " << j;
  Lift();
  for (int k = 0; k < 6; ++k) RubStage();
  Advance(1.6);
  EXPECT_TRUE(game->gameFinished) << "the second play-through ends as the first";
}

}  // namespace

namespace {

class WashingLeaving : public WashingFixture {
 protected:
  // Counts looping effect sources only, so one-shot sounds do not disturb the result; null entries
  // add nothing.
  static int Working() {
    int n = 0;
    for (auto& s : ManagerSound::EffectsL) n += s && s->loop ? 1 : 0;
    return n;
  }
};

TEST_F(WashingLeaving, TheBackKeyMidRubReturnsToTheMenuAndTheToolFallsSilent) {
  ManagerScenes::LoadScene("Menu");  // the game is opened from the menu
  Frames(2);
  Play();
  Press();
  Move(10);
  EXPECT_EQ(Working(), 1) << "the hose sprays while the finger moves";
  // The finger is never lifted, so the spray has to stop because the game is left, not because the
  // rubbing ended.
  engine::Input::InjectBack();
  Advance(1.5);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "Menu");
  EXPECT_EQ(Working(), 0) << "no hose left running in the menu";
}

}  // namespace
