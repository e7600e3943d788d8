// A headless engine with one camera at 100 pixels per unit (world 0,0 at the screen's centre),
// a component that notes every pointer callback it gets, and helpers to press objects.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/engine/engine_fixture.h"
#include "engine/input/box_collider2d.h"
#include "engine/input/input.h"
#include "engine/input/pointer_handlers.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace input_test {

// One list shared by all recorders, so a test can compare the order of callbacks across objects as
// a whole. It outlives a single test, which is why SetUp empties it.
inline std::vector<std::string> gCalls;  // "<object>.<callback>"

class PointerRecorder : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
  ENGINE_COMPONENT(PointerRecorder)
 public:
  // Goes between the object's name and the dot: "A" on the object "Parent" gives "ParentA.Down".
  std::string tag;  // told apart from other recorders on the same object
  // Copies in the order received, so a test can inspect an event after its callback has returned;
  // index 0 is the first one this recorder got.
  std::vector<engine::PointerEvent> events;

  void OnPointerDown(const engine::PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const engine::PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const engine::PointerEvent& e) override { Note("Click", e); }
  void OnBeginDrag(const engine::PointerEvent& e) override { Note("BeginDrag", e); }
  void OnDrag(const engine::PointerEvent& e) override { Note("Drag", e); }
  void OnEndDrag(const engine::PointerEvent& e) override { Note("EndDrag", e); }

 private:
  void Note(const char* what, const engine::PointerEvent& e) {
    gCalls.push_back(gameObject().name() + tag + "." + what);
    events.push_back(e);
  }
};

// Takes clicks only: no drag handler anywhere on it.
class ClickOnly : public engine::Component, public engine::PointerClickHandler {
  ENGINE_COMPONENT(ClickOnly)
 public:
  void OnPointerClick(const engine::PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Click"); }
};

class InputFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gCalls.clear();
  }

  // The default mask has every bit set, so such a camera leaves out no layer. The depth also goes
  // into the object's name.
  static engine::Camera* MakeCamera(int depth = 0, unsigned cullingMask = ~0u) {
    auto* o = engine::GameObject::Create("Camera" + std::to_string(depth));
    o->transform().SetLocalPosition({0, 0, -10});
    auto* c             = o->AddComponent<engine::Camera>();
    // Half the visible height in world units: at 1500 pixels it is 7.5, so 15 units fill 1500
    // pixels, 100 to the unit. ScreenOf relies on this scale.
    c->orthographicSize = engine::Screen::height() / 200.0f;
    c->depth            = depth;
    c->cullingMask      = cullingMask;
    return c;
  }

  // The position is local to the parent, so it equals the world position only while the parent
  // sits at the origin.
  static engine::GameObject* MakeBox(const std::string& name, engine::Vec3 position, engine::Vec2 size = {1, 1},
                                     engine::GameObject* parent = nullptr) {
    auto* o = engine::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    o->AddComponent<engine::BoxCollider2D>()->size = size;
    return o;
  }

  // Screen pixels of a world point under the fixture's camera.
  static engine::Vec2 ScreenOf(engine::Vec2 world) {
    // Holds only while the camera stays at x 0, y 0: world (-2, 0) lands 200 pixels left of the
    // centre.
    return {world.x * 100 + engine::Screen::width() * 0.5f, world.y * 100 + engine::Screen::height() * 0.5f};
  }

  // Both phases are queued before the single frame runs, so press and release are dispatched
  // together.
  void Tap(engine::Vec2 screen, int id = 0) {
    engine::Input::InjectPointer(engine::PointerPhase::Down, screen, id);
    engine::Input::InjectPointer(engine::PointerPhase::Up, screen, id);
    Frames(1);
  }
};

}  // namespace input_test
