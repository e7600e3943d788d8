// The pieces "Racing" is built from, shared by the scene's builder files: the world (scenery,
// tracks, trains, finish line) in racing_world.cpp, the canvas (face, answers, lose screen) in
// racing_panel.cpp.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace Racing {

class Controller;

// World y of the rails (the wheels' line) and of the bottom edge of every view.
inline constexpr float kViewBottom = -3.75f;
inline constexpr float kFarRailY   = 0.82f;   // the rival's track
inline constexpr float kNearRailY  = -0.88f;  // Varrow's track, in front

// games/racing/<name> as a sprite of pixelsPerUnit with the given pivot; null (and the loader's
// warning) when it is missing.
std::shared_ptr<engine::Sprite> Art(const std::string& name, engine::Vec2 pivot = {0.5f, 0.5f},
                                    float pixelsPerUnit = 100);

// The canvas size in canvas units on this screen: the whole reference area always fits, one
// world unit is a hundred canvas units.
engine::Vec2 CanvasSize();

// The camera, the scenery's parallax layers, both trains on their tracks and the finish line;
// fills the controller's trains, finish line and steam.
void BuildWorld(Controller& game, engine::Vec2 canvas);
// The face holder, the answer cards, the race's progress strip (after BuildWorld: it follows
// the trains), the stars of the wallet's emitters under purse, the tutorial hand and the lose
// screen on the canvas, back to front.
void BuildPanel(Controller& game, engine::Canvas& canvas, engine::GameObject& purse);

}  // namespace Racing
