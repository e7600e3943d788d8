/*
 * Maps each train's world x onto the strip, after the frame's Update calls have moved the trains.
 */
#include "games/racing/race_progress.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "games/racing/racing_train.h"

namespace Racing {

float RaceProgress::MarkerX(float trainX) const {
  const float length = finishX - startX;
  // With the scene's -45 to 25 and strip -192 to 220, a train at -10 has share 0.5 and its marker
  // sits at 14. A length of zero or less gives the start.
  const float share  = length > 0 ? std::clamp((trainX - startX) / length, 0.0f, 1.0f) : 0.0f;
  return stripFrom + share * (stripTo - stripFrom);
}

void RaceProgress::LateUpdate() {
  const auto place = [this](engine::RectTransform* marker, RacingTrain* train) {
    if (marker && train) marker->anchoredPosition.x = MarkerX(train->transform().position().x);
  };
  place(playerMarker.Get(), player.Get());
  place(enemyMarker.Get(), enemy.Get());
}

}  // namespace Racing
