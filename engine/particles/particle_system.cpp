/*
 * Simulates a list of particles once per LateUpdate and draws the live ones as sprites. A step
 * serves a due auto-play, ages and moves the particles, emits what the rate and bursts owe, then
 * runs the stop action if a stopped system has run empty. Positions, velocities and sizes are
 * stored in simulation units: Emit converts into them, while drawing and bounds convert back
 * through SimulationFrame. Integrate rebuilds the bounds and Emit extends them, so drawBounds need
 * not visit the particles.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kMinLifetime  = 1e-3f;
constexpr float kMinDuration  = 0.01f;       // keeps a cycle's loop finite
constexpr float kCycleSlack   = 1e-5f;       // frame steps summed in float land just short of the end
constexpr float kMinAlpha     = 0.5f / 255;  // rounds to a clear pixel
constexpr float kHalfDiagonal = 0.7072f;     // of a square: how far a turned particle reaches

// The square root of the area factor, so uneven scales average out (2 by 8 gives 4) and mirroring
// does not make it negative.
float LinearScale(const Affine2& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Call only while !warned: the text is built by the caller.
void WarnOnce(bool& warned, const std::string& text) {
  warned = true;
  Log::Warning(text);
}

}  // namespace

// ---- Control ----

void ParticleSystem::Play() {
  autoPlayDue_ = false;
  if (emitting_) return;
  playing_     = true;
  emitting_    = true;
  // Restarting while the last particles still fly withdraws the stop action; those particles are
  // kept.
  stopPending_ = false;
  time_        = 0;
  rateCarry_   = 0;
}

void ParticleSystem::Stop(bool clear) {
  // Stopping an idle system does not arm the stop action. Even with clear, the action waits for
  // the next Step, which calls FinishIfDone.
  if (playing_) stopPending_ = true;
  playing_     = false;
  emitting_    = false;
  autoPlayDue_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  int limit = std::max(0, maxParticles);
  // A request past the limit is cut to the room left: with 990 of 1000 alive, Emit(25) adds 10.
  count     = std::min(count, limit - particleCount());
  if (count <= 0) return;
  Frame frame = SimulationFrame();
  if (frame.scale < 1e-6f) return;  // a space squashed to nothing has no room for particles
  if (particles_.capacity() < std::size_t(limit)) particles_.reserve(limit);

  if (!warnedLifetime_ && std::min(startLifetime.min, startLifetime.max) < kMinLifetime)
    WarnOnce(warnedLifetime_, "ParticleSystem on " + gameObject().name() +
                                  ": start lifetime must be above 0; shorter ones live a millisecond");
  // Shape positions go from the emitter's frame through world space into simulation space.
  Affine2 toSim      = frame.matrix.Inverse();
  Affine2 emitter    = EmitterMatrix();
  Affine2 shapeToSim = toSim * emitter;
  // Dividing by the frame's scale cancels the factor that drawing applies later. With an emitter
  // scaled by 2, Local space stores size times 2 / 2 and World space size times 2 / 1; both appear
  // twice as large.
  float   sizeScale  = (scalingMode == ScalingMode::Shape ? 1 : LinearScale(emitter)) / frame.scale;
  for (int i = 0; i < count; ++i) {
    ParticleShape::Start start = shape.Pick();
    // The direction turns (and mirrors) with the emitter; the speed stays in world units.
    Vec2  dir = emitter.ApplyVector(start.direction);
    float len = dir.Length();
    // A scale that flattens the direction to almost nothing would make the division blow up, so
    // the unturned direction is used instead.
    dir       = len > 1e-6f ? dir / len : start.direction;

    Particle p;
    p.position        = shapeToSim.Apply(start.position);
    p.velocity        = toSim.ApplyVector(dir * startSpeed.Pick());
    p.lifetime        = std::max(startLifetime.Pick(), kMinLifetime);
    p.size            = startSize.Pick() * sizeScale;
    p.rotation        = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.color           = startColor.Pick();
    particles_.push_back(p);
    // Pass the stored element, not p: ExtendBounds recognises the first particle by its address.
    ExtendBounds(particles_.back());
  }
}

// ---- Spaces ----

Affine2 ParticleSystem::EmitterMatrix() const {
  // ScalingMode::Local still takes the world position and turn; just the scale comes from the
  // object itself.
  if (scalingMode != ScalingMode::Local) return transform().LocalToWorld();
  Vec3 s = transform().localScale();
  return Affine2::TRS(transform().position().xy(), transform().eulerAngles().z, {s.x, s.y});
}

// World space keeps the default matrix, and so does a Custom space whose object is gone, after one
// warning. The frame is worked out anew at every call, so a moving emitter or custom object
// carries its particles along.
ParticleSystem::Frame ParticleSystem::SimulationFrame() const {
  Affine2 m;
  switch (simulationSpace) {
    case SimulationSpace::Local:
      m = EmitterMatrix();
      break;
    case SimulationSpace::World:
      break;
    case SimulationSpace::Custom:
      if (GameObject* space = customSpace.Get()) {
        m = space->transform().LocalToWorld();
      } else if (!warnedSpace_) {
        WarnOnce(warnedSpace_, "ParticleSystem on " + gameObject().name() +
                                   ": custom simulation space has no object; simulating in world space");
      }
      break;
  }
  return {m, LinearScale(m)};
}

Affine2 ParticleSystem::simulationToWorld() const { return SimulationFrame().matrix; }

float ParticleSystem::SizeFactor(float normalizedAge) const {
  // A curve that dips below 0 counts as 0, which keeps sizes and bounds from turning negative.
  return sizeOverLifetime.empty() ? 1 : std::max(0.0f, sizeOverLifetime.Evaluate(normalizedAge));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  return p.size * SizeFactor(p.normalizedAge()) * SimulationFrame().scale;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  return colorOverLifetime.empty() ? p.color : p.color * colorOverLifetime.Evaluate(p.normalizedAge());
}

// ---- Simulation ----

void ParticleSystem::OnEnable() {
  RegisterDrawable(*this);
  autoPlayDue_ = true;
}

void ParticleSystem::OnDisable() {
  UnregisterDrawable();
  // Disabling drops a pending stop action along with the particles; enabling again sets
  // autoPlayDue_ afresh.
  playing_ = emitting_ = stopPending_ = autoPlayDue_ = false;
  particles_.clear();
}

void ParticleSystem::LateUpdate() { Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Step(float dt) {
  if (autoPlayDue_) {
    autoPlayDue_ = false;
    if (playOnAwake) Play();
  }
  // Moving comes before emitting, so new particles are not aged in the step that creates them and
  // the bounds are rebuilt before Emit extends them.
  Integrate(dt);
  if (emitting_) EmitOverTime(dt);
  // Reached when a cycle that does not loop has run out by itself: the system counts as playing
  // until its last particle dies, then arms the stop action as Stop would.
  if (playing_ && !emitting_ && particles_.empty()) {
    playing_     = false;
    stopPending_ = true;
  }
  if (!warnedSprite_ && !particles_.empty() && !sprite)
    WarnOnce(warnedSprite_, "ParticleSystem on " + gameObject().name() + " has no sprite: its particles are not drawn");
  // Last, because the stop action may disable or destroy the object this system belongs to.
  FinishIfDone();
}

void ParticleSystem::Integrate(float dt) {
  Frame frame = SimulationFrame();
  Vec2  fall;
  if (gravityModifier != 0 && frame.scale > 1e-6f)
    fall = frame.matrix.Inverse().ApplyVector(gravity * (gravityModifier * dt));
  // Compacted in place, keeping the order: the oldest stay underneath.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so this step's gravity already moves the particle: from
    // rest, a fall of -1 with dt 0.1 moves it by -0.1.
    p.velocity += fall;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  // Runs after compaction because index 0 restarts the box, which lets it shrink when outer
  // particles die.
  for (std::size_t i = 0; i < kept; ++i) ExtendBounds(particles_[i]);
}

void ParticleSystem::EmitOverTime(float dt) {
  if (!warnedDuration_ && duration < kMinDuration) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", duration);
    WarnOnce(warnedDuration_, "ParticleSystem on " + gameObject().name() + ": duration " + seconds +
                                  " s is too short; using 0.01 s");
  }
  float cycle = std::max(duration, kMinDuration);
  float left  = dt;
  // Cuts a long frame at cycle ends. Looping with a cycle of 1 s, time_ 0.9 and dt 0.3, the first
  // pass covers 0.9 to 1 and the second 0 to 0.2.
  while (emitting_ && left > 0) {
    float toEnd = cycle - time_;
    bool  ends  = left >= toEnd - kCycleSlack;
    float step  = ends ? std::max(toEnd, 0.0f) : left;
    float from  = time_;
    // An ending pass goes up to cycle exactly, despite the slack, so no burst falls between two
    // passes. A burst timed at the duration itself does not fire.
    EmitBursts(from, ends ? cycle : from + step);
    rateCarry_ += std::max(0.0f, rateOverTime) * step;
    // Whole particles are emitted and the fraction waits. At 10 a second and 0.016 s steps, the
    // carry grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12. What Emit
    // drops at the limit is not owed again.
    int owed = static_cast<int>(rateCarry_);
    rateCarry_ -= owed;
    Emit(owed);
    // Takes at least the slack off, so the loop moves on even when the pass had zero length.
    left -= ends ? std::max(step, kCycleSlack) : step;
    if (!ends) {
      time_ = from + step;
    } else if (looping) {
      time_ = 0;
    } else {
      time_     = cycle;
      emitting_ = false;
    }
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& b : bursts) {
    float gap = std::max(b.interval, 0.0f);
    for (int c = 0; c < b.cycles; ++c) {
      float at = b.time + c * gap;
      // Repeats come in time order because gap is not negative, so the rest can be skipped. With
      // time 0.5, interval 0.1 and 3 cycles, a pass over 0.55 to 0.65 fires just the repeat at
      // 0.6.
      if (at >= to) break;
      if (at >= from) Emit(b.count);
    }
  }
}

void ParticleSystem::FinishIfDone() {
  if (!stopPending_ || !particles_.empty()) return;
  // Cleared before acting, so one stop runs the action once.
  stopPending_ = false;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject().SetActive(false);
      break;
    case StopAction::Destroy:
      GameObject::Destroy(&gameObject());
      break;
  }
}

void ParticleSystem::ExtendBounds(const Particle& p) {
  float size = p.size * SizeFactor(p.normalizedAge());
  // The first particle resets the box instead of growing it, so callers must go through the list
  // from the front.
  if (&p == &particles_.front()) {
    boundsMin_ = boundsMax_ = p.position;
    boundsSize_             = size;
    return;
  }
  boundsMin_  = {std::min(boundsMin_.x, p.position.x), std::min(boundsMin_.y, p.position.y)};
  boundsMax_  = {std::max(boundsMax_.x, p.position.x), std::max(boundsMax_.y, p.position.y)};
  boundsSize_ = std::max(boundsSize_, size);
}

// ---- Drawing ----

Rect ParticleSystem::drawBounds() const {
  if (particles_.empty() || !sprite) return {};
  Frame frame = SimulationFrame();
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool  first = true;
  // All four corners are needed: once the frame is turned, any of them may be the outermost in
  // world space.
  for (Vec2 corner : {boundsMin_, boundsMax_, Vec2{boundsMin_.x, boundsMax_.y}, Vec2{boundsMax_.x, boundsMin_.y}}) {
    Vec2 w = frame.matrix.Apply(corner);
    x0     = first ? w.x : std::min(x0, w.x);
    y0     = first ? w.y : std::min(y0, w.y);
    x1     = first ? w.x : std::max(x1, w.x);
    y1     = first ? w.y : std::max(y1, w.y);
    first  = false;
  }
  float pad = boundsSize_ * frame.scale * kHalfDiagonal;
  if (pad <= 0) return {};
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void ParticleSystem::DrawWorld(const Camera& camera) const {
  if (!sprite || !sprite->texture()) return;
  // Simulation space straight to screen pixels: one matrix for every particle.
  Vec2    origin   = camera.WorldToScreenPoint({0, 0, 0});
  // The screen images of the two unit axes become the matrix columns, which replaces a camera call
  // per particle.
  Vec2    ex       = camera.WorldToScreenPoint({1, 0, 0}) - origin;
  Vec2    ey       = camera.WorldToScreenPoint({0, 1, 0}) - origin;
  Affine2 toScreen = Affine2{ex.x, ex.y, ey.x, ey.y, origin.x, origin.y} * SimulationFrame().matrix;
  float   det      = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  float   scale    = std::sqrt(std::fabs(det));
  // A mirrored mapping reverses the sense of turning, so the particle's own rotation is
  // subtracted: angle 30 and rotation 45 give -15.
  float   turn     = det < 0 ? -1.0f : 1.0f;
  float   angle    = std::atan2(toScreen.b, toScreen.a) / kDeg2Rad;

  const Texture& texture = *sprite->texture();
  RectInt        region  = sprite->rect();
  float          longer  = float(std::max(region.w, region.h));
  // The longer side becomes 1, so size measures that side: a 64 by 32 region at 100 pixels draws
  // 100 by 50.
  float          fw = region.w / longer, fh = region.h / longer;
  float          sw = float(Screen::width()), sh = float(Screen::height());

  DrawOptions o;
  o.blend = blend;
  for (const Particle& p : particles_) {
    float t = p.normalizedAge();
    Color c = colorOverLifetime.empty() ? p.color : p.color * colorOverLifetime.Evaluate(t);
    if (c.a < kMinAlpha) continue;
    float px = p.size * SizeFactor(t) * scale;
    if (px < 0.5f) continue;
    Vec2  s     = toScreen.Apply(p.position);
    float reach = px * kHalfDiagonal;
    if (s.x + reach < 0 || s.x - reach > sw || s.y + reach < 0 || s.y - reach > sh) continue;
    float w    = px * fw, h = px * fh;
    o.tint     = c;
    // Brings the angle into -180 to 180, however long a particle has been spinning: 270 becomes
    // -90.
    o.rotation = std::remainder(angle + turn * p.rotation, 360.0f);
    ScreenDraw::DrawTexture(texture, region, {s.x - w * 0.5f, s.y - h * 0.5f, w, h}, o);
  }
}

}  // namespace engine
