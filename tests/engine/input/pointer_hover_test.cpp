// Enter and exit under a pressed pointer: a row of boxes under one parent, crossed by a drag.
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/pointer_router.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::gCalls;
using input_test::InputFixture;
using Calls = std::vector<std::string>;

namespace {

// Enter and Exit go to each handling object from the parent down to the box, while Down stops at
// the nearest handler. That is why a press on Box0 gives "Row.Enter" but no "Row.Down".
class HoverRecorder : public Component, public PointerEnterHandler, public PointerExitHandler, public PointerDownHandler {
  ENGINE_COMPONENT(HoverRecorder)
 public:
  void OnPointerEnter(const PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Enter"); }
  void OnPointerExit(const PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Exit"); }
  void OnPointerDown(const PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Down"); }
};

class Hover : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    SceneManager::Register("Row", [](Scene&) {
      MakeCamera();
      GameObject* row = GameObject::Create("Row");
      row->AddComponent<HoverRecorder>();
      // The centres are at x -2, 0 and 2 and each box is 1 wide, so Box0 spans -2.5 to -1.5, Box1
      // -0.5 to 0.5 and Box2 1.5 to 2.5, with gaps of 1 between them. Row has no collider of its
      // own and is entered through its boxes alone.
      for (int i = 0; i < 3; ++i) MakeBox("Box" + std::to_string(i), {float(i) * 2 - 2, 0, 0}, {1, 1}, row)
                                      ->AddComponent<HoverRecorder>();
    });
    SceneManager::LoadScene("Row");
    Frames(1);
  }
  // One event per frame, so each step's callbacks can be checked before the next step.
  void Send(PointerPhase phase, Vec2 world) {
    Input::InjectPointer(phase, ScreenOf(world), 0);
    Frames(1);
  }
};

TEST_F(Hover, ADragAcrossTheRowEntersAndLeavesEachBoxOnceAndTheParentOnlyAtTheEnds) {
  Send(PointerPhase::Down, {-2, 0});
  EXPECT_EQ(gCalls, (Calls{"Row.Enter", "Box0.Enter", "Box0.Down"})) << "the press enters first, outermost first";
  gCalls.clear();
  Send(PointerPhase::Move, {-1.9f, 0.1f});
  EXPECT_TRUE(gCalls.empty()) << "moving within a box tells nobody";
  Send(PointerPhase::Move, {-1, 0});  // the gap: nothing hit
  EXPECT_EQ(gCalls, (Calls{"Box0.Exit", "Row.Exit"}));
  gCalls.clear();
  // Only the positions sent are tested, not the path between them, so Box1 hears nothing.
  Send(PointerPhase::Move, {2, 0});  // straight over the third box, skipping the second
  EXPECT_EQ(gCalls, (Calls{"Row.Enter", "Box2.Enter"}));
  gCalls.clear();
  Send(PointerPhase::Up, {2, 0});
  EXPECT_EQ(gCalls, (Calls{"Box2.Exit", "Row.Exit"})) << "the release leaves everything";
}

TEST_F(Hover, ABoxToItsNeighbourKeepsTheParentEntered) {
  Send(PointerPhase::Down, {0, 0});
  gCalls.clear();
  // Overlapping boxes would be the same: the parent is under the pointer all along.
  GameObject::Find("Box1")->GetComponent<BoxCollider2D>()->size = {3.2f, 1};
  // Box1 now spans -1.6 to 1.6, so 1.7 is just outside it and inside Box2. Row is an ancestor of
  // both the old and the new hit, so it gets neither an exit nor a second enter.
  Send(PointerPhase::Move, {1.7f, 0});
  EXPECT_EQ(gCalls, (Calls{"Box1.Exit", "Box2.Enter"}));
}

TEST_F(Hover, AHoveringMouseEntersNothing) {
  Send(PointerPhase::Move, {0, 0});
  Send(PointerPhase::Move, {2, 0});
  EXPECT_TRUE(gCalls.empty());
}

}  // namespace
