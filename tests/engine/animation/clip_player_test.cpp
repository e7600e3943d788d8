// One run-time clip played once: a coin flying to a counter, its events and its end.
#include "engine/animation/clip_player.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

using engine::ClipPlayer;

// Plays one half-second clip on a coin through ClipPlayer, with no Animator or states, and counts
// how often the end is reported. The end arrives in two ways, the callback given to Play or PlayOn
// and the finished event, and both belong to a flight that runs to its end. SetUp fills log_
// itself because MakeAnimated, which would do so, also adds an Animator.
class ClipPlayerTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    coin_ = GameObject::Create("Coin");
    log_  = coin_->AddComponent<EventLog>();
    fly_  = std::make_shared<AnimationClip>("ToCounter");
    fly_->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::EaseInOut(0, 0, 0.5f, 5));
    fly_->SetCurve("", AnimatedProperty::PositionY, AnimationCurve::EaseInOut(0, 0, 0.5f, 3));
    fly_->AddEvent(0.25f, "Halfway", 7);
    fly_->AddEvent(0.5f, "Arrive");
  }
  GameObject*                    coin_ = nullptr;
  std::shared_ptr<AnimationClip> fly_;
};

TEST_F(ClipPlayerTest, FliesAlongItsCurvesAndReportsTheEndOnce) {
  int         ends = 0, finishedEvents = 0;
  ClipPlayer* p    = ClipPlayer::PlayOn(*coin_, fly_, [&] {
    ++ends;
    log_->heard.push_back("done");
  });
  // Subscribing after PlayOn is early enough, since the end is still 30 frames away.
  p->finished.Subscribe([&] { ++finishedEvents; });
  EXPECT_TRUE(p->playing());
  Frames(15);
  // The ease is symmetric, so half the time gives half the distance: 2.5 of 5.
  EXPECT_NEAR(coin_->transform().localPosition().x, 2.5f, 1e-4f);
  EXPECT_EQ(log_->heard, (std::vector<std::string>{"Halfway:7"}));
  Frames(15);
  EXPECT_EQ(coin_->transform().localPosition(), (engine::Vec3{5, 3, 0}));
  EXPECT_EQ(log_->heard, (std::vector<std::string>{"Halfway:7", "Arrive", "done"})) << "the end event comes first";
  EXPECT_FALSE(p->playing());
  Frames(30);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(finishedEvents, 1);
  EXPECT_EQ(coin_->transform().localPosition(), (engine::Vec3{5, 3, 0}));
  // This call also starts the clip again, so it stands last.
  EXPECT_EQ(ClipPlayer::PlayOn(*coin_, fly_), p) << "the object's player is reused";
}

TEST_F(ClipPlayerTest, IgnoresTheLoopFlagAndCanStartAgainFromItsEnd) {
  fly_->loop  = true;
  int   ends  = 0;
  auto* p     = coin_->AddComponent<ClipPlayer>();
  // A named std::function lets the callback pass itself on. It is captured by reference and has to
  // outlive the player's use of it.
  std::function<void()> again = [&] {
    if (++ends < 2) p->Play(fly_, again);
  };
  p->Play(fly_, again);
  // Two flights take 60 frames. The other 30 leave room for a third, which the loop flag would
  // cause if it were obeyed.
  Frames(90);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(log_->Count("Arrive"), 2);
}

TEST_F(ClipPlayerTest, SwitchedOffOrDestroyedItStopsWithNoReport) {
  int ends = 0;
  ClipPlayer::PlayOn(*coin_, fly_, [&] { ++ends; });
  Frames(5);
  // Off and on again with no frame between still ends the flight. Five frames had not reached
  // Halfway at 0.25 s, so the log stays empty.
  coin_->SetActive(false);
  coin_->SetActive(true);
  Frames(60);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(log_->heard.empty());

  auto* p = ClipPlayer::PlayOn(*coin_, fly_, [&] { ++ends; });
  engine::Handle<ClipPlayer> handle(p);
  Frames(5);
  // The coin takes log_ with it, so only the handle and the local count are read from here on.
  GameObject::Destroy(coin_);
  Frames(60);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ends, 0);
}

TEST_F(ClipPlayerTest, UnscaledPlayerRunsUnderAPausedGame) {
  auto* p       = coin_->AddComponent<ClipPlayer>();
  p->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  bool done     = false;
  p->Play(fly_, [&] { done = true; });
  engine::Time::SetTimeScale(0);
  // The clip needs 30 frames of real time; on the paused game clock it would not move.
  Frames(31);
  EXPECT_TRUE(done);
}

TEST_F(ClipPlayerTest, ACopiedCoinStartsIdle) {
  int ends = 0;
  ClipPlayer::PlayOn(*coin_, fly_, [&] { ++ends; });
  Frames(5);
  // The copy is made in mid-flight and gets the component, but neither the running clip nor the
  // callback.
  GameObject* copy = GameObject::Instantiate(*coin_);
  Frames(60);
  EXPECT_EQ(ends, 1) << "only the original reports";
  EXPECT_FALSE(copy->GetComponent<ClipPlayer>()->playing());
}

}  // namespace
}  // namespace animation_test
