// Tracks: replacing and queueing animations, the events they fire, and tracks overriding
// each other in the pose.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/skeleton/skeleton_test_util.h"

namespace skeleton_test {
namespace {

using engine::AnimationState;
using engine::Skeleton;
using Lines = std::vector<std::string>;

// "one" and "two" last a second and move bone a; "cycle" is a second with events at its
// start, middle and end; "land" ends on its event.
constexpr const char* kFigure = R"({
  "bones": [ { "name": "root" }, { "name": "a", "parent": "root" }, { "name": "b", "parent": "root" } ],
  "animations": {
    "one": { "duration": 1, "bones": { "a": { "translate": [ { "time": 0, "x": 1 } ] } },
             "events": [ { "time": 0.5, "name": "half" } ] },
    "two": { "duration": 1, "bones": { "a": { "translate": [ { "time": 0, "x": 2 } ] } } },
    "three": { "duration": 0.5 },
    "cycle": { "duration": 1, "events": [ { "time": 0, "name": "begin" }, { "time": 0.5, "name": "mid" },
                                          { "time": 1, "name": "end" } ] },
    "land": { "events": [ { "time": 0.8, "name": "land", "int": 1, "string": "thud" } ] }
  } })";

// The log is attached before a test body runs, so even the first Start is recorded. Tests call
// Take after their preparation to drop those lines, then compare exactly what the next calls
// fired.
class SkeletonTracks : public LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // The name given here is the one the warnings print, as in "no animation 'jumpp' in fig".
    data_ = Figure(kFigure, "fig");
    ASSERT_TRUE(data_) << AllLines();
    state_ = std::make_unique<AnimationState>(data_);
    log_.Attach(*state_);
  }
  // Steps n times and returns what they fired.
  Lines Step(float dt, int n = 1) {
    // Take also empties the log, so a result holds what these n steps fired plus anything left
    // from calls made before them.
    for (int i = 0; i < n; ++i) state_->Update(dt);
    return log_.Take();
  }
  // Each call poses a new Skeleton, so nothing from an earlier Apply can linger: a track that
  // moves nothing reads as the setup x of 0.
  float BoneX(const char* bone) {
    Skeleton s(data_);
    state_->Apply(s);
    return s.FindBone(bone)->x;
  }

  // Members are destroyed in reverse order, so the log goes first, then the state, then the data.
  std::shared_ptr<const engine::SkeletonData> data_;
  std::unique_ptr<AnimationState>             state_;
  EventLog                                    log_;
};

TEST_F(SkeletonTracks, SetAnimationReplacesAtOnceWithEndThenStart) {
  ASSERT_TRUE(state_->SetAnimation(0, "one", false));
  EXPECT_EQ(log_.Take(), (Lines{"Start one@0"}));
  EXPECT_EQ(BoneX("a"), 1);
  // This stops at 0.25, short of the "half" event at 0.5, so the replaced animation still has an
  // event to fire.
  Step(0.25f);
  ASSERT_TRUE(state_->SetAnimation(0, "two", false));
  EXPECT_EQ(log_.Take(), (Lines{"End one@0", "Start two@0"}));
  EXPECT_EQ(state_->current(0)->name, "two");
  EXPECT_EQ(state_->trackTime(0), 0);
  EXPECT_EQ(BoneX("a"), 2);
  EXPECT_EQ(Step(0.25f, 4), (Lines{"Complete two@0 pass 0"})) << "one's event never comes once it is gone";

  // The same animation again starts over.
  ASSERT_TRUE(state_->SetAnimation(0, "two", false));
  // Setting the animation that is already current is not a no-op: it ends the old run and starts
  // another.
  EXPECT_EQ(log_.Take(), (Lines{"End two@0", "Start two@0"}));
  state_->ClearTrack(0);
  EXPECT_EQ(log_.Take(), (Lines{"End two@0"}));
  EXPECT_EQ(state_->current(0), nullptr);
  EXPECT_EQ(BoneX("a"), 0) << "an empty track leaves the setup pose";
  // Clearing a track that is already empty, or one never used, fires no second End.
  state_->ClearTrack(0);
  state_->ClearTrack(7);
  EXPECT_TRUE(log_.Take().empty());
}

TEST_F(SkeletonTracks, UnknownNamesAndTracksWarnAndChangeNothing) {
  ASSERT_TRUE(state_->SetAnimation(0, "one", true));
  log_.Take();
  EXPECT_FALSE(state_->SetAnimation(0, "jumpp", false));
  EXPECT_TRUE(Logged("AnimationState::SetAnimation: no animation 'jumpp' in fig"));
  EXPECT_FALSE(state_->AddAnimation(0, "nope", false));
  EXPECT_TRUE(Logged("AnimationState::AddAnimation: no animation 'nope' in fig"));
  EXPECT_FALSE(state_->SetAnimation(-1, "two", false));
  // kMaxTracks is one past the last valid track, so this checks the upper edge as -1 checks the
  // lower.
  EXPECT_FALSE(state_->SetAnimation(AnimationState::kMaxTracks, "two", false));
  EXPECT_TRUE(Logged("no track -1"));
  EXPECT_EQ(state_->current(0)->name, "one");
  // A refused AddAnimation leaves no entry behind, so "one" keeps looping with nothing waiting to
  // replace it.
  EXPECT_EQ(state_->queued(0), 0u);
  EXPECT_TRUE(log_.Take().empty());
}

// startsAt is the end of the pass that is playing when the second is queued, plus delay. With
// "cycle" looping and 1.3 seconds played, that pass ends at 2.0; with 0.3 played and a delay of
// 0.25 it is 1.0 + 0.25 = 1.25. A single pass that has already ended counts from the moment of
// queueing instead: 1.5 played gives 1.5, not 1.0.
struct QueueCase {
  const char* what;
  const char* first;
  bool        firstLoops;
  float       before;  // seconds played before queueing
  float       delay;
  float       step;
  double      startsAt;  // track time of the first when the second starts
};

// GoogleTest finds this by argument lookup and shows the text for a failing case instead of the
// struct's raw bytes.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.what; }

// SkeletonTracks already brings in the test base class, so only the parameter interface is added;
// TestWithParam would add a second one.
class SkeletonQueue : public SkeletonTracks, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(SkeletonQueue, StartsWhenTheFirstEndsThenItsDelay) {
  const QueueCase& c = GetParam();
  ASSERT_TRUE(state_->SetAnimation(0, c.first, c.firstLoops));
  if (c.before > 0) state_->Update(c.before);
  ASSERT_TRUE(state_->AddAnimation(0, "two", false, c.delay));
  EXPECT_EQ(state_->queued(0), 1u);
  // Drops the first animation's Start and whatever the steps before queueing fired.
  log_.Take();

  double played = c.before;
  while (state_->current(0)->name != "two") {
    // Ends the loop with a failure if the queued animation never becomes current, where the test
    // would otherwise hang.
    ASSERT_LT(played, 10) << "never started";
    state_->Update(c.step);
    played += c.step;
  }
  // It started in the step that crossed startsAt, and carries the rest of that step.
  EXPECT_GE(played + 1e-6, c.startsAt);
  // Both bounds allow 1e-6 because the float steps do not add up exactly: 1.3f plus seven steps of
  // 0.1f comes to just under 2, so starting on that step or on the next one is accepted.
  EXPECT_LT(played - c.step, c.startsAt + 1e-6);
  // With steps of 0.3 the first ends at 1.0 but the change happens at 1.2, so "two" must already
  // stand at 0.2. Dropping the remainder would make chained animations drift by up to a step each.
  EXPECT_NEAR(state_->trackTime(0), played - c.startsAt, 1e-5);
  EXPECT_EQ(state_->queued(0), 0u);
  Lines lines = log_.Take();
  ASSERT_GE(lines.size(), 2u);
  // Events and Complete of the first may come before these, so only the last two lines are
  // compared.
  EXPECT_EQ(lines[lines.size() - 2], std::string("End ") + c.first + "@0");
  EXPECT_EQ(lines.back(), "Start two@0");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonQueue,
    ::testing::Values(QueueCase{"right at the end of a single pass", "one", false, 0, 0, 0.25f, 1.0},
                      QueueCase{"a step past the end carries on into the next", "one", false, 0, 0, 0.3f, 1.0},
                      QueueCase{"after a delay", "one", false, 0, 0.5f, 0.25f, 1.5},
                      QueueCase{"queued after the single pass already ended", "one", false, 1.5f, 0, 0.25f, 1.5},
                      QueueCase{"a negative delay starts before the end", "one", false, 0, -0.25f, 0.25f, 0.75},
                      QueueCase{"a loop: the end of the current pass", "cycle", true, 0.3f, 0, 0.25f, 1.0},
                      QueueCase{"a loop in its second pass", "cycle", true, 1.3f, 0, 0.1f, 2.0},
                      QueueCase{"a loop's pass, then a delay", "cycle", true, 0.3f, 0.25f, 0.25f, 1.25}));

TEST_F(SkeletonTracks, QueueOnAnEmptyTrackAndChains) {
  // With nothing playing, the delay counts from the moment of queueing. The track has no current
  // animation until two steps of 0.25 have used up the 0.5.
  ASSERT_TRUE(state_->AddAnimation(1, "one", false, 0.5f));
  ASSERT_TRUE(state_->AddAnimation(1, "three", false));
  EXPECT_EQ(state_->current(1), nullptr);
  EXPECT_TRUE(Step(0.25f).empty());
  EXPECT_EQ(Step(0.25f), (Lines{"Start one@1"}));
  // "one" reaches its end on the fourth step, and "three" starts in that same step because it was
  // queued with no delay.
  EXPECT_EQ(Step(0.25f, 4), (Lines{"Event half@1 pass 0", "Complete one@1 pass 0", "End one@1", "Start three@1"}));
  EXPECT_EQ(Step(0.25f, 2), (Lines{"Complete three@1 pass 0"}));
  EXPECT_EQ(state_->current(1)->name, "three") << "a single pass stays on its track, held";
  // Complete belongs to reaching the end, not to staying there, so a held animation does not
  // repeat it.
  EXPECT_TRUE(Step(0.25f, 4).empty());
}

TEST_F(SkeletonTracks, StepLandingOnAnEventFiresItOnThatStepOnly) {
  ASSERT_TRUE(state_->SetAnimation(0, "cycle", true));
  log_.Take();
  // The event at time 0 waits for the first Update; it was not fired by SetAnimation, whose lines
  // were taken just above.
  EXPECT_EQ(Step(0.25f), (Lines{"Event begin@0 pass 0"}));
  EXPECT_EQ(Step(0.25f), (Lines{"Event mid@0 pass 0"}));  // lands on 0.5 exactly
  EXPECT_TRUE(Step(0.25f).empty());
  // Time 1.0 is both the end of pass 0 and the start of pass 1. The old pass finishes with its
  // event and Complete before the new one begins.
  EXPECT_EQ(Step(0.25f), (Lines{"Event end@0 pass 0", "Complete cycle@0 pass 0", "Event begin@0 pass 1"}));
  EXPECT_TRUE(Step(0.25f).empty());
  EXPECT_EQ(Step(0).size(), 0u) << "a step of nothing fires nothing again";

  // A single pass ending on its event: the event, then Complete, each once.
  ASSERT_TRUE(state_->SetAnimation(0, "land", false));
  log_.Take();
  EXPECT_TRUE(Step(0.4f).empty());
  // "land" gives no duration, so its event at 0.8 sets its length and two steps of 0.4 finish it.
  EXPECT_EQ(Step(0.4f), (Lines{"Event land@0 pass 0", "Complete land@0 pass 0"}));
  EXPECT_TRUE(Step(0.4f, 5).empty());
}

class SkeletonEventsPerPass : public SkeletonTracks, public ::testing::WithParamInterface<float> {};

// Whatever the step, each pass fires begin, mid, end and Complete once, in time order.
TEST_P(SkeletonEventsPerPass, EachEventOncePerPassInOrder) {
  const float step = GetParam();
  ASSERT_TRUE(state_->SetAnimation(0, "cycle", true));
  log_.Take();
  double total = 0;
  // Running past 3.2 gives every step size at least three full passes.
  while (total < 3.2) {
    state_->Update(step);
    total += step;
  }
  // total adds the same float steps in double as the track time does; a track time kept in float
  // would drift away from it.
  EXPECT_DOUBLE_EQ(state_->trackTime(0), total);

  Lines want;
  // The expected list follows the real sum, not the rounded one. 0.7f is slightly below 0.7, so
  // five steps stop just short of 3.5 and pass 3 has no mid yet. One step of 4.0 gives four full
  // passes and the begin of pass 4.
  for (int k = 0; k <= int(total); ++k) {
    std::string pass = "@0 pass " + std::to_string(k);
    if (k <= total) want.push_back("Event begin" + pass);
    if (k + 0.5 <= total) want.push_back("Event mid" + pass);
    if (k + 1 <= total) {
      want.push_back("Event end" + pass);
      want.push_back("Complete cycle" + pass);
    }
  }
  EXPECT_EQ(log_.Take(), want) << "step " << step;
}

// The sizes run from many steps between two events to one Update that covers several passes, where
// none may be skipped or merged.
INSTANTIATE_TEST_SUITE_P(Steps, SkeletonEventsPerPass,
                         ::testing::Values(0.25f, 0.1f, 1 / 60.0f, 0.7f, 1.0f, 2.5f, 4.0f));

// Tracks 0 and 1 both key bone b and the slot; only track 0 keys bone a.
constexpr const char* kLayered = R"({
  "bones": [ { "name": "root" }, { "name": "a" }, { "name": "b" } ],
  "slots": [ { "name": "s", "bone": "b", "attachment": "p", "attachments": { "p": {}, "q": {} } } ],
  "animations": {
    "base": { "bones": { "a": { "translate": [ { "time": 0, "x": 1, "y": 1 } ] },
                         "b": { "rotate": [ { "time": 0, "angle": 10 } ], "scale": [ { "time": 0, "x": 2, "y": 2 } ] } },
              "slots": { "s": { "attachment": [ { "time": 0, "name": "p" } ],
                                "color": [ { "time": 0, "color": "#ff0000" } ] } } },
    "over": { "duration": 1,
              "bones": { "b": { "rotate": [ { "time": 0.5, "angle": 20 } ] } },
              "slots": { "s": { "attachment": [ { "time": 0, "name": "q" } ] } } } } })";

TEST_F(SkeletonTracks, HigherTrackOverridesLowerForWhatItKeys) {
  // This test has its own figure and state, so the fixture's log hears nothing of it.
  auto data = Figure(kLayered);
  ASSERT_TRUE(data);
  AnimationState state(data);
  Skeleton       s(data);
  // Set in the opposite order: the track number decides, not the call order.
  ASSERT_TRUE(state.SetAnimation(1, "over", true));
  ASSERT_TRUE(state.SetAnimation(0, "base", true));
  // The same skeleton is posed every time, so what a cleared track had set must be gone after the
  // next Apply.
  auto pose = [&] {
    state.Apply(s);
    s.UpdateWorldTransform();
    // Green tells the two colours apart: 0 in base's red, 1 in the white of the setup pose.
    return std::tuple(s.FindBone("a")->x, s.FindBone("b")->rotation, s.FindBone("b")->scaleX,
                      s.attachmentOf(0) ? s.attachmentOf(0)->name : std::string("none"), s.slots()[0].color.g);
  };
  // Overriding goes property by property and begins at a property's first key: at 0 "over" already
  // swaps the attachment, but its rotation starts at 0.5, so base's 10 still shows.
  EXPECT_EQ(pose(), std::tuple(1.0f, 10.0f, 2.0f, std::string("q"), 0.0f)) << "before over's first rotate key";
  state.Update(0.5f);
  // The rotation is 20, not 30: the higher track replaces the lower one's value and does not add
  // to it.
  EXPECT_EQ(pose(), std::tuple(1.0f, 20.0f, 2.0f, std::string("q"), 0.0f));
  state.ClearTrack(1);
  EXPECT_EQ(pose(), std::tuple(1.0f, 10.0f, 2.0f, std::string("p"), 0.0f));
  state.ClearTrack(0);
  EXPECT_EQ(pose(), std::tuple(0.0f, 0.0f, 1.0f, std::string("p"), 1.0f)) << "setup pose";
}

TEST_F(SkeletonTracks, TimeScaleSpeedsAndHolds) {
  ASSERT_TRUE(state_->SetAnimation(0, "cycle", true));
  state_->timeScale = 2;
  state_->Update(0.25f);
  EXPECT_DOUBLE_EQ(state_->trackTime(0), 0.5);
  state_->timeScale = 0;
  state_->Update(0.25f);
  state_->timeScale = -1;
  state_->Update(0.25f);
  // Back to 1 so that the negative step is tried alone; with -1 the two signs would cancel and
  // move time forward.
  state_->timeScale = 1;
  state_->Update(-0.25f);
  // One check is enough for all three attempts, since each could only have moved the time away
  // from 0.5 if it were not held.
  EXPECT_DOUBLE_EQ(state_->trackTime(0), 0.5);
}

// The usual game code: when the jump is done, go back to idling; on an event, clear a track.
TEST_F(SkeletonTracks, ListenersMayChangeTracks) {
  // These calls reach the state while its Update is still delivering events, including a
  // replacement of the very track that fired.
  state_->events.Subscribe([&](const engine::SkeletonEvent& e) {
    if (e.type == engine::SkeletonEvent::Type::Complete && e.animation->name == "land")
      state_->SetAnimation(0, "cycle", true);
    if (e.type == engine::SkeletonEvent::Type::Event && e.event->name == "mid") state_->ClearTrack(1);
  });
  ASSERT_TRUE(state_->SetAnimation(0, "land", false));
  ASSERT_TRUE(state_->SetAnimation(1, "two", true));
  log_.Take();
  // Listeners hear the step's events first, then what they caused.
  EXPECT_EQ(Step(1.0f), (Lines{"Event land@0 pass 0", "Complete land@0 pass 0", "Complete two@1 pass 0",
                               "End land@0", "Start cycle@0"}));
  EXPECT_EQ(state_->current(0)->name, "cycle");
  // "land" ended at 0.8 of a 1.0 step, yet the other 0.2 is not passed on. Only a queued animation
  // inherits the rest of a step.
  EXPECT_EQ(state_->trackTime(0), 0) << "the new animation starts from its beginning";
  // The begin event proves the replacement was not advanced in the earlier step. The End of track
  // 1 comes last because the mid listener caused it.
  EXPECT_EQ(Step(0.5f), (Lines{"Event begin@0 pass 0", "Event mid@0 pass 0", "End two@1"}));
  EXPECT_EQ(state_->current(1), nullptr);
}

}  // namespace
}  // namespace skeleton_test
