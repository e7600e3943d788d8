// The scene "Washing": Varrow, muddy, at the wash, cleaned in six stages, opened from the menu.
//
// Names, for scripts: the tool-bar icons Tool0 .. Tool5 (by stage: hose, soap, brush, hose again,
// polish, cloth); the current stage's area WashArea (one per stage, only the current one on).
#pragma once

namespace engine {
class Scene;
}

namespace Washing {

inline constexpr const char* kScene = "Washing";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Washing
