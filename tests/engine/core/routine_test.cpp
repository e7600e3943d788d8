/*
 * Checks when routines resume and what ends them. The fixture gives each test a fresh Host
 * component, StartRoutine runs a coroutine on it up to its first wait, and Frames or Advance then
 * steps the engine until waits fall due. Note logs the frame on which its wait ended to the shared
 * gSteps.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)
};

std::vector<std::string> gSteps;

// Both parameters are by value because the coroutine outlives the call; references to the caller's
// temporaries would dangle by the first resume.
Routine Note(std::string what, WaitAwaiter wait) {
  co_await std::move(wait);
  gSteps.push_back(what + "@" + std::to_string(Time::frameCount()));
}

class Routines_ : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gSteps.clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(Routines_, WaitsResumeWhenTheirConditionHolds) {
  Frames(1);  // frame 1 done
  bool flag = false;
  host->StartRoutine(Note("next", NextFrame()));
  host->StartRoutine(Note("end", EndOfFrame()));
  host->StartRoutine(Note("game", Seconds(0.5)));
  host->StartRoutine(Note("real", RealSeconds(0.25)));
  host->StartRoutine(Note("until", Until([&] { return flag; })));
  Frames(1);  // frame 2
  EXPECT_EQ(gSteps, (std::vector<std::string>{"next@2", "end@2"}));
  flag = true;
  Frames(30);
  // At 60 steps a second, 0.25 s is 15 frames after frame 1 and 0.5 s is 30, hence 16 and 31.
  EXPECT_EQ(gSteps, (std::vector<std::string>{"next@2", "end@2", "until@3", "real@16", "game@31"}));
}

TEST_F(Routines_, RealTimeRunsWhileGameTimeIsStopped) {
  Time::SetTimeScale(0);
  host->StartRoutine(Note("game", Seconds(1)));
  host->StartRoutine(Note("real", RealSeconds(1)));
  Advance(2);
  Time::SetTimeScale(1);
  EXPECT_EQ(gSteps, (std::vector<std::string>{"real@60"}));
  // Game time stood still until now, so the one-second game wait needs its full 60 frames here;
  // 1.1 s gives 66.
  Advance(1.1);
  EXPECT_EQ(gSteps.size(), 2u);
}

TEST_F(Routines_, RoutineEndsWithItsObject) {
  int ticks = 0;
  // The coroutine reaches ticks through the closure, so loop must stay alive as long as the
  // routine may run.
  auto loop = [&ticks]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  RoutineHandle h = host->StartRoutine(loop());
  Frames(3);
  // One tick comes from StartRoutine itself and three from the frames.
  EXPECT_EQ(ticks, 4);
  GameObject::Destroy(&host->gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(Routines_, RoutineEndsWhenItsObjectIsSwitchedOffAndCanBeStopped) {
  int ticks = 0;
  auto loop = [&ticks]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  host->StartRoutine(loop());
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(ticks, 1) << "switching off ends it for good";
  RoutineHandle h = host->StartRoutine(loop());
  host->StopRoutine(h);
  Frames(2);
  EXPECT_EQ(ticks, 2);
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->StartRoutine(loop())) << "an inactive object starts nothing";
  EXPECT_TRUE(Logged("Routine not started"));
}

Routine Child(std::vector<std::string>& out) {
  out.push_back("child begins");
  co_await Seconds(0.1);
  out.push_back("child ends");
}

Routine Parent(std::vector<std::string>& out) {
  out.push_back("parent begins");
  co_await Child(out);
  out.push_back("parent resumes@" + std::to_string(Time::frameCount()));
}

TEST_F(Routines_, AwaitingARoutineRunsItAsAChild) {
  std::vector<std::string> out;
  host->StartRoutine(Parent(out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent begins", "child begins"}));
  Frames(6);
  // 0.1 s is 6 frames, and the parent continues in the same frame its child ends.
  EXPECT_EQ(out, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes@6"}));
  EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
