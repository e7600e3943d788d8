/*
 * Records a short session of injected pointer and back input to a script, replays that script in a
 * fresh run, and compares what the listeners heard both times. The live part fills one list, the
 * replay another, through the same subscription. The application is shut down and set up again
 * between them, because event times are compared as well as phases and positions.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/script_player.h"
#include "engine/platform/session_recorder.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;

struct Seen {
  PointerPhase phase;
  Vec2         screen;
  double       time;
  // Positions may differ by up to 1.5 pixels after their trip through the script's text, but times
  // must agree to a microsecond.
  bool operator==(const Seen& o) const {
    return phase == o.phase && Vec2::Distance(screen, o.screen) < 1.5f && std::abs(time - o.time) < 1e-6;
  }
};

class SessionRecording : public EngineFixture {};

// A session recorded from injected input replays as the same input at the same times.
TEST_F(SessionRecording, RecordedSessionReplaysTheSameInput) {
  std::vector<Seen> live, replayed;
  // The listener writes through this pointer, so one subscription can fill live first and replayed
  // later.
  std::vector<Seen>* sink = &live;
  Subscription pointerSub = Input::injected().Subscribe(
      [&](PointerPhase p, Vec2 s, int) { sink->push_back({p, s, Time::unscaledTime()}); });
  int          backs   = 0;
  Subscription backSub = Input::backInjected().Subscribe([&] { ++backs; });

  std::string path = (tempDir_ / "session.script").string();
  SessionRecorder recorder;
  ASSERT_TRUE(recorder.Open(path));
  Frames(30);
  Input::InjectPointer(PointerPhase::Move, {50, 50});  // hovering: not recorded
  Input::InjectPointer(PointerPhase::Down, {667, 375});
  Frames(3);
  // The moves land at x 687, 707, 727 and 747, so the release comes exactly where the last move
  // ended.
  for (int i = 1; i <= 4; ++i) {
    Input::InjectPointer(PointerPhase::Move, {667.0f + 20 * i, 375});
    Frames(1);
  }
  Input::InjectPointer(PointerPhase::Up, {747, 375});
  Frames(12);
  Input::InjectBack();
  Frames(6);
  recorder.Close();
  // The listener heard the hover but the recorder skipped it, so it must go before the lists are
  // compared.
  live.erase(live.begin());  // the hover

  std::ifstream     in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("press 667 375"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("release 747 375"), std::string::npos) << "top-left reference pixels";

  ScriptPlayer player;
  ASSERT_TRUE(player.Parse(text.str(), "session.script")) << player.error();
  Application::Shutdown();
  SetUp();  // a fresh run; the listeners above stay subscribed
  sink = &replayed;
  while (!player.finished()) {
    // The frame is stepped before the player ticks, as the live input was injected after its
    // frames; the other order would shift the times.
    Application::Step();
    player.Tick();
  }
  EXPECT_FALSE(player.failed()) << player.error();
  EXPECT_EQ(replayed, live);
  // One back from the live run and one from the replay.
  EXPECT_EQ(backs, 2);
  // Both listeners refer to locals of this test, so they must be gone before it returns.
  Input::injected().Unsubscribe(pointerSub);
  Input::backInjected().Unsubscribe(backSub);
}

}  // namespace
