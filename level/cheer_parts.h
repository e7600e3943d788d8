// Pieces shared by the congratulation overlay and the finish screen: the hosts' figures in the
// UI, a ring of stars and a spray of confetti (UI pictures), and the clip tracks that burst
// them. Every position is in the parent's canvas units, from its centre unless said otherwise.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/math.h"
#include "level/level.h"

namespace engine {
class AnimationClip;
class GameObject;
class SkeletonGraphic;
}  // namespace engine

namespace Cheer {

// The three hosts, in the order of Level::Train.
inline constexpr const char* kHosts[] = {"Varrow", "Pimsy", "Gandle"};

// A curve through (time, value) keys: smooth, or straight between keys.
engine::AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys);
engine::AnimationCurve Straight(const std::vector<std::pair<float, float>>& keys);

// The host's figure (Trains/<host>/<host>) on a new object, playing "jump" in a loop, feet at
// its pivot, facing left when faceLeft. A figure that does not load is a warning; the object
// stays, empty.
engine::SkeletonGraphic* AddHostFigure(engine::GameObject* parent, const std::string& name, const std::string& host,
                                       engine::Vec2 at, float scale, bool faceLeft);
// Starts the figure's cheer again from its first frame.
void RestartCheer(engine::SkeletonGraphic* figure);

// A ring of count stars of the given size around the centre of a new object at `at`.
engine::GameObject* AddStarRing(engine::GameObject* parent, const std::string& name, engine::Vec2 at, int count,
                                float radius, float starSize);
// The ring at path (in clip) bursts from `start`: grows, turns and fades out by `end`.
void AddStarRingTracks(engine::AnimationClip& clip, const std::string& path, int count, float start, float end);

// count confetti pieces (UI/confetti_0 .. 5) gathered at the centre of a new object at `at`.
engine::GameObject* AddConfettiSpray(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                                     int count);
// The spray at path flies out from `start` over reach, spins, falls and fades out by `end`.
void AddConfettiSprayTracks(engine::AnimationClip& clip, const std::string& path, int count, float reach,
                            float start, float end);

}  // namespace Cheer
