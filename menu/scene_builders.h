// The builders behind MenuScenes::Register, one per scene.
#pragma once

namespace engine {
class Scene;
}

namespace MenuScenes {

void BuildSplash(engine::Scene& scene);
void BuildLobby(engine::Scene& scene);
void BuildMenu(engine::Scene& scene);
void BuildParents(engine::Scene& scene);  // the grown-ups' corner, a panel over the menu

}  // namespace MenuScenes
