// Playing "Rotation" through real frames and taps: the cut board, a press's quarter turn, the
// hand during the first picture, the completion (once, however the turns end), the order of
// pictures and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "level/hand.h"
#include "level/progress_bar.h"
#include "tests/games/rotation/rotation_fixture.h"

namespace {

using MatchRotation::Controller;

// The helpers fetch the controller afresh through Game() on every call and use it without a null
// check, so they may run only after Play() has returned a controller.
class RotationPlay : public RotationFixture {
 protected:
  // Gives -1 when the bar or its mask is missing. The bar tests expect zero or more, so a missing
  // bar fails them instead of passing for an empty one.
  static float BarFill() {
    ProgressBar*   bar  = Game()->bar.Get();
    engine::Image* mask = bar ? bar->contentMask.Get() : nullptr;
    return mask ? mask->fillAmount : -1;
  }
  // Recounts the pieces that are not upright from the answers themselves, as a check on the
  // running count the controller keeps in wrong.
  static int Wrong() {
    int n = 0;
    for (int a : Game()->answers) n += a != 0;
    return n;
  }
  // The piece nearest the hand's fingertip.
  static int PieceUnderHand() {
    Hand*      hand = Game()->hand.Get();
    int        best = -1;
    float      near = 1e9f;
    // Without a hand the loop never runs and the result stays -1, which is no piece's number.
    for (std::size_t i = 0; hand && i < Game()->divisions.size(); ++i) {
      const engine::Vec3 d = Game()->divisions[i]->transform().position() - hand->position();
      // Only x and y count, so the depth at which the hand is drawn does not affect which piece is
      // nearest.
      const float        r = std::hypot(d.x, d.y);
      if (r < near) near = r, best = int(i);
    }
    return best;
  }
  static bool TurnSoundPlaying() {
    for (const std::string& name : Effects())
      if (name.find("rotationTurn") != std::string::npos) return true;
    return false;
  }
  // Brings an angle into 0 to 360, so that turns that look the same compare equal. fmod keeps the
  // sign, hence the added turn: -90 becomes 270, and -450 becomes -90 and then 270.
  static float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
  }
};

TEST_F(RotationPlay, TheBoardIsCutIntoTurnedPiecesEachShowingItsOwnCell) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->divisions.size(), 9u);
  EXPECT_FALSE(game->model->activeSelf()) << "the model is only a template";
  EXPECT_EQ(game->backgroundSprite->color, game->fillColor) << "the board is tinted";
  EXPECT_GE(game->wrong, 3);
  EXPECT_EQ(game->wrong, Wrong());
  const float side = MatchRotation::kBoardSize / 3;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int           n     = r * 3 + c;
      engine::GameObject* piece = game->divisions[std::size_t(n)].Get();
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->name(), "Piece" + std::to_string(n));
      const engine::Vec3 at = piece->transform().position();
      // The middle piece, number 4, sits on kBoardAt itself, and the others lie whole sides away
      // from it. Piece 5 is row 1, column 2: one side to the right, at the same height.
      EXPECT_NEAR(at.x, MatchRotation::kBoardAt.x + side * float(c - 1), 1e-4f) << n;
      EXPECT_NEAR(at.y, MatchRotation::kBoardAt.y - side * float(r - 1), 1e-4f) << n;
      auto* renderer = piece->GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(renderer->sprite);
      EXPECT_EQ(renderer->sprite->texture(), game->mat);
      const int cell = game->mat->width() / 3;
      // Rows count from the top but texture y runs up, so row 0 takes the highest cell. On a
      // texture 1200 wide a cell is 400, and piece 0 shows the rectangle at 0, 800.
      EXPECT_EQ(renderer->sprite->rect(), (engine::RectInt{c * cell, (2 - r) * cell, cell, cell})) << n;
      EXPECT_NEAR(renderer->worldBounds().w, side, 1e-3f) << "each piece is a third of the board";
      // An answer counts clockwise quarters away from upright, and clockwise is negative: answer 1
      // stands at -90, which wraps to 270.
      EXPECT_NEAR(Wrapped(PieceAngle(n)), Wrapped(-90.0f * float(game->answers[std::size_t(n)])), 1e-3f) << n;
    }
  // The completion line begins with the same words, so a single match also shows that no picture
  // has been completed yet.
  const std::vector<std::string> pictures = LinesStarting("Rotation: picture ");
  ASSERT_EQ(pictures.size(), 1u);
  std::string turns;
  for (int a : game->answers) turns += " " + std::to_string(a);
  EXPECT_NE(pictures[0].find(" turns" + turns), std::string::npos) << pictures[0];
  EXPECT_EQ(LinesStarting("nextText sizes: ").size(), 1u);
  EXPECT_TRUE(Warnings().empty()) << Warnings()[0];
}

TEST_F(RotationPlay, EachPressTurnsAQuarterClockwiseAndCountsTheWrongPieces) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  // A board with a piece turned three quarters, one turned a quarter and one upright.
  for (int tries = 0; tries < 50 && (Turned(3) < 0 || Turned(1) < 0 || Turned(0) < 0); ++tries) game->rotatePieces();
  // The deals stop at fifty, so a board that never holds all three kinds fails here instead of
  // looping for ever.
  ASSERT_TRUE(Turned(3) >= 0 && Turned(1) >= 0 && Turned(0) >= 0);

  // The numbers are kept from before the first press, because Turned() searches the current
  // answers and would find other pieces later.
  const int threeQuarters = Turned(3), quarter = Turned(1), upright = Turned(0);
  const int wrong         = game->wrong;
  // Tap, not Press, because Press waits for the whole turn and the piece has to be caught halfway.
  Tap("Piece" + std::to_string(threeQuarters));
  EXPECT_TRUE(TurnSoundPlaying()) << "every press is heard";
  Frames(1);
  // Read unwrapped on purpose: the piece goes from -270 on towards -360, while a turn the wrong
  // way would rise above -270.
  const float mid = PieceAngle(threeQuarters);
  EXPECT_LT(mid, -270.0f) << "still turning on, clockwise";
  EXPECT_GT(mid, -360.0f);
  Advance(game->rotationTime);
  EXPECT_EQ(game->answers[std::size_t(threeQuarters)], 0) << "three quarters needs one press";
  EXPECT_NEAR(Wrapped(PieceAngle(threeQuarters)), 0, 1e-3f);
  EXPECT_EQ(game->wrong, wrong - 1);

  for (int press = 1; press <= 3; ++press) {
    Press(quarter);
    // Starting from 1, the answer goes 2, 3, 0, so only the third press takes a piece off the
    // wrong count.
    EXPECT_EQ(game->answers[std::size_t(quarter)], (1 + press) % 4);
    EXPECT_EQ(game->wrong, press < 3 ? wrong - 1 : wrong - 2) << "a quarter needs three presses";
  }
  EXPECT_NEAR(Wrapped(PieceAngle(quarter)), 0, 1e-3f);

  Press(upright);
  EXPECT_EQ(game->answers[std::size_t(upright)], 1) << "an upright piece pressed is turned again";
  EXPECT_EQ(game->wrong, wrong - 1);
  EXPECT_NEAR(Wrapped(PieceAngle(upright)), 270, 1e-3f);
  EXPECT_EQ(game->wrong, Wrong());
}

TEST_F(RotationPlay, APressDuringATurnCarriesOnFromWhereThePieceIs) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const int piece = 0;
  const int start = game->answers[piece];
  // The answer moves on at the press and the picture of the piece follows, so the second press
  // lands two frames into the first turn. Both must count: a start of 3 ends at 1.
  game->rotateSingle(piece);
  Frames(2);
  game->rotateSingle(piece);
  Advance(2 * game->rotationTime);
  EXPECT_EQ(game->answers[piece], (start + 2) % 4);
  EXPECT_NEAR(Wrapped(PieceAngle(piece)), Wrapped(-90.0f * float((start + 2) % 4)), 1e-3f);
  EXPECT_EQ(game->divisions[piece]->GetComponent<engine::SpriteRenderer>()->sortingOrder,
            game->model->GetComponent<engine::SpriteRenderer>()->sortingOrder)
      << "back among its neighbours once it stands";
}

TEST_F(RotationPlay, TheHandPointsAtTheFirstWrongPieceOfTheFirstPictureOnly) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->hand.Get());
  while (game->wrong > 0) {
    // The search must find a piece, since the loop runs only while some are wrong.
    const int first =
        int(std::find_if(game->answers.begin(), game->answers.end(), [](int a) { return a != 0; }) - game->answers.begin());
    EXPECT_EQ(PieceUnderHand(), first) << "the hand on the lowest-numbered wrong piece";
    while (game->answers[std::size_t(first)] != 0) Press(first);
  }
  Advance(game->levelCompletedTime + 0.1);
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_FALSE(game->hand.Get()) << "gone after the first picture";
  EXPECT_EQ(engine::GameObject::Find("Hand"), nullptr);
}

TEST_F(RotationPlay, ACompletedPictureScoresOnceEvenWhenTwoTurnsEndTogether) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto scores = Count(Level::OnScore);
  // Two pieces left wrong, each one press from upright, pressed in the same frame.
  std::vector<int> last;
  for (int i = 0; i < int(game->answers.size()) && last.size() < 2; ++i)
    if (game->answers[std::size_t(i)] != 0) last.push_back(i);
  ASSERT_EQ(last.size(), 2u);
  SolveAllBut(last);
  // Going up from 1 or 2 to 3 never passes 0, so the picture cannot be completed early by this
  // preparation.
  for (int i : last)
    while (game->answers[std::size_t(i)] != 3) game->rotateSingle(i);
  Advance(game->rotationTime + 0.05);
  ASSERT_EQ(game->wrong, 2);
  game->rotateSingle(last[0]);
  game->rotateSingle(last[1]);
  // The count is zero at the second press, with both turns still running. Each turn then ends on a
  // finished board, yet only one may score.
  EXPECT_EQ(game->wrong, 0);
  Advance(game->rotationTime + 0.05);
  EXPECT_EQ(*scores, 1);
  EXPECT_EQ(game->score, game->pointsPuzzle);
  EXPECT_EQ(LinesStarting("Rotation: picture complete").size(), 1u);

  // The complete picture takes no presses until the next one is cut.
  const std::vector<int> done = game->answers;
  Tap("Piece4");
  EXPECT_EQ(game->answers, done);
  EXPECT_EQ(game->wrong, 0);

  Advance(game->levelCompletedTime);
  EXPECT_EQ(LinesStarting("Rotation: picture ").size(), 3u) << "the first, its completion, the second";
  EXPECT_EQ(LinesStarting("currentLevel:"), (std::vector<std::string>{"currentLevel:0"}));
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_GE(game->wrong, 3);
  // Gives the bar time to reach its new fill before it is read.
  Advance(1.5);
  EXPECT_NEAR(BarFill(), 1.0f / float(game->levels), 1e-3f);
}

TEST_F(RotationPlay, EveryPictureComesOnceBeforeANewOrderBegins) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  game->levels = 30;  // more pictures than there are
  const std::size_t count = game->textures.size();
  // Two completions more than there are pictures carry the game past the end of the first order
  // and into the next.
  for (std::size_t k = 0; k < count + 2; ++k) CompletePicture();
  std::vector<std::string> shown;
  for (const std::string& line : LinesStarting("Rotation: picture ")) {
    if (line == "Rotation: picture complete") continue;
    // 18 is the length of the prefix, so the name is what stands between it and " turns":
    // "Rotation: picture train turns 1 0" gives "train".
    shown.push_back(line.substr(18, line.find(" turns") - 18));
  }
  ASSERT_GE(shown.size(), count + 1);
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + std::ptrdiff_t(count)).size(), count)
      << "no picture twice in the first round";
  EXPECT_EQ(LinesStarting("Rotation: every picture shown; a new order").size(), 1u);
  EXPECT_TRUE(Warnings().empty()) << Warnings()[0];
}

TEST_F(RotationPlay, WidePicturesArePaddedToTheBoardWithItsYellow) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  const auto train = std::find(game->textureNames.begin(), game->textureNames.end(), "train");
  ASSERT_NE(train, game->textureNames.end());
  // An order of one entry with the index at its start makes buildPieces cut the train, whatever
  // was shuffled before.
  game->indexs = {int(train - game->textureNames.begin())};
  game->index  = 0;
  game->buildPieces();
  EXPECT_TRUE(Logged("nextText sizes: 1200, 900, 1.33333"));
  ASSERT_EQ(game->mat->width(), 1200);
  ASSERT_EQ(game->mat->height(), 1200);
  // Inside the top-left piece, in the band over the picture (y runs up: the top 150 rows).
  EXPECT_EQ(game->mat->GetPixelRaw(200, 1120), engine::Texture::ToArgb(game->fillColor));
  // The 900 rows of the picture lie from 150 to 1049 in the padded texture, so row 900 is well
  // inside it.
  EXPECT_NE(game->mat->GetPixelRaw(200, 900), engine::Texture::ToArgb(game->fillColor));
}

TEST_F(RotationPlay, ThePictureAfterTheBarIsFullEndsTheGameOnce) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  auto ends   = Count(Level::OnEnd);
  // With two levels the game takes three pictures: the first two bring currentLevel to 2 and fill
  // the bar, and the third ends the game, hence three scores below.
  game->levels = 2;
  CompletePicture();
  CompletePicture();
  EXPECT_EQ(*ends, 0) << "the bar is full, and one more picture comes";
  EXPECT_EQ(game->currentLevel, 2);
  Advance(1.5);
  EXPECT_NEAR(BarFill(), 1.0f, 1e-3f);
  CompletePicture();
  EXPECT_EQ(*ends, 1);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(LinesStarting("END").size(), 1u);
  EXPECT_EQ(game->score, 3 * game->pointsPuzzle);
  EXPECT_TRUE(Warnings().empty()) << Warnings()[0];
}

TEST_F(RotationPlay, ARestartEmptiesTheBarAndCutsANewPicture) {
  Controller* game = Play();
  ASSERT_NE(game, nullptr);
  CompletePicture();
  Advance(1.5);
  ASSERT_GT(BarFill(), 0);
  // The restart works in place, without loading the scene again, so the same controller pointer
  // stays good below.
  game->Restart();
  EXPECT_EQ(game->currentLevel, 0);
  EXPECT_EQ(game->index, 1);
  EXPECT_GE(game->wrong, 3);
  Advance(1.5);
  EXPECT_NEAR(BarFill(), 0, 1e-3f);
  // One line for each cut: the first picture, the one after its completion and the one from the
  // restart.
  EXPECT_EQ(LinesStarting("Rotation: presses").size(), 3u);
}

}  // namespace
