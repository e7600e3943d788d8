// A level's life cycle through real frames: start, end, restart, one level at a time, and the
// order of the handlers of its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/level/level_fixture.h"

using Strings = std::vector<std::string>;

TEST_F(LevelFixture, FieldsStartWithTheirDefaults) {
  // The numeric values are pinned as well as the names, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(Level::Train::Varrow), 0);
  EXPECT_EQ(static_cast<int>(Level::Train::Pimsy), 1);
  EXPECT_EQ(static_cast<int>(Level::Train::Gandle), 2);

  // No frame runs before the checks, so they read a new component before its start has had a
  // chance to change anything.
  auto* level = engine::GameObject::Create("Fresh")->AddComponent<TestLevel::Controller>();
  EXPECT_EQ(level->train, Level::Train::Varrow);
  EXPECT_TRUE(level->congrats);
  EXPECT_FALSE(level->gameTimeMode);
  EXPECT_FLOAT_EQ(level->gameTime, 60);
  EXPECT_EQ(level->lifes, 0);
  EXPECT_EQ(level->score, 0);
  EXPECT_EQ(level->congratsGap, 40);
  EXPECT_EQ(level->currentGap, 0);
  EXPECT_FALSE(level->gameFinished);
  EXPECT_EQ(level->currentLevel, 0);
  EXPECT_EQ(level->backgroundSound, nullptr);
  EXPECT_EQ(level->instructionSound, nullptr);
}

TEST_F(LevelFixture, StartClearsTheRoundAndScoreRunsStart2ThenAnnounces) {
  TestLevel::Setup setup;
  // The three values that a start must clear are set to something other than zero, or the checks
  // for 0 would prove nothing.
  setup.score        = 7;
  setup.currentGap   = 5;
  setup.currentLevel = 3;
  setup.lifes        = 2;
  setup.gameTime     = 5;
  TestLevel::Controller* level = Load(setup);
  ASSERT_NE(level, nullptr);

  EXPECT_EQ(Journal(), (Strings{"Start2", "OnStart"}));
  // The journal has two entries but there is one sender: Start2 is a direct call on the level, and
  // only OnStart passes the level to a handler.
  ASSERT_EQ(senders_.size(), 1u);
  EXPECT_EQ(senders_[0], level);
  EXPECT_EQ(Level::instance.Get(), level);
  EXPECT_EQ(level->score, 0);
  EXPECT_EQ(level->currentGap, 0);
  EXPECT_EQ(level->currentLevel, 0);
  EXPECT_EQ(level->lifes, 2);                // the game's own settings stay
  EXPECT_FLOAT_EQ(level->gameTime, 5);       // untimed: never counted down
  EXPECT_EQ(level->update2, 1);              // its first frame is also played

  // One frame was played during the load, so three more make 4, while start2 stays at 1.
  Frames(3);
  EXPECT_EQ(level->start2, 1);
  EXPECT_EQ(level->update2, 4);
  EXPECT_FLOAT_EQ(level->gameTime, 5);
}

TEST_F(LevelFixture, EndStopsPlayAfterEnd2AndRestartPlaysAgain) {
  TestLevel::Setup setup;
  setup.lifes    = 3;
  setup.gameTime = 12;
  TestLevel::Controller* level = Load(setup);
  ASSERT_NE(level, nullptr);
  // From here the level is moved away from its starting state, so that Restart has a score, a gap
  // and a currentLevel to clear.
  level->AddScore(25);
  level->currentLevel = 2;
  // Differs from the 3 in the setup, which lets the later check tell a count left alone from one
  // put back to its starting value.
  level->lifes        = 1;
  ClearRecords();

  level->End();
  EXPECT_TRUE(level->gameFinished);
  EXPECT_EQ(Journal(), (Strings{"End2", "OnEnd"}));
  // Taken after End, so even one further Update2 in the next five frames would fail the
  // comparison.
  const int played = level->update2;
  Frames(5);
  EXPECT_EQ(level->update2, played);

  ClearRecords();
  level->Restart();
  EXPECT_EQ(Journal(), (Strings{"Restart2", "OnRestart"}));
  EXPECT_EQ(level->score, 0);
  EXPECT_EQ(level->currentGap, 0);
  EXPECT_EQ(level->currentLevel, 0);
  EXPECT_FALSE(level->gameFinished);
  EXPECT_EQ(level->lifes, 1);           // left to the game's Restart2
  EXPECT_FLOAT_EQ(level->gameTime, 12);
  EXPECT_EQ(level->start2, 1);          // a restart is not a new start
  // Play resumes with the first frame after Restart: two frames give exactly two more updates.
  Frames(2);
  EXPECT_EQ(level->update2, played + 2);
}

TEST_F(LevelFixture, ASecondLevelDestroysTheObjectOfTheFirst) {
  TestLevel::Controller* first = Load();
  ASSERT_NE(first, nullptr);
  // Handles turn false once their object is destroyed. The raw pointer first can't be tested that
  // way and must not be used after the second level has started.
  engine::Handle<TestLevel::Controller> firstHandle(first);
  engine::Handle<engine::GameObject>    firstBody(first->gameObject().FindChild("Body"));
  ASSERT_TRUE(firstBody);

  TestLevel::Setup other;
  other.desplegable = false;
  TestLevel::Register(other, "TestLevel2");
  ClearRecords();
  // An additive load leaves the first scene in place, so the loss of the first object is due to
  // the new level and not to a scene being unloaded.
  engine::SceneManager::LoadScene("TestLevel2", engine::LoadMode::Additive);
  Frames(1);

  TestLevel::Controller* second = TestLevel::Find("TestLevel2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Level::instance.Get(), second);
  EXPECT_FALSE(firstHandle);  // the whole object went, its children with it
  EXPECT_FALSE(firstBody);
  // Being replaced is not an end: the first level adds no End2 or OnEnd.
  EXPECT_EQ(Journal(), (Strings{"Start2", "OnStart"}));
  EXPECT_EQ(senders_, (std::vector<Level*>{second}));

  Frames(2);
  EXPECT_NE(TestLevel::Find("TestLevel2"), nullptr);  // the newer level stays
  EXPECT_EQ(second->update2, 3);
}

// Changes the subscriber list from inside a handler. The first hit calls a and b, skips c, which b
// has just removed, and leaves out d, which b has just added; the second hit calls a and d.
TEST_F(LevelFixture, HandlersRunInSubscriptionOrderAndLeaveAtOnce) {
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  Strings calls;
  engine::Subscription a = 0, b = 0, c = 0, d = 0;
  a = Level::OnHit.Subscribe([&](Level*) { calls.push_back("a"); });
  // Captures by reference because c gets its subscription only after this handler is made; a copy
  // would hold 0 and remove nothing.
  b = Level::OnHit.Subscribe([&](Level*) {
    calls.push_back("b");
    Level::OnHit.Unsubscribe(c);  // c is skipped from this raise on
    d = Level::OnHit.Subscribe([&](Level*) { calls.push_back("d"); });  // runs from the next raise
  });
  c = Level::OnHit.Subscribe([&](Level*) { calls.push_back("c"); });

  level->Hit();
  EXPECT_EQ(calls, (Strings{"a", "b"}));
  calls.clear();
  // b has to go before the next hit, or it would subscribe a second d and overwrite the only value
  // that can remove the first.
  Level::OnHit.Unsubscribe(b);
  level->Hit();
  EXPECT_EQ(calls, (Strings{"a", "d"}));

  Level::OnHit.Unsubscribe(a);
  Level::OnHit.Unsubscribe(d);
  calls.clear();
  level->Hit();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Level::OnHit.Count(), 1u);  // the fixture's recorder only
}
