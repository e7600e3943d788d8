// The scenery's tiles, the progress strip's markers and the turning wheels, by their arithmetic:
// a layer's row of tiles covers the camera's view wherever the camera is and however much of its
// movement the layer follows; a marker stays between the strip's ends; a wheel turns as it rolls.
#include <gtest/gtest.h>

#include "games/racing/parallax_layer.h"
#include "games/racing/race_progress.h"
#include "games/racing/rolling_wheels.h"

namespace {

TEST(RacingScenery, ALayersTilesCoverTheViewWhereverTheCameraIs) {
  struct Case {
    float follow, tileWidth, halfWidth;
  };
  for (const Case c : {Case{0, 8, 6.67f}, Case{0.45f, 8, 8.13f}, Case{0.9f, 18, 6.67f}, Case{0.75f, 10.67f, 10}}) {
    Racing::ParallaxLayer layer;
    layer.follow    = c.follow;
    layer.tileWidth = c.tileWidth;
    const int tiles = Racing::ParallaxLayer::TilesFor(c.halfWidth, c.tileWidth);
    for (float camera = -60; camera <= 40; camera += 0.37f) {
      const float first = layer.FirstTileX(camera, c.halfWidth);
      EXPECT_LE(first, camera - c.halfWidth + 1e-3f) << "follow " << c.follow << ", camera " << camera;
      EXPECT_GE(first + tiles * c.tileWidth, camera + c.halfWidth) << "follow " << c.follow << ", camera " << camera;
    }
  }
}

TEST(RacingScenery, AFollowingLayerDriftsSlowerThanTheWorld) {
  Racing::ParallaxLayer near, far;
  near.tileWidth = far.tileWidth = 1000;  // one wide tile: no other tile comes into view
  near.follow = 0.2f;
  far.follow  = 0.8f;
  // The camera moves 10 to the right: a world object falls 10 behind on screen, the layers less.
  const float nearShift = (near.FirstTileX(60, 1) - 60) - (near.FirstTileX(50, 1) - 50);
  const float farShift  = (far.FirstTileX(60, 1) - 60) - (far.FirstTileX(50, 1) - 50);
  EXPECT_NEAR(nearShift, -8, 1e-4);
  EXPECT_NEAR(farShift, -2, 1e-4);
}

TEST(RacingScenery, AMarkerKeepsToTheStrip) {
  Racing::RaceProgress strip;
  strip.startX    = -45;
  strip.finishX   = 25;
  strip.stripFrom = -240;
  strip.stripTo   = 220;
  EXPECT_FLOAT_EQ(strip.MarkerX(-45), -240);
  EXPECT_FLOAT_EQ(strip.MarkerX(-10), -10);
  EXPECT_FLOAT_EQ(strip.MarkerX(25), 220);
  EXPECT_FLOAT_EQ(strip.MarkerX(-80), -240) << "behind the start";
  EXPECT_FLOAT_EQ(strip.MarkerX(30), 220) << "past the finish";
  strip.finishX = strip.startX;  // no race to measure
  EXPECT_FLOAT_EQ(strip.MarkerX(0), -240);
}

TEST(RacingScenery, AWheelTurnsClockwiseAsItRollsRight) {
  constexpr float kPi = 3.14159265f;
  struct Case {
    float distance, radius, degrees;
  };
  for (const Case c : {Case{0, 0.2f, 0}, Case{kPi * 0.1f, 0.2f, -90}, Case{kPi * 0.2f, 0.2f, -180},
                       Case{kPi * 0.5f, 0.2f, -90}, Case{1, 0, 0}})
    EXPECT_NEAR(Racing::RollingWheels::Turned(c.distance, c.radius), c.degrees, 0.01f)
        << c.distance << " units on a wheel of radius " << c.radius;
}

}  // namespace
