// The star burst: how many stars a score earns, where they appear, one wallet at a time, and
// bursts that keep to the screen of whichever scene is loaded.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "player/star_emitter.h"
#include "player/wallet.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;

// The tests work in pixels from the screen's middle, (667, 375), where the camera's own position
// lands. The camera sits at z -10, back from the z 0 plane on which the stars are placed.
Camera* MakeCamera(Vec3 position, const char* name = "Camera") {
  GameObject* o = GameObject::Create(name);
  o->transform().SetLocalPosition(position);
  auto* cam             = o->AddComponent<Camera>();
  cam->orthographicSize = 3.75f;  // 100 pixels a unit on the 750-pixel-high screen
  return cam;
}

class WalletTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The instance is static and outlives a test. Left set, it could make the next test's first
    // wallet count as a second one and be removed.
    Wallet::instance.Reset();
  }

  // A wallet on an object kept across loads, with the game's star template made still, so
  // every star stays where it was born.
  Wallet* MakeWallet() {
    GameObject* o = GameObject::Create("Wallet");
    // The scene-change test loads another scene after making the wallet, and would lose it without
    // this.
    GameObject::DontDestroyOnLoad(o);
    GameObject* stars = MakeStarEmitterTemplate(o);
    auto*       ps    = stars->GetComponent<ParticleSystem>();
    // With no speed, gravity or spawn radius, a star's position is exactly where the burst was
    // placed, which is what allows a tolerance of a hundredth of a pixel. The lifetime of 10 keeps
    // stars from expiring while frames are stepped, so counts stay exact.
    ps->startSpeed       = 0;
    ps->gravityModifier  = 0;
    ps->shape.radius     = 0;
    ps->startLifetime    = 10;
    auto* wallet              = o->AddComponent<Wallet>();
    // The template has to be in place before the next frame: the tests step one frame and then
    // expect starsPS to be set from it.
    wallet->particlesTemplate = stars;
    return wallet;
  }

  // Points come out in the order of the emitter's particle list, which the scene-change test
  // relies on to tell its two bursts apart.
  static std::vector<Vec2> ScreenPoints(const ParticleSystem& ps, const Camera& cam) {
    std::vector<Vec2> out;
    for (const auto& p : ps.particles()) {
      Vec2 w = ps.WorldPosition(p);
      out.push_back(cam.WorldToScreenPoint(Vec3{w.x, w.y, 0}));
    }
    return out;
  }
};

// The stars run in a straight line from minStars to maxStars as the score goes from 0 to maxScore.
// A score of 4 out of 10 gives 5 + 0.4 x 20 = 13, and 7 gives 19. Scores outside the range are
// held to its ends, so 20 gives 25 and -3 gives 5.
TEST_F(WalletTest, ScorePointsGivesStarsInProportionToTheScore) {
  MakeCamera({0, 0, -10});
  Wallet* wallet = MakeWallet();
  Frames(1);
  ASSERT_TRUE(wallet->starsPS);
  wallet->minStars = 5;
  wallet->maxStars = 25;
  wallet->maxScore = 10;
  struct Case {
    int score, stars;
  } cases[] = {{4, 13}, {20, 25}, {0, 5}, {10, 25}, {7, 19}, {-3, 5}, {1, 7}};
  for (const Case& c : cases) {
    // No frame passes between bursts, so earlier stars are still in the emitter and only the
    // difference belongs to this score.
    int before = wallet->starsPS->particleCount();
    wallet->ScorePoints(Vec3{1.5f, -0.5f, 4}, c.score, 3.0f);
    EXPECT_EQ(wallet->nStars, c.stars) << "score " << c.score;
    EXPECT_EQ(wallet->starsPS->particleCount() - before, c.stars) << "score " << c.score;
  }
  // A wallet set up with no maximum score does not divide by zero.
  wallet->maxScore = 0;
  wallet->ScorePoints(Vec3{}, 3, 1);
  EXPECT_EQ(wallet->nStars, 25);
  wallet->ScorePoints(Vec3{}, 0, 1);
  EXPECT_EQ(wallet->nStars, 5);
}

TEST_F(WalletTest, StarsAppearAtTheWorldPointOrTheMiddleOfTheScreen) {
  Camera* cam    = MakeCamera({2, 1, -10});
  Wallet* wallet = MakeWallet();
  Frames(1);
  ASSERT_TRUE(wallet->starsPS);
  // The camera is at (2, 1), so this point is 1 unit right and 1.5 units up: 100 and 150 pixels
  // from the middle. The z of 7 must be dropped, which the check on the emitter's position
  // confirms.
  wallet->StarsExplosion(42, Vec3{3, 2.5f, 7});
  ASSERT_EQ(wallet->starsPS->particleCount(), 42);
  for (Vec2 p : ScreenPoints(*wallet->starsPS, *cam)) {
    EXPECT_NEAR(p.x, 667 + 100, 0.01f);
    EXPECT_NEAR(p.y, 375 + 150, 0.01f);
  }
  EXPECT_EQ(wallet->starsPS->transform().position().z, 0);
  wallet->starsPS->Clear();
  wallet->StarsExplosion(6);
  // A score of 0 still earns minStars, and neither call names a point, so both bursts belong in
  // the middle of the screen.
  wallet->ScorePoints(0, 1);
  ASSERT_EQ(wallet->starsPS->particleCount(), 6 + wallet->minStars);
  for (Vec2 p : ScreenPoints(*wallet->starsPS, *cam)) {
    EXPECT_NEAR(p.x, 667, 0.01f);
    EXPECT_NEAR(p.y, 375, 0.01f);
  }
}

TEST_F(WalletTest, ASecondWalletRemovesItsObject) {
  MakeCamera({0, 0, -10});
  Wallet* first  = MakeWallet();
  Wallet* second = MakeWallet();
  // The handle turns false once its object is destroyed, whereas the plain pointer second would be
  // left dangling after the frame and must not be used again.
  engine::Handle<GameObject> secondObject = &second->gameObject();
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Wallet::instance.Get(), first);
  // Once the first is gone, a new one takes its place.
  GameObject::Destroy(&first->gameObject());
  // This frame lets the removal finish before the third wallet is made and looks for an existing
  // one.
  Frames(1);
  Wallet* third = MakeWallet();
  Frames(1);
  EXPECT_EQ(Wallet::instance.Get(), third);
}

TEST_F(WalletTest, ATemplateWithoutAnEmitterIsReportedAndNothingIsEmitted) {
  MakeCamera({0, 0, -10});
  Wallet* wallet = MakeWallet();
  // Swapped before the first frame, so the wallet has not yet taken its emitter from the working
  // template.
  wallet->particlesTemplate = GameObject::Create("NotStars", &wallet->gameObject());
  Frames(1);
  EXPECT_TRUE(Logged("Was null!"));
  EXPECT_TRUE(Logged("NotStars"));
  EXPECT_FALSE(wallet->starsPS);
  // With starsPS empty, both ways of asking for a burst must do nothing and not reach through the
  // missing emitter.
  wallet->StarsExplosion(5, Vec3{});
  wallet->ScorePoints(3, 1);
  Frames(1);
  std::vector<ParticleSystem*> emitters;
  wallet->gameObject().GetComponentsInChildren(emitters, true);
  for (ParticleSystem* ps : emitters) EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(WalletTest, AfterASceneChangeBurstsKeepToTheNewScenesScreen) {
  engine::SceneManager::Register("WalletFirst", [](engine::Scene&) { MakeCamera({0, 0, -10}, "FirstCamera"); });
  engine::SceneManager::Register("WalletSecond", [](engine::Scene&) { MakeCamera({-4, 3, -10}, "SecondCamera"); });
  engine::SceneManager::LoadScene("WalletFirst");
  Frames(1);
  Wallet* wallet = MakeWallet();
  Frames(1);
  ASSERT_TRUE(wallet->starsPS);
  engine::SceneManager::LoadScene("WalletSecond");
  Frames(1);
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  ASSERT_EQ(cam->gameObject().name(), "SecondCamera");
  // The wallet outlived the scene whose camera it first used, so it has to have picked up the new
  // one by itself.
  EXPECT_EQ(wallet->cam.Get(), cam);

  // A touch at screen point (967, 175) turned into a world point, as the games do.
  Vec3 touched = cam->ScreenToWorldPoint({967, 175});
  // The touch is 300 pixels right of the middle and 200 below it, so from a camera at (-4, 3) it
  // becomes the world point (-1, 1).
  wallet->StarsExplosion(8, touched);
  wallet->StarsExplosion(4);
  for (int frame = 1; frame <= 20; ++frame) {
    // Over 20 frames the camera moves 2 units right and 1 down, or 200 and 100 pixels. Stars fixed
    // in the world would slide that far across the screen; these must stay at the same pixels.
    cam->transform().SetLocalPosition({-4 + frame * 0.1f, 3 - frame * 0.05f, -10});
    Frames(1);
    auto points = ScreenPoints(*wallet->starsPS, *cam);
    ASSERT_EQ(points.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      // The first eight stars come from the burst at the touch, the last four from the one in the
      // middle.
      Vec2 want = i < 8 ? Vec2{967, 175} : Vec2{667, 375};
      EXPECT_NEAR(points[i].x, want.x, 0.01f) << "frame " << frame << " star " << i;
      EXPECT_NEAR(points[i].y, want.y, 0.01f) << "frame " << frame << " star " << i;
    }
  }
}

}  // namespace
}  // namespace player_test
