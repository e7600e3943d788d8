// A falling note: a disc in its key's colour with a note symbol on it. Every frame it falls by
// the controller's noteSpeed; once below the key line it is gone, unplayed and unpunished.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Sprite;
}

namespace Piano {

class Controller;

class Note : public engine::Component {
  ENGINE_COMPONENT(Note)
 public:
  static inline engine::Handle<Controller> controller;  // set by the controller's start

  std::vector<std::shared_ptr<engine::Sprite>> noteSprites;  // the symbols, one drawn at random
  int                                          id = -1;      // the key it falls to

  // Its key: the disc takes the key's colour, the symbol is drawn at random.
  void SetId(int id);
  // Hit: "Note played", and the note is gone.
  void Play();

 protected:
  void Update() override;
};

}  // namespace Piano
