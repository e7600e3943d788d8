// Figures in the world: their pictures drawn where the bones put them, read back from the
// headless screen; the component's clocks and copies; the test train mid-jump.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/skeleton/skeleton_test_util.h"

namespace skeleton_test {
namespace {

using engine::GameObject;
using engine::SkeletonRenderer;
using render_test::kBackground;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::PixelIs;

constexpr engine::Color kYellow{1, 1, 0, 1};

// The arm stands up from the root at x 100; the hand sits 50 along it. Green is turned back
// upright on the arm; blue follows the hand's turn.
constexpr const char* kBlocks = R"({ "images": "blocks",
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 100, "rotation": 90 },
             { "name": "hand", "parent": "arm", "x": 50 } ],
  "slots": [ { "name": "base", "bone": "root", "attachments": { "red": { "pivot": [0, 0] } } },
             { "name": "arm", "bone": "arm", "attachments": { "green": { "rotation": -90, "pivot": [0.5, 0] } } },
             { "name": "hand", "bone": "hand", "attachment": "blue",
               "attachments": { "blue": { "pivot": [0, 0.5] }, "yellow": { "pivot": [0, 0.5] } } } ],
  "animations": { "lower": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": -90 } ] } },
                             "slots": { "hand": { "attachment": [ { "time": 0, "name": "yellow" } ] } } } } })";

class SkeletonDrawing : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    assets_ = tempDir_ / "assets";
    ASSERT_TRUE(WriteSolidPng(assets_ / "blocks" / "red.png", 40, 20, kRed));
    ASSERT_TRUE(WriteSolidPng(assets_ / "blocks" / "green.png", 10, 30, kGreen));
    ASSERT_TRUE(WriteSolidPng(assets_ / "blocks" / "blue.png", 40, 10, kBlue));
    ASSERT_TRUE(WriteSolidPng(assets_ / "blocks" / "yellow.png", 40, 10, kYellow));
    engine::Resources::SetRoot(assets_.string());
  }

  SkeletonRenderer* PlaceFigure(std::shared_ptr<const engine::SkeletonData> data, engine::Vec3 at,
                                const char* name = "Figure") {
    auto* o = GameObject::Create(name);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<SkeletonRenderer>();
    r->SetData(std::move(data));
    return r;
  }

  fs::path assets_;
};

// Screen pixel of a figure pixel for a figure at world (1, 0.5) under the fixture's camera.
constexpr int kOx = render_test::kCenterX + 100, kOy = render_test::kCenterY + 50;

TEST_F(SkeletonDrawing, PartsAppearWhereTheBonesPutThem) {
  MakeCamera();
  auto data = Figure(kBlocks);
  ASSERT_TRUE(data) << AllLogLines();
  SkeletonRenderer* fig = PlaceFigure(data, {1, 0.5f, 0});

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // Red: figure x 0..40, y 0..20 from its bottom-left pivot.
  EXPECT_TRUE(PixelIs(*frame, kOx + 1, kOy + 1, kRed));
  EXPECT_TRUE(PixelIs(*frame, kOx + 38, kOy + 18, kRed));
  EXPECT_TRUE(PixelIs(*frame, kOx + 42, kOy + 10, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kOx + 10, kOy - 2, kBackground));
  // Green stands on the arm's origin (100, 0): x 95..105, y 0..30.
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 2, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 28, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kOx + 108, kOy + 15, kBackground));
  // Blue lies along the hand's turned axis, from (100, 50) up to (100, 90), 10 wide.
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 53, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 87, kBlue));
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 45, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kOx + 110, kOy + 70, kBackground));

  // Lowered, the arm points along +x: green turns onto x 100..130, the hand moves to (150, 0)
  // and shows yellow along x 150..190.
  ASSERT_TRUE(fig->state()->SetAnimation(0, "lower", false));
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, kOx + 103, kOy, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kOx + 127, kOy, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 20, kBackground));
  EXPECT_TRUE(PixelIs(*frame, kOx + 153, kOy, kYellow));
  EXPECT_TRUE(PixelIs(*frame, kOx + 187, kOy, kYellow));
  EXPECT_TRUE(PixelIs(*frame, kOx + 100, kOy + 70, kBackground)) << "blue is gone";
  EXPECT_TRUE(PixelIs(*frame, kOx + 38, kOy + 18, kRed));
}

TEST_F(SkeletonDrawing, FlipScaleAndSortingWithSprites) {
  MakeCamera();
  SkeletonRenderer* fig = PlaceFigure(Figure(kBlocks), {1, 0.5f, 0});
  fig->flipX         = true;
  fig->pixelsPerUnit = 50;  // twice the size in the world
  // A sprite over the figure's red, below it in order, and one above it over the green.
  Place(render_test::SolidSprite(20, 20, kBlue), {0.5f, 0.6f, 0}, -1, "Under");
  Place(render_test::SolidSprite(20, 20, kYellow), {1 - 2.0f, 0.5f + 0.3f, 0}, 1, "Over");

  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  // Red mirrored to x -80..0, y 0..40 (figure pixels doubled); it covers the sprite under it.
  EXPECT_TRUE(PixelIs(*frame, kOx - 78, kOy + 2, kRed));
  EXPECT_TRUE(PixelIs(*frame, kOx - 50, kOy + 10, kRed));
  EXPECT_TRUE(PixelIs(*frame, kOx - 2, kOy + 38, kRed));
  EXPECT_TRUE(PixelIs(*frame, kOx + 2, kOy + 20, kBackground));
  // Green mirrored to x -210..-190, y 0..60; the yellow sprite sits on it from y 20 to 40.
  EXPECT_TRUE(PixelIs(*frame, kOx - 200, kOy + 10, kGreen));
  EXPECT_TRUE(PixelIs(*frame, kOx - 200, kOy + 30, kYellow));
  EXPECT_TRUE(PixelIs(*frame, kOx - 200, kOy + 50, kGreen));
  // The whole figure's box for culling.
  engine::Rect box = fig->drawBounds();
  EXPECT_NEAR(box.x, 1 - 2.1f, 1e-4f);
  EXPECT_NEAR(box.x + box.w, 1, 1e-4f);
  EXPECT_NEAR(box.y + box.h, 0.5f + 1.8f, 1e-4f);
}

TEST_F(SkeletonDrawing, AnimatesByGameTimeOrRealTimeAndCopiesPlayOn) {
  auto              data   = Figure(kBlocks);
  SkeletonRenderer* game   = PlaceFigure(data, {0, 0, 0}, "Game");
  SkeletonRenderer* real   = PlaceFigure(data, {0, 0, 0}, "Real");
  real->unscaledTime       = true;
  ASSERT_TRUE(game->state()->SetAnimation(0, "lower", true));
  ASSERT_TRUE(real->state()->SetAnimation(0, "lower", true));
  Advance(0.5);
  EXPECT_NEAR(game->state()->trackTime(0), 0.5, 1e-5);
  engine::Time::SetTimeScale(0);
  Advance(0.5);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(game->state()->trackTime(0), 0.5, 1e-5) << "game time stood still";
  EXPECT_NEAR(real->state()->trackTime(0), 1.0, 1e-5);

  int heard = 0;
  game->state()->events.Subscribe([&](const engine::SkeletonEvent&) { ++heard; });
  GameObject* copy = GameObject::Instantiate(game->gameObject());
  auto*       twin = copy->GetComponent<SkeletonRenderer>();
  ASSERT_TRUE(twin && twin->state());
  EXPECT_NE(twin->state(), game->state());
  EXPECT_EQ(twin->state()->current(0)->name, "lower");
  EXPECT_DOUBLE_EQ(twin->state()->trackTime(0), game->state()->trackTime(0));
  twin->state()->SetAnimation(0, "lower", false);
  EXPECT_EQ(heard, 0) << "the copy's events are its own";

  // The copy draws as well as the original.
  MakeCamera();
  copy->transform().SetLocalPosition({-3, 0, 0});
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, render_test::kCenterX + 10, render_test::kCenterY + 10, kRed));
  EXPECT_TRUE(PixelIs(*frame, render_test::kCenterX - 300 + 10, render_test::kCenterY + 10, kRed));
}

// A listener swapping the figure while its state is being updated: the old state finishes
// handing out its events, the new figure plays from the next frame.
TEST_F(SkeletonDrawing, ListenerMayReplaceTheFigureDuringItsUpdate) {
  auto              data = Figure(kBlocks);
  SkeletonRenderer* fig  = PlaceFigure(data, {0, 0, 0});
  ASSERT_TRUE(fig->state()->SetAnimation(0, "lower", false));
  ASSERT_TRUE(fig->state()->SetAnimation(1, "lower", false));
  int completes = 0;
  fig->state()->events.Subscribe([&](const engine::SkeletonEvent& e) {
    if (e.type != engine::SkeletonEvent::Type::Complete) return;
    ++completes;
    fig->SetData(data);  // both tracks complete in the same update
  });
  Frames(1);
  EXPECT_EQ(completes, 2) << "the replaced state still handed out its second event";
  ASSERT_TRUE(fig->state());
  EXPECT_EQ(fig->state()->current(0), nullptr) << "the new figure starts with empty tracks";
  Frames(2);
  EXPECT_EQ(completes, 2);
}

// The test train, cooked from its SVGs, at the top of its jump and after landing.
TEST_F(SkeletonDrawing, TrainJumpsAndLandsOnce) {
  ASSERT_TRUE(CookTrain(assets_));
  MakeCamera(kBackground);
  Place(render_test::SolidSprite(1334, 100, kGreen), {0, -2.5f, 0}, -1, "Ground");  // its top at y -2
  auto* o = GameObject::Create("Train");
  o->transform().SetLocalPosition({0, -2, 0});
  auto* train = o->AddComponent<SkeletonRenderer>();
  ASSERT_TRUE(train->Load("skeleton/train/train")) << AllLogLines();
  for (auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Warning) << l.text;
  int         lands = 0;
  std::string thud;
  train->state()->events.Subscribe([&](const engine::SkeletonEvent& e) {
    if (e.type == engine::SkeletonEvent::Type::Event && e.event->name == "land") {
      ++lands;
      thud = e.event->stringValue;
    }
  });
  ASSERT_TRUE(train->state()->SetAnimation(0, "jump", false));
  ASSERT_TRUE(train->state()->SetAnimation(1, "idle", true));

  Frames(29);
  auto frame = CaptureFrame();  // the 30th update: half a second, the top of the jump
  ASSERT_TRUE(frame);
  // For a look at it: RAILBURY_TEST_SHOTS=<folder>.
  if (const char* dir = std::getenv("RAILBURY_TEST_SHOTS")) frame->SavePng(std::string(dir) + "/train_mid_jump.png");
  // The figure's origin is at screen (667, 175); the jump lifts it 110 pixels.
  const int   ox = render_test::kCenterX, oy = render_test::kCenterY - 200 + 110;
  const auto  rgb = [](int r, int g, int b) { return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
  EXPECT_TRUE(PixelIs(*frame, ox + 62, oy + 32, rgb(0xe5, 0x39, 0x35))) << "front wheel's hub";
  EXPECT_TRUE(PixelIs(*frame, ox - 62, oy + 32, rgb(0xe5, 0x39, 0x35))) << "back wheel's hub";
  EXPECT_TRUE(PixelIs(*frame, ox, oy + 75, rgb(0xe5, 0x39, 0x35))) << "boiler";
  EXPECT_TRUE(PixelIs(*frame, ox + 50, oy + 80, rgb(0x5d, 0x10, 0x10))) << "mouth open in the air";
  EXPECT_TRUE(PixelIs(*frame, ox + 62, oy + 32 - 110, kBackground)) << "nothing left on the ground";
  EXPECT_EQ(lands, 0);

  Frames(20);  // 0.8 s: landed
  EXPECT_EQ(lands, 1);
  EXPECT_EQ(thud, "thud");
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, ox + 62, oy + 32 - 110, rgb(0xe5, 0x39, 0x35))) << "wheel back on the ground";
  EXPECT_FALSE(PixelIs(*frame, ox + 50, oy + 80 - 110, rgb(0x5d, 0x10, 0x10))) << "mouth closed again";
  EXPECT_TRUE(PixelIs(*frame, ox + 62, oy - 110 - 10, kGreen)) << "the ground under the wheels";
  Advance(2);
  EXPECT_EQ(lands, 1) << "a single jump lands once";
}

}  // namespace
}  // namespace skeleton_test
