// Where particles start and which way they fly, in the emitter's own frame (before its
// position, turn and scale). Angles in degrees, counter-clockwise from +x.
#pragma once
#include "engine/core/math.h"

namespace engine {

enum class EmitShape {
  Point,   // from the centre, every direction
  Circle,  // anywhere on a disc (or ring) of radius, flying outward, within arc
  Cone,    // from a base line of half-width radius (0: a point), towards direction +- spread/2
};

struct ParticleShape {
  EmitShape type            = EmitShape::Point;
  float     radius          = 0;    // circle: its radius; cone: half the width of its base
  float     radiusThickness = 1;    // circle: 1 emits from the whole disc, 0 from the rim only
  float     arc             = 360;  // circle: the part used, starting at +x
  float     direction       = 90;   // cone: the middle direction (90: up)
  float     spread          = 30;   // cone: the whole opening angle
  Vec2      offset;                 // of the centre, from the emitter's origin

  struct Start {
    Vec2 position;
    Vec2 direction;  // unit length
  };
  Start Pick() const;  // a random start, from engine::Random
};

}  // namespace engine
