// The building blocks of the splash, lobby and menu scenes: the camera, canvases, a backdrop
// that covers the screen at any shape, placed pictures, labels and pressable pictures, the hosts'
// figures, and the star wallet whose bursts are drawn over the UI. Positions are canvas units
// (the 1334 x 750 reference), from the parent's centre unless an anchor is given.
#pragma once
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace MenuWidgets {

inline constexpr engine::Color kInk{0.169f, 0.129f, 0.251f, 1};     // outline #2b2140
inline constexpr engine::Color kCream{1, 0.965f, 0.878f, 1};        // #fff6e0
inline constexpr engine::Color kSky{0.561f, 0.827f, 1, 1};          // #8fd3ff
inline constexpr engine::Color kSun{1, 0.824f, 0.247f, 1};          // #ffd23f
inline constexpr engine::Color kGrass{0.486f, 0.812f, 0.353f, 1};   // #7ccf5a
inline constexpr engine::Color kPink{1, 0.561f, 0.780f, 1};         // #ff8fc7
inline constexpr engine::Color kTeal{0.180f, 0.769f, 0.714f, 1};    // #2ec4b6
inline constexpr engine::Color kOrange{1, 0.624f, 0.110f, 1};       // #ff9f1c

// The main camera, 7.5 world units high, clearing to colour.
void MainCamera(engine::Color colour);
// A top-level canvas over the reference screen.
engine::Canvas* Canvas(const std::string& name, int sortingOrder);

// A rectangle at `at` from the point `anchor` (0..1) of the parent, pivot at the same point.
engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 at, engine::Vec2 size);
engine::RectTransform* Centred(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                               engine::Vec2 size);
engine::RectTransform* Stretched(const std::string& name, engine::GameObject* parent);
// A picture on the rectangle; it lets touches through until made pressable.
engine::Image* Picture(engine::RectTransform* rect, const std::string& asset, bool preserveAspect = true);
// A picture that covers the parent at its own proportions, centred (a scene's backdrop).
engine::Image* Backdrop(engine::GameObject* parent, const std::string& asset, float aspect = 1334.0f / 750.0f);
// A plain colour over the whole parent.
engine::Image* Fill(engine::GameObject* parent, const std::string& name, engine::Color colour);
// A bold Andika label filling its rectangle.
engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize, engine::Color colour);
// Makes the picture pressable: it shrinks a little under the finger and runs action on a click.
engine::Button* Pressable(engine::Image* picture, std::function<void()> action);

// A host's figure (Trains/<host>/<host>) standing with its feet at `at`, looping idle.
engine::SkeletonGraphic* HostFigure(engine::GameObject* parent, const std::string& host, engine::Vec2 at,
                                    float scale);

// The scene's wallet (top level, with its star template) and the graphic that draws its bursts
// in the given canvas, above what is already there.
void StarWallet(engine::GameObject* canvas);

}  // namespace MenuWidgets
