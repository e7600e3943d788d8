// The colouring game in the game's own first scene (the five singletons, the finish screen),
// run headless through real frames: "Colouring" as the game builds it, "ColouringInOrder" the
// same with debug set (every picture in stored order, so a test knows which comes), a bare
// "Menu" for the way back, and helpers that choose colours and touch areas where a child would.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/colouring/area.h"
#include "games/colouring/colouring_scene.h"
#include "games/colouring/controller.h"
#include "games/colouring/draw.h"
#include "level/level.h"
#include "level/placement.h"
#include "tests/level/game_run_fixture.h"

class ColouringFixture : public GameRunFixture {
 protected:
  static constexpr const char* kInOrder = "ColouringInOrder";

  void SetUp() override {
    GameRunFixture::SetUp();
    Areas::RegisterScene();
    engine::SceneManager::Register(kInOrder, [](engine::Scene& scene) {
      Areas::BuildScene(scene);
      if (Areas::Controller* game = Game()) game->debug = true;
    });
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads a scene (by default the pictures in stored order) and lets the first picture start.
  Areas::Controller* Play(const std::string& scene = kInOrder) {
    ManagerScenes::LoadScene(scene);
    Frames(3);
    return Game();
  }
  static Areas::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("ColouringController");
    return object ? object->GetComponent<Areas::Controller>() : nullptr;
  }
  static Areas::Draw* Picture() {
    Areas::Controller* game = Game();
    return game ? game->currentDraw.Get() : nullptr;
  }
  // The current picture's paintable areas, in child order (Area0, Area1, ...).
  static std::vector<Areas::Area*> Areas() {
    std::vector<Areas::Area*> all, paintable;
    if (Areas::Draw* picture = Picture()) picture->gameObject().GetComponentsInChildren<Areas::Area>(all, true);
    for (Areas::Area* a : all)
      if (a->paintable) paintable.push_back(a);
    return paintable;
  }

  // Presses and releases at a screen point (two frames).
  void TapAt(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }
  // Where the area's number sits: a point the area's own picture covers.
  static engine::Vec2 NumberOf(const Areas::Area& area) {
    engine::GameObject* marker = area.button.Get();
    engine::Vec3        at     = Placement::WorldPosition(marker ? *marker : area.gameObject());
    return {at.x, at.y};
  }
  void TapArea(const Areas::Area& area) { TapAt(NumberOf(area)); }
  void Choose(int colorId) { Tap("Swatch" + std::to_string(colorId)); }
  // Colours every area of the current picture: each colour in turn, then its areas.
  void ColourPicture() {
    std::vector<Areas::Area*> areas = Areas();
    Areas::Draw*              picture = Picture();
    ASSERT_NE(picture, nullptr);
    for (int c = 0; c < int(picture->colors.size()); ++c) {
      Choose(c);
      for (Areas::Area* a : areas)
        if (a->colorId == c && !a->painted) TapArea(*a);
    }
  }
  // The picture in play after the previous one has left: 2 s on show, the out animation, a frame.
  void NextPictureIn() { Advance(2 + 1 + 0.1); }

  bool Screenshot(const std::string& path) {
    bool ok = false, done = false;
    engine::Renderer::RequestScreenshot(path, [&](bool saved) {
      ok   = saved;
      done = true;
    });
    Frames(1);
    return done && ok;
  }

  // Counts the raises of a level event for the length of the test.
  std::shared_ptr<int> Count(Level::LevelEvent& event) {
    auto n = std::make_shared<int>(0);
    subscriptions_.emplace_back(&event, event.Subscribe([n](Level*) { ++*n; }));
    return n;
  }
  // Lines logged so far that contain text, warnings only when asked.
  static std::vector<std::string> LogLines(const std::string& text, bool warningsOnly = false) {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::Lines())
      if ((!warningsOnly || line.level == engine::LogLevel::Warning) && line.text.find(text) != std::string::npos)
        found.push_back(line.text);
    return found;
  }

 private:
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
