// The little "collected / eight" label on a host's album button, kept in step with the
// player record (a card awarded while the menu is open counts at once).
#pragma once
#include <cstddef>

#include "engine/core/component.h"
#include "level/level.h"

class AlbumCount : public engine::Component {
  ENGINE_COMPONENT(AlbumCount)
 public:
  Level::Train host = Level::Train::Varrow;

  int Collected() const;  // the host's cards in the record

 protected:
  void LateUpdate() override;

 private:
  int shown_ = -1;
};
