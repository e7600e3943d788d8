// A headless engine with a world camera (100 pixels per unit at 1334 x 750) and helpers to
// build canvases and images, press the screen and read the drawn frame.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/render_fixture.h"

namespace ui_test {

using engine::Color;
using engine::Vec2;

// Compares each axis by itself, so the tolerance is a square, not a circle. A NaN fails every
// comparison and so is never near.
inline bool Near(Vec2 a, Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Like Near, for position and size. It returns an AssertionResult instead of a bool so that a
// failing EXPECT_TRUE prints both rectangles.
inline ::testing::AssertionResult RectNear(engine::Rect got, engine::Rect want, float tolerance = 0.5f) {
  if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance &&
      std::fabs(got.w - want.w) <= tolerance && std::fabs(got.h - want.h) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect " << got.x << "," << got.y << " " << got.w << "x" << got.h
                                       << ", wanted " << want.x << "," << want.y << " " << want.w << "x" << want.h;
}

// Every pointer helper injects one event and then runs one frame, so its effects can be checked as
// soon as it returns. Press, MoveTo and Release form one gesture only when they share an id.
class UiFixture : public render_test::RenderFixture {
 protected:
  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* c         = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  // An image with its anchors and pivot at one point of the parent.
  engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                           Vec2 size, Color color = render_test::kRed) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->PlaceAt(anchor, position, size);
    auto* image  = rt->gameObject().AddComponent<engine::Image>();
    image->color = color;
    return image;
  }

  // Anchored to the parent's centre, with the image on the same object. clicks may be null for a
  // button nobody counts; otherwise the handler keeps the pointer, so the int must stay alive for
  // as long as the button can be clicked.
  engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                             int* clicks, Color color = render_test::kRed) {
    engine::Image* image = MakeImage(parent, name, {0.5f, 0.5f}, position, size, color);
    auto*          b     = image->gameObject().AddComponent<engine::Button>();
    if (clicks) b->onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }

  void Resize(int w, int h) {
    engine::Renderer::OnWindowResized(w, h);
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_EQ(engine::Screen::width(), w);
  }

  void Press(Vec2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, p, id);
    Frames(1);
  }
  void MoveTo(Vec2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerPhase::Move, p, id);
    Frames(1);
  }
  void Release(Vec2 p, int id = 0) {
    engine::Input::InjectPointer(engine::PointerPhase::Up, p, id);
    Frames(1);
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
  // Pressed at from, moved there in steps frame by frame, released at the end.
  void Drag(Vec2 from, Vec2 to, int steps) {
    // Takes steps + 2 frames. The last move already lands on to, so the release adds no travel:
    // 200 units in 4 steps are 50 a frame. With 0 steps there is no move at all.
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, float(i) / float(steps)));
    Release(to);
  }
};

}  // namespace ui_test
