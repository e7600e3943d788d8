// Emits, moves and draws particles: each one a copy of the sprite, sorted with the other world
// drawables as one piece. Particles keep their positions in the simulation space:
//   Local   the emitter's frame: they move, turn and scale with the emitter
//   World   where they were emitted, whatever the emitter does next
//   Custom  another object's frame (a camera: a burst that stays put on the screen)
// Start speeds are world units a second whatever the space; sizes are world units (the sprite's
// longer side) scaled by the emitter's scale as scalingMode says. The simulation steps in
// LateUpdate, after the frame's movements. Random start values come from engine::Random, so a
// run with --seed repeats exactly.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/gradient.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_range.h"
#include "engine/particles/particle_shape.h"
#include "engine/render/world_drawable.h"
#include "engine/render/blend_mode.h"

namespace engine {

class GameObject;
class Sprite;

enum class SimulationSpace { Local, World, Custom };

enum class ScalingMode {
  Hierarchy,  // the emitter's world scale sizes the shape and the particles
  Local,      // only its own local scale, not its parents'
  Shape,      // the world scale sizes the shape; particles keep their start size
};

// What the system does to its object once it has stopped and its last particle is gone.
enum class StopAction { None, Disable, Destroy };

// Particles emitted at once, time seconds into each cycle; repeated cycles times, interval apart.
struct ParticleBurst {
  float time     = 0;
  int   count    = 1;
  int   cycles   = 1;
  float interval = 0.01f;
};

class ParticleSystem : public Component, public WorldDrawable {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  // Look.
  std::shared_ptr<Sprite> sprite;
  int                     sortingOrder = 0;
  BlendMode               blend        = BlendMode::Normal;
  int                     maxParticles = 1000;  // emissions past it are dropped

  // Playback.
  float      duration        = 5;     // seconds of one cycle
  bool       looping         = true;
  bool       playOnAwake     = true;  // plays on the first frame it is enabled
  bool       useUnscaledTime = false;
  StopAction stopAction      = StopAction::None;

  // Emission while playing.
  float                      rateOverTime = 10;  // particles a second
  std::vector<ParticleBurst> bursts;

  // Start values, picked per particle.
  FloatRange startLifetime{5};    // seconds
  FloatRange startSpeed{5};       // world units a second
  FloatRange startSize{1};        // world units: the sprite's longer side
  FloatRange startRotation{0};    // degrees, counter-clockwise
  FloatRange angularVelocity{0};  // degrees a second
  ColorRange startColor;

  ParticleShape shape;
  Vec2          gravity{0, -9.81f};  // world units a second squared
  float         gravityModifier = 0; // times gravity; 0 is none

  // Over each particle's life (0 at birth, 1 at death); left empty they change nothing.
  AnimationCurve sizeOverLifetime;   // times the start size, over 0..1
  Gradient       colorOverLifetime;  // times the start colour

  SimulationSpace    simulationSpace = SimulationSpace::Local;
  Handle<GameObject> customSpace;  // the frame of SimulationSpace::Custom
  ScalingMode        scalingMode = ScalingMode::Hierarchy;

  // Control.
  void Play();                    // starts a cycle at time 0; nothing while emitting
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear();                   // removes every particle
  void Emit(int count);           // count particles at once, playing or not

  bool  isPlaying() const { return playing_; }    // from Play until stopped or finished
  bool  isEmitting() const { return emitting_; }  // playing and inside its duration
  int   particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }            // seconds into the current cycle

  // Live particles, oldest first (drawn first), in the simulation space.
  std::span<const Particle> particles() const { return particles_; }
  Affine2 simulationToWorld() const;  // the simulation space's frame as it is now
  Vec2    WorldPosition(const Particle& p) const { return simulationToWorld().Apply(p.position); }
  float   CurrentSize(const Particle& p) const;   // world units, at its age
  Color   CurrentColor(const Particle& p) const;  // at its age

  int   drawOrder() const override { return sortingOrder; }
  Rect  drawBounds() const override;
  void  DrawWorld(const Camera& camera) const override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Frame {
    Affine2 matrix;     // simulation space to world
    float   scale = 1;  // its size factor
  };
  Frame   SimulationFrame() const;
  Affine2 EmitterMatrix() const;  // the shape's frame, scaled as scalingMode says
  float   SizeFactor(float normalizedAge) const;
  void    Step(float dt);
  void    Integrate(float dt);
  void    EmitOverTime(float dt);
  void    EmitBursts(float from, float to);  // bursts in [from, to) of the cycle
  void    FinishIfDone();
  void    ExtendBounds(const Particle& p);

  std::vector<Particle> particles_;
  bool                  playing_      = false;
  bool                  emitting_     = false;
  bool                  autoPlayDue_  = false;  // set on enable, served by the first step
  bool                  stopPending_  = false;  // stopAction runs once the last particle is gone
  float                 time_         = 0;
  float                 rateCarry_    = 0;  // fraction of a particle owed by the rate
  bool                  warnedSprite_   = false;  // each bad setting is reported once
  bool                  warnedLifetime_ = false;
  bool                  warnedDuration_ = false;
  mutable bool          warnedSpace_    = false;
  Vec2                  boundsMin_, boundsMax_;  // of the positions, simulation space
  float                 boundsSize_ = 0;         // largest current size, simulation units
};

}  // namespace engine
