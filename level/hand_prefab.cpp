/*
 * Builds a hand as two objects: a root that carries the Animator and the Hand, and a child named
 * "Picture" that shows the art. Hand moves the root while the looks animate the child, so position
 * and press motion do not write to the same transform. Both builders set the size through the
 * root's scale, then go through Finish, which adds the looks and connects the animator to the
 * hand.
 */
#include "level/hand_prefab.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "level/hand.h"

namespace {

constexpr const char* kTap     = "UI/hand_tap";
constexpr const char* kHold    = "UI/hand_hold";
constexpr const char* kRelease = "UI/hand_release";
constexpr float       kArtPixels = 160;  // the pictures' size, when they cannot be read

struct Key {
  float time, value;
};

// Eases from key to key with flat slopes, so a held value never overshoots.
engine::AnimationCurve Flat(std::initializer_list<Key> keys, float unit = 1) {
  std::vector<engine::Keyframe> frames;
  // The slopes on both sides of a key are 0; with unit 0.01 a drop of -5 art pixels becomes -0.05.
  for (const Key& k : keys) frames.push_back(engine::Keyframe::Free(k.time, k.value * unit, 0, 0));
  return engine::AnimationCurve(std::move(frames));
}

std::shared_ptr<engine::Sprite> Picture(const char* name) {
  return engine::Resources::LoadSprite(name, HandPrefab::kFingertip);
}

// One look: the pictures over time, a uniform scale about the fingertip and a drop (art pixels,
// down is negative) that together make the press.
std::shared_ptr<engine::AnimationClip> Look(const char* name, const std::string& path, float length,
                                            std::vector<engine::SpriteKey> pictures, std::initializer_list<Key> scale,
                                            std::initializer_list<Key> drop, float unitsPerPixel) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetLength(length);
  clip->SetSpriteKeys(path, std::move(pictures));
  engine::AnimationCurve s = Flat(scale);
  clip->SetCurve(path, engine::AnimatedProperty::ScaleX, s);
  clip->SetCurve(path, engine::AnimatedProperty::ScaleY, s);
  clip->SetCurve(path, engine::AnimatedProperty::PositionY, Flat(drop, unitsPerPixel));
  return clip;
}

// A picture that could not be loaded leaves a null sprite; the fallback size keeps the scale
// divisions in the builders valid.
float ArtWidth(const std::shared_ptr<engine::Sprite>& s) { return s ? float(s->rect().w) : kArtPixels; }
float ArtHeight(const std::shared_ptr<engine::Sprite>& s) { return s ? float(s->rect().h) : kArtPixels; }

Hand* Finish(engine::GameObject& root, const std::string& picturePath, float unitsPerPixel) {
  auto* animator = root.AddComponent<engine::Animator>();
  HandPrefab::AddLooks(*animator, picturePath, unitsPerPixel);
  auto* hand      = root.AddComponent<Hand>();
  // Without this handle the hand's Click, Hold and Release would only log a warning.
  hand->animator  = animator;
  // Replaces Hand's default flat curve, under which a travel jumps to its end on the first frame.
  hand->moveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  return hand;
}

}  // namespace

void HandPrefab::AddLooks(engine::Animator& animator, const std::string& path, float unitsPerPixel) {
  auto tap = Picture(kTap), hold = Picture(kHold), release = Picture(kRelease);
  // Release first: the default state, the finger up at rest.
  animator.AddState("Release", Look("Release", path, 0.4f, {{0, release}}, {{0, 0.86f}, {0.2f, 1.05f}, {0.35f, 1}},
                                    {{0, -5}, {0.2f, 3}, {0.35f, 0}}, unitsPerPixel));
  // The tap picture shows from 0.1 to 0.35 s, around the 0.9 scale held until 0.3. Scale and drop
  // end at their starting values, so repeated taps join up.
  animator.AddState("Click", Look("Click", path, 0.5f, {{0, release}, {0.1f, tap}, {0.35f, release}},
                                  {{0, 1}, {0.1f, 0.9f}, {0.3f, 0.9f}, {0.45f, 1}},
                                  {{0, 0}, {0.1f, -4}, {0.3f, -4}, {0.45f, 0}}, unitsPerPixel));
  // The last keys, 0.86 and -5, are the values Release starts from, so letting go carries on from
  // the press without a jump.
  animator.AddState("Hold", Look("Hold", path, 0.3f, {{0, hold}}, {{0, 1}, {0.2f, 0.86f}}, {{0, 0}, {0.2f, -5}},
                                 unitsPerPixel));
  animator.SetDefaultState("Release");
}

Hand* HandPrefab::CreateWorld(engine::GameObject* parent, float size, int sortingOrder) {
  auto* root    = engine::GameObject::Create("Hand", parent);
  auto* picture = engine::GameObject::Create("Picture", root);
  auto* r       = picture->AddComponent<engine::SpriteRenderer>();
  r->sprite       = Picture(kRelease);
  r->sortingOrder = sortingOrder;
  // Counts 100 art pixels to a world unit, matching the 0.01 passed to Finish: a 160 px picture is
  // 1.6 units wide, so size 1.6 gives scale 1 and size 3.2 gives 2.
  float s = size / (ArtWidth(r->sprite) / 100);
  root->transform().SetLocalScale({s, s, 1});
  return Finish(*root, "Picture", 0.01f);
}

Hand* HandPrefab::CreateScreen(engine::RectTransform& parent, float size) {
  auto         art  = Picture(kRelease);
  engine::Vec2 px{ArtWidth(art), ArtHeight(art)};
  auto*        rt   = engine::RectTransform::Create("Hand", &parent.gameObject());
  rt->PlaceAt({0.5f, 0.5f}, {0, 0}, px);
  rt->pivot = kFingertip;
  // Only the width sets the scale: size 80 with 160 px art gives 0.5, and the height follows in
  // proportion.
  float s   = size / px.x;
  rt->transform().SetLocalScale({s, s, 1});

  auto* picture = engine::RectTransform::Create("Picture", &rt->gameObject());
  picture->PlaceAt(kFingertip, {0, 0}, px);  // the same rectangle, its pivot on the fingertip
  auto* image          = picture->gameObject().AddComponent<engine::Image>();
  image->sprite        = art;
  image->raycastTarget = false;
  return Finish(rt->gameObject(), "Picture", 1);
}
