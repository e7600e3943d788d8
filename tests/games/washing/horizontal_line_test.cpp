// The horizontal line's swipe rule: a swipe across the line, either way, runs its method; one
// that stays on a side does not. A line in the world and one in the UI.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/box_collider2d.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/washing/horizontal_line.h"
#include "tests/engine/engine_fixture.h"

namespace {

class WashingHorizontalLine : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::SceneManager::Register("Lines", [](engine::Scene&) {
      auto* camera             = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
      camera->orthographicSize = 3.75f;  // 100 screen pixels a world unit on the 1334 x 750 screen
      camera->transform().SetLocalPosition({0, 0, -10});
      // In the world: the line at x = 1, a wide strip to swipe on.
      engine::GameObject* world = engine::GameObject::Create("WorldLine");
      world->transform().SetLocalPosition({1, 0, 0});
      world->AddComponent<engine::BoxCollider2D>()->size = {12, 2};
      world->AddComponent<Washing::HorizontalLine>();
      // On a canvas: the line at canvas x = -300, the strip over the top of the screen.
      auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
      auto* rt     = engine::RectTransform::Create("UiLine", &canvas->gameObject());
      rt->PlaceAt({0.5f, 0.5f}, {-300, 300}, {1200, 100});
      rt->gameObject().AddComponent<engine::Image>()->color = {1, 1, 1, 0};
      rt->gameObject().AddComponent<Washing::HorizontalLine>();
    });
    engine::SceneManager::LoadScene("Lines");
    Frames(2);
  }
  // How often the named line's method ran for a swipe from x0 to x1 at height y (screen pixels).
  int Swipe(const std::string& name, float x0, float x1, float y) {
    auto* line = engine::GameObject::Find(name)->GetComponent<Washing::HorizontalLine>();
    int   runs = 0;
    line->method = {[&runs] { ++runs; }};
    engine::Input::InjectPointer(engine::PointerPhase::Down, {x0, y});
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Move, {(x0 + x1) / 2, y});
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Up, {x1, y});
    Frames(1);
    return runs;
  }
};

TEST_F(WashingHorizontalLine, ASwipeAcrossTheLineEitherWayFiresOneThatStaysOnASideDoesNot) {
  // World line at world x 1: screen x 667 + 100 = 767. UI line: screen x 667 - 300 = 367.
  struct Case {
    const char* line;
    float       from, to, y;
    int         runs;
  } cases[] = {
      {"WorldLine", 600, 900, 375, 1}, {"WorldLine", 900, 600, 375, 1},  // across, both ways
      {"WorldLine", 600, 750, 375, 0}, {"WorldLine", 800, 1000, 375, 0}, // one side each
      {"WorldLine", 700, 766, 375, 0},                                   // up to, not over
      {"UiLine", 200, 500, 675, 1},     {"UiLine", 500, 200, 675, 1},
      {"UiLine", 400, 600, 675, 0},     {"UiLine", 100, 300, 675, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " " + std::to_string(int(c.from)) + " -> " + std::to_string(int(c.to)));
    EXPECT_EQ(Swipe(c.line, c.from, c.to, c.y), c.runs);
  }
  EXPECT_FLOAT_EQ(engine::GameObject::Find("WorldLine")->GetComponent<Washing::HorizontalLine>()->x, 1);
}

}  // namespace
