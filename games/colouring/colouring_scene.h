// The scene "Colouring": colouring by numbers, opened from the main menu.
//
// Pressable pieces, for scripts: the colour buttons Swatch0 .. Swatch7 in colour order (those
// beyond the picture's palette are switched off) and the picture's paintable areas Area0 ..
// in child order. Each picture is logged as it comes in:
//   Colouring: picture <name> areas <colour number of Area0> <of Area1> ...
// each chosen colour as "Colouring: colour <number> chosen" and each coloured area as
// "Colouring: Area<n> coloured".
#pragma once

namespace engine {
class Scene;
}

namespace Areas {

inline constexpr const char* kScene = "Colouring";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Areas
