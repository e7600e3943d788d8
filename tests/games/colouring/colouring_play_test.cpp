// Colouring the first picture (the steam train, in stored order) through real frames and taps:
// what a touch reaches, what a wrong colour or a coloured area does, the colour buttons, and the
// tutorial hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "level/hand.h"
#include "tests/games/colouring/colouring_fixture.h"

namespace {

using engine::Vec2;

class ColouringPlay : public ColouringFixture {
 protected:
  // Whether the area's picture takes a touch at a screen point.
  static bool Covers(const Areas::Area& area, Vec2 screen) {
    engine::Image* image = area.image.Get();
    auto*          rt    = area.gameObject().GetComponent<engine::RectTransform>();
    return image && rt && rt->ContainsScreenPoint(screen) && image->HitTest(rt->ScreenToLocalPoint(screen));
  }
  // Colour button i, shown or not.
  static engine::GameObject* Swatch(int i) { return Game()->colorsButtons[std::size_t(i)].Get(); }
};

TEST_F(ColouringPlay, ATouchOnAnAreasTransparentPartReachesTheAreaBelow) {
  ASSERT_NE(Play(), nullptr);
  Advance(1);
  std::vector<Areas::Area*> areas = Areas();
  ASSERT_GE(areas.size(), 2u);
  Areas::Area& sky = *areas[0];
  Areas::Area& sun = *areas[1];
  ASSERT_EQ(Picture()->gameObject().name(), "train");
  // Just inside the corner of the sun's rectangle: its picture is clear there, the sky is not.
  engine::Rect box = sun.gameObject().GetComponent<engine::RectTransform>()->screenRect();
  const Vec2   corner{box.x + 4, box.y + 4};
  ASSERT_FALSE(Covers(sun, corner));
  ASSERT_TRUE(Covers(sky, corner));

  Choose(sun.colorId);
  TapAt(corner);
  EXPECT_FALSE(sun.painted) << "the sun's colour on the sky's part of its rectangle";
  Choose(sky.colorId);
  TapAt(corner);
  EXPECT_TRUE(sky.painted) << "the touch went through the sun's clear corner to the sky";
  EXPECT_FALSE(sun.painted);
  EXPECT_EQ(sky.image->color.a, 1) << "a coloured area shows its picture";
  EXPECT_FALSE(sky.button->activeSelf()) << "and hides its number";
  EXPECT_EQ(sun.image->color.a, 0) << "one still to colour stays invisible";
  EXPECT_TRUE(sun.button->activeSelf());
}

TEST_F(ColouringPlay, NoColourAWrongColourOrAColouredAreaChangeNothing) {
  ASSERT_NE(Play(), nullptr);
  Advance(1);
  std::vector<Areas::Area*> areas = Areas();
  Areas::Draw*              picture = Picture();
  Areas::Area&              sky     = *areas[0];
  auto goods = Count(Level::OnAnswerGood);
  auto wrongs = Count(Level::OnAnswerWrong);

  TapArea(sky);
  EXPECT_FALSE(sky.painted) << "no colour chosen yet";
  Choose(sky.colorId + 1);
  TapArea(sky);
  EXPECT_FALSE(sky.painted) << "another colour";
  EXPECT_EQ(picture->currentAreas, 0);
  EXPECT_EQ(*wrongs, 0) << "a wrong colour is not punished";
  EXPECT_EQ(sky.button->activeSelf(), true);

  Choose(sky.colorId);
  TapArea(sky);
  ASSERT_TRUE(sky.painted);
  EXPECT_EQ(picture->currentAreas, 1);
  TapArea(sky);
  EXPECT_EQ(picture->currentAreas, 1) << "a coloured area counts once";
  EXPECT_EQ(LogLines("Colouring: Area0 coloured").size(), 1u);
  EXPECT_EQ(*goods, 0) << "only a finished picture is a right answer";
  EXPECT_EQ(picture->totalAreas, int(areas.size()));
}

TEST_F(ColouringPlay, ButtonsBeyondThePaletteHideAndDarkColoursGetWhiteNumbers) {
  ASSERT_NE(Play(), nullptr);
  Advance(1);
  // The train's palette: sky, grass, red, navy (dark), yellow, teal.
  ASSERT_EQ(Picture()->colors.size(), 6u);
  struct Case {
    int  button;
    bool shown;
    bool whiteNumber;
  };
  for (Case c : {Case{0, true, false}, Case{2, true, false}, Case{3, true, true}, Case{5, true, false},
                 Case{6, false, false}, Case{7, false, false}}) {
    engine::GameObject* swatch = Swatch(c.button);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->activeSelf(), c.shown) << "Swatch" << c.button;
    if (!c.shown) continue;
    auto* number = swatch->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(number->color.r, c.whiteNumber ? 1.0f : 0.0f) << "Swatch" << c.button;
    EXPECT_EQ(swatch->GetComponent<engine::Image>()->color.b, Picture()->colors[std::size_t(c.button)].b);
  }
  // A choice shows one mark; choosing a hidden colour's index does nothing.
  Areas::Controller* game = Game();
  game->SelectColor(3);
  game->SelectColor(1);
  game->SelectColor(6);
  EXPECT_EQ(Picture()->selectedColor, 1);
  int marks = 0;
  for (auto& mark : game->colorsSelection) marks += mark->activeSelf();
  EXPECT_EQ(marks, 1);
  EXPECT_TRUE(game->colorsSelection[1]->activeSelf());
}

TEST_F(ColouringPlay, TheHandShowsAfterASecondTapsColourOneTravelsToItsAreaAndGoesAtTheFirstColouring) {
  Areas::Controller* game = Play();
  ASSERT_NE(game, nullptr);
  Hand* hand = game->hand.Get();
  ASSERT_NE(hand, nullptr);
  Advance(0.8);
  EXPECT_FALSE(hand->gameObject().activeSelf()) << "hidden for the first second";
  Advance(0.3);
  ASSERT_TRUE(hand->gameObject().activeSelf());
  const engine::Vec3 button = Placement::WorldPosition(*Swatch(0));
  EXPECT_NEAR(hand->position().x, button.x, 2);
  EXPECT_NEAR(hand->position().y, button.y, 2);
  Advance(4);  // a tap, a second, the 2 s travel, and a little more
  Areas::Area&       first = *Areas()[0];  // the sky: colour 1
  const Vec2         area  = NumberOf(first);
  EXPECT_NEAR(hand->position().x, area.x, 2);
  EXPECT_NEAR(hand->position().y, area.y, 2);

  Choose(1);
  TapArea(*Areas()[2]);  // the ground: colour 2
  EXPECT_FALSE(game->hand) << "gone at the first coloured area, whichever it is";
}

}  // namespace
