// The per-frame update: the countdown of timed levels and the back key. Headless frames are a
// fixed 1/60 s; a time scale of 1.2 makes each frame 0.02 s of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "level/desplegable.h"
#include "tests/level/level_fixture.h"

using Strings = std::vector<std::string>;

class LevelUpdateFixture : public LevelFixture {
 protected:
  // A timed level already playing frames of 0.02 s; delta_ is that frame's exact length.
  TestLevel::Controller* LoadTimed() {
    TestLevel::Setup setup;
    setup.gameTimeMode = true;
    engine::Time::SetTimeScale(1.2f);
    TestLevel::Controller* level = Load(setup);
    delta_                       = engine::Time::deltaTime();
    return level;
  }
  float delta_ = 0;
};

TEST_F(LevelUpdateFixture, CountdownEndsTheLevelOnlyOnceTimeGoesBelowZero) {
  struct Case {
    const char* name;
    float       extra;        // time left beyond one frame: gameTime = delta + extra
    bool        ends;
    float       seenByUpdate2, after;
  } cases[] = {
      {"0.01 s left", -0.01f, true, -0.01f, 0},
      {"exactly one frame left", 0, false, 0, 0},
      {"0.03 s left", 0.01f, false, 0.01f, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestLevel::Controller* level = LoadTimed();
    ASSERT_NE(level, nullptr);
    ASSERT_NEAR(delta_, 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(level->gameTime, 60 - delta_);  // the first frame already counted
    level->gameTime = delta_ + c.extra;
    ClearRecords();
    const int played = level->update2;

    Frames(1);
    EXPECT_EQ(level->update2, played + 1);  // the last frame is still played
    EXPECT_NEAR(level->gameTimeInUpdate2, c.seenByUpdate2, 1e-6f);
    EXPECT_NEAR(level->gameTime, c.after, 1e-6f);
    EXPECT_EQ(level->gameFinished, c.ends);
    EXPECT_EQ(Journal(), c.ends ? (Strings{"End2", "OnEnd"}) : Strings{});
    if (c.ends) {
      EXPECT_EQ(level->gameTime, 0);  // clamped before the end was announced
      Frames(3);
      EXPECT_EQ(level->update2, played + 1);
      EXPECT_EQ(level->gameTime, 0);
      EXPECT_EQ(Count("OnEnd"), 1);
    }
  }
}

TEST_F(LevelUpdateFixture, ALevelThatEndsItselfAsTimeRunsOutEndsOnce) {
  TestLevel::Controller* level = LoadTimed();
  ASSERT_NE(level, nullptr);
  level->gameTime  = 0.01f;
  level->onUpdate2 = [](TestLevel::Controller& self) { self.End(); };
  ClearRecords();
  Frames(2);
  EXPECT_EQ(Journal(), (Strings{"End2", "OnEnd"}));
  EXPECT_EQ(level->gameTime, 0);
}

TEST_F(LevelUpdateFixture, UntimedLevelsKeepTheirTime) {
  TestLevel::Setup setup;
  setup.gameTime               = 0.01f;
  TestLevel::Controller* level = Load(setup);
  ASSERT_NE(level, nullptr);
  Frames(10);
  EXPECT_FLOAT_EQ(level->gameTime, 0.01f);
  EXPECT_FALSE(level->gameFinished);
}

TEST_F(LevelUpdateFixture, BackKeyDuringPlayGoesToTheMenuInsteadOfPlaying) {
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  Desplegable* menu = Desplegable::Instance();
  ASSERT_NE(menu, nullptr);
  menu->inGame = true;
  engine::Handle<TestLevel::Controller> handle(level);
  const int played = level->update2;

  engine::Input::InjectBack();
  Frames(1);
  EXPECT_EQ(level->update2, played);  // that frame is not played
  EXPECT_FALSE(menu->inGame);
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");

  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  EXPECT_FALSE(handle);  // the level went with its scene
  EXPECT_EQ(Desplegable::Instance(), menu);
  EXPECT_EQ(Count("OnEnd"), 0);  // leaving is not finishing
}

TEST_F(LevelUpdateFixture, BackKeyAfterTheEndIsLeftAlone) {
  TestLevel::Controller* level = Load();
  ASSERT_NE(level, nullptr);
  level->End();
  engine::Input::InjectBack();
  Frames(3);
  EXPECT_FALSE(engine::SceneManager::LoadPending());
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
  EXPECT_EQ(TestLevel::Find(), level);

  level->Restart();  // playing again: the key is honoured again
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

TEST_F(LevelUpdateFixture, BackKeyWithoutADropDownMenuIsAWarningAndPlayGoesOn) {
  TestLevel::Setup setup;
  setup.desplegable            = false;
  TestLevel::Controller* level = Load(setup);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(Desplegable::Instance(), nullptr);
  const int played = level->update2;
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_TRUE(Logged("Level: no Desplegable to take the back key in Controller"));
  EXPECT_EQ(level->update2, played + 1);
  EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
}
