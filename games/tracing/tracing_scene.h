// The scene "Tracing": Gandle's tracing game, opened from the main menu.
//
// For scripts: the form on the board has its segments Segment0 .. Segment<n-1> in tracing
// order; a form with several strokes is traced stroke by stroke (lift the finger between).
#pragma once

namespace engine {
class Scene;
}

namespace Tracing {

inline constexpr const char* kScene = "Tracing";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Tracing
