// The race in "Racing" through real frames and taps: the hand until the first right answer, a
// wrong answer that starts nothing, boosts that add up, the tie that goes to Varrow, answers
// after the end, the camera left at the finish, the tuning (a child answering right every three
// seconds wins in about a minute, one who stops answering loses and the race starts over), and
// the back key mid-race.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/hand.h"
#include "tests/games/racing/racing_fixture.h"

namespace {

using RacingRace = RacingFixture;

TEST_F(RacingRace, TheHandPointsAtEveryRightAnswerUntilTheFirstAndAWrongAnswerStartsNothing) {
  Racing::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const float varrowAt = X(Varrow()), rivalAt = X(Rival());
  for (int question = 0; question < 3; ++question) {
    Hand* hand = game->hand.Get();
    ASSERT_NE(hand, nullptr) << "question " << question;
    const engine::Rect card =
        game->answerImages[std::size_t(game->answerIndex)]->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const engine::Vec3 at = hand->position();
    EXPECT_TRUE(at.x > card.x && at.x < card.x + card.w && at.y > card.y && at.y < card.y + card.h)
        << "question " << question << ": the hand is not on Answer" << game->answerIndex;
    if (question < 2) {  // the same question stays after a wrong answer
      const int right = game->answerIndex;
      Wrong();
      Advance(1);
      EXPECT_EQ(game->answerIndex, right);
      game->answerIndex = (right + 1) % Racing::kAnswerCount;  // a fresh question would do the same
      game->NextGame();
    }
  }
  EXPECT_EQ(Count("Wrong answer"), 2);
  EXPECT_FALSE(game->firstAnswer);
  EXPECT_EQ(X(Varrow()), varrowAt) << "no wrong answer starts the race";
  EXPECT_EQ(X(Rival()), rivalAt);
  EXPECT_EQ(game->score, 0);

  Right();
  Frames(1);
  EXPECT_TRUE(Logged("destroy hand"));
  EXPECT_FALSE(game->hand.Get());
  EXPECT_EQ(Active("Hand"), nullptr);
  EXPECT_EQ(Rival()->speed, game->enemySpeed);
  EXPECT_EQ(Varrow()->speed, game->boostSpeed);
  EXPECT_NE(game->trainSoundSource.Get(), nullptr) << "the engine sound runs";
  EXPECT_TRUE(Has(EffectNames(), "racingBoost"));
  Right();
  EXPECT_EQ(game->score, 2 * game->correctAnswerPoints);
  EXPECT_FALSE(game->hand.Get()) << "no hand on the next question";
  EXPECT_EQ(Count("Racing: face "), 5) << "one line per question";
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(RacingRace, TwoRightAnswersWithinOneBoostAddUp) {
  Racing::Controller* game = Play();
  Right();
  Advance(1);
  Right();  // 1 s of the first boost left, and the whole second
  EXPECT_NEAR(game->boostTimer, 2 * game->boostDuration - 1, 0.05);
  Advance(2 * game->boostDuration - 1 - 0.1);
  EXPECT_EQ(Varrow()->speed, game->boostSpeed);
  Advance(0.2);
  EXPECT_EQ(Varrow()->speed, game->playerSpeed);
  EXPECT_EQ(game->boostTimer, 0);
}

// Both trains over the line in the same frame: Varrow is asked first and wins.
TEST_F(RacingRace, ATieGoesToVarrowAndAnswersAfterTheEndAreIgnored) {
  Racing::Controller* game = Play();
  Right();
  const float line = game->finishLine->transform().position().x;
  for (Racing::RacingTrain* t : {Varrow(), Rival()}) {
    engine::Vec3 p = t->transform().localPosition();
    t->transform().SetLocalPosition({line - 0.01f, p.y, p.z});
    t->speed = 1;
  }
  game->boostTimer = 100;  // Varrow keeps his speed meanwhile
  game->enemySpeed = 1;
  Frames(2);
  EXPECT_TRUE(Logged("WIN!"));
  EXPECT_FALSE(Logged("LOSE!"));
  EXPECT_TRUE(game->endGame);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(Varrow()->speed, 0);
  EXPECT_EQ(Rival()->speed, 0);
  EXPECT_FALSE(game->trainSoundSource.Get()) << "the engine sound stops at the end";

  const int score = game->score;
  Right();
  game->NewAnswer(game->answerIndex);
  game->SpeedBoost();
  EXPECT_EQ(game->score, score);
  EXPECT_EQ(Count("Correct answer"), 1);
  EXPECT_EQ(Varrow()->speed, 0);
}

// The figures of the scene: a right answer every three seconds.
TEST_F(RacingRace, AChildAnsweringRightEveryThreeSecondsWinsInAboutAMinute) {
  Racing::Controller* game  = Play();
  const int           money = ManagerMoney::Money;
  const double        raced = AnswerRightEvery(3);
  EXPECT_TRUE(Logged("WIN!"));
  EXPECT_GE(raced, 45);
  EXPECT_LE(raced, 70);
  EXPECT_LT(X(Rival()), game->finishLine->transform().position().x - 5) << "well ahead of the rival";
  // The camera rode with Varrow and was left where the finish can be seen.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().parent(), nullptr);
  EXPECT_GT(camera->transform().position().x, Racing::kCameraDetachX);
  EXPECT_LT(camera->transform().position().x, Racing::kCameraDetachX + 0.1f);
  Advance(0.5);
  EXPECT_NE(engine::GameObject::Find("FinishScreen"), nullptr);
  EXPECT_EQ(ManagerMoney::Money, money + 1) << "one ticket for the win";
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(RacingRace, AChildWhoStopsAnsweringLosesAndTheRaceStartsOver) {
  Racing::Controller* game = Play();
  Right();
  double waited = 0;
  while (!game->endGame && waited < 150) {
    Advance(1);
    waited += 1;
  }
  EXPECT_TRUE(Logged("LOSE!"));
  EXPECT_FALSE(game->gameFinished) << "a lost race earns no ticket";
  EXPECT_NE(Active("LoseScreen"), nullptr);
  EXPECT_TRUE(Has(EffectNames(), "sadTrumpet"));
  Press(game->answerIndex);  // the lose screen takes the touch; the race is over anyway
  EXPECT_EQ(Count("Correct answer"), 1);
  int  builds = 0;
  auto sub    = engine::SceneManager::sceneLoaded().Subscribe([&builds](engine::Scene&, engine::LoadMode) { ++builds; });
  Advance(3.2);
  EXPECT_TRUE(Logged("__ Restart2 stub! __"));
  Frames(3);
  engine::SceneManager::sceneLoaded().Unsubscribe(sub);
  EXPECT_EQ(builds, 1) << "the race is built again (a new controller may reuse the old one's address)";
  Racing::Controller* again = Game();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->firstAnswer);
  EXPECT_EQ(X(again->player.Get()), Racing::kStartX);
  EXPECT_NE(again->hand.Get(), nullptr) << "the hand again for the new race";
  EXPECT_EQ(Count("Racing: face "), 3);
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

// Fewer pairs than answer cards: the spare cards stay empty and the right one is a filled one.
TEST_F(RacingRace, FewerPairsThanCardsLeaveTheSpareCardsEmpty) {
  Racing::Controller* game = Play();
  game->bodySprites.resize(2);
  game->faceSprites.resize(2);
  for (int question = 0; question < 20; ++question) {
    game->NextGame();
    ASSERT_GE(game->answerIndex, 0);
    EXPECT_LT(game->answerIndex, 2);
    EXPECT_TRUE(game->answerImages[std::size_t(game->answerIndex)]->sprite);
    EXPECT_FALSE(game->answerImages[2]->sprite);
    EXPECT_EQ(game->answerHolder->sprite, game->faceSprites[std::size_t(game->answerIndex)]);
  }
}

TEST_F(RacingRace, TheBackKeyMidRaceLeavesNoEngineSoundRunning) {
  Play();
  Right();
  Advance(1);
  ASSERT_TRUE(Has(EffectNames(), "racingEngine"));
  engine::Input::InjectBack();
  Advance(1.5);
  EXPECT_NE(engine::GameObject::Find("MenuRoot"), nullptr) << "back at the menu";
  EXPECT_FALSE(Has(EffectNames(), "racingEngine"));
}

}  // namespace
