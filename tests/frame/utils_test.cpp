/*
 * Tests the Utils helpers in four groups: routines that wait or report progress, shuffles, array
 * helpers, and helpers that need live scene objects. The routine tests run on a Host component and
 * step real frames at 60 a second, so the expected counts follow from the durations. The shuffle
 * tests seed the random generator first, which makes their results repeatable. Tests without the
 * engine fixture that read the log clear it themselves, because its lines are shared by the whole
 * process.
 */
#include "frame/utils.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using Quillory::Utils;

// An empty component, there to own the routines: they run on it and end with its object.
class Host : public engine::Component {
  ENGINE_COMPONENT(Host)
};

class UtilsRoutines : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    host_ = GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    // The time scale is global, and the tests leave it at 0.5 or 0; without this reset later tests
    // would run at the wrong speed.
    engine::Time::SetTimeScale(1);
    EngineFixture::TearDown();
  }
  Host* host_ = nullptr;
};

// The wait is in real time: a stopped or slowed game clock does not hold it back.
TEST_F(UtilsRoutines, ActionRoutineRunsOnceAfterItsRealTimeWait) {
  struct Case {
    float wait;
    float timeScale;
    int   framesBefore;  // frames that pass without the action
  };
  // A wait of 0.5 s is 30 frames, so 29 pass without the action, even with the game clock stopped.
  // At half speed 0.25 s is still 15 frames of real time, hence 14.
  for (Case c : {Case{0, 1, 0}, Case{0.5f, 1, 29}, Case{0.5f, 0, 29}, Case{0.25f, 0.5f, 14}}) {
    SCOPED_TRACE(testing::Message() << "wait " << c.wait << " at time scale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    int runs = 0;
    host_->StartRoutine(Utils::ActionRoutine(c.wait, [&runs] { ++runs; }));
    EXPECT_EQ(runs, 0) << "never at once";
    Frames(c.framesBefore);
    EXPECT_EQ(runs, 0);
    // One frame reaches the due time; the second leaves room for rounding in the summed frame
    // times.
    Frames(2);
    EXPECT_EQ(runs, 1);
    // A further second shows that the action does not repeat.
    Frames(60);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(UtilsRoutines, ActionRoutineEndsSilentlyWithItsObject) {
  int runs = 0;
  host_->StartRoutine(Utils::ActionRoutine(0.1f, [&runs] { ++runs; }));
  // Destroyed before the 0.1 s are up; the following 0.5 s would be ample for the action to run if
  // the routine had survived.
  GameObject::Destroy(&host_->gameObject());
  Advance(0.5);
  EXPECT_EQ(runs, 0);
}

TEST_F(UtilsRoutines, ActionLoopRoutineReportsRisingFractionsUpToOne) {
  std::vector<float> values;
  host_->StartRoutine(Utils::ActionLoopRoutine(0.5f, [&values](float t) { values.push_back(t); }));
  EXPECT_TRUE(values.empty()) << "the first call comes with the next frame";
  Advance(1.0);
  // Half a second is 30 steps of 1/30. If rounding leaves the thirtieth just short of 1, a 31st
  // call follows, so both counts are accepted.
  ASSERT_GE(values.size(), 30u);
  EXPECT_LE(values.size(), 31u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_NEAR(values.front(), 1.f / 30, 1e-4);
  EXPECT_GE(values.back(), 1.f);
  // The last value may overshoot 1 by about one step of 0.033; callers must not take it to be
  // exactly 1.
  EXPECT_LT(values.back(), 1.04f);
  // Only the final call reaches 1: the one before it is still below.
  EXPECT_LT(values[values.size() - 2], 1.f);

  // Game time: half speed takes twice the frames.
  values.clear();
  engine::Time::SetTimeScale(0.5f);
  host_->StartRoutine(Utils::ActionLoopRoutine(0.5f, [&values](float t) { values.push_back(t); }));
  // At half speed 0.5 s of game time takes 1 s, or 60 frames; the rest is margin.
  Advance(1.5);
  EXPECT_GE(values.size(), 60u);
  EXPECT_LE(values.size(), 61u);

  // A duration of zero or less gives no call at all, not even a closing one with 1, so a caller
  // cannot rely on a final call here.
  for (float duration : {0.f, -1.f}) {
    int calls = 0;
    host_->StartRoutine(Utils::ActionLoopRoutine(duration, [&calls](float) { ++calls; }));
    Frames(5);
    EXPECT_EQ(calls, 0) << "duration " << duration;
  }
}

TEST(UtilsShuffles, ShuffledIndexArrayIsAPermutation) {
  engine::Random::Seed(7);
  EXPECT_TRUE(Utils::ShuffledIndexArray(0).empty());
  // A negative count is treated like zero.
  EXPECT_TRUE(Utils::ShuffledIndexArray(-3).empty());
  EXPECT_EQ(Utils::ShuffledIndexArray(1), std::vector<int>{0});
  std::vector<int> order = Utils::ShuffledIndexArray(20);
  // Sorted, a permutation of 0 to 19 must read 0, 1, 2 and so on; a missing or repeated index
  // would break the run.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[std::size_t(i)], i);
  EXPECT_NE(order, sorted) << "20 values shuffled back into order is a broken shuffle";
}

// Every ordering of three comes up, about equally often.
TEST(UtilsShuffles, ShuffleArrayReachesEveryOrdering) {
  engine::Random::Seed(11);
  std::map<std::array<char, 3>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::array<char, 3> a{'a', 'b', 'c'};
    Utils::ShuffleArray(a);
    ++seen[a];
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over 6 orderings give 1000 each on average. The spread is about 29, so a band of
  // 150 is some five times that and still catches a biased shuffle.
  for (auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150) << std::string(order.begin(), order.end());
  std::vector<int> empty, single{4};
  Utils::ShuffleArray(empty);
  Utils::ShuffleArray(single);
  EXPECT_EQ(single, std::vector<int>{4});
}

TEST(UtilsShuffles, ShuffleArray2AppliesOnePermutationToBoth) {
  engine::Random::Seed(3);
  std::vector<int>         numbers{0, 1, 2, 3, 4, 5, 6, 7};
  // Each name is its number as text, so any pair that comes apart is visible. The ninth entry has
  // no partner in numbers and must stay where it is.
  std::vector<std::string> names{"0", "1", "2", "3", "4", "5", "6", "7", "spare"};
  Utils::ShuffleArray2(numbers, names);
  EXPECT_NE(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(names[i], std::to_string(numbers[i]));
  EXPECT_EQ(names.back(), "spare") << "the first array's length governs";

  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // A second array shorter than the first cannot be shuffled along with it: both stay untouched
  // and a warning is logged.
  std::vector<int> shortOne{9};
  std::vector<int> before = numbers;
  Utils::ShuffleArray2(numbers, shortOne);
  EXPECT_EQ(numbers, before);
  EXPECT_EQ(shortOne, std::vector<int>{9});
  ASSERT_FALSE(engine::Log::Lines().empty());
  EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Warning);
}

TEST(UtilsArrays, ContainsFindsTheFirstEqualElement) {
  struct Case {
    std::vector<std::string> array;
    std::string              item;
    int                      index;
  };
  // The first row holds b at 1 and at 3 and expects 1; an absent item and an empty array both give
  // -1.
  const std::vector<Case> cases = {
      {{"a", "b", "c", "b"}, "b", 1}, {{"a", "b"}, "a", 0}, {{"a", "b"}, "z", -1}, {{}, "a", -1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Utils::ContainsInt(c.array, c.item), c.index);
    EXPECT_EQ(Utils::Contains(c.array, c.item), c.index >= 0);
  }
}

TEST(UtilsArrays, SmallBuilders) {
  engine::Color red{1, 0, 0, 1};
  EXPECT_EQ(Utils::ColoredArray(red, 3), (std::vector<engine::Color>{red, red, red}));
  EXPECT_TRUE(Utils::ColoredArray(red, 0).empty());

  std::vector<std::vector<int>> grid{{1, 2}, {3}};
  auto copy = Utils::CopyArray2D(grid);
  copy[0][0] = 9;
  EXPECT_EQ(grid[0][0], 1) << "a copy, not a view";
  EXPECT_EQ(copy, (std::vector<std::vector<int>>{{9, 2}, {3}}));

  engine::Random::Seed(5);
  // Both ends of the range are allowed, and a range of 0 leaves 0 as the only possible value.
  for (int range : {0, 1, 10}) {
    for (int i = 0; i < 200; ++i) {
      engine::Vec3 p = Utils::RandomPoint3(range);
      engine::Vec2 q = Utils::RandomPoint2(range);
      for (float v : {p.x, p.y, p.z, q.x, q.y}) {
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, float(range));
      }
    }
  }
}

// Every element is preceded by a space, so 3, 1, 2 becomes a line that starts with one; an empty
// list still writes a line, with no text.
TEST(UtilsArrays, PrintListWritesOneLineWithALeadingSpaceEach) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  Utils::printList(std::vector<int>{3, 1, 2});
  Utils::printArray(std::array<std::string, 2>{"ab", "c"});
  Utils::printList(std::vector<int>{});
  ASSERT_EQ(engine::Log::Lines().size(), 3u);
  EXPECT_EQ(engine::Log::Lines()[0].text, " 3 1 2");
  EXPECT_EQ(engine::Log::Lines()[1].text, " ab c");
  EXPECT_EQ(engine::Log::Lines()[2].text, "");
}

class UtilsScene : public EngineFixture {};

// The last active child wins, whatever the flags before it: true, false, true gives index 2. No
// active child, or no child, gives null.
TEST_F(UtilsScene, GetLastActiveLooksAtEachChildsOwnFlag) {
  struct Case {
    std::vector<bool> active;
    int               want;  // index, -1 for none
  };
  const std::vector<Case> cases = {
      {{true, false, false}, 0}, {{false, false}, -1}, {{true, true, false}, 1}, {{true, false, true}, 2}, {{}, -1}};
  for (auto& c : cases) {
    GameObject* parent = GameObject::Create("Parent");
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < c.active.size(); ++i) {
      children.push_back(GameObject::Create("Child" + std::to_string(i), parent));
      children.back()->SetActive(c.active[i]);
    }
    GameObject* got = Utils::GetLastActive(*parent);
    EXPECT_EQ(got, c.want < 0 ? nullptr : children[std::size_t(c.want)]) << "case of " << c.active.size();
  }
  // A child switched on under an inactive parent still counts: its own flag is set.
  GameObject* parent = GameObject::Create("Off");
  GameObject* child  = GameObject::Create("On", parent);
  // Switching the parent off makes the child inactive in the hierarchy but leaves the child's own
  // flag set.
  parent->SetActive(false);
  EXPECT_EQ(Utils::GetLastActive(*parent), child);
}

// Each atlas pixel holds its own coordinates, x shifted left by 8 bits and y below it, so a region
// copied from the wrong place cannot match.
TEST_F(UtilsScene, GetSubtextureCopiesTheSpritesRegion) {
  auto atlas = engine::Texture::Create(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) atlas->SetPixelRaw(x, y, 0xFF000000u | std::uint32_t(x << 8 | y));
  // The region starts at 2, 3 and is 4 wide and 2 high: pixel 0, 0 of the copy comes from 2, 3 of
  // the atlas and pixel 3, 1 from 5, 4.
  auto sprite = engine::Sprite::Create(atlas, {2, 3, 4, 2});
  auto sub    = Utils::GetSubtexture(sprite);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->width(), 4);
  EXPECT_EQ(sub->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(sub->GetPixelRaw(x, y), atlas->GetPixelRaw(x + 2, y + 3)) << x << "," << y;
  EXPECT_TRUE(sub->dirtyRect().Empty()) << "applied";
  sub->SetPixelRaw(0, 0, 0);
  EXPECT_NE(atlas->GetPixelRaw(2, 3), 0u) << "its own pixels";

  EXPECT_EQ(Utils::GetSubtexture(nullptr), nullptr);
  EXPECT_TRUE(Logged("GetSubtexture: no sprite"));
}

TEST_F(UtilsScene, UI2worldIsTheWorldPointUnderTheElementsCentre) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform().SetLocalPosition({1, 2, -10});
  auto* camera            = camObject->AddComponent<engine::Camera>();
  // The size is half the visible height: 7.5 units over 750 pixels.
  camera->orthographicSize = 3.75f;  // 100 screen pixels a unit at 750 pixels high
  auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  auto* rect   = engine::RectTransform::Create("Marker", &canvas->gameObject());
  // Placed at 100, 50 with a size of 40 by 20, so half the size is added to reach the centre.
  rect->PlaceAt({0, 0}, {100, 50}, {40, 20});  // centre 120, 60 from the bottom-left corner

  engine::Vec3 world = Utils::UI2world(*rect);
  engine::Vec2 screen = rect->screenCenter();
  // The camera's own conversion gives the expected point; the figures below check it
  // independently.
  engine::Vec3 want   = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(world.x, want.x, 1e-4);
  EXPECT_NEAR(world.y, want.y, 1e-4);
  EXPECT_FLOAT_EQ(world.z, -10) << "the camera's depth";
  // On the reference screen that is 120, 60 pixels from the corner: (1 - 6.67 + 1.2, 2 - 3.75 + 0.6).
  EXPECT_NEAR(world.x, 1 - 6.67f + 1.2f, 0.01);
  EXPECT_NEAR(world.y, 2 - 3.75f + 0.6f, 0.01);

  // With the camera object inactive there is no main camera, so the result is the zero vector and
  // the log names the element.
  camObject->SetActive(false);
  EXPECT_EQ(Utils::UI2world(*rect), engine::Vec3{});
  EXPECT_TRUE(Logged("UI2world: no main camera for Marker"));
}

}  // namespace
