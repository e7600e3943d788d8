/*
 * Advances a train along its local x only, so whatever is parented to it, such as Varrow's camera,
 * rides along.
 */
#include "games/racing/racing_train.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Racing {

void RacingTrain::Update() {
  engine::Transform& t = transform();
  engine::Vec3       p = t.localPosition();
  p.x += speed * engine::Time::deltaTime();
  t.SetLocalPosition(p);
}

}  // namespace Racing
