#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/pointer_router.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::ClickOnly;
using input_test::gCalls;
using input_test::InputFixture;
using input_test::PointerRecorder;
using Calls = std::vector<std::string>;

namespace {

// Each helper runs the frame itself, so the callbacks are already in gCalls when it returns.
// Unlike with Tap, press and release fall in different frames.
class Routing : public InputFixture {
 protected:
  void Press(Vec2 screen, int id = 0) {
    Input::InjectPointer(PointerPhase::Down, screen, id);
    Frames(1);
  }
  void MoveTo(Vec2 screen, int id = 0) {
    Input::InjectPointer(PointerPhase::Move, screen, id);
    Frames(1);
  }
  void Release(Vec2 screen, int id = 0) {
    Input::InjectPointer(PointerPhase::Up, screen, id);
    Frames(1);
  }
};

// Over spans x -0.5 to 1.5 and Under -1.5 to 0.5, so a tap at 0.2 lies in both, one at -1.2 in
// Under alone and one at 3 in neither.
TEST_F(Routing, TapReachesTheTopmostOfTwoOverlappingCollidersOnly) {
  SceneManager::Register("Overlap", [](Scene&) {
    MakeCamera();
    // Enabled first, yet on top: the sprite's order decides before the enable order does.
    GameObject* over = MakeBox("Over", {0.5f, 0, 0}, {2, 2});
    over->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    over->AddComponent<PointerRecorder>();
    MakeBox("Under", {-0.5f, 0, 0}, {2, 2})->AddComponent<PointerRecorder>();
  });
  SceneManager::LoadScene("Overlap");
  Frames(1);
  ASSERT_NE(GameObject::Find("Over"), nullptr);

  Tap(ScreenOf({0.2f, 0}));
  EXPECT_EQ(gCalls, (Calls{"Over.Down", "Over.Up", "Over.Click"}));
  // Asserted before front(), which is undefined on an empty vector.
  ASSERT_EQ(GameObject::Find("Over")->GetComponent<PointerRecorder>()->events.size(), 3u);
  const PointerEvent& e = GameObject::Find("Over")->GetComponent<PointerRecorder>()->events.front();
  EXPECT_EQ(e.pressed, GameObject::Find("Over"));
  EXPECT_EQ(e.position, ScreenOf({0.2f, 0}));
  EXPECT_EQ(e.pressCamera, Camera::main());

  gCalls.clear();
  Tap(ScreenOf({-1.2f, 0}));
  EXPECT_EQ(gCalls, (Calls{"Under.Down", "Under.Up", "Under.Click"})) << "where only Under lies";
  gCalls.clear();
  Tap(ScreenOf({3, 0}));
  EXPECT_TRUE(gCalls.empty());
}

// The search for a handler starts afresh at the hit child for each kind of callback. Down and Up
// pass Middle, which takes clicks only, and reach Parent; Click stops at Middle, so Parent's
// recorders get none even though they handle it.
TEST_F(Routing, EachCallbackBubblesToTheNearestObjectThatHandlesIt) {
  MakeCamera();
  GameObject* parent = GameObject::Create("Parent");
  // Enabled handlers on the same object are all called, in the order they were added: A before B
  // for each callback.
  parent->AddComponent<PointerRecorder>()->tag = "A";
  parent->AddComponent<PointerRecorder>()->tag = "B";
  auto* off = parent->AddComponent<PointerRecorder>();
  off->tag  = "Off";
  off->SetEnabled(false);
  GameObject* middle = GameObject::Create("Middle", parent);
  middle->AddComponent<ClickOnly>();
  GameObject* child = MakeBox("Child", {}, {1, 1}, middle);
  child->AddComponent<PointerRecorder>()->SetEnabled(false);  // a disabled handler handles nothing

  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(gCalls, (Calls{"ParentA.Down", "ParentB.Down", "ParentA.Up", "ParentB.Up", "Middle.Click"}));
  ASSERT_FALSE(parent->GetComponent<PointerRecorder>()->events.empty());
  EXPECT_EQ(parent->GetComponent<PointerRecorder>()->events.front().pressed, child) << "the hit, not the handler";
}

struct GestureCase {
  const char*       name;
  const char*       pressOn;   // "Piece" (drag and click handlers) or "Button" (clicks only)
  std::vector<Vec2> moves;     // screen offsets from the press, one frame each
  Vec2              release;   // offset of the release from the press
  // The complete list in order; an empty one means that no callback at all may arrive.
  Calls             expected;
};

// Piece can be dragged, so passing the threshold turns the press into a drag and rules out a click
// for good. Button has no drag handler, so distance does not matter there and a click needs only a
// release over the same click handler.
TEST_F(Routing, ClickOrDragDependsOnTheThresholdAndTheDragHandlers) {
  MakeCamera();
  MakeBox("Piece", {0, 0, 0}, {2, 2})->AddComponent<PointerRecorder>();
  MakeBox("Button", {4, 0, 0}, {2, 2})->AddComponent<ClickOnly>();
  const float t = PointerRouter::dragThreshold();
  // The offsets below are picked around 10: 6 and 9.5 stay under it, 12 goes over.
  ASSERT_FLOAT_EQ(t, 10);

  // The wobble case moves 6 pixels and then about 11 more, yet ends 9.5 from the press and still
  // clicks: what counts is the distance from the press, not the length of the path.
  const std::vector<GestureCase> cases = {
      {"still tap", "Piece", {}, {0, 0}, {"Piece.Down", "Piece.Up", "Piece.Click"}},
      {"wobble under the threshold", "Piece", {{6, 0}, {0, t - 0.5f}}, {0, t - 0.5f},
       {"Piece.Down", "Piece.Up", "Piece.Click"}},
      {"drag past the threshold", "Piece", {{t + 2, 0}, {40, 0}}, {40, 0},
       {"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Drag", "Piece.Up", "Piece.EndDrag"}},
      {"dragged away and back still no click", "Piece", {{60, 0}, {0, 0}}, {0, 0},
       {"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Drag", "Piece.Up", "Piece.EndDrag"}},
      {"release far from the press moves there first", "Piece", {}, {50, 0},
       {"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Up", "Piece.EndDrag"}},
      {"a press on nothing draggable may wander and click", "Button", {{30, 0}, {60, 20}}, {60, 20},
       {"Button.Click"}},
      {"released over another click handler: no click", "Button", {}, {-400, 0}, {}},
      {"released over nothing: no click", "Button", {}, {0, 300}, {}},
  };
  for (const auto& c : cases) {
    gCalls.clear();
    // Button sits at x 4 and spans 3 to 5, so its wandering release 60 pixels (0.6 units) to the
    // right is still on it, while 400 pixels to the left is the centre of Piece.
    Vec2 start = ScreenOf(GameObject::Find(c.pressOn)->transform().position().xy());
    Press(start);
    for (Vec2 m : c.moves) MoveTo(start + m);
    // A release where the last move ended adds no Drag. With no move before it, a release 50
    // pixels away brings BeginDrag and Drag itself, ahead of Up.
    Release(start + c.release);
    EXPECT_EQ(gCalls, c.expected) << c.name;
  }
}

TEST_F(Routing, DragEventsTellWhereThePointerIsAndWhatIsUnderIt) {
  MakeCamera();
  GameObject* piece = MakeBox("Piece", {0, 0, 0});
  auto*       rec   = piece->AddComponent<PointerRecorder>();
  // Has no handler at all: what lies under the pointer is reported whether or not it reacts.
  GameObject* slot  = MakeBox("Slot", {3, 0, 0});

  Vec2 start = ScreenOf({0, 0});
  Press(start);
  // Passes the threshold at once, so BeginDrag and the first Drag come in the same frame.
  MoveTo(start + Vec2(20, 0));
  MoveTo(ScreenOf({3, 0}));
  Release(ScreenOf({3, 0}));
  // The indices into rec->events below rest on this exact sequence: 0 is Down, 1 BeginDrag, 3 the
  // second Drag and 5 EndDrag.
  ASSERT_EQ(gCalls, (Calls{"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Drag", "Piece.Up", "Piece.EndDrag"}));
  const PointerEvent& begin = rec->events[1];
  EXPECT_EQ(begin.delta, Vec2(20, 0));
  EXPECT_EQ(begin.pressPosition, start);
  EXPECT_TRUE(begin.dragging);
  // The delta runs from the previous position, not from the press: Slot is 300 pixels from the
  // start and 20 were already covered.
  EXPECT_EQ(rec->events[3].delta, Vec2(280, 0));
  const PointerEvent& end = rec->events[5];
  EXPECT_EQ(end.pressed, piece);
  EXPECT_EQ(end.current, slot) << "what it was dropped on";
  EXPECT_FALSE(rec->events[0].dragging);
}

// The two gestures overlap in time: pointer 1 drags A while pointer 2 presses and releases B. B
// still gets its click, so one pointer's drag does not spoil the other's.
TEST_F(Routing, PointersRouteEachOnTheirOwn) {
  MakeCamera();
  MakeBox("A", {-2, 0, 0})->AddComponent<PointerRecorder>();
  MakeBox("B", {2, 0, 0})->AddComponent<PointerRecorder>();
  Press(ScreenOf({-2, 0}), 1);
  Press(ScreenOf({2, 0}), 2);
  MoveTo(ScreenOf({-2, 1}), 1);
  Release(ScreenOf({2, 0}), 2);
  Release(ScreenOf({-2, 1}), 1);
  EXPECT_EQ(gCalls, (Calls{"A.Down", "B.Down", "A.BeginDrag", "A.Drag", "B.Up", "B.Click", "A.Up", "A.EndDrag"}));
  ASSERT_FALSE(GameObject::Find("B")->GetComponent<PointerRecorder>()->events.empty());
  EXPECT_EQ(GameObject::Find("B")->GetComponent<PointerRecorder>()->events.front().pointerId, 2);
}

// The tap at the centre lies on both Badge and Ground. Badge wins because hud has the higher
// depth, although Ground's sorting order is 50.
TEST_F(Routing, CamerasHitOnlyTheirLayersAndTheLastDrawnComesFirst) {
  const int    kHud = 8;
  Camera*      world = MakeCamera(0, 1u << 0);
  Camera*      hud   = MakeCamera(1, 1u << kHud);
  GameObject*  ground = MakeBox("Ground", {}, {4, 4});
  ground->AddComponent<SpriteRenderer>()->sortingOrder = 50;  // order counts within one camera only
  ground->AddComponent<PointerRecorder>();
  GameObject* badge = MakeBox("Badge", {});
  badge->SetLayer(kHud);
  badge->AddComponent<PointerRecorder>();
  // Covers x 1 to 2, where the second tap lands, and is nearer to the cameras than Ground at z 0.
  // Its layer is in neither mask, so the tap goes through to Ground.
  GameObject* hidden = MakeBox("Hidden", {1.5f, 0, -5});
  hidden->SetLayer(3);  // no camera draws it
  hidden->AddComponent<PointerRecorder>();

  Tap(ScreenOf({0, 0}));
  Tap(ScreenOf({1.5f, 0}));
  EXPECT_EQ(gCalls, (Calls{"Badge.Down", "Badge.Up", "Badge.Click", "Ground.Down", "Ground.Up", "Ground.Click"}));
  ASSERT_FALSE(badge->GetComponent<PointerRecorder>()->events.empty());
  ASSERT_FALSE(ground->GetComponent<PointerRecorder>()->events.empty());
  EXPECT_EQ(badge->GetComponent<PointerRecorder>()->events[0].pressCamera, hud);
  EXPECT_EQ(ground->GetComponent<PointerRecorder>()->events[0].pressCamera, world);
}

// A stand-in for a UI canvas: one rectangle of the screen belongs to one object.
class FakeUi : public Raycaster {
 public:
  // Registered by address from here until the destructor, so the router's entry ends with the
  // object.
  FakeUi(GameObject* object, Rect area, int priority) : object_(object), area_(area), priority_(priority) {
    PointerRouter::AddRaycaster(this);
  }
  // In the test with ClosesPanel the click has already removed it, so the router is asked to
  // remove the same pointer twice.
  ~FakeUi() override { PointerRouter::RemoveRaycaster(this); }
  int  priority() const override { return priority_; }
  bool isUI() const override { return true; }
  void Raycast(Vec2 screen, std::vector<RaycastHit>& hits) override {
    // Appends and leaves earlier hits in place. The hit itself carries no mark of being UI; isUI()
    // is what tells.
    if (area_.Contains(screen)) hits.push_back({object_, 0, nullptr});
  }

 private:
  GameObject* object_;
  Rect        area_;
  int         priority_;
};

// Notes, each Update, whether the pointer is over UI.
class OverUiProbe : public Component {
  ENGINE_COMPONENT(OverUiProbe)
 public:
  std::vector<bool> seen;

 protected:
  // Update comes after the frame's pointer callbacks, so this shows the answer game code gets once
  // a click has been handled.
  void Update() override { seen.push_back(PointerRouter::IsPointerOverUI()); }
};

// Takes its panel away when clicked, as a close button does.
class ClosesPanel : public Component, public PointerClickHandler {
  ENGINE_COMPONENT(ClosesPanel)
 public:
  // Must be set before the first click, and the panel must still exist then.
  FakeUi* panel = nullptr;
  void OnPointerClick(const PointerEvent&) override {
    gCalls.push_back("Close.Click");
    // Changes the router's set of raycasters from within one of its own callbacks.
    PointerRouter::RemoveRaycaster(panel);
  }
};

// The priorities 10 and -10 put one UI layer above the world and one below it. Panel reaches 50
// pixels from the centre and Piece 300, so taps at 0, 100 and 400 pixels to the right find Panel,
// Piece and Backdrop in turn.
TEST_F(Routing, UiOnTopTakesThePointerBeforeTheWorld) {
  MakeCamera();
  MakeBox("Piece", {}, {6, 6})->AddComponent<PointerRecorder>();
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<PointerRecorder>();
  GameObject* back = GameObject::Create("Backdrop");
  back->AddComponent<PointerRecorder>();
  Vec2  centre = ScreenOf({0, 0});
  FakeUi ui(panel, {centre.x - 50, centre.y - 50, 100, 100}, 10);
  FakeUi behind(back, {0, 0, float(Screen::width()), float(Screen::height())}, -10);  // under the world

  Tap(centre);
  EXPECT_EQ(gCalls, (Calls{"Panel.Down", "Panel.Up", "Panel.Click"}));
  EXPECT_TRUE(PointerRouter::IsPointerOverUI());
  gCalls.clear();
  Tap(centre + Vec2(100, 0));
  EXPECT_EQ(gCalls, (Calls{"Piece.Down", "Piece.Up", "Piece.Click"})) << "the world above a UI layer behind it";
  EXPECT_FALSE(PointerRouter::IsPointerOverUI());
  gCalls.clear();
  Tap(centre + Vec2(400, 0));
  EXPECT_EQ(gCalls, (Calls{"Backdrop.Down", "Backdrop.Up", "Backdrop.Click"})) << "past the world's colliders";
  EXPECT_TRUE(PointerRouter::IsPointerOverUI());

  EXPECT_TRUE(PointerRouter::IsPointOverUI(centre));
  // Backdrop covers this point too, but Piece is above it: the answer depends on the topmost hit
  // being UI, not on some UI lying under the point.
  EXPECT_FALSE(PointerRouter::IsPointOverUI(centre + Vec2(100, 0)));
  EXPECT_EQ(PointerRouter::ObjectAt(centre + Vec2(100, 0)), GameObject::Find("Piece"));
  // Topmost first and nothing dropped: Panel, then Piece, then Backdrop.
  std::vector<RaycastHit> all = PointerRouter::RaycastAll(centre);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object, panel);
  EXPECT_TRUE(all[0].ui);
  EXPECT_FALSE(all[1].ui);
  EXPECT_EQ(all[2].object, back);
}

TEST_F(Routing, PointerOverUiHoldsForTheFrameOfAButtonThatClosesItsPanel) {
  MakeCamera();
  MakeBox("Piece", {}, {6, 6})->AddComponent<PointerRecorder>();
  GameObject* button = GameObject::Create("Close");
  auto*       probe  = GameObject::Create("Probe")->AddComponent<OverUiProbe>();
  Vec2        centre = ScreenOf({0, 0});
  FakeUi      ui(button, {centre.x - 50, centre.y - 50, 100, 100}, 10);
  button->AddComponent<ClosesPanel>()->panel = &ui;

  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<bool>{false})) << "no pointer yet";
  // The click removes the raycaster before the probe's Update runs in the same frame. Asking the
  // router anew there would find Piece and answer false, and game code would treat the tap as
  // meant for the world.
  Tap(centre);
  Frames(1);
  EXPECT_EQ(gCalls, (Calls{"Close.Click"})) << "the world below got nothing";
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}))
      << "over UI in the tap's frame although the panel went; the next frame asks again";
}

// Destroys its own object when pressed.
class Fragile : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  ENGINE_COMPONENT(Fragile)
 public:
  void OnPointerDown(const PointerEvent&) override {
    gCalls.push_back("Fragile.Down");
    GameObject::Destroy(&gameObject());
  }
  void OnPointerUp(const PointerEvent&) override { gCalls.push_back("Fragile.Up"); }
  void OnPointerClick(const PointerEvent&) override { gCalls.push_back("Fragile.Click"); }
};

TEST_F(Routing, TargetsDestroyedMidGestureAreSkippedQuietly) {
  MakeCamera();
  GameObject* piece = MakeBox("Piece", {-3, 0, 0});
  piece->AddComponent<PointerRecorder>();
  Press(ScreenOf({-3, 0}));
  MoveTo(ScreenOf({-3, 1}));
  GameObject::Destroy(piece);
  // Lets a frame pass between the destruction and the next pointer event, so the drag goes on with
  // its target already gone: neither Drag, Up nor EndDrag may follow.
  Frames(1);
  MoveTo(ScreenOf({-3, 2}));
  Release(ScreenOf({-3, 2}));
  EXPECT_EQ(gCalls, (Calls{"Piece.Down", "Piece.BeginDrag", "Piece.Drag"}));

  // The pressed child goes; its parent's handler still hears the release.
  gCalls.clear();
  GameObject* holder = GameObject::Create("Holder");
  holder->AddComponent<PointerRecorder>();
  GameObject* card = MakeBox("Card", {}, {1, 1}, holder);
  Press(ScreenOf({0, 0}));
  // Card has no handler of its own, so Holder took the press; that handler survives the loss of
  // the object that was hit.
  GameObject::Destroy(card);
  Frames(1);
  Release(ScreenOf({0, 0}));
  EXPECT_EQ(gCalls, (Calls{"Holder.Down", "Holder.Up"})) << "no click: nothing to click is left under it";

  // Destroyed by its own press, in the frame of a quick tap.
  gCalls.clear();
  MakeBox("Glass", {3, 0, 0})->AddComponent<Fragile>();
  Tap(ScreenOf({3, 0}));
  // The second tap finds no collider left, so it adds nothing to the list.
  Tap(ScreenOf({3, 0}));
  EXPECT_EQ(gCalls, (Calls{"Fragile.Down"}));
  // Looks through the whole log, so a warning from any of the three gestures above fails the test.
  for (const auto& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

// Twice the threshold of the default screen follows from this height: 20 pixels here against 10 in
// the tests above.
class TallScreenRouting : public Routing {
 protected:
  void Configure(Options& o) override {
    o.width  = 2668;
    o.height = 1500;
  }
};

TEST_F(TallScreenRouting, DragThresholdScalesWithTheScreenHeight) {
  MakeCamera();
  MakeBox("Piece", {})->AddComponent<PointerRecorder>();
  EXPECT_FLOAT_EQ(PointerRouter::dragThreshold(), 20);
  Vec2 start = ScreenOf({0, 0});
  Press(start);
  MoveTo(start + Vec2(15, 0));
  EXPECT_EQ(gCalls, (Calls{"Piece.Down"})) << "15 pixels is under 10 reference pixels here";
  // Only 10 pixels beyond the last move, but 25 from the press, which is what is measured against
  // 20.
  MoveTo(start + Vec2(25, 0));
  EXPECT_EQ(gCalls, (Calls{"Piece.Down", "Piece.BeginDrag", "Piece.Drag"}));
}

}  // namespace

namespace {

// Leaves out Down, so the objects crossed add only enters and exits to the dragged object's own
// callbacks.
class HoverRecorder : public Component, public PointerEnterHandler, public PointerExitHandler {
  ENGINE_COMPONENT(HoverRecorder)
 public:
  void OnPointerEnter(const PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Enter"); }
  void OnPointerExit(const PointerEvent&) override { gCalls.push_back(gameObject().name() + ".Exit"); }
};

// Start spans x -2.5 to -1.5, Area 0.5 to 1.5 and Part 2.5 to 3.5, while (0, 2) hits nothing. In
// each move the exits and enters come before the drag callbacks; on release the last exit comes
// after Up and EndDrag. Start handles no enter or exit, so it gets none.
TEST_F(Routing, EnterAndExitFollowAPressedPointerAcrossObjectsAndEndAfterTheRelease) {
  MakeCamera();
  MakeBox("Start", {-2, 0, 0})->AddComponent<PointerRecorder>();
  MakeBox("Area", {1, 0, 0})->AddComponent<HoverRecorder>();
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<HoverRecorder>();
  MakeBox("Part", {3, 0, 0}, {1, 1}, parent);  // bubbles to its parent

  Press(ScreenOf({-2, 0}));
  MoveTo(ScreenOf({1, 0}));
  MoveTo(ScreenOf({1.2f, 0.1f}));  // still inside: nothing new
  MoveTo(ScreenOf({0, 2}));
  MoveTo(ScreenOf({1, 0}));
  MoveTo(ScreenOf({3, 0}));
  Release(ScreenOf({3, 0}));
  EXPECT_EQ(gCalls, (Calls{"Start.Down", "Area.Enter", "Start.BeginDrag", "Start.Drag", "Start.Drag", "Area.Exit",
                           "Start.Drag", "Area.Enter", "Start.Drag", "Area.Exit", "Parent.Enter", "Start.Drag",
                           "Start.Up", "Start.EndDrag", "Parent.Exit"}));
}

TEST_F(Routing, AnObjectSwitchedOffUnderThePointerIsForgottenAndEnteredAfreshWhenBack) {
  MakeCamera();
  GameObject* area = MakeBox("Area", {0, 0, 0});
  area->AddComponent<HoverRecorder>();
  MoveTo(ScreenOf({0, 0}));  // a hovering mouse
  area->SetActive(false);
  MoveTo(ScreenOf({0.1f, 0}));
  area->SetActive(true);
  MoveTo(ScreenOf({0.2f, 0}));
  EXPECT_EQ(gCalls, (Calls{"Area.Enter", "Area.Enter"})) << "no exit reaches a switched-off object";
}

}  // namespace
