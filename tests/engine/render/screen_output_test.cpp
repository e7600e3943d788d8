// What leaves the renderer: when it draws, screenshots, captures, draw layers and their
// screen drawing, and the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/render/draw.h"
#include "engine/render/draw_layer.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Rect;
using engine::Renderer;
using engine::ScreenDraw;
using engine::Texture;

// Tests ask Renderer for a plain frame, a screenshot or a capture, step a frame, and check the
// pixels or the callback that come out. Requests wait until the next frame is drawn, so results
// are checked only after Frames or DrawFrame has run. Draw layers are registered as raw pointers
// and called during that same step, after the world. Pixel rows count from the bottom. The last
// test opens its window without the fixture, so it starts, stops and restores the shared state
// itself.
class ScreenOutput : public RenderFixture {};

TEST_F(ScreenOutput, HeadlessDrawsOnlyWhenAPictureIsWanted) {
  EXPECT_FALSE(Renderer::FrameWanted());
  Renderer::RequestFrame();
  EXPECT_TRUE(Renderer::FrameWanted());
  Frames(1);
  EXPECT_FALSE(Renderer::FrameWanted());

  Renderer::RequestScreenshot((tempDir_ / "a.png").string());
  EXPECT_TRUE(Renderer::FrameWanted());
  Frames(1);
  EXPECT_FALSE(Renderer::FrameWanted());
  Renderer::RequestCapture([](std::shared_ptr<engine::Texture>) {});
  EXPECT_TRUE(Renderer::FrameWanted());
  Frames(1);
  EXPECT_FALSE(Renderer::FrameWanted());

  // Unlike the requests above, this setting is not used up by a frame: it holds until it is
  // switched off.
  Renderer::SetDrawEveryFrame(true);
  Frames(2);
  EXPECT_TRUE(Renderer::FrameWanted());
  Renderer::SetDrawEveryFrame(false);
  EXPECT_FALSE(Renderer::FrameWanted());
}

class SmallScreen : public RenderFixture {
  void Configure(engine::Options& o) override {
    o.width  = 400;
    o.height = 300;
  }
};

TEST_F(SmallScreen, ScreenshotIsAPngOfTheNextFrame) {
  MakeCamera(kBackground)->orthographicSize = 1.5f;  // 100 pixels a unit on 300
  // The view is 4 x 3 units, x from -2 to 2 and y from -1.5 to 1.5. The pivot is the sprite's
  // lower left corner, so it lands on pixel (0, 200) and covers columns 0 to 99 and rows 200 to
  // 299.
  Place(SolidSprite(100, 100, kRed, {0, 0}), {-2, 0.5f, 0});  // touches the top-left corner
  std::string path  = (tempDir_ / "shots" / "deep" / "first.png").string();
  int         calls = 0;
  bool        ok    = false;
  // The callback holds references to path, calls and ok, so these must outlive the frame that runs
  // it.
  Renderer::RequestScreenshot(path, [&](bool result) {
    ++calls;
    ok = result;
    EXPECT_TRUE(std::filesystem::exists(path)) << "done runs after the file is written";
  });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ok);
  // A request is served once; a further frame must not call back again.
  Frames(1);
  EXPECT_EQ(calls, 1);

  // Read with SDL_image first, so the file is proved to be a picture without relying on the
  // engine's own loader.
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_TRUE(raw) << IMG_GetError();
  EXPECT_EQ(raw->w, 400);
  EXPECT_EQ(raw->h, 300);
  SDL_FreeSurface(raw);

  auto shot = engine::Texture::LoadFile(path);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(PixelIs(*shot, 0, 299, kRed));  // the top-left corner
  EXPECT_TRUE(PixelIs(*shot, 99, 200, kRed));
  EXPECT_TRUE(PixelIs(*shot, 100, 200, kBackground));
  EXPECT_TRUE(PixelIs(*shot, 50, 199, kBackground));
  EXPECT_TRUE(PixelIs(*shot, 399, 0, kBackground));
}

TEST_F(ScreenOutput, ScreenshotFailureWarnsWithThePath) {
  // A plain file stands where the path needs a folder, so the screenshot cannot be written.
  std::ofstream(tempDir_ / "plain-file") << "x";
  std::string path = (tempDir_ / "plain-file" / "shot.png").string();
  // Starts as true, so the false checked below can only have come from the callback.
  bool        ok   = true;
  int         calls = 0;
  Renderer::RequestScreenshot(path, [&](bool result) {
    ok = result;
    ++calls;
  });
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ok);
  bool warned = false;
  for (auto& l : engine::Log::Lines())
    warned |= l.level == engine::LogLevel::Warning && l.text.find(path) != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(ScreenOutput, CapturesAreOwnTexturesAndLaterRequestsWaitAFrame) {
  MakeCamera(kBackground);
  auto* sprite = Place(SolidSprite(100, 100, kRed), {0, 0, 0});
  std::vector<std::shared_ptr<engine::Texture>> got;
  Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) {
    got.push_back(t);
    // Asked for while being served: the next frame's picture.
    Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t2) { got.push_back(t2); });
  });
  Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) { got.push_back(t); });
  Frames(1);
  // Both requests made before the frame are served by it; the one made inside the callback is
  // still waiting.
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0] && got[1]);
  EXPECT_NE(got[0], got[1]);
  EXPECT_TRUE(PixelIs(*got[0], kCenterX, kCenterY, kRed));
  EXPECT_TRUE(PixelIs(*got[1], kCenterX, kCenterY, kRed));
  // Painting over one capture must leave the other as it was, which shows that they share no
  // pixels.
  got[0]->SetPixel(kCenterX, kCenterY, kBlue);
  EXPECT_TRUE(PixelIs(*got[1], kCenterX, kCenterY, kRed));

  // Moved before the waiting request is served, so the third picture tells which frame it was
  // taken from: 3 units are 300 pixels to the right.
  sprite->transform().SetLocalPosition({3, 0, 0});
  EXPECT_TRUE(Renderer::FrameWanted());
  Frames(1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(PixelIs(*got[2], kCenterX, kCenterY, kBackground));
  EXPECT_TRUE(PixelIs(*got[2], kCenterX + 300, kCenterY, kRed));
}

TEST_F(ScreenOutput, HeadlessResizeChangesTheScreenAndKeepsTextures) {
  MakeCamera(kBackground);
  Place(SolidSprite(100, 100, kRed), {0, 0, 0});
  // Draws once at the old size, so the sprite's texture has already been used when the resize
  // comes.
  ASSERT_TRUE(CaptureFrame());
  Renderer::OnWindowResized(600, 400);
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 400);
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 600);
  EXPECT_EQ(frame->height(), 400);
  // Size 3.75 on 400 pixels: 53.3 pixels a unit.
  EXPECT_TRUE(PixelIs(*frame, 300, 200, kRed));
  EXPECT_NEAR(CountInRow(*frame, 200, 0, 600, kRed), 53, 1);
}

// A layer that runs a drawing function.
class FnLayer : public engine::DrawLayer {
 public:
  FnLayer(int order, std::function<void()> fn) : order_(order), fn_(std::move(fn)) {}
  int  drawOrder() const override { return order_; }
  void Draw() override { fn_(); }

 private:
  int                   order_;
  std::function<void()> fn_;
};

class DrawLayers : public RenderFixture {
 protected:
  // Renderer has only raw pointers, so the layers are taken out before layers_ frees them. A layer
  // the test has already removed is passed to RemoveLayer a second time here.
  void TearDown() override {
    for (auto& l : layers_) Renderer::RemoveLayer(l.get());
    RenderFixture::TearDown();
  }
  // The returned pointer stays valid as layers_ grows, since the vector moves the unique_ptrs and
  // not the layers. What fn captures by reference must live until the last frame drawn with the
  // layer.
  FnLayer* Add(int order, std::function<void()> fn) {
    layers_.push_back(std::make_unique<FnLayer>(order, std::move(fn)));
    Renderer::AddLayer(layers_.back().get());
    return layers_.back().get();
  }
  std::vector<std::unique_ptr<FnLayer>> layers_;
};

TEST_F(DrawLayers, DrawOverTheWorldInAscendingOrder) {
  MakeCamera(kBackground);
  // The high sorting order shows that it counts only within the world: the layers still cover this
  // sprite.
  Place(SolidSprite(300, 300, kRed), {0, 0, 0}, 1000);
  // Added before order 1, so the order of adding would give the wrong picture. The two rectangles
  // overlap from x 600 to 649, where blue must win.
  Add(2, [] { ScreenDraw::FillRect({600, 300, 100, 100}, kBlue); });
  FnLayer* low = Add(1, [] { ScreenDraw::FillRect({550, 300, 100, 100}, kGreen); });
  Add(3, [] { ScreenDraw::FillRect({0, 0, 50, 50}, {1, 1, 1, 0.5f}); });
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 560, 350, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 620, 350, kBlue));  // order 2 over order 1, both over the world
  EXPECT_TRUE(PixelIs(*frame, 750, 350, kRed));
  // For red, 0.5 x 1 + 0.5 x 0.2 = 0.6; green and blue follow in the same way from 0.3 and 0.4.
  EXPECT_TRUE(PixelIs(*frame, 10, 10, {0.6f, 0.65f, 0.7f, 1}));  // half white over the background

  Renderer::RemoveLayer(low);
  frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 560, 350, kRed));
}

TEST_F(DrawLayers, ClipRectanglesNestAndAreDroppedAfterTheLayer) {
  MakeCamera(Color::Black());
  Add(0, [] {
    ScreenDraw::PushClip({100, 100, 200, 200});
    ScreenDraw::PushClip({250, 250, 200, 200});  // leaves 250..300 square
    ScreenDraw::FillRect({0, 0, 1334, 750}, kGreen);
    ScreenDraw::PopClip();
    // Only rows 100 to 119 and columns 100 to 299 turn blue, where this strip meets the outer
    // clip.
    ScreenDraw::FillRect({0, 0, 1334, 120}, kBlue);  // the outer clip again
    // The first clip is still open and ends at 300, so this one already leaves nothing. The next
    // push must keep it empty, not bring back its own corner.
    ScreenDraw::PushClip({500, 500, 10, 10});
    ScreenDraw::PushClip({0, 0, 10, 10});  // nothing left: nothing drawn
    ScreenDraw::FillRect({0, 0, 1334, 750}, kRed);
    ScreenDraw::PopClip();
    ScreenDraw::PopClip();
    ScreenDraw::PopClip();
    ScreenDraw::PushClip({0, 700, 50, 50});  // left open on purpose
  });
  Add(1, [] { ScreenDraw::FillRect({1200, 0, 100, 50}, Color::White()); });
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 260, 260, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 299, 299, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 300, 260, Color::Black()));
  EXPECT_TRUE(PixelIs(*frame, 240, 260, Color::Black()));
  EXPECT_TRUE(PixelIs(*frame, 150, 110, kBlue));
  EXPECT_TRUE(PixelIs(*frame, 90, 110, Color::Black()));
  // Row 5 crosses the {0, 0, 10, 10} clip, so red would show here if that clip had replaced the
  // empty one.
  EXPECT_EQ(CountInRow(*frame, 5, 0, 1334, kRed), 0);
  EXPECT_TRUE(PixelIs(*frame, 505, 505, Color::Black()));
  EXPECT_TRUE(PixelIs(*frame, 1250, 25, Color::White()));  // the open clip did not reach the next layer
  EXPECT_TRUE(Logged("left 1 clip rectangle"));
}

TEST_F(DrawLayers, TexturesTurnAboutTheirPivotAndFlip) {
  MakeCamera(Color::Black());
  auto bar = Texture::Create(100, 20);
  bar->FillRect({0, 0, 50, 20}, kRed);
  bar->FillRect({50, 0, 50, 20}, kGreen);
  Add(0, [&] {
    engine::DrawOptions turn;
    // The turn is counter-clockwise, about the pivot's place in the target rectangle: (200 + 0 x
    // 100, 190 + 0.5 x 20) = (200, 200). The bar then covers x 190 to 210 and y 200 to 300, red
    // below 250 and green above.
    turn.rotation = 90;
    turn.pivot    = {0, 0.5f};  // the left end stays put
    ScreenDraw::DrawTexture(*bar, bar->bounds(), {200, 190, 100, 20}, turn);
    engine::DrawOptions flip;
    // The rectangle stays where it is and only its content is mirrored, so green comes first from
    // the left.
    flip.flipX = true;
    ScreenDraw::DrawTexture(*bar, bar->bounds(), {500, 100, 100, 20}, flip);
    engine::DrawOptions part;
    part.tint = {1, 1, 1, 0.5f};
    // The source starts at x 50, past the red half, so both ends of the result are green, at half
    // strength over black.
    ScreenDraw::DrawTexture(*bar, {50, 0, 50, 20}, {800, 100, 100, 40}, part);  // green half, stretched
  });
  auto frame = CaptureFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(PixelIs(*frame, 200, 220, kRed));  // points up from the pivot at (200, 200)
  EXPECT_TRUE(PixelIs(*frame, 200, 290, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 250, 200, Color::Black()));
  EXPECT_TRUE(PixelIs(*frame, 510, 110, kGreen));
  EXPECT_TRUE(PixelIs(*frame, 590, 110, kRed));
  EXPECT_TRUE(PixelIs(*frame, 810, 135, {0, 0.5f, 0, 1}));
  EXPECT_TRUE(PixelIs(*frame, 890, 105, {0, 0.5f, 0, 1}));
}

// A real window on SDL's dummy video driver: no display needed.
TEST(RendererWindow, OpensDrawsEveryFrameAndReadsBack) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::Log::SetEcho(false);
  ASSERT_TRUE(Renderer::Init(false, 640, 400, "Railbury test"));
  EXPECT_FALSE(Renderer::headless());
  // With a window a frame is wanted without any request, and still is after one has been drawn.
  EXPECT_TRUE(Renderer::FrameWanted());
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 400);
  std::shared_ptr<engine::Texture> frame;
  Renderer::RequestCapture([&](std::shared_ptr<engine::Texture> t) { frame = std::move(t); });
  // Called directly, as this test has no fixture to step frames.
  Renderer::DrawFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 640);
  // No camera exists, so the picture is plain black.
  EXPECT_TRUE(PixelIs(*frame, 10, 10, Color::Black()));
  EXPECT_TRUE(Renderer::FrameWanted());

  EXPECT_TRUE(Renderer::SetWindowIcon(RAILBURY_ASSETS_DIR "/Icon/railbury_256.png"));
  EXPECT_FALSE(Renderer::SetWindowIcon("/nowhere/icon.png"));
  EXPECT_FALSE(Renderer::fullscreen());
  Renderer::SetFullscreen(true);
  EXPECT_TRUE(Renderer::fullscreen());
  Renderer::SetFullscreen(false);
  EXPECT_FALSE(Renderer::fullscreen());
  // Closes the first window before Init is called again with another size.
  Renderer::Shutdown();

  ASSERT_TRUE(Renderer::Init(false, 320, 200, "Railbury test"));
  EXPECT_EQ(engine::Screen::width(), 480) << "never smaller than the minimum window";
  EXPECT_EQ(engine::Screen::height(), 270);
  Renderer::Shutdown();
  // Screen's size outlives Shutdown, so it is put back for tests that run later in the same
  // process.
  engine::Screen::Set(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
}

}  // namespace
}  // namespace render_test
