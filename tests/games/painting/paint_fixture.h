// The painting scene opened the way the game opens it (the five singletons first, then "Paint"
// in single mode), headless at a chosen screen size, with helpers to touch it: pointer steps at
// screen points, taps on named objects, and the canvas's pixels.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/object_locator.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/manager_scenes.h"
#include "games/painting/controller.h"
#include "games/painting/drawable.h"
#include "games/painting/paint_scene.h"
#include "tests/level/game_run_fixture.h"

class PaintFixture : public GameRunFixture {
 protected:
  void SetUp() override {
    GameRunFixture::SetUp();
    Paint::RegisterScene();
    Boot();
    ManagerScenes::LoadScene(Paint::kSceneName);
    Frames(3);
    engine::GameObject* root = engine::GameObject::Find("PaintController");
    ASSERT_NE(root, nullptr);
    controller_ = root->GetComponent<Paint::Controller>();
    ASSERT_NE(controller_, nullptr);
    Advance(0.5);  // the panels slide in
  }

  Paint::Controller& controller() { return *controller_; }
  Paint::Drawable&   paper() { return *controller_->paper; }
  engine::Texture&   canvas() { return *paper().drawable_texture; }

  // Pointer steps, one frame each, at screen pixels (origin bottom-left).
  void Press(engine::Vec2 at) { Step(engine::PointerPhase::Down, at); }
  void Move(engine::Vec2 at) { Step(engine::PointerPhase::Move, at); }
  void Release(engine::Vec2 at) { Step(engine::PointerPhase::Up, at); }
  void Step(engine::PointerPhase phase, engine::Vec2 at) {
    engine::Input::InjectPointer(phase, at);
    Frames(1);
  }
  // A press, a move to every point after the first, a release at the last.
  void Stroke(const std::vector<engine::Vec2>& points) {
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) Move(points[i]);
    Release(points.back());
  }

  // The screen point of a named object (its centre), failing the test when there is none.
  engine::Vec2 At(const std::string& name) {
    engine::GameObject* object = Active(name);
    EXPECT_NE(object, nullptr) << "no single active " << name;
    if (!object) return {};
    std::optional<engine::Vec2> at = engine::ObjectLocator::ScreenPointOf(*object);
    EXPECT_TRUE(at) << name << " is not on the screen";
    return at.value_or(engine::Vec2{});
  }

  // Pixels of the canvas that are not clean (any alpha), in a box.
  int PaintedIn(engine::RectInt box) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) n += canvas().GetPixelRaw(x, y) != 0;
    return n;
  }
  int Painted() { return PaintedIn(canvas().bounds()); }

  bool Screenshot(const std::string& path) {
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(path, [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Frames(1);
    return done && ok;
  }

  Paint::Controller* controller_ = nullptr;
};
