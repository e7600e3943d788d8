// A coin's flight: through its three points in its time, then a burst of stars where it lands.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "player/coin_animation.h"
#include "player/star_emitter.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

using CoinAnimationTest = PlayerFixture;

TEST_F(CoinAnimationTest, FliesThroughItsPointsAndBurstsIntoSevenStarsWhereItLands) {
  GameObject* counter = GameObject::Create("Counter");
  counter->transform().SetLocalPosition({10, 20, 0});
  GameObject* stars = MakeStarEmitterTemplate(counter);
  stars->SetActive(true);
  auto* ps          = stars->GetComponent<ParticleSystem>();
  ps->startSpeed    = 0;
  ps->shape.radius  = 0;
  ps->gravityModifier = 0;

  GameObject* coin = GameObject::Create("Coin", counter);
  auto*       anim = coin->AddComponent<CoinAnimation>();
  anim->start      = {0, 0, 5};
  anim->mid        = {2, 3, 5};
  anim->end        = {4, 1, 5};
  anim->duration   = 0.5f;
  anim->ps         = ps;
  coin->transform().SetLocalPosition({0, 0, 5});
  engine::Handle<GameObject> coinHandle = coin;

  Frames(1);  // starts, and has flown its first frame: just off the first point
  EXPECT_NEAR(coin->transform().localPosition().x, 0, 0.05f);
  EXPECT_NEAR(coin->transform().localPosition().y, 0, 0.05f);
  Frames(14);  // 0.25 s: the middle point
  EXPECT_NEAR(coin->transform().localPosition().x, 2, 1e-3f);
  EXPECT_NEAR(coin->transform().localPosition().y, 3, 1e-3f);
  EXPECT_EQ(coin->transform().localPosition().z, 5);  // z is not animated
  Frames(14);  // 0.483 s: still flying
  ASSERT_TRUE(coinHandle);
  EXPECT_EQ(ps->particleCount(), 0);
  Frames(2);  // past 0.5 s: landed
  EXPECT_FALSE(coinHandle);
  ASSERT_EQ(ps->particleCount(), 7);
  for (const auto& p : ps->particles()) {
    engine::Vec2 w = ps->WorldPosition(p);
    EXPECT_NEAR(w.x, 14, 1e-3f);
    EXPECT_NEAR(w.y, 21, 1e-3f);
  }
}

}  // namespace
}  // namespace player_test
