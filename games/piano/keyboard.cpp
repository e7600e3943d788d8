/*
 * Builds the piano's pieces in code: each function creates engine objects, sets them up and hands
 * them back, keeping no state of its own. Canvas pieces are placed by Picture, measured from the
 * parent's bottom centre, and KeyX puts keys, lanes and zones in the same columns. The note
 * template belongs to the world instead, so its size is in world units. Names and child order
 * matter: the clips address the glow by name, and Note::SetId takes the first child as the symbol.
 */
#include "games/piano/keyboard.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/piano/key.h"
#include "games/piano/note.h"

namespace Piano::Keyboard {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vec2;

constexpr float kHighlightAlpha = 0.3f;  // the highlight at rest; 1 while pressed
constexpr float kLaneAlpha      = 0.7f;
constexpr float kZoneAlpha      = 1;
constexpr float kZoneBelow      = 20;   // the zone's foot hides under the key's top
constexpr Vec2  kZoneSize{kKeyWidth, 150};
constexpr Vec2  kGlowSize{180, 250};
constexpr float kKeyDip         = 10;   // canvas units a pressed key goes down
constexpr float kNoteSize       = 1.1f;  // world units across a note
constexpr int   kNoteOrder      = 10;

// Makes a curve from (time, value) pairs; the callers list them in rising time.
AnimationCurve Smooth(std::vector<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back(engine::Keyframe::Auto(t, v));
  return AnimationCurve(std::move(frames));
}

// At rest: no glow.
std::shared_ptr<engine::AnimationClip> IdleClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Idle");
  // Press drives the same property, so going back to Idle puts the alpha at 0 again.
  clip->SetCurve("Glow", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 0, 0));
  clip->loop = true;
  return clip;
}

// The key dips as if pressed and flashes a glow, so a key played back by itself shows.
std::shared_ptr<engine::AnimationClip> PressClip() {
  auto clip = std::make_shared<engine::AnimationClip>(Key::kAnimState);
  clip->SetLength(0.4f);
  // The empty path is the key itself. The position is absolute, not an offset, so the curve has to
  // start and end where Keys places the key: 200, down to 190 at 0.06 s, back to 200 at 0.25 s.
  clip->SetCurve("", AnimatedProperty::PositionY,
                 Smooth({{0, kKeyLine}, {0.06f, kKeyLine - kKeyDip}, {0.25f, kKeyLine}}));
  clip->SetCurve("Glow", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.05f, 0.9f}, {0.4f, 0}}));
  return clip;
}

}  // namespace

// Centres the row on x = 0: with 8 keys the middle index is 3.5 and a step is 136 + 10 = 146, so
// key 0 sits at -511, key 3 at -73 and key 7 at 511. The index is not range-checked.
float KeyX(int i) { return (float(i) - float(kKeys - 1) / 2) * (kKeyWidth + kKeyGap); }

// The position in the list is the key index from 0, which Note::SetId looks up by id; raising
// kKeys needs more entries here.
std::vector<engine::Color> NoteColors() {
  return {
      {1.00f, 0.35f, 0.37f, 1},  // C  red
      {1.00f, 0.62f, 0.26f, 1},  // D  orange
      {1.00f, 0.82f, 0.25f, 1},  // E  yellow
      {0.49f, 0.81f, 0.35f, 1},  // F  green
      {0.18f, 0.77f, 0.71f, 1},  // G  teal
      {0.30f, 0.60f, 1.00f, 1},  // A  blue
      {0.56f, 0.42f, 0.94f, 1},  // B  purple
      {1.00f, 0.49f, 0.71f, 1},  // C  pink
  };
}

std::shared_ptr<engine::Sprite> Art(const char* name) {
  std::shared_ptr<engine::Texture> texture = engine::Resources::LoadTexture(std::string("games/piano/") + name);
  return texture ? engine::Sprite::CreateWhole(texture, {0.5f, 0.5f}, kArtPixelsPerUnit) : nullptr;
}

engine::Image* Picture(const char* object, GameObject* parent, const char* art, Vec2 pivot, Vec2 position,
                       Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(object, parent);
  rt->PlaceAt({0.5f, 0}, position, size);
  rt->pivot            = pivot;
  auto* image          = rt->gameObject().AddComponent<engine::Image>();
  image->sprite        = Art(art);
  // Off so that a picture lying over a key cannot catch its touches; Keys and StartButton turn it
  // back on for theirs.
  image->raycastTarget = false;
  return image;
}

std::vector<engine::Handle<Key>> Keys(GameObject* parent) {
  std::vector<engine::Handle<Key>> keys;
  // Each clip is made once and shared by the animators of all keys, so a change to one shows on
  // every key.
  auto idle  = IdleClip();
  auto press = PressClip();
  for (int i = 0; i < kKeys; ++i) {
    // The pivot is the top edge, so kKeyLine places the key's top and the body spans 200 down to
    // 16.
    engine::Image* face = Picture(("PianoKey" + std::to_string(i)).c_str(), parent, "key", {0.5f, 1},
                                  {KeyX(i), kKeyLine}, {kKeyWidth, kKeyHeight});
    face->raycastTarget = true;
    GameObject* object  = &face->gameObject();

    engine::RectTransform* shine = engine::RectTransform::Create("Highlight", object);
    shine->StretchToParent();
    auto* highlight          = shine->gameObject().AddComponent<engine::Image>();
    highlight->sprite        = Art("key_highlight");
    highlight->color         = {1, 1, 1, kHighlightAlpha};
    highlight->raycastTarget = false;

    // The clips find this child by its name. At 180 by 250 it reaches past the 136 by 184 key by
    // 22 units at each side and 33 above and below.
    engine::RectTransform* halo = engine::RectTransform::Create("Glow", object);
    halo->PlaceAt({0.5f, 0.5f}, {0, 0}, kGlowSize);
    auto* glow          = halo->gameObject().AddComponent<engine::Image>();
    glow->sprite        = Art("key_glow");
    glow->color         = {1, 1, 1, 0};
    glow->blend         = engine::BlendMode::Additive;
    glow->raycastTarget = false;

    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("Idle", idle).loop = true;
    animator->AddState(Key::kAnimState, press).loop = false;
    animator->SetDefaultState("Idle");

    auto* key      = object->AddComponent<Key>();
    key->keyImage  = face;
    key->highlight = highlight;
    key->anim      = animator;
    keys.emplace_back(key);
  }
  return keys;
}

namespace {

// One picture of each lane, named prefix0 .., pivot at its foot's centre, see-through by alpha.
std::vector<engine::Handle<engine::Image>> LanePictures(GameObject* parent, const std::string& prefix,
                                                        const char* art, float foot, Vec2 size, float alpha) {
  std::vector<engine::Handle<engine::Image>> pictures;
  for (int i = 0; i < kKeys; ++i) {
    engine::Image* image = Picture((prefix + std::to_string(i)).c_str(), parent, art, {0.5f, 0}, {KeyX(i), foot}, size);
    image->color         = {1, 1, 1, alpha};
    pictures.emplace_back(image);
  }
  return pictures;
}

}  // namespace

// A lane is 576 - 200 = 376 units high and so covers the whole fall of a note.
std::vector<engine::Handle<engine::Image>> Lines(GameObject* parent) {
  return LanePictures(parent, "Lane", "lane", kKeyLine, {kKeyWidth, kStartLine - kKeyLine}, kLaneAlpha);
}

// A zone runs from 180 to 330: 20 units behind the key and 130 above its top edge.
std::vector<engine::Handle<engine::Image>> Zones(GameObject* parent) {
  return LanePictures(parent, "Zone", "zone", kKeyLine - kZoneBelow, kZoneSize, kZoneAlpha);
}

GameObject* NoteTemplate() {
  GameObject* object = GameObject::Create("NoteTemplate");
  // Switched off before Note is added, so the template itself never falls.
  object->SetActive(false);
  auto* disc         = object->AddComponent<engine::SpriteRenderer>();
  disc->sprite       = Art("note");
  disc->sortingOrder = kNoteOrder;
  // Brings the disc to kNoteSize whatever the art's size: art 440 pixels wide is 440 / 200 = 2.2
  // units, so the scale is 0.5. Missing art keeps scale 1. The symbol, being a child, is scaled
  // along.
  const float scale  = disc->sprite ? kNoteSize / disc->sprite->worldSize().x : 1;
  object->transform().SetLocalScale({scale, scale, 1});

  // Has to be the first child, where SetId looks for it; one order higher draws it over the disc.
  auto* symbol         = GameObject::Create("Symbol", object)->AddComponent<engine::SpriteRenderer>();
  symbol->sortingOrder = kNoteOrder + 1;
  auto* note           = object->AddComponent<Note>();
  // Symbols that fail to load are left out, so SetId's random pick cannot land on an empty one.
  for (const char* name : {"symbol_0", "symbol_1", "symbol_2", "symbol_3"})
    if (auto sprite = Art(name)) note->noteSprites.push_back(sprite);
  return object;
}

}  // namespace Piano::Keyboard
