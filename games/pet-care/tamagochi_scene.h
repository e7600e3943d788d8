// The scene "Tamagochi": the pet-care game.
#pragma once

namespace engine {
class Scene;
}

namespace Tamagochi {

inline constexpr const char* kScene = "Tamagochi";

void BuildScene(engine::Scene& scene);
void RegisterScene();  // registers BuildScene under kScene

}  // namespace Tamagochi
