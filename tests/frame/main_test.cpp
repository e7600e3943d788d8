// Main's start-up and its reactions to the level events, through real frames: scenes that
// carry the five singletons, and the test level played to its end.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/settings.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "level/finish_screen.h"
#include "menu/controller.h"
#include "player/manager_money.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"
#include "tests/engine/engine_fixture.h"
#include "tests/level/test_level_scene.h"

namespace {

int Count(const std::string& text) {
  int n = 0;
  // Counts log lines and not occurrences: a line that holds the text twice adds 1.
  for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
  return n;
}

class MainTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    SettingsKeys::Register();
    // Both scenes create the same set of singletons, so going from one to the other brings in a
    // second copy of each while the first is still alive.
    for (const char* name : {"First", "Second"})
      engine::SceneManager::Register(name, [](engine::Scene&) { CreateSingletons(); });
    TestLevel::Register({.desplegable = false});
  }
  void TearDown() override {
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }
  void Load(const std::string& scene) {
    ManagerScenes::LoadScene(scene);
    Frames(2);
  }
  // Plays the test level to its end (with these points) and back to the second scene.
  void PlayToTheEnd(int points = 0) {
    Load("TestLevel");
    // A failed ASSERT leaves just this helper and not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_NE(TestLevel::Find(), nullptr);
    if (points) TestLevel::Find()->AddScore(points);
    TestLevel::Find()->End();
    Frames(1);
  }
};

TEST_F(MainTest, SecondSceneWithTheSingletonsKeepsOneMainStartedOnce) {
  Load("First");
  Main* first = Main::Instance();
  ASSERT_NE(first, nullptr);
  Load("Second");
  EXPECT_EQ(Main::Instance(), first) << "the later copy destroyed itself";
  // Both copies write this line, the later one before it destroys itself, so 2 is right here while
  // the start-up line below must appear once.
  EXPECT_EQ(Count("Pre Awake Singleton of: Main"), 2);
  EXPECT_EQ(Count("Analytics (debug): game_start"), 1) << "start-up ran once";
  EXPECT_EQ(ManagerMoney::Money, Main::InitialMoney);

  PlayToTheEnd();
  // A completion pays one unit of money. Had the destroyed copy stayed subscribed to the level's
  // events, the sum would have grown by 2.
  EXPECT_EQ(ManagerMoney::Money, Main::InitialMoney + 1) << "one handler, one ticket";
  EXPECT_EQ(ManagerUser::GetScoreLevel("TestLevel")->counter, 1);
}

TEST_F(MainTest, FirstTwoCompletionsRequestACardAndTheThirdDoesNot) {
  Load("First");
  for (int i = 1; i <= 3; ++i) {
    // Cleared before each round, since a value left over from the second completion would hide
    // whether the third one asked for a card.
    Menu::Controller::hasToGiveCard = false;
    PlayToTheEnd();
    bool cardDue = i <= 2;
    EXPECT_EQ(Menu::Controller::hasToGiveCard, cardDue) << "completion " << i;
    EXPECT_EQ(Menu::FinishScreen::ret, cardDue) << "completion " << i;
    EXPECT_TRUE(Menu::FinishScreen::level) << "completion " << i;
    if (cardDue) {
      // The score handed to the menu already includes the completion just played, so its counter
      // is 1 in the first round and 2 in the second.
      EXPECT_EQ(Menu::Controller::score.counter, i);
      EXPECT_EQ(Menu::Controller::lastLevel.Get(), Menu::FinishScreen::level.Get());
    }
  }
  // The money does not depend on the card: the third completion gives no card but is still paid,
  // which makes three units on top of the initial sum.
  EXPECT_EQ(ManagerMoney::Money, Main::InitialMoney + 3);
  std::optional<Score> score = ManagerUser::GetScoreLevel("TestLevel");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->counter, 3);
  EXPECT_EQ(ManagerUser::UserInfo.Money, Main::InitialMoney + 3) << "saved with the record";
}

TEST_F(MainTest, TheScoreEntryKeepsTheBestPlayThroughsPoints) {
  Load("First");
  int completion = 0;
  // Each pair holds the points played and the best expected afterwards. The last play of 20 leaves
  // the best at 50, yet still raises the counter to 3.
  for (auto [points, best] : {std::pair{30, 30}, std::pair{50, 50}, std::pair{20, 50}}) {
    PlayToTheEnd(points);
    std::optional<Score> score = ManagerUser::GetScoreLevel("TestLevel");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->score, best) << "after " << points << " points";
    EXPECT_EQ(score->counter, ++completion);
  }
}

TEST_F(MainTest, MutedRecordStartsWithTheMusicMuted) {
  ManagerUser::DataLoad();
  ManagerUser::UserInfo.Muted = true;
  ManagerUser::DataSave();
  // Forgetting after the save drops the record held in memory but not the stored one, so the muted
  // state seen after loading has to come from what was saved.
  ManagerUser::Forget();
  Load("First");
  EXPECT_TRUE(ManagerSound::MUTED);
}

}  // namespace
