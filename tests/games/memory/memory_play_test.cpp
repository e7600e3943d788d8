// Playing the first stage of "Memory" through real frames and taps: the flip, attempts made of
// two reveals, wrong pairs turning back, and the tutorial hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "level/hand.h"
#include "player/wallet.h"
#include "tests/games/memory/memory_fixture.h"

namespace {

using FindPairs::Card;

// Stage one holds four cards, two pictures of two cards each. The tests look positions up through
// ById or WrongPair, so they do not depend on where the deal put a picture, and each tap then goes
// through a real frame.
class MemoryPlay : public MemoryFixture {
 protected:
  // Matches by substring, so any playing effect with cardFlip somewhere in its name counts.
  static bool FlipSoundPlaying() {
    for (const std::string& name : Effects())
      if (name.find("cardFlip") != std::string::npos) return true;
    return false;
  }
  // Degrees about the card's own y axis: 0 before a reveal and 180 or slightly more after it.
  static float Turn(const Card* card) { return card->transform().localEulerAngles().y; }
  // The screen's x axis as the picture is drawn: positive when it reads the right way round.
  static float FacingX(const engine::Handle<engine::GameObject>& face) { return face->transform().LocalToWorld().a; }
};

// Time is counted from the tap: samples at 0.1, 0.25 and 0.45 s fall before the halfway swap,
// after it and after the end of a 0.4 s reveal.
TEST_F(MemoryPlay, AFlipTurnsTheCardAndSwapsItsFacesHalfwayWithOneSound) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Card* card = CardAt(0);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->hidden);
  EXPECT_GT(FacingX(card->back), 0);

  TapCard(0);
  EXPECT_TRUE(card->fliping);
  EXPECT_FALSE(card->hidden) << "a reveal clears hidden at its first step";
  Advance(0.1);  // a quarter of the 0.4 s reveal
  // Half a turn in 0.4 s is 450 degrees per second, so 0.1 s gives 45. The margin of 8 degrees is
  // about 18 ms of turning, room for the frame the tap itself takes.
  EXPECT_NEAR(Turn(card), 45, 8);
  EXPECT_TRUE(card->back->activeSelf());
  EXPECT_FALSE(card->front->activeSelf());
  EXPECT_FALSE(FlipSoundPlaying());
  EXPECT_GT(FacingX(card->back), 0) << "the back is not mirrored while it turns away";

  // 0.25 s in all is about 112 degrees, beyond the 90 at which the card is edge-on and the faces
  // change places.
  Advance(0.15);  // past halfway
  EXPECT_TRUE(card->front->activeSelf());
  EXPECT_FALSE(card->back->activeSelf());
  EXPECT_TRUE(FlipSoundPlaying());
  EXPECT_EQ(game->lastFliped, -1) << "the pair check waits for the end of the flip";

  Advance(0.2);
  EXPECT_FALSE(card->fliping);
  // The last step may carry the angle a little over 180; 10 degrees is about 22 ms of turning.
  EXPECT_GE(Turn(card), 180);
  EXPECT_LT(Turn(card), 190);
  EXPECT_GT(FacingX(card->front), 0) << "turned half round, the picture still reads the right way";
  EXPECT_EQ(game->lastFliped, card->id);
  EXPECT_EQ(game->lastPos, 0);
}

TEST_F(MemoryPlay, PressesOnTurningOrFaceUpCardsDoNothing) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto [a, b] = WrongPair();
  TapCard(a);
  Advance(0.1);
  TapCard(a);  // still turning
  // 0.45 s after the first tap but only 0.35 s after the second. Had the second tap restarted the
  // 0.4 s reveal, the card would still be turning and lastFliped would still be -1.
  Advance(0.35);
  EXPECT_EQ(game->lastFliped, CardAt(a)->id);
  TapCard(a);  // face up now
  Advance(0.5);
  EXPECT_EQ(game->lastFliped, CardAt(a)->id) << "no second reveal of the same card";
  EXPECT_EQ(game->lastPos, a);
  EXPECT_FALSE(CardAt(a)->fliping);
  EXPECT_TRUE(CardAt(b)->hidden);
}

// b runs about 0.1 s behind a, so their reveals end near 0.4 and 0.5 s. The samples at 0.4 and
// 0.55 s catch the state between the two ends and the state after both.
TEST_F(MemoryPlay, ASecondPressDuringTheFirstFlipIsComparedWhenTheLaterRevealEnds) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto wrong = Count(Level::OnAnswerWrong);
  auto [a, b] = WrongPair();
  TapCard(a);
  Advance(0.1);
  TapCard(b);  // a is still turning
  EXPECT_TRUE(CardAt(a)->fliping);
  EXPECT_TRUE(CardAt(b)->fliping);

  Advance(0.3);  // a's reveal is done, b's is not
  EXPECT_FALSE(CardAt(a)->fliping);
  EXPECT_TRUE(CardAt(b)->fliping);
  EXPECT_EQ(game->lastFliped, CardAt(a)->id) << "the card that finished first opens the attempt";
  EXPECT_EQ(game->lastPos, a);
  EXPECT_EQ(*wrong, 0);

  Advance(0.15);
  EXPECT_EQ(*wrong, 1) << "compared in the frame b's reveal ended";
  EXPECT_EQ(game->lastFliped, -1);
  EXPECT_EQ(game->lastPos, -1);
}

TEST_F(MemoryPlay, AWrongPairTurnsBackAfterTheWaitAndAThirdCardStartsANewAttempt) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto wrong = Count(Level::OnAnswerWrong);
  auto good  = Count(Level::OnAnswerGood);
  auto groups = ById();
  ASSERT_EQ(groups.size(), 2u);
  // The two pictures of stage one have ids 0 and 1, so a and d are twins, and so are b and c.
  // Revealing a with b is therefore wrong, and c can later be completed by b.
  const int a = groups[0][0], b = groups[1][0], c = groups[1][1], d = groups[0][1];

  Reveal(a, b);
  EXPECT_EQ(*wrong, 1);
  Advance(0.3);
  TapCard(c);  // while a and b wait to turn back
  Advance(0.45);
  EXPECT_EQ(game->lastFliped, CardAt(c)->id);
  EXPECT_EQ(game->lastPos, c);

  // Counted from here, this covers the whole wait and the whole turn back. The 0.75 s already
  // spent since the wrong pair was compared is slack, so nothing can still be moving.
  Advance(game->waitTimeOnError + CardAt(a)->flipCoverTime);  // well past the turn-back
  for (int p : {a, b}) {
    EXPECT_TRUE(CardAt(p)->hidden) << "card " << p;
    EXPECT_FALSE(CardAt(p)->fliping) << "card " << p;
    EXPECT_TRUE(CardAt(p)->back->activeSelf()) << "card " << p;
    EXPECT_FALSE(CardAt(p)->front->activeSelf()) << "card " << p;
    EXPECT_GT(CardAt(p)->back->transform().LocalToWorld().a, 0) << "the back reads the right way round";
  }
  EXPECT_FALSE(CardAt(c)->hidden) << "the new attempt is not turned back with the wrong pair";
  EXPECT_EQ(*wrong, 1) << "one wrong answer per wrong pair";

  // b's twin completes the new attempt; a and d are still in play.
  TapCard(b);
  // b takes this press only because it has turned face down again. Its reveal is compared with c,
  // which has kept the attempt open all along.
  Advance(0.45);
  EXPECT_FALSE(CardAt(b)->hidden);
  EXPECT_FALSE(CardAt(c)->hidden);
  EXPECT_EQ(game->pairsFound, 1);
  EXPECT_EQ(*good, 0) << "a match scores points, it is not a right answer";
  EXPECT_TRUE(CardAt(d)->hidden);
}

TEST_F(MemoryPlay, AMatchStaysFaceUpScoresPlaysItsEffectAndBurstsStarsAtBothCards) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto groups = ById();
  const int a = groups[0][0], b = groups[0][1];
  Reveal(a, b);
  // One of the stage's two pairs is found, so only pointsPair is due; pointsLevel comes with the
  // pair that clears the stage.
  EXPECT_EQ(game->score, game->pointsPair);
  EXPECT_EQ(game->pairsFound, 1);
  for (int p : {a, b}) {
    ASSERT_TRUE(CardAt(p)->anim) << "card " << p;
    EXPECT_TRUE(CardAt(p)->anim->IsInState("Match")) << "card " << p;
  }
  Wallet* wallet = Wallet::instance.Get();
  ASSERT_NE(wallet, nullptr);
  ASSERT_TRUE(wallet->starsPS);
  Frames(1);  // the emitter steps in the frame after the burst
  // The count is exact, so it has to be read straight after the burst, before any star can run
  // out.
  EXPECT_EQ(wallet->starsPS->particleCount(), 2 * wallet->nStars) << "one burst at each card";

  TapCard(a);
  TapCard(b);
  // Much longer than a reveal, so a flip wrongly started by these presses would have ended and
  // been scored by now.
  Advance(2);
  EXPECT_FALSE(CardAt(a)->hidden);
  EXPECT_FALSE(CardAt(b)->hidden);
  EXPECT_EQ(game->score, game->pointsPair) << "matched cards take no more presses";
}

TEST_F(MemoryPlay, TheHandShowsTheLastPairTwoSecondsAfterTheDealAndGoesWithTheFirstMatch) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->hand);
  // A plain pointer, good only while the hand exists. Once a match may have removed the hand, the
  // checks go through the game->hand handle instead, which turns false with its object.
  engine::GameObject* hand = &game->hand->gameObject();
  EXPECT_FALSE(hand->activeSelf());
  // The last pair dealt holds the stage's last picture id.
  std::vector<int> last = ById().rbegin()->second;
  ASSERT_EQ(last.size(), 2u);

  // 1.9 s and then 0.2 s more put the two-second mark between the two checks.
  Advance(1.9);
  EXPECT_FALSE(hand->activeSelf());
  Advance(0.2);
  ASSERT_TRUE(hand->activeSelf());
  // The hand's position is already in screen pixels, so the cards' world positions are projected
  // through the camera before distances are taken. The 2.0 below is thus a tolerance in pixels.
  engine::Vec2 at    = game->hand->position().xy();
  engine::Vec2 card0 = MainCam()->WorldToScreenPoint(CardAt(last[0])->transform().position());
  engine::Vec2 card1 = MainCam()->WorldToScreenPoint(CardAt(last[1])->transform().position());
  EXPECT_LT(std::min(engine::Vec2::Distance(at, card0), engine::Vec2::Distance(at, card1)), 2.0f)
      << "the hand starts on a card of the last pair";
  // The hand may begin on either twin. The nearer card is taken as its start and the farther one
  // as its goal.
  engine::Vec2 other = engine::Vec2::Distance(at, card0) < engine::Vec2::Distance(at, card1) ? card1 : card0;
  Advance(4);  // a tap, a second's pause, the two-second travel
  EXPECT_LT(engine::Vec2::Distance(game->hand->position().xy(), other), 2.0f) << "and travels to its twin";

  auto [x, y] = WrongPair();
  Reveal(x, y);
  // This also gives the wrong pair time to turn back. One of its cards belongs to the match made
  // next, and a press on a face-up card would be ignored.
  Advance(1.5);
  EXPECT_TRUE(game->hand) << "a wrong pair leaves the hand";

  auto groups = ById();
  Reveal(groups[0][0], groups[0][1]);
  Frames(1);
  EXPECT_FALSE(game->hand) << "the first match removes the hand";
}

TEST_F(MemoryPlay, AMatchBeforeTheHandAppearsKeepsItAway) {
  FindPairs::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto groups = ById();
  Reveal(groups[0][0], groups[0][1]);
  // With the reveal's 0.45 s this is nearly three seconds after the deal, well past the moment the
  // hand would have appeared.
  Advance(2.5);
  EXPECT_FALSE(game->hand);
  EXPECT_EQ(engine::GameObject::Find("Hand"), nullptr);
}

}  // namespace
