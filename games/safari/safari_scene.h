// The scene "Safari": a photo safari on the savanna, opened from the main menu (host Varrow).
//
// Pressable pieces, for scripts: Spot0 .. Spot7, the animal in each hiding spot while it is out
// (the log's "Safari: <animal> out at spot <k>" names Spot<k>). Spots 0-2 are far away, 3-5 in
// the middle, 6-7 in front.
#pragma once

namespace engine {
class Scene;
}

namespace Safari {

inline constexpr const char* kScene = "Safari";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Safari
