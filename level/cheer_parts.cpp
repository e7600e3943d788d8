/*
 * Builds host figures, stars and confetti as UI objects, and writes the curves that animate them.
 * Builders and track writers meet only through names: pieces are children called 0, 1, 2 and so
 * on, and the tracks address them by path, so both sides need the same count. A star ring is
 * hidden by zero scale and confetti by zero alpha, and the tracks hold those values until the
 * burst begins.
 */
#include "level/cheer_parts.h"

#include <cmath>

#include "engine/animation/clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Cheer {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;

constexpr float kPi = 3.14159265f;

engine::RectTransform* Centred(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->PlaceAt({0.5f, 0.5f}, at, size);
  return rt;
}

engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 at, engine::Vec2 size) {
  auto* image          = Centred(name, parent, at, size)->gameObject().AddComponent<engine::Image>();
  image->sprite        = engine::Resources::LoadSprite(sprite);
  // Decoration must not catch touches meant for what lies beneath it.
  image->raycastTarget = false;
  return image;
}

// Must match the names the builders give their pieces: piece 3 of "Varrow/Stars" is
// "Varrow/Stars/3".
std::string Piece(const std::string& path, int i) { return path + "/" + std::to_string(i); }

// Where confetti piece i of count heads: spread round the circle, each a little apart.
float Angle(int i, int count) { return (float(i) + 0.37f * float(i % 3)) * 2 * kPi / float(count); }

}  // namespace

AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys) {
  std::vector<Keyframe> k;
  for (auto [t, v] : keys) k.push_back(Keyframe::Auto(t, v));
  return AnimationCurve(std::move(k));
}

AnimationCurve Straight(const std::vector<std::pair<float, float>>& keys) {
  std::vector<Keyframe> k;
  for (auto [t, v] : keys) k.push_back(Keyframe::Linear(t, v));
  return AnimationCurve(std::move(k));
}

engine::SkeletonGraphic* AddHostFigure(engine::GameObject* parent, const std::string& name, const std::string& host,
                                       engine::Vec2 at, float scale, bool faceLeft) {
  engine::RectTransform* rt = Centred(name, parent, at, {320, 300});
  rt->pivot                 = {0.5f, 0};
  auto* figure              = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
  figure->figureScale       = scale;
  figure->flipX             = faceLeft;
  figure->raycastTarget     = false;
  const std::string figureName = "Trains/" + host + "/" + host;
  if (!figure->Load(figureName)) engine::Log::Warning("Cheer: the figure " + figureName + " did not load");
  else RestartCheer(figure);
  return figure;
}

void RestartCheer(engine::SkeletonGraphic* figure) {
  // Setting the animation again on track 0 replaces the one playing there. A null figure, or one
  // without a state, is skipped.
  if (figure && figure->state()) figure->state()->SetAnimation(0, "jump", true);
}

engine::GameObject* AddStarRing(engine::GameObject* parent, const std::string& name, engine::Vec2 at, int count,
                                float radius, float starSize) {
  engine::GameObject* ring = &Centred(name, parent, at, {0, 0})->gameObject();
  for (int i = 0; i < count; ++i) {
    // Even steps round the circle: with count 10 and radius 170, star 1 is at 36 degrees, about
    // (137.5, 99.9).
    float a = 2 * kPi * float(i) / float(count);
    Picture(ring, std::to_string(i), "UI/star", {radius * std::cos(a), radius * std::sin(a)},
            {starSize, starSize});
  }
  ring->transform().SetLocalScale({0, 0, 1});  // hidden until its burst
  return ring;
}

void AddStarRingTracks(engine::AnimationClip& clip, const std::string& path, int count, float start, float end) {
  float pop   = start + 0.3f;
  // Stays at 0 until start, pops to 1.15 within 0.3 seconds, then swells slowly to 1.4. Keep start
  // above 0, or the first two keys share one time.
  auto  scale = Smooth({{0, 0}, {start, 0}, {pop, 1.15f}, {end, 1.4f}});
  clip.SetCurve(path, AnimatedProperty::ScaleX, scale);
  clip.SetCurve(path, AnimatedProperty::ScaleY, scale);
  clip.SetCurve(path, AnimatedProperty::RotationZ, Straight({{start, 0}, {end, 35}}));
  // The fade takes the last 0.4 seconds but does not begin before the pop is over: start 0.35 and
  // end 1.7 give max(0.65, 1.3) = 1.3.
  float fade = std::max(pop, end - 0.4f);
  for (int i = 0; i < count; ++i)
    clip.SetCurve(Piece(path, i), AnimatedProperty::ColorA, Straight({{0, 1}, {fade, 1}, {end, 0}}));
}

engine::GameObject* AddConfettiSpray(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                                     int count) {
  engine::GameObject* spray = &Centred(name, parent, at, {0, 0})->gameObject();
  for (int i = 0; i < count; ++i) {
    // Six pictures are used in turn, so piece 6 shows UI/confetti_0 again.
    engine::Image* piece = Picture(spray, std::to_string(i), "UI/confetti_" + std::to_string(i % 6), {0, 0},
                                   {30, 30});
    piece->color.a = 0;  // hidden until its burst
  }
  return spray;
}

void AddConfettiSprayTracks(engine::AnimationClip& clip, const std::string& path, int count, float reach,
                            float start, float end) {
  // The flight outwards takes 0.5 seconds, so end must be later than start + 0.5 to keep the keys
  // in time order.
  float out = start + 0.5f;
  for (int i = 0; i < count; ++i) {
    float       a    = Angle(i, count);
    // (i * 7) % 5 runs through 0, 2, 4, 1, 3, which spreads neighbours between 0.75 and 1 times
    // reach. With reach 230, piece 1 flies 230 * 0.875 = 201.25.
    float       r    = reach * (0.75f + 0.25f * float((i * 7) % 5) / 4);
    float       x    = r * std::cos(a), y = r * std::sin(a);
    std::string p    = Piece(path, i);
    // Odd and even pieces turn opposite ways; piece 2 turns by -480 degrees and piece 3 by 540.
    float       spin = (i % 2 ? 1 : -1) * (360 + 60 * float(i % 4));
    clip.SetCurve(p, AnimatedProperty::PositionX, Smooth({{start, 0}, {out, x}, {end, x * 1.15f}}));
    // The last key lies half of reach lower, which makes the piece fall while x drifts on by 15
    // percent.
    clip.SetCurve(p, AnimatedProperty::PositionY, Smooth({{start, 0}, {out, y}, {end, y - 0.5f * reach}}));
    clip.SetCurve(p, AnimatedProperty::RotationZ, Straight({{start, 0}, {end, spin}}));
    clip.SetCurve(p, AnimatedProperty::ColorA,
                  Straight({{0, 0}, {start, 0}, {start + 0.05f, 1}, {end - 0.35f, 1}, {end, 0}}));
  }
}

}  // namespace Cheer
