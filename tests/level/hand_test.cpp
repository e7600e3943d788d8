// The tutorial hand: gesture timing on real frames, travel and tracing paths, replacing one
// gesture with another, and the builders' looks and fingertip in both spaces.
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/hand.h"
#include "level/hand_prefab.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

void ExpectAt(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

struct Entered {
  std::string state;
  double      at;  // real seconds since Begin
};

class HandTest : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    hand_ = HandPrefab::CreateWorld();
    hand_->animator->stateEntered.Subscribe(
        [this](const std::string& s) { entered_.push_back({s, engine::Time::unscaledTime() - t0_}); });
    Frames(1);
    Begin();
  }

  // Times below are measured from here.
  void Begin() {
    t0_ = engine::Time::unscaledTime();
    entered_.clear();
  }
  double Now() const { return engine::Time::unscaledTime() - t0_; }
  void   AdvanceTo(double t) { Frames(int(std::lround((t - Now()) * 60))); }

  std::vector<double> TimesOf(const std::string& state) const {
    std::vector<double> out;
    for (const Entered& e : entered_)
      if (e.state == state) out.push_back(e.at);
    return out;
  }
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (const Entered& e : entered_) out.push_back(e.state);
    return out;
  }

  static void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1.5 * kFrame) << "entry " << i;
  }

  Hand*                hand_ = nullptr;
  double               t0_   = 0;
  std::vector<Entered> entered_;
};

TEST_F(HandTest, ClickTapsOnItsSpotEveryTwoSeconds) {
  hand_->Click(Vec3{1, 2, 0});
  ExpectAt(hand_->position(), {1, 2, 0});
  AdvanceTo(7.5);
  ExpectTimes(TimesOf("Click"), {1, 3, 5, 7});
  ExpectAt(hand_->position(), {1, 2, 0});
}

TEST_F(HandTest, ClickStaticTapsWhereTheHandStands) {
  hand_->Pos({-3, 1, 0});
  hand_->ClickStatic();
  AdvanceTo(5.5);
  ExpectTimes(TimesOf("Click"), {1, 3, 5});
  ExpectAt(hand_->position(), {-3, 1, 0});
}

TEST_F(HandTest, ClickTravelClickRepeatsEverySixSecondsFromItsStart) {
  const Vec3 start{0, 0, 0}, end{4, 2, 0};
  hand_->ClickTravelClick(start, end);
  struct Sample {
    double t;
    Vec3   at;
  };
  // Tap, wait, travel over 2 s (halfway at 3 s on the eased curve), wait at the end, tap, back.
  for (const Sample& s : {Sample{0.5, start}, Sample{1.9, start}, Sample{3.0, {2, 1, 0}}, Sample{4.5, end},
                          Sample{5.9, end}, Sample{6.5, start}, Sample{9.0, {2, 1, 0}}}) {
    AdvanceTo(s.t);
    SCOPED_TRACE("at " + std::to_string(s.t) + " s");
    ExpectAt(hand_->position(), s.at);
  }
  AdvanceTo(13.5);
  ExpectTimes(TimesOf("Click"), {1, 5, 7, 11, 13});
}

TEST_F(HandTest, HoldAndTravelRepeatsEveryFourSecondsFromItsStart) {
  const Vec3 start{-2, 0, 0}, end{2, 0, 0};
  hand_->HoldAndTravel(start, end);
  AdvanceTo(2.0);
  ExpectAt(hand_->position(), {0, 0, 0});  // halfway through the drag
  AdvanceTo(3.2);
  ExpectAt(hand_->position(), end);
  AdvanceTo(4.2);
  ExpectAt(hand_->position(), start);  // the second round begins where the first did
  AdvanceTo(8.5);
  EXPECT_EQ(States(), (std::vector<std::string>{"Hold", "Release", "Hold", "Release"}));
  ExpectTimes(TimesOf("Hold"), {1, 5});
  ExpectTimes(TimesOf("Release"), {3.5, 7.5});
}

TEST_F(HandTest, WaitsFollowRealTimeAndTravelFollowsGameTime) {
  engine::Time::SetTimeScale(0.5f);
  hand_->HoldAndTravel({0, 0, 0}, {2, 0, 0});
  AdvanceTo(3.0);  // a real second of waiting, then two real seconds: half the slowed drag
  EXPECT_NEAR(hand_->position().x, 1.0f, 0.02f);
  AdvanceTo(6.0);
  ExpectTimes(TimesOf("Hold"), {1});
  ExpectTimes(TimesOf("Release"), {5.5});  // 1 s wait + 2 game s of travel (4 real) + 0.5 s wait

  // Tracing waits its delay in game time: 0.5 s takes a real second here.
  hand_->Pos({9, 9, 0});
  hand_->HoldAndTrace({{{0, 0}, false}, {{1, 0}, false}}, 1, 0.5f);
  Begin();
  AdvanceTo(0.9);
  ExpectAt(hand_->position(), {9, 9, 0});
  AdvanceTo(1.5);
  ExpectAt(hand_->position(), {0.25f, 0, 0}, 0.02f);
}

TEST_F(HandTest, ClickStaticStopsADragAtOnceAndTapsInPlace) {
  hand_->HoldAndTravel({0, 0, 0}, {4, 0, 0});
  AdvanceTo(2.0);
  Vec3 mid = hand_->position();
  ASSERT_GT(mid.x, 0.5f);
  ASSERT_LT(mid.x, 3.5f);
  hand_->ClickStatic();
  Begin();
  Frames(1);
  ExpectAt(hand_->position(), mid);
  AdvanceTo(4.5);
  ExpectAt(hand_->position(), mid);
  EXPECT_EQ(States(), (std::vector<std::string>{"Click", "Click"}));  // no release, no new drag
}

TEST_F(HandTest, TravelToLeavesTheRunningGestureGoing) {
  hand_->Click(Vec3{0, 0, 0});
  AdvanceTo(0.5);
  int arrived = 0;
  hand_->TravelTo({3, 0, 0}, 0.3f, [&] { ++arrived; });
  AdvanceTo(0.9);
  ExpectAt(hand_->position(), {3, 0, 0});
  EXPECT_EQ(arrived, 1);
  AdvanceTo(2.1);
  ExpectTimes(TimesOf("Click"), {1});       // the tap chain went on beside the travel
  ExpectAt(hand_->position(), {0, 0, 0});   // and its next round put the hand back
}

TEST_F(HandTest, TravelOfNoTimeCallsBackAtOnceAndAGoneHandNever) {
  hand_->Pos({1, 1, 0});
  int arrived = 0;
  hand_->TravelTo({5, 5, 0}, 0, [&] { ++arrived; });
  EXPECT_EQ(arrived, 1);
  ExpectAt(hand_->position(), {1, 1, 0});

  hand_->TravelTo({5, 5, 0}, 1, [&] { ++arrived; });
  Frames(10);
  engine::GameObject::Destroy(&hand_->gameObject());
  Advance(2);
  EXPECT_EQ(arrived, 1);
}

TEST_F(HandTest, TraceStandsOnAJumpPointForOneFrameThenTracesOnlyTheNextSegment) {
  hand_->HoldAndTrace({{{0, 0}, true}, {{5, 0}, false}, {{5, 1}, false}}, 1, 0);
  std::vector<Vec3> seen{hand_->position()};
  for (int i = 0; i < 62; ++i) {
    Frames(1);
    seen.push_back(hand_->position());
  }
  ExpectAt(seen[0], {0, 0, 0});
  for (int f = 1; f <= 59; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ExpectAt(seen[f], {5, float(f / 60.0), 0});  // never between the first two points
  }
  ExpectAt(seen[60], {0, 0, 0});  // the round is over: back to the first point
  ExpectAt(seen[61], {5, float(1 / 60.0), 0});
  EXPECT_TRUE(TimesOf("Hold").empty()) << "tracing leaves the look to the game";
}

TEST_F(HandTest, TraceHonoursNoJumpOnTheLastSegmentAndWaitsItsDelay) {
  // The jump on the second-to-last point is ignored; delay 0.5 s comes before and after a round.
  hand_->Pos({9, 9, 0});
  hand_->HoldAndTrace({{{0, 0}, false}, {{1, 0}, true}, {{2, 0}, false}}, 1, 0.5f);
  AdvanceTo(0.25);
  ExpectAt(hand_->position(), {9, 9, 0});
  AdvanceTo(1.0);
  ExpectAt(hand_->position(), {0.5f, 0, 0}, 0.02f);
  AdvanceTo(2.0);
  ExpectAt(hand_->position(), {1.5f, 0, 0}, 0.02f);
  AdvanceTo(2.7);
  ExpectAt(hand_->position(), {2, 0, 0});  // holding on the last point through the delay
  AdvanceTo(3.25);
  ExpectAt(hand_->position(), {0.25f, 0, 0}, 0.02f);  // one delay between rounds, not two
}

TEST_F(HandTest, TraceRefusesPathsItCannotLoopOn) {
  struct Case {
    const char*            what;
    std::vector<Hand::Pair> path;
    float                  speed, delay;
    const char*            log;
  };
  for (const Case& c : {Case{"empty", {}, 1, 1, "needs two points"},
                        Case{"one point, no delay", {{{1, 1}, false}}, 1, 0, "needs two points"},
                        Case{"no speed", {{{0, 0}, false}, {{1, 0}, false}}, 0, 0, "speed must be above 0"}}) {
    SCOPED_TRACE(c.what);
    hand_->Click(Vec3{3, 3, 0});
    hand_->HoldAndTrace(c.path, c.speed, c.delay);
    EXPECT_FALSE(hand_->routine);
    EXPECT_TRUE(Logged(c.log));
    Advance(1.5);
    EXPECT_TRUE(TimesOf("Click").empty()) << "the earlier gesture was stopped";
    Begin();
  }
  // One point with a delay is a valid pause-and-return loop.
  hand_->HoldAndTrace({{{1, 1}, false}}, 1, 0.5f);
  Advance(1);
  ExpectAt(hand_->position(), {1, 1, 0});
}

// The looks and the fingertip, on the builders' hands.

class HandLooksTest : public render_test::RenderFixture {};

TEST_F(HandLooksTest, StatesSwitchThePictureAndPressAboutTheFingertip) {
  auto art = [](const char* name) { return engine::Resources::LoadSprite(name, HandPrefab::kFingertip); };
  ASSERT_TRUE(art("UI/hand_tap") && art("UI/hand_hold") && art("UI/hand_release"));
  Hand* hand = HandPrefab::CreateWorld();
  hand->Pos({1, -1, 0});
  auto* picture = hand->gameObject().FindChild("Picture")->GetComponent<engine::SpriteRenderer>();
  Frames(1);

  struct Look {
    const char* state;
    double      after;
    const char* picture;
    bool        pressed;
  };
  for (const Look& l : {Look{"Click", 0.2, "UI/hand_tap", true}, Look{"Click", 0.6, "UI/hand_release", false},
                        Look{"Hold", 0.5, "UI/hand_hold", true}, Look{"Release", 0.5, "UI/hand_release", false}}) {
    SCOPED_TRACE(std::string(l.state) + " after " + std::to_string(l.after) + " s");
    hand->animator->Play(l.state);
    Advance(l.after);
    EXPECT_EQ(picture->sprite, art(l.picture));
    float scale = picture->transform().localScale().x;
    if (l.pressed) EXPECT_LT(scale, 0.95f);
    else EXPECT_NEAR(scale, 1, 1e-3f);
    engine::Rect b = picture->worldBounds();  // the fingertip stays on the hand's point
    EXPECT_NEAR(b.x + b.w * HandPrefab::kFingertip.x, 1, 0.01f);
    EXPECT_NEAR(b.y + b.h * HandPrefab::kFingertip.y, -1, 0.1f);
  }
}

TEST_F(HandLooksTest, ScreenHandMovesByScreenPixelsWithItsFingertipOnThePoint) {
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  auto* layer  = engine::RectTransform::Create("Game", &canvas->gameObject());
  layer->StretchToParent();
  Hand* hand = HandPrefab::CreateScreen(*layer);
  auto* image = hand->gameObject().FindChild("Picture")->GetComponent<engine::Image>();
  EXPECT_FALSE(image->raycastTarget);
  Frames(1);
  hand->Pos({300, 500, 0});
  Frames(1);
  ExpectAt(hand->position(), {300, 500, 0});
  hand->TravelTo({700, 200, 0}, 1);
  Advance(1);
  ExpectAt(hand->position(), {700, 200, 0}, 0.01f);
  hand->animator->Play("Release");
  Advance(0.5);
  engine::Rect r = image->rectTransform().screenRect();
  EXPECT_NEAR(r.w, HandPrefab::kScreenSize, 0.5f);
  EXPECT_NEAR(r.x + r.w * HandPrefab::kFingertip.x, 700, 0.5f);
  EXPECT_NEAR(r.y + r.h * HandPrefab::kFingertip.y, 200, 0.5f);
}

// The three looks side by side on the screen, and a world hand drawn over a game's sprite;
// with RAILBURY_SHOTS set, the frame is saved there.
TEST_F(HandLooksTest, LooksDrawOnTheScreenAndTheWorldHandAboveTheGame) {
  MakeCamera({0.56f, 0.83f, 1, 1});
  const engine::Color purple{0.56f, 0.42f, 0.94f, 1};
  Place(render_test::SolidSprite(200, 200, purple), {3.3f, -2.0f, 0}, 10, "Piece");
  Hand* world = HandPrefab::CreateWorld();
  world->Pos({3.3f, -2.0f, 0});  // screen 997, 175
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  const char* states[] = {"Click", "Hold", "Release"};
  std::vector<Hand*> hands;
  for (int i = 0; i < 3; ++i) {
    Hand* h = HandPrefab::CreateScreen(canvas->rectTransform());
    hands.push_back(h);
  }
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    hands[i]->Pos({330.0f + 330 * i, 450, 0});
    hands[i]->animator->Play(states[i]);
  }
  Advance(0.15);  // the tap at its deepest, the hold pressed, the release lifting
  const char* dir = std::getenv("RAILBURY_SHOTS");
  if (dir) engine::Renderer::RequestScreenshot(std::string(dir) + "/hand_looks.png");
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  for (int i = 0; i < 3; ++i) {
    // Below and right of the fingertip lies the hand itself, not the sky.
    int x = 330 + 330 * i + 40, y = 450 - 40;
    EXPECT_FALSE(render_test::PixelIs(*frame, x, y, {0.56f, 0.83f, 1, 1}, 0.05f)) << states[i];
  }
  EXPECT_TRUE(render_test::PixelIs(*frame, 997 - 60, 175 - 60, purple));  // the piece itself
  EXPECT_FALSE(render_test::PixelIs(*frame, 997 + 40, 175 - 40, purple, 0.05f)) << "the hand is under the piece";
}

}  // namespace
