// The scene "Sums": the sum on its board at the top, the rock canon, Gandle's wagon on the rails,
// the check and reset buttons and the row of number buttons, opened from the main menu.
//
// Pressable pieces, for scripts: Canon, CheckButton, ResetButton and Number0 .. Number9.
#pragma once

namespace engine {
class Scene;
}

namespace Sums {

inline constexpr const char* kScene = "Sums";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Sums
