// Playing the puzzle through real frames: the four-frame rule that tells a pick-up from a
// scroll, the list standing still while a piece is carried, right and wrong drops, the hint,
// the size control's sound, and a whole puzzle to its finish screen and back to the menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/scroll_rect.h"
#include "tests/games/jigsaw/puzzle_fixture.h"

namespace {

using engine::Vec2;

// Each pointer step runs one frame, so the press is frame one, the move frame two and the release
// or idle frame that follows frame three. A held press is checked at frame three, before the
// decision, and again two frames later, after it.
TEST_F(PuzzleFixture, TheFourthFrameOfAPressDecidesBetweenPickingUpAndScrolling) {
  Play(2);
  struct Case {
    const char* what;
    Vec2        move;      // where the finger goes in the press's second frame
    bool        held;      // still pressed at the fourth
    bool        pickedUp;
  };
  // Sideways travel at least equal to the vertical picks the piece up, so the tie of 30 and 30
  // counts as a pick-up, while 8 against 40 scrolls. The tap is released before the fourth frame
  // and does neither.
  const Case cases[] = {
      {"sideways", {-40, 6}, true, true},
      {"as far sideways as down", {-30, -30}, true, true},
      {"mostly up", {8, 40}, true, false},
      {"a tap", {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int    first = ListOrder().front();
    // The position is looked up anew each round, because the upward swipe can leave the list
    // scrolled.
    const Vec2   from  = At("Piece" + std::to_string(first));
    Press(from);
    Move(from + c.move);
    if (!c.held) Release(from + c.move);
    Frames(1);
    EXPECT_FALSE(Game()->isDragging) << "nothing is decided before the fourth frame";
    Frames(2);
    EXPECT_EQ(Game()->isDragging, c.pickedUp);
    if (c.pickedUp) {
      EXPECT_EQ(Game()->pieceDragging, first);
      // The item turns transparent instead of leaving the list, so its slot remains and the other
      // pieces do not close up.
      EXPECT_FLOAT_EQ(ItemAlpha(first), 0) << "the piece left the list, keeping its place";
      EXPECT_TRUE(Active("Dragged" + std::to_string(first))) << "its copy is under the finger";
      EXPECT_TRUE(Logged("Controller: Start moving piece -- " + std::to_string(first)));
    } else {
      EXPECT_FLOAT_EQ(ItemAlpha(first), 1);
    }
    if (c.held) Release(from + c.move);
    Frames(30);  // the list stops gliding
    EXPECT_FALSE(Game()->isDragging);
  }
  EXPECT_TRUE(Logged("up"));
}

TEST_F(PuzzleFixture, TheListDoesNotScrollUnderACarriedPieceAndScrollsAgainAfterTheDrop) {
  Play(2);
  auto* list    = engine::GameObject::Find("PieceList")->GetComponent<engine::ScrollRect>();
  auto* content = engine::GameObject::Find("Content")->GetComponent<engine::RectTransform>();
  const int first = ListOrder().front();
  const Vec2 from = At("Piece" + std::to_string(first));
  Press(from);
  Move(from + Vec2{-30, 0});
  // Together with the press and the move this makes five frames, past the fourth where dragging is
  // decided.
  Frames(3);
  ASSERT_TRUE(Game()->isDragging);
  // The list is held still by switching off its vertical scrolling. The drop must switch it on
  // again, even after a wrong placement, or the list would stay frozen.
  EXPECT_FALSE(list->vertical);
  const float before = content->anchoredPosition.y;
  Move(from + Vec2{-40, 200});
  Move(from + Vec2{-40, 300});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, before) << "the finger carries the piece, not the list";
  Release(from + Vec2{-40, 300});
  EXPECT_TRUE(list->vertical);
  EXPECT_TRUE(Logged("Controller: INCORRECT placement -- " + std::to_string(first)));

  // An upward swipe over the list now scrolls it and picks nothing up.
  const Vec2 second = At("Piece" + std::to_string(ListOrder()[1]));
  Press(second);
  // Six steps of 40 pixels straight up, 240 in all. With no sideways travel, the decision in the
  // fourth frame can only be a scroll.
  for (int i = 1; i <= 6; ++i) Move(second + Vec2{0, 40.0f * i});
  Release(second + Vec2{0, 240});
  EXPECT_FALSE(Game()->isDragging);
  EXPECT_GT(content->anchoredPosition.y, before + 100) << "the list moved with the finger";
}

TEST_F(PuzzleFixture, APieceDroppedOffItsPlaceGoesBackAndOnItShowsWithABurst) {
  Play(1);
  const std::vector<int> order = ListOrder();
  // The first and last pieces of the list differ, so the last one's place is certain to be wrong
  // for the first.
  const int piece = order.front(), other = order.back();
  Drag(piece, "Place" + std::to_string(other));
  EXPECT_TRUE(Logged("Placing " + std::to_string(piece) + " into " + std::to_string(other)));
  EXPECT_TRUE(Logged("Controller: INCORRECT placement -- " + std::to_string(piece)));
  EXPECT_TRUE(Has(Effects(), "wrongAnswer"));
  EXPECT_FLOAT_EQ(ItemAlpha(piece), 1);
  // Comparing the whole order shows that the piece returned to its old slot, not to the end of the
  // list.
  EXPECT_EQ(ListOrder(), order) << "back at the same place in the list";
  EXPECT_FALSE(Active("BoardPiece" + std::to_string(piece)));

  Drag(piece, "Place" + std::to_string(piece));
  EXPECT_TRUE(Logged("Controller: CORRECT placement -- " + std::to_string(piece)));
  EXPECT_TRUE(Has(Effects(), "goodAnswer"));
  EXPECT_TRUE(Active("BoardPiece" + std::to_string(piece))) << "its part of the picture shows";
  EXPECT_GT(engine::GameObject::Find("Burst")->GetComponent<engine::ParticleSystem>()->particleCount(), 30);
  // The frames let the placed piece leave the list before it is counted. The list and the board's
  // own counter must then agree, both one lower than at the start.
  Frames(2);
  EXPECT_EQ(ListOrder().size(), order.size() - 1);
  EXPECT_EQ(Board()->remainingPieces, int(order.size()) - 1);
  EXPECT_TRUE(Logged("Remaining pieces: " + std::to_string(order.size() - 1)));
}

TEST_F(PuzzleFixture, TheHintShowsTheWholePictureAtAQuarterAndHidesItAgain) {
  Play(0);
  auto* hint = engine::GameObject::Find("Hint")->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(hint->sprite) << "the chosen picture";
  // The hint stays in the scene and is shown or hidden through its alpha alone, from 0 to 0.25 and
  // back. HintOn follows the same toggle.
  EXPECT_FLOAT_EQ(hint->color.a, 0);
  Tap("HintButton");
  EXPECT_FLOAT_EQ(hint->color.a, 0.25f);
  EXPECT_TRUE(Active("HintOn"));
  Tap("HintButton");
  EXPECT_FLOAT_EQ(hint->color.a, 0);
  EXPECT_FALSE(Active("HintOn"));
}

TEST_F(PuzzleFixture, MovingTheSizeToTheSameStopIsSilentAndANewStopSoundsOnce) {
  // Names are matched by their ending, so a prefix in front of the sound's name makes no
  // difference.
  auto selections = [] {
    const std::vector<std::string> playing = Effects();
    return std::count_if(playing.begin(), playing.end(), [](const std::string& n) { return n.ends_with("puzzleSelect"); });
  };
  Tap("Size0");
  EXPECT_EQ(selections(), 0) << "already the chosen size";
  const Vec2 slider = At("SizeSlider");
  // The pointer visits -20, -10 and 8 pixels from the middle, and all three round to stop 1. The
  // size therefore changes once, from 0 to 1, and a sound for every slider value would give more
  // than one.
  Press(slider + Vec2{-20, 0});  // a little left of the middle stop: rounds to 1
  Move(slider + Vec2{-10, 0});
  Move(slider + Vec2{8, 0});
  Release(slider + Vec2{8, 0});
  EXPECT_EQ(Game()->difficulty, 1);
  EXPECT_EQ(selections(), 1) << "several values, one new size";
  EXPECT_TRUE(Logged("Select puzzle size: "));
  Tap("Size2");
  EXPECT_EQ(Game()->difficulty, 2);
  EXPECT_EQ(selections(), 2);
}

TEST_F(PuzzleFixture, TheLastPieceShowsTheFinishScreenThenTheMenuComesBackWithoutTheBoard) {
  Tap("PuzzlePicture1");
  Play(0);
  // Warnings from opening the puzzle are counted first, so the comparison at the end fails only on
  // those added while playing and leaving.
  const std::size_t before = Warnings().size();
  // The order is read once, before the first drag, so pieces leaving the list do not disturb the
  // loop.
  for (int id : ListOrder()) Drag(id, "Place" + std::to_string(id));
  EXPECT_TRUE(Logged("WIN!"));
  EXPECT_TRUE(Has(Effects(), "crowd"));
  EXPECT_TRUE(Active("PuzzleFinish"));
  EXPECT_TRUE(Active("Confetis"));
  EXPECT_FALSE(Active("SelectionMenu"));
  // 4.8 seconds and then 0.4 more bracket the finish time: the screen must still be up at the
  // first check and gone by 5.2.
  Advance(4.8);
  EXPECT_TRUE(Active("PuzzleFinish")) << "it stays for finishScreenTime";
  Advance(0.4);
  EXPECT_FALSE(Active("PuzzleFinish"));
  EXPECT_TRUE(Active("SelectionMenu"));
  Frames(2);
  EXPECT_EQ(Board(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Place0"), nullptr) << "the board is gone";
  EXPECT_EQ(engine::GameObject::Find("PuzzleCanvas"), nullptr) << "and its list with it";
  const std::vector<std::string> after = Warnings();
  // The message is built only when the check fails, so back() is not called on an empty list when
  // there were no warnings at all.
  EXPECT_EQ(after.size(), before) << after.back();
  EXPECT_EQ(ManagerMoney::Money, Main::InitialMoney) << "the puzzle earns no ticket";
}

TEST_F(PuzzleFixture, TheExitButtonLeavesThePuzzleForThePicturesAndThePictureChosenIsTheOnePlayed) {
  Tap("PuzzlePicture3");
  EXPECT_TRUE(Logged("Puzzle: picture PuzzlePicture3"));
  // The number in the picture's name is its index from zero, so PuzzlePicture3 is the fourth
  // entry.
  EXPECT_EQ(Game()->puzzleImage, Game()->puzzleImages[3]);
  Play(1);
  auto* hint = engine::GameObject::Find("Hint")->GetComponent<engine::SpriteRenderer>();
  // Textures are compared, not sprites, so the hint may use its own sprite as long as it draws
  // from the chosen picture.
  EXPECT_EQ(hint->sprite->texture(), Game()->puzzleImages[3]->texture());
  Tap("ExitButton");
  Frames(3);
  // The controller must survive the exit: leaving removes the board and returns to the selection
  // menu within the same scene.
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Board(), nullptr);
  EXPECT_TRUE(Active("SelectionMenu"));
  EXPECT_EQ(engine::GameObject::Find("Place0"), nullptr);
}

}  // namespace
