/*
 * Keeps emitters out of the cameras' drawing and draws them from a canvas graphic instead.
 */
#include "level/overlay_particles.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void OverlayParticleSystem::OnEnable() {
  ParticleSystem::OnEnable();  // playback state as any emitter
  UnregisterDrawable();        // but out of the cameras' pass
}

void ParticlesGraphic::DrawGraphic(float) {
  engine::GameObject*   root   = source.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!root || !camera) return;
  // Gathered anew on each draw, so emitters added under source later are drawn too.
  std::vector<OverlayParticleSystem*> systems;
  root->GetComponentsInChildren(systems);
  for (const OverlayParticleSystem* ps : systems) ps->DrawWorld(*camera);
}
