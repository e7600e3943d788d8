// The pieces of the scene "Washing", built by washing_scene.cpp and its helpers. Everything the
// child sees is on one canvas laid out for the reference screen (canvas units, origin at the
// screen's centre); the effects are particles in the world, one world unit to a hundred canvas
// units, drawn in the canvas between its layers.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/curve.h"

#include "engine/core/math.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Washing {

class Tool;

namespace SceneParts {

inline const std::string kArt = "games/washing/";

inline constexpr engine::Vec2 kTrainCentre{0, 75};    // canvas units
inline constexpr engine::Vec2 kTrainSize{760, 455};   // the art's 1048 x 628, shown smaller
inline constexpr engine::Vec2 kBackdropSize{1700, 1040};  // covers the canvas on every screen shape
inline constexpr engine::Vec2 kBarCentre{0, -292};
inline constexpr engine::Vec2 kBarSize{880, 150};
inline constexpr float        kIconSize    = 112;
inline constexpr float        kIconSpacing = 134;
inline constexpr engine::Vec2 kToolRest{505, 40};     // where the working tool waits, beside the train
inline constexpr float        kToolSize = 170;
inline constexpr float        kUnitsPerWorld = 100;   // canvas units in one world unit

// One stage of the wash, in the order a child follows.
struct Stage {
  const char*  name;       // for the log
  const char*  picture;    // the tool's picture
  engine::Vec2 pivot;      // where on the picture the tool works (fraction, from the lower left)
  engine::Vec2 areaCentre; // the area it rubs, canvas units
  engine::Vec2 areaSize;
  const char*  narration;  // the clip announcing it
  const char*  sound;      // the tool at work, looped
};
const std::vector<Stage>& Stages();

// The icon of stage k on the tool bar, named Tool<k>, with its Idle, Select and Unselect looks.
Tool* ToolIcon(int k, const Stage& stage, engine::RectTransform& bar);
// The tool's picture that follows the finger, resting at its parent's centre.
engine::RectTransform* ToolPicture(int k, const Stage& stage, engine::RectTransform& rest);

// Under root (a world object): the tool's effect, shown while rubbing; the stage's effect on
// the train (null for a stage that has none); the clean train's sparkle.
engine::GameObject* ToolEffect(int k, engine::GameObject& root);
engine::GameObject* StageEffect(int k, engine::GameObject& root);
engine::GameObject* Shine(engine::GameObject& root);

// The hint hand, with the states "Frotar" (a rub back and forth) and "Stop" (hidden).
engine::Animator* HintHand(engine::RectTransform& parent);

// A smooth curve through (time, value) keys.
engine::AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys);

// World point of a canvas point.
inline engine::Vec2 World(engine::Vec2 canvas) { return {canvas.x / kUnitsPerWorld, canvas.y / kUnitsPerWorld}; }

}  // namespace SceneParts
}  // namespace Washing
