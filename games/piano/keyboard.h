// The piano's parts on the canvas and in the world, each made where the scene builder asks:
// the layout every part shares (reference canvas units, measured from the bottom edge), the
// keys with their highlight, glow and "Key_Anim", the lanes, and the falling note's template.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Piano {

class Key;

namespace Keyboard {

inline constexpr int   kKeys         = 8;
inline constexpr float kKeyWidth     = 136;
inline constexpr float kKeyGap       = 10;
inline constexpr float kKeyHeight    = 184;
inline constexpr float kKeyLine      = 200;  // the keys' top edge: where notes are played
inline constexpr float kStartLine    = 576;  // where notes appear: 3.76 world units above the keys
inline constexpr float kUnitsPerWorld = 100; // canvas units in a world unit (the camera is set so)
inline constexpr float kArtPixelsPerUnit = 200;  // the art is drawn at twice its shown size

// The centre of key i across the canvas, from its middle.
float KeyX(int i);
// The colours of the keys, C to C: red, orange, yellow, green, teal, blue, purple, pink.
std::vector<engine::Color> NoteColors();

// games/piano/<name> as a sprite of kArtPixelsPerUnit, pivot at its centre; null (and the
// loader's warning) when it is missing.
std::shared_ptr<engine::Sprite> Art(const char* name);
// A UI image of games/piano/<name> under parent, anchored at the bottom centre; it takes no
// touches.
engine::Image* Picture(const char* object, engine::GameObject* parent, const char* art, engine::Vec2 pivot,
                       engine::Vec2 position, engine::Vec2 size);

// The eight keys, named PianoKey0 ..; each a pressable image with its highlight (first child),
// its glow and its animator.
std::vector<engine::Handle<Key>> Keys(engine::GameObject* parent);
// The lane lines and the lane zones of the eight keys.
std::vector<engine::Handle<engine::Image>> Lines(engine::GameObject* parent);
std::vector<engine::Handle<engine::Image>> Zones(engine::GameObject* parent);
// A switched-off falling note in the world: the disc, its symbol child and the Note.
engine::GameObject* NoteTemplate();

}  // namespace Keyboard
}  // namespace Piano
