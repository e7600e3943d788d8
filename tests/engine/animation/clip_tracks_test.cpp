// What a clip's tracks write: sprite renderers' colour and sprite, active flags, transforms of
// children by path, and the colour / sprite / position targets other components register.
#include <gtest/gtest.h>

#include "engine/animation/animation_targets.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// Plays clips on objects in a rendered scene and checks the values that land on sprite renderers,
// transforms, active flags and registered components. PlayOn adds an Animator with a single state,
// which is the default and so starts without a call to Play. Time then passes by 60 Hz Frames,
// with 30 frames reaching the middle of a one-second clip. Later tests register their own
// component types, to show that a track can write to a target the animation code does not know.
class ClipTracks : public RenderFixture {
 protected:
  Animator* PlayOn(GameObject* o, std::shared_ptr<AnimationClip> clip) {
    auto* a = o->AddComponent<Animator>();
    a->AddState("Play", std::move(clip));
    return a;
  }
};

TEST_F(ClipTracks, ColourAlphaActiveAndSpriteReachTheSpriteRendererInRealFrames) {
  // The camera is needed for CaptureFrame further down; the checks on values would do without it.
  MakeCamera();
  auto white = SolidSprite(100, 100, {1, 1, 1, 1});
  auto blue  = SolidSprite(100, 100, kBlue);
  GameObject* card = GameObject::Create("Card");
  SpriteRenderer* face  = Place(white, {0, 0, 0}, 0, "Face");
  SpriteRenderer* badge = Place(SolidSprite(50, 50, kGreen), {2, 0, 0}, 0, "Badge");
  face->gameObject().SetParent(card);
  badge->gameObject().SetParent(card);

  auto clip = std::make_shared<AnimationClip>("Reveal");
  clip->SetCurve("Face", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("Face", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0.5f));
  // Both keyed tracks change at 0.5 s, between the two captures, so one shows the state before and
  // the other the state after.
  clip->SetActiveKeys("Badge", {{0, false}, {0.5f, true}});
  clip->SetSpriteKeys("Face", {{0, white}, {0.5f, blue}});
  PlayOn(card, clip);

  Frames(15);  // 0.25 s
  EXPECT_NEAR(face->color.g, 0.25f, 1e-4f);
  // Alpha falls from 1 to 0.5 in a second, and a quarter of that fall leaves 0.875.
  EXPECT_NEAR(face->color.a, 0.875f, 1e-4f);
  EXPECT_FLOAT_EQ(face->color.r, 1) << "channels without a track are left alone";
  EXPECT_FALSE(badge->gameObject().activeSelf());
  EXPECT_EQ(face->sprite, white);
  auto early = CaptureFrame();  // frame 16
  ASSERT_TRUE(early);
  // The badge sits at x = 2, which is 200 pixels right of the centre on screen.
  EXPECT_TRUE(PixelIs(*early, kCenterX + 200, kCenterY, kBackground)) << "the badge is off";

  Frames(60);  // past the end: the last frame holds
  EXPECT_TRUE(badge->gameObject().activeSelf());
  EXPECT_EQ(face->sprite, blue);
  EXPECT_FLOAT_EQ(face->color.g, 1);
  EXPECT_FLOAT_EQ(face->color.a, 0.5f);
  // Half alpha mixes the sprite and the background equally: blue is 0.5 * 1 + 0.5 * 0.4 = 0.7, and
  // red and green are half of the background's 0.2 and 0.3. The tolerance of three steps in 255
  // allows for rounding.
  auto late = CaptureFrame();
  ASSERT_TRUE(late);
  // Blue at half alpha over the background (0.2, 0.3, 0.4).
  EXPECT_TRUE(PixelIs(*late, kCenterX, kCenterY, {0.1f, 0.15f, 0.7f, 1}, 3.0f / 255));
  EXPECT_TRUE(PixelIs(*late, kCenterX + 200, kCenterY, kGreen));
}

TEST_F(ClipTracks, ChildPathTracksMoveTurnAndScaleTheirObject) {
  GameObject* body = GameObject::Create("Body");
  GameObject* arm  = GameObject::Create("Arm", body);
  GameObject* hand = GameObject::Create("Hand", arm);
  GameObject::Create("Hand", body);  // the same name elsewhere is not the path's object
  auto clip = std::make_shared<AnimationClip>("Wave");
  // The path is walked from the animated object, name by name, so this reaches the Hand below Arm
  // and not the one directly below Body.
  clip->SetCurve("Arm/Hand", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 2));
  clip->SetCurve("Arm/Hand", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 90));
  // Two rotation axes are animated on the same object, and both must come back from the transform
  // as their own angles, 45 and 90 at half time.
  clip->SetCurve("Arm/Hand", AnimatedProperty::RotationY, AnimationCurve::Linear(0, 0, 1, 180));
  clip->SetCurve("Arm/Hand", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 3));
  clip->SetCurve("", AnimatedProperty::PositionZ, AnimationCurve::Constant(0, 1, -2));
  PlayOn(body, clip);
  Frames(30);
  EXPECT_NEAR(hand->transform().localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(hand->transform().localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(hand->transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_NEAR(hand->transform().localScale().y, 2, 1e-4f);
  // Only y has a scale track, so x keeps its value of 1.
  EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(body->transform().localPosition().z, -2);
  // FindChild on the body gives its direct child, the Hand that must not have moved.
  EXPECT_EQ(body->FindChild("Hand")->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(arm->transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(ClipTracks, AMissingChildWarnsOnceAndTheOtherTracksPlay) {
  GameObject* body = GameObject::Create("Body");
  auto        clip = std::make_shared<AnimationClip>("Wave");
  clip->loop       = true;
  clip->SetCurve("Arm/Hand", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 0.5f, 2));
  clip->SetCurve("", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 2));
  Animator* a = PlayOn(body, clip);
  a->AddState("Again", clip);
  // The two states share the clip and hand over to each other at its end, so the missing path
  // comes up again with a new state every half second.
  a->AddTransition("Play", "Again").AtExitTime(1);
  a->AddTransition("Again", "Play").AtExitTime(1);
  Frames(75);  // the clip is bound five times over
  int warnings = 0;
  for (auto& l : engine::Log::Lines())
    warnings += l.text == "Animation clip 'Wave' on 'Body/Arm/Hand': no such child, its tracks are skipped";
  EXPECT_EQ(warnings, 1);
  // 75 frames are 1.25 s, a quarter second into the current pass. That is halfway up the ramp, so
  // y is 1 and the missing child has not held up the other track.
  EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-3f);
}

// Stand-ins for the UI's components: a coloured graphic, a picture and a rectangle.
class Graphic : public engine::Component {
  ENGINE_COMPONENT(Graphic)
 public:
  engine::Color color{1, 1, 1, 1};
};
// Derives from Graphic and has no colour registration of its own, so its colour can only be
// reached through the one made for the base.
class Picture : public Graphic {
  ENGINE_COMPONENT(Picture)
 public:
  std::shared_ptr<engine::Sprite> sprite;
};
class Rectangle : public engine::Component {
  ENGINE_COMPONENT(Rectangle)
 public:
  Vec2 anchoredPosition;
};

// The lambda runs once during static initialization, before any test starts. Each registration
// pairs a getter with a setter for one component type.
const bool kRegistered = [] {
  engine::ColorTargets::Register<Graphic>([](const Graphic& g) { return g.color; },
                                          [](Graphic& g, engine::Color c) { g.color = c; });
  engine::SpriteTargets::Register<Picture>([](const Picture& p) { return p.sprite; },
                                           [](Picture& p, std::shared_ptr<engine::Sprite> s) { p.sprite = s; });
  // The target is a Vec2, so it can take x and y but has no place for z.
  engine::PositionTargets::Register<Rectangle>([](const Rectangle& r) { return r.anchoredPosition; },
                                               [](Rectangle& r, Vec2 p) { r.anchoredPosition = p; });
  return true;
}();

TEST_F(ClipTracks, RegisteredTargetsTakeColourSpriteAndPosition) {
  ASSERT_TRUE(kRegistered);
  auto star   = SolidSprite(8, 8, kRed);
  auto button = GameObject::Create("Button");
  auto* rect  = button->AddComponent<Rectangle>();
  auto* pic   = button->AddComponent<Picture>();  // a Graphic: the Graphic registration covers its colour
  auto clip   = std::make_shared<AnimationClip>("Pop");
  clip->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 100));
  clip->SetCurve("", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, -50));
  clip->SetCurve("", AnimatedProperty::PositionZ, AnimationCurve::Constant(0, 1, 3));
  // The one key is at 0.25 s, and the check at 0.5 s shows that its sprite stays on after it.
  clip->SetSpriteKeys("", {{0.25f, star}});
  PlayOn(button, clip);
  Frames(30);
  EXPECT_NEAR(pic->color.a, 0.5f, 1e-4f);
  EXPECT_EQ(pic->sprite, star);
  // Half of 100 and half of -50, written to the anchored position in place of the transform.
  EXPECT_NEAR(rect->anchoredPosition.x, 50, 1e-3f);
  EXPECT_NEAR(rect->anchoredPosition.y, -25, 1e-3f);
  EXPECT_EQ(button->transform().localPosition(), (Vec3{0, 0, 3})) << "x and y went to the rectangle; z stays here";
}

TEST_F(ClipTracks, ATargetAddedAfterTheClipStartedIsFound) {
  GameObject* o    = GameObject::Create("Late");
  auto        clip = std::make_shared<AnimationClip>("Fade");
  clip->SetCurve("", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0));
  PlayOn(o, clip);
  // The clip keeps running with nothing to write to, and the missing colour target is reported.
  Frames(6);
  EXPECT_TRUE(Logged("Animation clip 'Fade' on 'Late': nothing there has a colour to animate"));
  auto* r = o->AddComponent<SpriteRenderer>();
  Frames(24);
  // The new renderer is at 0.5, the value for 30 frames since the start. Counting from when it was
  // added, 24 frames would give 0.6.
  EXPECT_NEAR(r->color.r, 0.5f, 1e-4f);
}

TEST_F(ClipTracks, SampleAnimationWritesOnePose) {
  GameObject* o    = GameObject::Create("Posed");
  auto*       r    = o->AddComponent<SpriteRenderer>();
  auto        clip = std::make_shared<AnimationClip>("Pose");
  clip->SetCurve("", AnimatedProperty::ScaleX, AnimationCurve::EaseInOut(0, 1, 2, 3));
  clip->SetCurve("", AnimatedProperty::ColorB, AnimationCurve::Linear(0, 1, 2, 0));
  // Writes the pose straight away, with no Animator and no frame. The time is in seconds, so 1 is
  // the middle of these two-second curves: the ease from 1 to 3 gives 2, and the blue falling from
  // 1 gives 0.5.
  clip->SampleAnimation(*o, 1);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(r->color.b, 0.5f);
}

}  // namespace
}  // namespace render_test
