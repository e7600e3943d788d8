// The tracing game in the game's own first scene (the five singletons, the finish screen), run
// headless through real frames: "Tracing" as the game builds it, or changed by a test before
// its controller starts, a bare "Menu" for the way back, and a finger that slides over the
// segments of the form on the board.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "games/tracing/controller.h"
#include "games/tracing/form.h"
#include "games/tracing/segment.h"
#include "games/tracing/tracing_scene.h"
#include "level/level.h"
#include "tests/level/game_run_fixture.h"

class TracingFixture : public GameRunFixture {
 protected:
  using Change = std::function<void(Tracing::Controller&)>;

  void SetUp() override {
    GameRunFixture::SetUp();
    engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Boot();
    Count(Level::OnAnswerGood, answers_);
    Count(Level::OnEnd, ends_);
  }
  void TearDown() override {
    for (auto& [event, id] : subscriptions_) event->Unsubscribe(id);
    subscriptions_.clear();
    GameRunFixture::TearDown();
  }

  // Loads the scene, changed first when asked, and waits until the first form has come in.
  Tracing::Controller* Play(Change change = {}) {
    engine::SceneManager::Register(Tracing::kScene, [change](engine::Scene& scene) {
      Tracing::BuildScene(scene);
      engine::GameObject* root = engine::GameObject::Find("TracingController");
      if (change && root) change(*root->GetComponent<Tracing::Controller>());
    });
    ManagerScenes::LoadScene(Tracing::kScene);
    Frames(3);
    AfterIn();
    return Game();
  }
  void AfterIn() { Advance(1.1); }
  static Tracing::Controller* Game() {
    engine::GameObject* object = engine::GameObject::Find("TracingController");
    return object ? object->GetComponent<Tracing::Controller>() : nullptr;
  }
  static Tracing::Form* Shown() { return Tracing::Form::instance.Get(); }
  static Tracing::Segment* SegmentAt(int i) {
    Tracing::Form* form = Shown();
    return form && i >= 0 && i < int(form->segments.size()) ? form->segments[std::size_t(i)].Get() : nullptr;
  }
  static engine::Vec2 Centre(int i) {
    Tracing::Segment* s = SegmentAt(i);
    return s ? s->gameObject().GetComponent<engine::RectTransform>()->LocalToScreenPoint({0, 0}) : engine::Vec2{};
  }

  void Press(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
  }
  void MoveTo(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Move, at);
    Frames(1);
  }
  void Release(engine::Vec2 at) {
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }

  // Traces the form on the board as a finger would: down on each stroke's first segment, sliding
  // through the segments' centres a few pixels a frame, up at each stroke's end.
  void TraceShown(float pixelsAFrame = 24) {
    Tracing::Form* form = Shown();
    if (!form) return;
    const std::vector<Hand::Pair> path = form->GetPath();
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (i == 0 || path[i - 1].jump) {
        Press(path[i].pos);
      } else {
        const engine::Vec2 from = path[i - 1].pos, to = path[i].pos;
        const int          n    = std::max(1, int(engine::Vec2::Distance(from, to) / pixelsAFrame));
        for (int k = 1; k <= n; ++k) MoveTo(engine::Vec2::Lerp(from, to, float(k) / float(n)));
      }
      if (path[i].jump || i + 1 == path.size()) Release(path[i].pos);
    }
  }

  int answers_ = 0;
  int ends_    = 0;

 private:
  void Count(Level::LevelEvent& event, int& into) {
    subscriptions_.emplace_back(&event, event.Subscribe([&into](Level*) { ++into; }));
  }
  std::vector<std::pair<Level::LevelEvent*, engine::Subscription>> subscriptions_;
};
