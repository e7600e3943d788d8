// Particles drawn over the UI. Emitters are world objects like any other (placed, simulated and
// sized in world units, seen through the main camera), but the cameras skip them: a
// ParticlesGraphic in a canvas draws them instead, in its place among the canvas's graphics, so
// a burst of confetti can fly over a panel.
#pragma once
#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/graphic.h"

namespace engine {
class GameObject;
}

// An emitter the cameras do not draw; a ParticlesGraphic does.
class OverlayParticleSystem : public engine::ParticleSystem {
  ENGINE_COMPONENT(OverlayParticleSystem)
 protected:
  void OnEnable() override;
};

// Draws every OverlayParticleSystem under source (the object and its descendants) through the
// main camera. It takes no touches.
class ParticlesGraphic : public engine::Graphic {
  ENGINE_COMPONENT(ParticlesGraphic)
 public:
  engine::Handle<engine::GameObject> source;

  ParticlesGraphic() { raycastTarget = false; }

  void DrawGraphic(float alpha) override;
  bool HitTest(engine::Vec2) const override { return false; }
};
