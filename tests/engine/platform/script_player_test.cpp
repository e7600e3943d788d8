// The headless player's named pointer commands, the points they pick, and how a script ends.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/polygon_collider2d.h"
#include "engine/platform/object_locator.h"
#include "engine/platform/script_player.h"
#include "tests/engine/input/input_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using input_test::gCalls;
using input_test::PointerRecorder;
using Calls = std::vector<std::string>;

namespace {

struct Given {
  PointerPhase phase;
  Vec2         screen;
  double       time;
};

// At 2668 x 1500, twice the reference screen: a reference pixel is two screen pixels and a world
// unit 200 (the fixture's camera shows 7.5 units of height), world 0,0 at the screen's centre.
class ScriptCommands : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    gCalls.clear();
    Resize(2668, 1500);
    MakeCamera();
    sub_ = Input::injected().Subscribe([this](PointerPhase p, Vec2 s, int) {
      given_.push_back({p, s, Time::unscaledTime()});
    });
  }
  void TearDown() override {
    Input::injected().Unsubscribe(sub_);
    UiFixture::TearDown();
  }

  static Vec2 ScreenOf(Vec2 world) { return {1334 + world.x * 200, 750 + world.y * 200}; }

  GameObject* MakeBox(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->size = size;
    o->AddComponent<PointerRecorder>();
    return o;
  }

  // Plays a script to its end, a frame at a time as the application does; the player's error,
  // or "" when it passed.
  std::string Play(const std::string& script) {
    ScriptPlayer player;
    if (!player.Parse(script, "s.script")) return "refused: " + player.error();
    for (int i = 0; i < 600 && !player.finished(); ++i) {
      player.Tick();
      Application::Step();
    }
    if (!player.finished()) return "did not finish";
    return player.failed() ? player.error() : "";
  }

  std::vector<Given> given_;
  Subscription       sub_ = 0;
};

bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 0.5f; }

TEST_F(ScriptCommands, NamedPressMoveAndReleaseGoWhereTheObjectIsMovedByTheOffset) {
  MakeBox("Piece", {-2, 0});
  MakeBox("Slot", {3, 1});
  ASSERT_EQ(Play("press-name Piece\n"
                 "move-name Piece 40 -20\n"  // reference pixels, y down
                 "move-name Slot\n"
                 "release-name Slot 10 10\n"),
            "");
  ASSERT_EQ(given_.size(), 4u);
  EXPECT_EQ(given_[0].phase, PointerPhase::Down);
  EXPECT_TRUE(Near(given_[0].screen, ScreenOf({-2, 0})));
  EXPECT_EQ(given_[1].phase, PointerPhase::Move);
  EXPECT_TRUE(Near(given_[1].screen, ScreenOf({-2, 0}) + Vec2{80, 40})) << "two screen pixels a reference one";
  EXPECT_TRUE(Near(given_[2].screen, ScreenOf({3, 1})));
  EXPECT_EQ(given_[3].phase, PointerPhase::Up);
  EXPECT_TRUE(Near(given_[3].screen, ScreenOf({3, 1}) + Vec2{20, -20}));
  for (std::size_t i = 1; i < given_.size(); ++i) EXPECT_GT(given_[i].time, given_[i - 1].time) << "a frame each";
  // The release lands away from the last move, so it drags there first.
  EXPECT_EQ(gCalls, (Calls{"Piece.Down", "Piece.BeginDrag", "Piece.Drag", "Piece.Drag", "Piece.Drag", "Piece.Up",
                           "Piece.EndDrag"}));
}

TEST_F(ScriptCommands, DragNameGlidesFromOneObjectToTheOtherOverItsSeconds) {
  MakeBox("Piece", {-2, 0});
  GameObject* slot = MakeBox("Slot", {3, 1});
  ASSERT_EQ(Play("drag-name Piece Slot 0.5\n"), "");
  ASSERT_GE(given_.size(), 30u);
  EXPECT_EQ(given_.front().phase, PointerPhase::Down);
  EXPECT_TRUE(Near(given_.front().screen, ScreenOf({-2, 0})));
  EXPECT_EQ(given_.back().phase, PointerPhase::Up);
  EXPECT_TRUE(Near(given_.back().screen, ScreenOf({3, 1})));
  EXPECT_NEAR(given_.back().time - given_.front().time, 0.5 + 1.0 / 60, 1e-6) << "the glide, then the release";
  const Given& half = given_[15];  // 0.25 s in: half way
  EXPECT_EQ(half.phase, PointerPhase::Move);
  EXPECT_TRUE(Near(half.screen, Vec2::Lerp(ScreenOf({-2, 0}), ScreenOf({3, 1}), 0.5f)));
  EXPECT_TRUE(slot->GetComponent<PointerRecorder>()->events.empty()) << "the press target keeps the gesture";

  given_.clear();
  EXPECT_EQ(Play("wait 0.1\ndrag-name Piece Ghost 0.5\n"), "s.script:2: no active object named Ghost");
  EXPECT_TRUE(given_.empty()) << "nothing pressed when an end is missing";
}

// Where the centre of its box is not part of it, a named command must still land on it.
TEST_F(ScriptCommands, NamedCommandsUseAPointTheShapeReallyCovers) {
  // A U whose notch holds the box's centre.
  GameObject* u = GameObject::Create("Horseshoe");
  u->transform().SetLocalPosition({-3, 0, 0});
  u->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {1, 1},   {0.5f, 1},
                                                  {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
  u->AddComponent<PointerRecorder>();

  // A ring: opaque only between radii 12 and 20 of its 40-pixel picture, drawn 200 units wide.
  Canvas* canvas = MakeCanvas();
  int     ring = 0, behind = 0;
  MakeButton(&canvas->gameObject(), "Behind", {300, 0}, {300, 300}, &behind);
  Button* button = MakeButton(&canvas->gameObject(), "Ring", {300, 0}, {200, 200}, &ring, Color::White());
  auto    tex    = Texture::Create(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      float r = std::hypot(x + 0.5f - 20, y + 0.5f - 20);
      tex->SetPixel(x, y, {1, 0.5f, 0, r >= 12 && r <= 20 ? 1.0f : 0.0f});
    }
  auto* image                         = button->gameObject().GetComponent<Image>();
  image->sprite                       = Sprite::CreateWhole(tex);
  image->alphaHitTestMinimumThreshold = 0.5f;

  ASSERT_EQ(Play("tap-name Horseshoe\nwait 0.1\ntap-name Ring\n"), "");
  EXPECT_EQ(gCalls, (Calls{"Horseshoe.Down", "Horseshoe.Up", "Horseshoe.Click"}));
  EXPECT_EQ(ring, 1);
  EXPECT_EQ(behind, 0) << "the hole lets touches through to the button behind";

  // Deep in the ring's band, not on its edge: radii 60 to 100 canvas units.
  std::optional<Vec2> at     = ObjectLocator::ScreenPointOf(button->gameObject());
  Vec2                centre = button->gameObject().GetComponent<RectTransform>()->screenCenter();
  ASSERT_TRUE(at);
  float radius = Vec2::Distance(*at, centre) / canvas->currentScale();
  EXPECT_GT(radius, 70);
  EXPECT_LT(radius, 90);
  // A plain button keeps its centre.
  int plain = 0;
  Button* b = MakeButton(&canvas->gameObject(), "Plain", {-300, 200}, {100, 60}, &plain);
  EXPECT_TRUE(Near(*ObjectLocator::ScreenPointOf(b->gameObject()),
                   b->gameObject().GetComponent<RectTransform>()->screenCenter()));
}

TEST_F(ScriptCommands, ExpectNamePassesOnlyForAnObjectThatCanBePointedAtNow) {
  MakeBox("Piece", {-2, 0});
  MakeBox("Hidden", {0, 0})->SetActive(false);
  MakeBox("Far", {20, 0});
  MakeBox("Unseen", {1, 1})->SetLayer(5);
  Camera::all().front()->cullingMask = ~(1u << 5);
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"Piece", ""},
      {"Nothing", "s.script:2: no active object named Nothing"},
      {"Hidden", "s.script:2: no active object named Hidden"},
      {"Far", "s.script:2: object Far is off the screen"},
      {"Unseen", "s.script:2: object Unseen is not on any camera or canvas"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(std::string("wait 0.1\nexpect-name ") + c.name + "\n"), c.error) << c.name;
  EXPECT_TRUE(given_.empty()) << "expect-name points at nothing";
  EXPECT_EQ(Play("press-name Ghost 1 2\n"), "s.script:1: no active object named Ghost");
}

TEST_F(ScriptCommands, MalformedNamedCommandsAreRefusedNamingTheLine) {
  const char* lines[] = {"press-name",           "press-name Piece 1",   "move-name Piece x 2",
                         "release-name A 1 2 3", "drag-name Piece Slot", "drag-name Piece Slot 0",
                         "drag-name A B soon",   "expect-name",          "expect-name A B"};
  for (const char* line : lines) {
    ScriptPlayer player;
    EXPECT_FALSE(player.Parse(std::string("wait 1\n") + line + "\n", "s.script")) << line;
    EXPECT_EQ(player.error().rfind("s.script:2: ", 0), 0u) << player.error();
    EXPECT_NE(player.error().find(" needs "), std::string::npos) << "says what the command takes: " << player.error();
  }
}

// The application asks the player whether a quit cut the script short; a quit line next, or
// nothing left, is a script that ran to its end.
TEST_F(ScriptCommands, AQuitWithLinesLeftFailsNamingTheNextLine) {
  struct Case {
    const char* script;
    bool        cut;
    const char* error;
  } cases[] = {
      {"key back\nwait 1\nexpect-scene Menu\n", true, "s.script:2: the game quit before this line"},
      {"key back\n", false, ""},
      {"key back\nquit\n", false, ""},
  };
  for (const Case& c : cases) {
    ScriptPlayer player;
    ASSERT_TRUE(player.Parse(c.script, "s.script"));
    player.Tick();
    EXPECT_EQ(player.CutShort(), c.cut) << c.script;
    EXPECT_EQ(player.failed(), c.cut);
    EXPECT_EQ(player.failed() ? player.error() : "", c.error);
  }
}

}  // namespace
