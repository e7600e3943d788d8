// The painting scene's builder, in parts: the world (camera, background, canvas), the sticker
// layer, the tools interface and the photo screen, each on its own UI canvas. Every position is
// in reference-screen units (1334 x 750). Used only by paint_scene.cpp and its parts.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/math.h"

namespace engine {
class AnimationClip;
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Paint {

class Controller;

namespace SceneParts {

// Drawing orders of the scene's canvases: stickers over the picture, the tools over them, the
// photo over everything of the game (the drop-down menu and the fade stay above).
inline constexpr int kStickersOrder = 10;
inline constexpr int kToolsOrder    = 20;
inline constexpr int kPhotoOrder    = 40;
inline constexpr int kGalleryOrder  = 50;  // the child's gallery, over the photo

inline constexpr int kPaperLayer = 8;  // the canvas's collider

inline constexpr int kStickerCount    = 14;
inline constexpr int kBackgroundCount = 6;
inline constexpr int kStampCount      = 10;

inline const std::string kUi = "games/painting/ui/";  // the tools' pictures

const engine::Color kInk{0.169f, 0.129f, 0.251f, 1};  // outline #2b2140

// A rectangle at a point of its parent (anchor and pivot both there).
engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
// A picture (a cooked sprite by name, or none) on a new rectangle; it takes no touches.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Makes the picture pressable where it is opaque, with a button calling action.
engine::Button* Pressable(engine::Image& image, std::function<void()> action);
// A full-screen dim board that takes every touch.
engine::Image* Backdrop(const std::string& name, engine::GameObject* parent, float alpha);

// Curves through (time, value) keys: smooth, or straight between keys.
engine::AnimationCurve Smooth(const std::vector<std::pair<float, float>>& keys);
engine::AnimationCurve Straight(const std::vector<std::pair<float, float>>& keys);
void SetScale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve);

// A controller call made safely from a button bound in code.
std::function<void()> Call(Controller& controller, void (Controller::*operation)());

void BuildWorld(Controller& controller);
void BuildStickerLayer(Controller& controller);
// The tools: brushes and eraser on the left, colours and the camera on the right, the stamps,
// stickers and backgrounds in the bottom tray, the show/hide button in the top-right corner.
void BuildTools(Controller& controller, float brushScale);
void BuildPhotoScreen(Controller& controller);
// The gallery of kept paintings, closed; the tools' GalleryButton opens it.
void BuildGallery(Controller& controller);

}  // namespace SceneParts
}  // namespace Paint
