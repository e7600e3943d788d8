/*
 * Taps and drags at chosen points and checks which object receives them: UI elements by draw
 * order, then the world behind them. Two records tell the result. Buttons raise the counter handed
 * to MakeButton, while objects with a PointerRecorder write lines such as World.Down into the
 * shared gCalls. A tap that the UI takes must leave gCalls empty even with a world box underneath,
 * so tests place one there to prove that nothing fell through.
 */
#include <functional>

#include "engine/input/box_collider2d.h"
#include "engine/input/pointer_router.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/input/input_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using input_test::gCalls;
using input_test::PointerRecorder;
using Calls = std::vector<std::string>;

namespace {

constexpr Vec2 kCentre{667, 375};

class UiPointer : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The log is a global that outlives a test, so each one starts by emptying it.
    gCalls.clear();
    MakeCamera();
  }
  // A world box of size units (100 pixels each) at the world origin, the screen's centre.
  GameObject* MakeWorldBox(const std::string& name, Vec2 size) {
    // A size of {6, 6} covers 300 pixels to each side of the screen's centre, enough to lie
    // beneath the taps aimed at it or at the UI above it.
    GameObject* o = GameObject::Create(name);
    o->AddComponent<BoxCollider2D>()->size = size;
    o->AddComponent<PointerRecorder>();
    return o;
  }
};

TEST_F(UiPointer, TheTopmostElementTakesThePointerAndTheUiComesBeforeTheWorld) {
  MakeWorldBox("World", {6, 6});
  Canvas* canvas = MakeCanvas();
  int     a = 0, b = 0;
  // A spans x -150 to 50 and B -50 to 150: the centre is in both, and -130 in A alone.
  MakeButton(&canvas->gameObject(), "A", {-50, 0}, {200, 100}, &a);
  MakeButton(&canvas->gameObject(), "B", {50, 0}, {200, 100}, &b);  // later sibling: on top
  Image* plain = MakeImage(&canvas->gameObject(), "Plain", {0.5f, 0.5f}, {0, 200}, {100, 40});
  plain->gameObject().AddComponent<PointerRecorder>();

  Tap(kCentre);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  EXPECT_TRUE(PointerRouter::IsPointerOverUI());
  Tap(kCentre + Vec2{-130, 0});
  EXPECT_EQ(a, 1) << "where only A lies";
  EXPECT_TRUE(gCalls.empty()) << "the world box under the buttons got nothing";

  // Below both buttons, which reach 50 down, but within the world box, which reaches 300.
  Tap(kCentre + Vec2{0, -250});
  EXPECT_EQ(gCalls, (Calls{"World.Down", "World.Up", "World.Click"}));
  EXPECT_FALSE(PointerRouter::IsPointerOverUI());

  // Pointer handlers on a UI object get the whole gesture through the router.
  gCalls.clear();
  // The first step of 20 units is already a drag, so BeginDrag and the first Drag come in the same
  // frame. No Click follows, and the world box beneath gets nothing.
  Drag(kCentre + Vec2{0, 200}, kCentre + Vec2{40, 200}, 2);
  EXPECT_EQ(gCalls, (Calls{"Plain.Down", "Plain.BeginDrag", "Plain.Drag", "Plain.Drag", "Plain.Up", "Plain.EndDrag"}));
}

// An image with a threshold takes touches only where its sprite is opaque enough; elsewhere
// they reach what lies behind, in the UI or in the world.
TEST_F(UiPointer, AlphaHitTestingLetsTouchesThroughTransparentParts) {
  MakeWorldBox("World", {6, 6});
  Canvas* canvas = MakeCanvas();
  int     behind = 0, top = 0;
  // Spans x -200 to 0, so it lies under Shape's opaque left half but not under its clear right
  // half.
  MakeButton(&canvas->gameObject(), "Behind", {-100, 0}, {200, 200}, &behind);
  Button* shape = MakeButton(&canvas->gameObject(), "Shape", {0, 0}, {200, 100}, &top, Color::White());
  auto    tex   = Texture::Create(20, 10);
  tex->FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
  tex->FillRect({10, 0, 10, 10}, {1, 0, 0, 0.2f});  // the right half nearly clear
  auto* image                         = shape->gameObject().GetComponent<Image>();
  image->sprite                       = Sprite::CreateWhole(tex);
  image->alphaHitTestMinimumThreshold = 0.5f;

  Tap(kCentre + Vec2{-50, 0});
  EXPECT_EQ(top, 1) << "opaque half";
  Tap(kCentre + Vec2{50, 0});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(behind, 0) << "Behind ends at x 0";
  EXPECT_EQ(gCalls, (Calls{"World.Down", "World.Up", "World.Click"})) << "through to the world";
  // Shape now spans x -150 to 50 and its clear half -50 to 50, so -20 falls on a clear texel with
  // Behind underneath.
  shape->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-50, 0};
  Tap(kCentre + Vec2{-20, 0});  // the clear half now lies over Behind
  EXPECT_EQ(behind, 1);
  EXPECT_EQ(top, 1);

  // The same point and the same texel as the tap before; only the threshold differs.
  image->alphaHitTestMinimumThreshold = 0.1f;
  Tap(kCentre + Vec2{-20, 0});
  EXPECT_EQ(top, 2) << "0.2 reaches a lower threshold";
}

// One way of changing the upper button's image, and whether that button should still take a tap at
// the centre. If not, the tap belongs to the button under it.
struct RuleCase {
  const char*                    what;
  std::function<void(Image& top)> set;
  bool                           topTakesIt;
};

TEST_F(UiPointer, WhichGraphicsTakeTouchesFollowsTheEstablishedRules) {
  // Being invisible does not let touches through: an alpha of 0, in the colour or in a group,
  // still blocks. Only a flag, an inactive or disabled object, an empty area or a mask does.
  const RuleCase cases[] = {
      {"plain", [](Image&) {}, true},
      {"raycastTarget off", [](Image& i) { i.raycastTarget = false; }, false},
      {"fully transparent still blocks", [](Image& i) { i.color.a = 0; }, true},
      {"group alpha 0 still blocks", [](Image& i) { i.gameObject().AddComponent<CanvasGroup>()->alpha = 0; }, true},
      {"group not blocking", [](Image& i) { i.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       false},
      {"inactive", [](Image& i) { i.gameObject().SetActive(false); }, false},
      {"image disabled", [](Image& i) { i.SetEnabled(false); }, false},
      {"scaled to nothing", [](Image& i) { i.gameObject().transform().SetLocalScale({0, 0, 1}); }, false},
      {"masked out",
       [](Image& i) {
         // The mask narrows to x -150 .. -50; the button stays where it was.
         i.rectTransform().parentRectTransform()->sizeDelta = {100, 300};
       },
       false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas* canvas = MakeCanvas();
    int     under = 0, top = 0;
    MakeButton(&canvas->gameObject(), "Under", {0, 0}, {400, 400}, &under);
    Image* mask = MakeImage(&canvas->gameObject(), "Mask", {0.5f, 0.5f}, {-100, 0}, {300, 300});
    // The mask has an image of its own that covers the centre. If it took touches, Under would get
    // none in the cases where Top lets them pass.
    mask->raycastTarget = false;
    mask->gameObject().AddComponent<RectMask2D>();
    // 100 to the right of the mask's centre at -100, which puts it on the screen's centre.
    Button* b = MakeButton(&mask->gameObject(), "Top", {100, 0}, {100, 100}, &top);
    c.set(*b->gameObject().GetComponent<Image>());
    Tap(kCentre);  // inside the mask unless moved: the mask spans x -250 .. 50
    EXPECT_EQ(top, c.topTakesIt ? 1 : 0);
    // Both counters are checked, so a tap that reaches both buttons, or neither, fails as well.
    EXPECT_EQ(under, c.topTakesIt ? 0 : 1);
    // The click handlers point at this round's under and top, so the buttons have to go before
    // those leave scope.
    GameObject::Destroy(&canvas->gameObject());
    Frames(1);
  }
}

TEST_F(UiPointer, HitsFollowCanvasSortingOrderThenCreation) {
  Canvas* high = MakeCanvas("High", 2);
  // Made after High, so creation order alone would put it on top; the lower sorting order must
  // win.
  Canvas* low  = MakeCanvas("Low", 1);
  int     h = 0, l = 0;
  MakeButton(&high->gameObject(), "H", {0, 0}, {100, 100}, &h);
  MakeButton(&low->gameObject(), "L", {0, 0}, {100, 100}, &l);
  Tap(kCentre);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(l, 0);

  Canvas* newer = MakeCanvas("Newer", 2);
  int     n     = 0;
  MakeButton(&newer->gameObject(), "N", {0, 0}, {100, 100}, &n);
  // Makes High the last one enabled, which would put it in front if enabling order counted.
  high->gameObject().SetActive(false);
  high->gameObject().SetActive(true);  // enabled again after Newer; still created before it
  Tap(kCentre);
  EXPECT_EQ(n, 1);
  // Still the 1 from the first tap: the second went to Newer alone.
  EXPECT_EQ(h, 1);
}

TEST_F(UiPointer, ButtonsLookPressedWhileHeldAndDoNothingWhenNotInteractable) {
  Canvas* canvas = MakeCanvas();
  int     clicks = 0;
  Button* b      = MakeButton(&canvas->gameObject(), "Play", {0, 0}, {200, 100}, &clicks);
  b->pressedScale = 0.9f;
  auto* image     = b->gameObject().GetComponent<Image>();
  // One frame for the button to put its normal tint on the image.
  Frames(1);
  EXPECT_EQ(image->transitionTint(), b->normalColor);

  Press(kCentre);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(image->transitionTint(), b->pressedColor);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.9f);
  Release(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->transitionTint(), b->normalColor);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
  // The press look is a separate tint and never written into color, so there is nothing to restore
  // afterwards.
  EXPECT_EQ(image->color, render_test::kRed) << "the graphic's own colour is untouched";

  b->interactable = false;
  Frames(1);
  EXPECT_EQ(image->transitionTint(), b->disabledColor);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f) << "no press look either";

  // A group that is not interactable disables its buttons, yet they still block touches.
  b->interactable = true;
  // Placed on the canvas, so the button is reached through its parent; its own interactable is
  // true again.
  canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  // Lies under the button, so that a tap let through would show up in gCalls.
  MakeWorldBox("World", {6, 6});
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(image->transitionTint(), b->disabledColor);
}

}  // namespace

namespace {

// Copies made from a template take their fields, not the template's handlers or press state.
TEST_F(UiPointer, ACopiedButtonIsItsOwn) {
  Canvas* canvas   = MakeCanvas();
  int     clicks   = 0;
  Button* original = MakeButton(&canvas->gameObject(), "Template", {-200, 0}, {100, 100}, &clicks);
  original->pressedScale = 0.8f;
  GameObject* copy   = GameObject::Instantiate(original->gameObject(), &canvas->gameObject());
  auto*       button = copy->GetComponent<Button>();
  // Both are 100 wide at -200 and 200, far enough apart for a tap to hit just one.
  copy->GetComponent<RectTransform>()->anchoredPosition = {200, 0};
  int copyClicks = 0;
  // Had the template's handler been copied too, this tap would raise both counters.
  button->onClick.Subscribe([&] { ++copyClicks; });
  EXPECT_FLOAT_EQ(button->pressedScale, 0.8f);

  Tap(kCentre + Vec2{200, 0});
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks, 0) << "the template's handler stayed with the template";
  Tap(kCentre + Vec2{-200, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(copyClicks, 1);
}

}  // namespace

namespace {

// A small picture with a finger-sized hitSize takes touches over the whole area, opaque or not,
// and the area shrinks with the picture's scale.
TEST_F(UiPointer, AHitSizeGrowsTheTouchAreaAboutTheCentre) {
  Canvas* canvas = MakeCanvas();
  int     taps   = 0;
  Button* small  = MakeButton(&canvas->gameObject(), "Small", {0, 0}, {40, 40}, &taps, Color::White());
  auto    tex    = Texture::Create(4, 4);
  tex->Fill({1, 0, 0, 0});  // clear all over: the picture alone would take no touch
  auto* image                         = small->gameObject().GetComponent<Image>();
  image->sprite                       = Sprite::CreateWhole(tex);
  image->alphaHitTestMinimumThreshold = 0.5f;

  Tap(kCentre);
  EXPECT_EQ(taps, 0);
  // The area is now 45 to each side of the centre, against the picture's 20.
  image->hitSize = {90, 90};
  // Points just inside and just outside 45. {-44, 44} is some 62 from the centre, so it passes
  // only if the area is a rectangle and not a circle. taps is the number of clicks expected.
  struct Case {
    Vec2 at;
    int  taps;
  } cases[] = {{{0, 0}, 1}, {{44, 0}, 1}, {{-44, 44}, 1}, {{0, -44}, 1}, {{47, 0}, 0}, {{0, 47}, 0}};
  for (const Case& c : cases) {
    // The counter runs on through the cases, so each one looks at its own increase.
    const int before = taps;
    Tap(kCentre + c.at);
    EXPECT_EQ(taps - before, c.taps) << c.at.x << ", " << c.at.y;
  }
  small->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
  const int before = taps;
  // The area now ends at 22.5: 30 was inside before and is outside now.
  Tap(kCentre + Vec2{30, 0});
  EXPECT_EQ(taps, before) << "half the scale, half the area";
  // Inside 22.5 but beyond the shrunken picture, which ends at 10, so the hit comes from hitSize.
  Tap(kCentre + Vec2{20, 0});
  EXPECT_EQ(taps, before + 1);
}

}  // namespace
