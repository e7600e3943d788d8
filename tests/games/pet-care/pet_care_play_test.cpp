// The pet-care game from its start to its end: seven steps, the dog asleep, the finish screen,
// and a replay that builds the scene again.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "level/level.h"
#include "tests/games/pet-care/pet_care_fixture.h"

namespace {

// Plays whole games, from the first announced step to the sleeping dog and the level's end, and
// counts end events and scene loads through subscriptions. PlayEveryStep follows the controller's
// own stepOrder, finishing each step with its gesture and then waiting out endWait so that the
// next one is announced. The handlers write to local counters, so they are unsubscribed once the
// counting is done.
class PetCarePlay : public PetCareFixture {
 protected:
  void PlayEveryStep() {
    Tamagochi::Controller* game = Game();
    ASSERT_NE(game, nullptr);
    for (int i : game->stepOrder) {
      // A failed assertion in here leaves only this helper; the test that called it goes on to its
      // own checks.
      ASSERT_TRUE(Logged("PetCare: step " + std::to_string(i))) << "step " << i << " was not announced";
      Complete(i);
      ASSERT_TRUE(Logged("Ended step: " + Step(i)->gameObject().name()));
      // The extra 0.05 s carries the game past the wait, into the next step or, after the last
      // one, into the dog's sleep.
      Advance(Step(i)->endWait + 0.05);
    }
  }
};

TEST_F(PetCarePlay, EverySteppedCareEndsWithTheDogAsleepAndTheFinishScreen) {
  Tamagochi::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->stepOrder.size(), 7u);
  int ends = 0;
  auto sub = Level::OnEnd.Subscribe([&ends](Level*) { ++ends; });
  PlayEveryStep();

  engine::GameObject* sleeper = Active("Dog03");
  ASSERT_NE(sleeper, nullptr) << "the third figure shows";
  EXPECT_EQ(Active("Dog01"), nullptr);
  auto* figure = sleeper->GetComponent<engine::SkeletonRenderer>();
  ASSERT_NE(figure->state()->current(0), nullptr);
  EXPECT_EQ(figure->state()->current(0)->name, "Dog03 Sleep");
  EXPECT_EQ(ends, 0);
  // About 0.05 s of the nap has already passed, so this stops some 0.15 s before its end; the next
  // 0.4 s goes about 0.25 s beyond it.
  Advance(Tamagochi::Controller::kSleepWait - 0.2);
  EXPECT_EQ(ends, 0) << "the dog sleeps for a while first";
  Advance(0.4);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(figure->state()->current(0)->name, "Dog03 Sleep") << "still asleep under the finish screen";
  Level::OnEnd.Unsubscribe(sub);
  Advance(0.5);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr);
  EXPECT_TRUE(Menu::FinishScreen::ret) << "the first completion earns a card";
  EXPECT_EQ(ManagerUser::UserInfo.Money, Main::InitialMoney + 1) << "one ticket";
  EXPECT_EQ(Warnings(), std::vector<std::string>{}) << "a played-through game logs no warning";
}

TEST_F(PetCarePlay, WithNoStepsTheDogFallsAsleepAtOnceAndTheLevelEndsAfterItsNap) {
  ManagerScenes::LoadScene(Tamagochi::kScene);
  Frames(2);
  Tamagochi::Controller* game = Game();
  ASSERT_NE(game, nullptr);
  // The order has to be emptied before the first step's wait is over, so the scene is loaded by
  // hand here: Play would wait until that step had begun.
  game->stepOrder.clear();
  int ends = 0;
  auto sub = Level::OnEnd.Subscribe([&ends](Level*) { ++ends; });
  Advance(Tamagochi::Controller::kFirstStepWait + 0.1);
  ASSERT_NE(Active("Dog03"), nullptr);
  EXPECT_EQ(Active("Dog03")->GetComponent<engine::SkeletonRenderer>()->state()->current(0)->name, "Dog03 Sleep");
  EXPECT_FALSE(Logged("PetCare: step"));
  Advance(Tamagochi::Controller::kSleepWait + 0.1);
  EXPECT_EQ(ends, 1);
  Level::OnEnd.Unsubscribe(sub);
}

TEST_F(PetCarePlay, ReplayBuildsTheSceneAgainFromTheStart) {
  Tamagochi::Controller* first = Play();
  ASSERT_NE(first, nullptr);
  Complete(0);
  Advance(1);
  int  builds = 0;
  // Subscribed after the first load, so only the replay's build is counted.
  auto sub    = engine::SceneManager::sceneLoaded().Subscribe([&builds](engine::Scene&, engine::LoadMode) { ++builds; });
  first->Restart();
  EXPECT_TRUE(Logged("Restarting Tamagochi..."));
  // Long enough for the scene to load again but not for its first step, so actualStep can still be
  // seen at -1.
  Advance(1.5);
  engine::SceneManager::sceneLoaded().Unsubscribe(sub);
  EXPECT_EQ(builds, 1) << "the scene is built again (a new controller may reuse the old one's address)";
  Tamagochi::Controller* again = Game();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->actualStep, -1) << "waiting for its first step";
  EXPECT_EQ(Active("BowlFull"), nullptr) << "the bowl is empty again";
  Advance(Tamagochi::Controller::kFirstStepWait);
  EXPECT_EQ(again->actualStep, 0);
}

}  // namespace
