// The scene "Memory": the memory game on a wooden table, opened from the main menu.
//
// Pressable pieces, for scripts: Card0 .. Card11, numbered in the order the stages take them
// (a stage of n cards uses Card0 .. Card<n-1>); cards not in play are switched off.
#pragma once

namespace engine {
class Scene;
}

namespace FindPairs {

inline constexpr const char* kScene = "Memory";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace FindPairs
