// Clip events: once a pass, at the loop point, with steps landing on them, and what handlers
// may do to the animator while it delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using Heard = std::vector<std::string>;

// Drives an Animator through clips with events, by exact Advance steps or by 60 Hz Frames, and
// compares the order in which the events are heard. MakeAnimated puts an EventLog on the object
// and keeps it in log_, so it has to run before anything reads the log. Subscribers to
// animationEvent are told as well, and some of them switch the object off or change state in the
// middle of a step. Warnings are counted by the text they contain, to show that a repeated one is
// logged once.
int WarningsWith(const std::string& text) {
  int n = 0;
  for (auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Warning && l.text.find(text) != std::string::npos;
  return n;
}

struct StepCase {
  const char* what;
  bool        loop;
  float       step;  // seconds a move
  int         moves;
  Heard       want;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
// its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class AnimationEvents : public AnimationFixture {};

class EventSteps : public AnimationFixture, public ::testing::WithParamInterface<StepCase> {};

// A one-second clip with events at 0, 0.5 and 1, moved in exact steps.
TEST_P(EventSteps, EachEventOncePerPass) {
  const StepCase& c = GetParam();
  Animator*       a = MakeAnimated();
  a->AddState("Run", Marked("run", 1, c.loop));
  for (int i = 0; i < c.moves; ++i) a->Advance(c.step);
  EXPECT_EQ(log_->heard, c.want) << c.what;
}

// A stop at exactly 2.0 s lies on the loop point, which belongs to both passes: it gives the
// second end and also the third start.
const Heard kTwoPasses{"start", "mid", "end", "start", "mid", "end", "start"};

// The looping rows travel 2.0, 2.0, 2.1, 2.5 and 0 s. The once rows go to 3 s and 10 s, well past
// the end, so a repeat would show.
INSTANTIATE_TEST_SUITE_P(
    Steps, EventSteps,
    ::testing::Values(
        StepCase{"quarter steps land on every event", true, 0.25f, 8, kTwoPasses},
        StepCase{"half steps land on the loop point", true, 0.5f, 4, kTwoPasses},
        StepCase{"steps of 0.3 cross the loop point", true, 0.3f, 7, kTwoPasses},
        StepCase{"one long step spans two passes", true, 2.5f, 1, {"start", "mid", "end", "start", "mid", "end", "start", "mid"}},
        StepCase{"standing still fires the start once", true, 0, 3, {"start"}},
        StepCase{"a once clip fires each event once", false, 0.25f, 12, {"start", "mid", "end"}},
        StepCase{"a once clip passed in one step", false, 5, 2, {"start", "mid", "end"}}));

// Mids fall at 0.25, 0.75, 1.25 and 1.75 and ends at 0.5, 1, 1.5 and 2, so the start at 2 is the
// last event before 2.1.
TEST_F(AnimationEvents, EventsAtTheLoopPointFireOncePerPassInRealFrames) {
  Animator* a = MakeAnimated();
  a->AddState("Spin", Marked("spin", 0.5f, true));
  Frames(126);  // 2.1 s: passes start at 0, 0.5, 1, 1.5 and 2
  EXPECT_EQ(log_->Count("start"), 5);
  EXPECT_EQ(log_->Count("mid"), 4);
  EXPECT_EQ(log_->Count("end"), 4);
  EXPECT_EQ(log_->heard.front(), "start");
  EXPECT_EQ(log_->heard.back(), "start");
}

TEST_F(AnimationEvents, ArgumentsReachReceiversAndAnEventNobodyAnswersWarnsOnce) {
  Animator* a    = MakeAnimated("Door");
  auto      clip = Ramp("knock", 1, true);
  clip->AddEvent(0.2f, "Knock", 3);
  clip->AddEvent(0.4f, "Say", "hello");
  clip->AddEvent(0.6f, "Lean", 0.5f);
  clip->AddEvent(0.8f, "Creak");
  a->AddState("Knocking", clip);
  // The log now returns false for Say at 0.4, and an event that is refused counts as having no
  // receiver.
  log_->only = "Knock";
  a->Advance(0.5f);
  log_->only.clear();
  a->Advance(0.4f);
  EXPECT_EQ(log_->heard, (Heard{"Knock:3", "Lean:0.500000", "Creak"}));
  EXPECT_EQ(WarningsWith("Animator on 'Door': event 'Say' of clip 'knock' has no receiver"), 1);

  log_->only = "nothing";
  a->Advance(1.8f);  // to 2.7: Say goes unanswered twice more
  EXPECT_EQ(WarningsWith("event 'Say'"), 1);

  std::vector<std::string> seen;
  // Subscribers hear events that no receiver answers, since the log still refuses both of these.
  // The time they see is clip time: Knock at 3.2 s reports 0.2.
  a->animationEvent.Subscribe([&](const engine::AnimationEvent& e) { seen.push_back(e.name + "@" + std::to_string(e.time)); });
  a->Advance(0.6f);  // to 3.3: Creak, then Knock of the next pass
  EXPECT_EQ(seen, (std::vector<std::string>{"Creak@0.800000", "Knock@0.200000"}));
}

TEST_F(AnimationEvents, SwitchingTheObjectOffFromAHandlerStopsAtOnce) {
  Animator* a = MakeAnimated();
  a->AddState("Loop", Marked("loop", 1, true));
  a->animationEvent.Subscribe([&](const engine::AnimationEvent& e) {
    // The step runs to 1.25, so the start of the next pass is still due when this handler switches
    // the object off at 1.
    if (e.name == "end") a->gameObject().SetActive(false);
  });
  a->Advance(1.25f);
  EXPECT_EQ(log_->heard, (Heard{"start", "mid", "end"})) << "the next pass's start came after the switch-off";
  a->Advance(1);
  Frames(5);
  EXPECT_EQ(log_->heard.size(), 3u) << "nothing plays while off";

  a->gameObject().SetActive(true);  // back at the default state's start
  EXPECT_EQ(a->normalizedTime(), 0);
  a->Advance(0.25f);
  EXPECT_EQ(log_->heard, (Heard{"start", "mid", "end", "start"}));
}

TEST_F(AnimationEvents, PlayFromAHandlerDropsTheRestOfTheOldClip) {
  Animator* a = MakeAnimated();
  a->AddState("First", Marked("first", 1, false));
  auto second = Ramp("second", 1, false);
  second->AddEvent(0, "second");
  a->AddState("Second", second);
  a->animationEvent.Subscribe([&](const engine::AnimationEvent& e) {
    if (e.name == "mid") a->Play("Second");
  });
  // Mid fires at 0.5 and the handler changes state there. The remaining 0.25 s is not played in
  // Second, whose event at 0 waits for the next Advance.
  a->Advance(0.75f);
  EXPECT_TRUE(a->IsInState("Second"));
  EXPECT_EQ(log_->heard, (Heard{"start", "mid"})) << "First's end never fires";
  a->Advance(0.1f);
  EXPECT_EQ(log_->heard, (Heard{"start", "mid", "second"}));
}

}  // namespace
}  // namespace animation_test
