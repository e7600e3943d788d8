/*
 * Checks which colliders a point hits and in what order, for boxes, circles and polygons. Shapes
 * are given in the object's own units and points in world units, so the tests move, turn, scale
 * and nest objects and compare against hand-worked answers. The later tests go through Physics2D,
 * which filters by layer mask, leaves out inactive, disabled and doomed colliders, and lists the
 * rest topmost first.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/input/circle_collider2d.h"
#include "engine/input/physics2d.h"
#include "engine/input/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::InputFixture;

namespace {

class Colliders : public InputFixture {};

// Size is the full extent, centred on the offset: {2, 1} with no offset covers x -1..1 and y
// -0.5..0.5 before the transform applies.
Collider2D* AddBox(GameObject* o, Vec2 size, Vec2 offset = {}) {
  auto* c   = o->AddComponent<BoxCollider2D>();
  c->size   = size;
  c->offset = offset;
  return c;
}
Collider2D* AddCircle(GameObject* o, float radius) {
  auto* c   = o->AddComponent<CircleCollider2D>();
  c->radius = radius;
  return c;
}
// An L: the square 1..2 x 1..2 is cut out of the 2 x 2 square.
Collider2D* AddL(GameObject* o) {
  auto* c   = o->AddComponent<PolygonCollider2D>();
  c->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  return c;
}

// One row of the table below: the object gets position, euler and scale, its parent gets
// parentScale, and point is in world space. Rows are filled by position, so the field order must
// match them.
struct OverlapCase {
  const char*                          name;
  std::function<Collider2D*(GameObject*)> shape;
  Vec3                                 position, euler, scale{1, 1, 1};
  Vec2                                 parentScale{1, 1};
  Vec2                                 point;
  bool                                 inside;
};

TEST_F(Colliders, OverlapPointFollowsTheWholeTransform) {
  auto box21  = [](GameObject* o) { return AddBox(o, {2, 1}); };
  auto unit   = [](GameObject* o) { return AddBox(o, {1, 1}); };
  auto offset = [](GameObject* o) { return AddBox(o, {1, 1}, {1, 0}); };
  auto circle = [](GameObject* o) { return AddCircle(o, 0.5f); };
  // A degenerate outline through the origin: the tested point lies on the segment, yet there is no
  // area to hold it.
  auto two    = [](GameObject* o) {
    auto* c   = o->AddComponent<PolygonCollider2D>();
    c->points = {{-1, -1}, {1, 1}};
    return c;
  };
  // Worked rows: a unit box turned 45 degrees reaches 0.707 along x, so 0.65 is inside, while
  // (0.45, 0.45) lies 0.636 from the centre, past the side at 0.5. Turned 60 degrees about y, its
  // half width is 0.5 * cos 60 = 0.25, between 0.2 and 0.3. Under a parent scaled by 2, local x 1
  // becomes 2 and the box spans 1..3. For the L at x 5 scaled by 2, (7.5, 3) is (1.25, 1.5) in its
  // own units, in the notch.
  const std::vector<OverlapCase> cases = {
      {"box moved, inside near its edge", box21, {1, 1}, {}, {1, 1, 1}, {1, 1}, {1.95f, 1.45f}, true},
      {"box moved, just outside", box21, {1, 1}, {}, {1, 1, 1}, {1, 1}, {2.05f, 1}, false},
      {"box turned 90: tall now", box21, {}, {0, 0, 90}, {1, 1, 1}, {1, 1}, {0, 0.9f}, true},
      {"box turned 90: narrow now", box21, {}, {0, 0, 90}, {1, 1, 1}, {1, 1}, {0.9f, 0}, false},
      {"box turned 45: corner cut", unit, {}, {0, 0, 45}, {1, 1, 1}, {1, 1}, {0.45f, 0.45f}, false},
      {"box turned 45: reaches the diagonal", unit, {}, {0, 0, 45}, {1, 1, 1}, {1, 1}, {0.65f, 0}, true},
      {"box stretched 3x", unit, {}, {}, {3, 1, 1}, {1, 1}, {1.4f, 0}, true},
      {"box stretched 3x, not taller", unit, {}, {}, {3, 1, 1}, {1, 1}, {0, 0.6f}, false},
      {"mirrored by a negative scale", offset, {}, {}, {-1, 1, 1}, {1, 1}, {-1, 0}, true},
      {"offset turns with the object", offset, {}, {0, 0, 90}, {1, 1, 1}, {1, 1}, {0, 1.4f}, true},
      {"offset turned away", offset, {}, {0, 0, 90}, {1, 1, 1}, {1, 1}, {1, 0}, false},
      {"half flipped about y: half as wide", unit, {}, {0, 60, 0}, {1, 1, 1}, {1, 1}, {0.2f, 0}, true},
      {"half flipped about y: edge moved in", unit, {}, {0, 60, 0}, {1, 1, 1}, {1, 1}, {0.3f, 0}, false},
      {"edge-on card holds nothing", unit, {}, {0, 90, 0}, {1, 1, 1}, {1, 1}, {0, 0}, false},
      {"flattened to nothing by scale", unit, {}, {}, {0, 1, 1}, {1, 1}, {0, 0}, false},
      {"parent's scale applies", unit, {1, 0}, {}, {1, 1, 1}, {2, 2}, {2.9f, 0}, true},
      {"parent's scale applies, outside", unit, {1, 0}, {}, {1, 1, 1}, {2, 2}, {3.1f, 0}, false},
      {"circle stretched to an ellipse", circle, {}, {}, {2, 1, 1}, {1, 1}, {0.9f, 0}, true},
      {"ellipse is not taller", circle, {}, {}, {2, 1, 1}, {1, 1}, {0, 0.6f}, false},
      {"ellipse turned upright", circle, {}, {0, 0, 90}, {2, 1, 1}, {1, 1}, {0, 0.9f}, true},
      {"ellipse turned upright, narrow", circle, {}, {0, 0, 90}, {2, 1, 1}, {1, 1}, {0.6f, 0}, false},
      {"circle misses its box's corner", circle, {}, {}, {1, 1, 1}, {1, 1}, {0.4f, 0.4f}, false},
      {"polygon arm", AddL, {}, {}, {1, 1, 1}, {1, 1}, {0.5f, 1.5f}, true},
      {"polygon notch is empty", AddL, {}, {}, {1, 1, 1}, {1, 1}, {1.5f, 1.5f}, false},
      {"polygon foot", AddL, {}, {}, {1, 1, 1}, {1, 1}, {1.5f, 0.5f}, true},
      {"polygon turned half round", AddL, {}, {0, 0, 180}, {1, 1, 1}, {1, 1}, {-0.5f, -1.5f}, true},
      {"polygon turned half round, notch", AddL, {}, {0, 0, 180}, {1, 1, 1}, {1, 1}, {-1.5f, -1.5f}, false},
      {"polygon scaled and moved", AddL, {5, 0}, {}, {2, 2, 1}, {1, 1}, {7.5f, 3}, false},
      {"polygon scaled and moved, foot", AddL, {5, 0}, {}, {2, 2, 1}, {1, 1}, {8, 1}, true},
      {"two points enclose nothing", two, {}, {}, {1, 1, 1}, {1, 1}, {0, 0}, false},
  };
  for (const auto& c : cases) {
    GameObject* parent = GameObject::Create(std::string(c.name) + " parent");
    parent->transform().SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    GameObject* o = GameObject::Create(c.name, parent);
    o->transform().SetLocalPosition(c.position);
    o->transform().SetLocalEulerAngles(c.euler);
    o->transform().SetLocalScale(c.scale);
    Collider2D* collider = c.shape(o);
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.name;
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == collider, c.inside) << c.name << " (through Physics2D)";
    GameObject::Destroy(parent);
    // The frame carries out the destruction, so this shape is gone before the next case is tested.
    Frames(1);
  }
}

// Compares with a small tolerance because rotation leaves rounding errors; x and y are the lowest
// corner, w and h the extent.
void ExpectRect(Rect r, Rect want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(r.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(r.w, want.w, 1e-4f) << what;
  EXPECT_NEAR(r.h, want.h, 1e-4f) << what;
}

TEST_F(Colliders, WorldBoundsEncloseTheTransformedShape) {
  GameObject* b = GameObject::Create("Box");
  b->transform().SetLocalPosition({1, 0, 0});
  b->transform().SetLocalEulerAngles({0, 0, 90});
  // The quarter turn makes the box 1 wide and 2 tall around (1, 0), so its low corner is (0.5,
  // -1).
  ExpectRect(AddBox(b, {2, 1})->worldBounds(), {0.5f, -1, 1, 2}, "turned box");

  GameObject* c = GameObject::Create("Circle");
  c->transform().SetLocalEulerAngles({0, 0, 90});
  c->transform().SetLocalScale({2, 1, 1});
  // Radius 1 stretched to 2 along x, then turned upright: half extents 1 and 2.
  ExpectRect(AddCircle(c, 1)->worldBounds(), {-1, -2, 2, 4}, "turned ellipse: tight, not the box's corners");

  GameObject* p = GameObject::Create("Polygon");
  p->transform().SetLocalPosition({-1, 2, 0});
  Collider2D* l = AddL(p);
  l->offset     = {0.5f, 0};
  // x starts at 0 + 0.5 - 1 = -0.5 and y at 0 + 2 = 2, with the size still 2 by 2.
  ExpectRect(l->worldBounds(), {-0.5f, 2, 2, 2}, "moved polygon with offset");
}

TEST_F(Colliders, LayerMasksChooseWhatIsHit) {
  MakeBox("Ground", {});
  GameObject* pieces = MakeBox("Pieces", {});
  pieces->SetLayer(5);
  GameObject* stray = MakeBox("Stray", {});
  stray->SetLayer(40);  // outside 0..31: on no layer a mask can name

  auto names = [](unsigned mask) {
    std::vector<std::string> out;
    for (Collider2D* c : Physics2D::OverlapPointAll({0, 0}, mask)) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(1u << 5), (std::vector<std::string>{"Pieces"}));
  EXPECT_EQ(names(1u << 0), (std::vector<std::string>{"Ground"}));
  // Both tie in depth, so the later enabled Pieces comes first. Stray is left out even under
  // kAllLayers.
  EXPECT_EQ(names(Physics2D::kAllLayers), (std::vector<std::string>{"Pieces", "Ground"}));
  EXPECT_TRUE(names(0).empty());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~(1u << 5))->gameObject().name(), "Ground");
}

TEST_F(Colliders, TopmostIsSortingOrderThenNearerZThenLaterEnabled) {
  auto make = [](const char* name, float z, int order, bool sprite) {
    GameObject* o = MakeBox(name, {0, 0, z});
    if (sprite) o->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return o;
  };
  make("Back", 0, 0, false);      // no sprite: order 0
  make("Front", -1, 0, true);     // nearer than Back
  make("Raised", 5, 2, true);     // far, but drawn above every order-0 sprite
  make("Sunk", -9, -1, true);     // nearest, but drawn below
  GameObject* twin = make("Twin", 0, 0, false);  // ties Back; enabled later

  auto order = [] {
    std::vector<std::string> out;
    for (Collider2D* c : Physics2D::OverlapPointAll({0.1f, 0.1f})) out.push_back(c->gameObject().name());
    return out;
  };
  // Sorting order decides first, putting Raised (2) on top and Sunk (-1) last despite its z of -9.
  // Among the order-0 boxes Front wins with z -1, and Twin beats Back because it was enabled
  // later.
  EXPECT_EQ(order(), (std::vector<std::string>{"Raised", "Front", "Twin", "Back", "Sunk"}));

  // Enabling again counts as later: Back now ties Twin from above.
  GameObject* back = GameObject::Find("Back");
  back->SetActive(false);
  EXPECT_EQ(order(), (std::vector<std::string>{"Raised", "Front", "Twin", "Sunk"})) << "inactive objects are not hit";
  back->SetActive(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"Raised", "Front", "Back", "Twin", "Sunk"}));

  twin->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "Raised");
  EXPECT_EQ(order().size(), 4u) << "a disabled collider is not hit";
}

TEST_F(Colliders, ThingsMarkedForDestructionAreNotHitThatFrame) {
  GameObject* gone  = MakeBox("Gone", {});
  GameObject* stays = MakeBox("Stays", {});
  Collider2D* extra = AddCircle(stays, 3);  // reaches farther than the box
  GameObject::Destroy(gone);
  Component::Destroy(extra);
  // No frame is stepped before this query, so both doomed colliders are still awaiting removal and
  // have to be skipped.
  std::vector<Collider2D*> hits = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], stays->GetComponent<BoxCollider2D>());
  // Only the doomed circle of radius 3 reaches x = 2.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  Frames(1);
  EXPECT_EQ(Physics2D::colliderCount(), 1u);
}

}  // namespace
