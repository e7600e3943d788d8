/*
 * Checks the screen factors that Ratios keeps in static state, measured against a 1334 x 750 base,
 * and the scale that an element gets from them. Screen::Set leaves them untouched until Initialize
 * runs, so each test calls the two in that order.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "layout/ratios.h"
#include "tests/engine/engine_fixture.h"

namespace {

struct ScreenCase {
  int   width, height;
  float ratioX, ratioY, ratio, biggest;
};

class RatiosTest : public EngineFixture {};

TEST_F(RatiosTest, FactorsOfTheRealScreen) {
  // At 2048 x 1536 the height factor 1536 / 750 = 2.048 beats the width's 1.535; at 2000 x 750 the
  // width's 1.499 wins.
  const ScreenCase cases[] = {
      {1334, 750, 1, 1, 1.7787f, 1},
      {2048, 1536, 1.5352f, 2.048f, 1.3333f, 2.048f},
      {1920, 1080, 1.4393f, 1.44f, 1.7778f, 1.44f},
      {2000, 750, 1.4993f, 1, 2.6667f, 1.4993f},
  };
  for (const ScreenCase& c : cases) {
    engine::Screen::Set(c.width, c.height);
    Ratios::Initialize();
    EXPECT_NEAR(Ratios::ratioX, c.ratioX, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(Ratios::ratioY, c.ratioY, 1e-3);
    EXPECT_NEAR(Ratios::Ratio(), c.ratio, 1e-3);
    EXPECT_NEAR(Ratios::BiggestRatio(), c.biggest, 1e-3);
  }
  // Measured once: a later change of screen is not followed.
  engine::Screen::Set(800, 600);
  EXPECT_NEAR(Ratios::ratioX, 2000 / 1334.0f, 1e-3);
}

TEST_F(RatiosTest, ElementScaleGrowsWithTheScreenHeight) {
  engine::Screen::Set(1920, 1080);
  Ratios::Initialize();
  engine::GameObject* o = engine::GameObject::Create("Element");
  Ratios::SetElementScale(o->transform());
  engine::Vec3 s = o->transform().localScale();
  // The tolerance is tight enough to tell the height factor 1.44 from the width factor 1.4393.
  EXPECT_NEAR(s.x, 1.44f, 1e-4);
  EXPECT_NEAR(s.y, 1.44f, 1e-4);
  EXPECT_NEAR(s.z, 1.44f, 1e-4);
}

}  // namespace
