// The tracing game played through real frames: painting by sliding a pressed finger, the
// paint gap, the one end of a form, the bar over a game, the hand's demonstration and its
// jumps, and every packaged form traced to its end along its own path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/image.h"
#include "games/tracing/form_paths.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "player/wallet.h"
#include "tests/games/tracing/tracing_fixture.h"

namespace {

using engine::Vec2;

class TracingPlay : public TracingFixture {
 protected:
  static bool Painted(int i) {
    Tracing::Segment* s = SegmentAt(i);
    return s && s->painted;
  }
  static int LinesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  static void InOrder(Tracing::Controller& game) { game.debug = true; }
};

TEST_F(TracingPlay, EachEntryPaintsUpToItOneSkippedSegmentIsPaintedTooAndFurtherAheadNothing) {
  Tracing::Controller* game = Play(InOrder);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(Shown(), nullptr);
  ASSERT_EQ(Shown()->gameObject().name(), "zero");
  ASSERT_GT(Shown()->totalSegments, 8);
  EXPECT_EQ(SegmentAt(0)->image->color, game->unpaintedColor);

  MoveTo(Centre(0));  // hovering, not pressed: nothing
  EXPECT_EQ(Shown()->currentSegment, 0);
  Press(Centre(0));
  EXPECT_EQ(Shown()->currentSegment, 1);
  EXPECT_EQ(SegmentAt(0)->image->color, game->paintedColor);
  EXPECT_FALSE(Painted(1));

  MoveTo(Centre(2));  // one skipped: both painted
  EXPECT_EQ(Shown()->currentSegment, 3);
  EXPECT_TRUE(Painted(1));
  EXPECT_EQ(SegmentAt(1)->image->color, game->paintedColor);

  MoveTo(Centre(5));  // two past the next: nothing
  EXPECT_EQ(Shown()->currentSegment, 3);
  EXPECT_FALSE(Painted(4));
  EXPECT_FALSE(Painted(5));
  EXPECT_EQ(SegmentAt(5)->image->color, game->unpaintedColor);
  EXPECT_TRUE(Logged("Tracing: segment 5 is too far ahead of 3"));

  MoveTo(Centre(3));
  MoveTo(Centre(2));  // back over a painted one: nothing
  MoveTo(Centre(4));
  EXPECT_EQ(Shown()->currentSegment, 5);
  Release(Centre(4));
  EXPECT_EQ(answers_, 0);
}

TEST_F(TracingPlay, TheLastSegmentEndsTheFormOnceWithStarsUnderTheFinger) {
  Tracing::Controller* game = Play(InOrder);
  ASSERT_NE(game, nullptr);
  Tracing::Form* first = Shown();
  ASSERT_NE(first, nullptr);
  TraceShown();
  EXPECT_EQ(first->currentSegment, first->totalSegments);
  EXPECT_EQ(answers_, 1);
  Wallet* wallet = Wallet::instance.Get();
  ASSERT_NE(wallet, nullptr);
  ASSERT_TRUE(wallet->starsPS.Get());
  EXPECT_GT(wallet->starsPS->particleCount(), 20) << "the stars burst";

  first->SegmentSelected(first->totalSegments - 1);  // a painted segment again: nothing
  MoveTo(Centre(0));
  Advance(3.2);
  EXPECT_EQ(answers_, 1);
  EXPECT_EQ(LinesWith("Tracing: form "), 2) << "exactly one next form";
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Shown(), first);
  EXPECT_EQ(Shown()->gameObject().name(), "one");
  EXPECT_EQ(ends_, 0);
}

struct BarCase {
  int                items, iterations;
  std::vector<float> fills;    // the bar at the start and after each form
  int                answers;  // Answer(true) calls: every form but the last
};

TEST_F(TracingPlay, TheBarShowsTheShareOfFormsDoneAndTheLastFormEndsTheLevelWithoutAnAnswer) {
  for (const BarCase& c : {BarCase{5, 3, {0, 1.0f / 3, 2.0f / 3, 1}, 2}, BarCase{2, 3, {0, 1.0f / 3, 2.0f / 3}, 1}}) {
    SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.iterations) + " iterations");
    answers_ = ends_ = 0;
    Tracing::Controller* game = Play([c](Tracing::Controller& g) {
      g.items.resize(std::size_t(c.items));
      g.iterations = c.iterations;
    });
    ASSERT_NE(game, nullptr);
    ProgressBar* bar = game->bar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->contentMask->fillAmount, c.fills[0], 1e-4);
    for (std::size_t k = 1; k < c.fills.size(); ++k) {
      ASSERT_NE(Shown(), nullptr) << "form " << k;
      TraceShown();
      Advance(0.7);
      EXPECT_NEAR(bar->contentMask->fillAmount, c.fills[k], 1e-4) << "after form " << k;
      Advance(2.5);
    }
    EXPECT_EQ(answers_, c.answers);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(game->currentLevel, std::min(c.items, c.iterations));
    Advance(4);  // the finish screen sends the level back to the menu with its card
  }
}

TEST_F(TracingPlay, AReplayAfterTheEndBringsAFreshFormAndAnEmptyBar) {
  // Two completions already: no card is due, so the finish screen offers the replay.
  ManagerUser::UserInfo.Scores.emplace_back(Tracing::kScene, 0, 2);
  Tracing::Controller* game = Play([](Tracing::Controller& g) {
    g.items.resize(2);
    g.iterations = 1;
  });
  ASSERT_NE(game, nullptr);
  TraceShown();
  Advance(2.2);  // the wait and the out animation: the level ends
  ASSERT_EQ(ends_, 1);
  EXPECT_EQ(Active("Segment0"), nullptr) << "the traced form is gone";

  Advance(2);
  Tap("ReplayButton");
  Advance(2.2);  // the finish screen goes out over the new form
  ASSERT_NE(Shown(), nullptr);
  EXPECT_NE(Active("Segment0"), nullptr) << "one form on the board, its segments named";
  EXPECT_EQ(Shown()->currentSegment, 0);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_NEAR(game->bar->contentMask->fillAmount, 0, 1e-4);
  engine::GameObject* under = engine::PointerRouter::ObjectAt(Centre(0));
  EXPECT_EQ(under, &SegmentAt(0)->gameObject()) << (under ? under->name() : "nothing") << " takes the touch";
  TraceShown();
  EXPECT_EQ(Shown()->currentSegment, Shown()->totalSegments);
  Advance(2.2);
  EXPECT_EQ(ends_, 2);
}

// A form of the test's own: four segments on a row, 100 canvas units apart.
engine::GameObject* RowForm(engine::GameObject* holder, int jumpAt) {
  engine::RectTransform* root = engine::RectTransform::Create("row", holder);
  root->PlaceAt({0.5f, 0.5f}, {0, 0}, {500, 200});
  root->gameObject().AddComponent<Tracing::Form>();
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* rt = engine::RectTransform::Create("Segment" + std::to_string(i), &root->gameObject());
    rt->PlaceAt({0.5f, 0.5f}, {-150.0f + 100 * float(i), 0}, {96, 96});
    rt->gameObject().AddComponent<engine::Image>();
    rt->gameObject().AddComponent<Tracing::Segment>()->HandJump = i == jumpAt;
  }
  engine::RectTransform::Create("Starts", &root->gameObject());
  return &root->gameObject();
}

struct JumpCase {
  int              jumpAt;  // the segment with HandJump
  std::vector<int> legs;    // legs travelled: leg a runs from point a to point a + 1
};

TEST_F(TracingPlay, TheHandTravelsTheFormsPathAndJumpsOutOfAJumpPointButNotOnTheLastLeg) {
  for (const JumpCase& c : {JumpCase{-1, {0, 1, 2}}, JumpCase{0, {1, 2}}, JumpCase{1, {0, 2}}, JumpCase{2, {0, 1, 2}}}) {
    SCOPED_TRACE("jump at " + std::to_string(c.jumpAt));
    Tracing::Controller* game = Play([c](Tracing::Controller& g) {
      engine::GameObject* forms = engine::GameObject::Find("TracingCanvas")->FindChild("Forms");
      g.items      = {RowForm(forms, c.jumpAt)};
      g.iterations = 1;
    });
    ASSERT_NE(game, nullptr);
    ASSERT_NE(Shown(), nullptr);
    const std::vector<Hand::Pair> path = Shown()->GetPath();
    ASSERT_EQ(path.size(), 4u);
    Hand* hand = game->handInstance->GetComponent<Hand>();
    ASSERT_NE(hand, nullptr);

    std::vector<bool> travelled(3, false);
    bool              seen = false;
    for (int frame = 0; frame < int((game->handCycleDelay + 3) * 60); ++frame) {
      Frames(1);
      if (!hand->gameObject().activeInHierarchy()) continue;
      seen          = true;
      const float x = hand->position().x;
      for (int leg = 0; leg < 3; ++leg)  // strictly inside the leg, away from both ends
        if (x > path[std::size_t(leg)].pos.x + 15 && x < path[std::size_t(leg) + 1].pos.x - 15) travelled[std::size_t(leg)] = true;
    }
    EXPECT_TRUE(seen) << "the hand demonstrates";
    for (int leg = 0; leg < 3; ++leg) {
      const bool expected = std::find(c.legs.begin(), c.legs.end(), leg) != c.legs.end();
      EXPECT_EQ(travelled[std::size_t(leg)], expected) << "leg " << leg;
    }
    Release(path.back().pos);
  }
}

TEST_F(TracingPlay, EveryFormIsTracedToItsEndAlongItsOwnPathAndTheGameEnds) {
  Tracing::Controller* game = Play(InOrder);
  ASSERT_NE(game, nullptr);
  ASSERT_GE(Tracing::FormPaths().size(), 16u);
  ASSERT_EQ(game->iterations, int(Tracing::FormPaths().size()));
  for (const Tracing::FormPath& path : Tracing::FormPaths()) {
    ASSERT_NE(Shown(), nullptr) << path.name;
    ASSERT_EQ(Shown()->gameObject().name(), path.name);
    EXPECT_EQ(Shown()->totalSegments, int(Tracing::SegmentStretches(path, 64).size()));
    TraceShown();
    EXPECT_EQ(Shown()->currentSegment, Shown()->totalSegments) << path.name << " cannot be traced to its end";
    if (Shown()->currentSegment != Shown()->totalSegments) return;
    Advance(3.1);
  }
  EXPECT_EQ(answers_, int(Tracing::FormPaths().size()) - 1);
  EXPECT_EQ(ends_, 1);
}

}  // namespace
