// The race at a glance along the top of the screen: a small track from the start to the
// checkered flag with a marker for each train, so the child sees where the rival is even when
// it is out of sight. Each frame a marker sits at its train's share of the way.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
}

namespace Racing {

class RacingTrain;

class RaceProgress : public engine::Component {
  ENGINE_COMPONENT(RaceProgress)
 public:
  engine::Handle<RacingTrain>           player, enemy;
  engine::Handle<engine::RectTransform> playerMarker, enemyMarker;  // on the strip
  float startX  = 0;  // world x of the start and of the finish line
  float finishX = 1;
  float stripFrom = 0;  // the markers' x on the strip at the start and at the finish
  float stripTo   = 1;

  // A marker's x on the strip for a train at world x: the start and finish ends for a train
  // behind the start or past the finish.
  float MarkerX(float trainX) const;

 protected:
  void LateUpdate() override;
};

}  // namespace Racing
