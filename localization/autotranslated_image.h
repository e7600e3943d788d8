// A UI image that carries a picture per language and shows the one of the player's language
// when it starts (one frame later when the player record is not ready yet). Without an entry
// for the language the image keeps the picture it was built with.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Sprite;
}

class AutotranslatedImage : public engine::Component {
  ENGINE_COMPONENT(AutotranslatedImage)
 public:
  struct Translation {
    std::string                     Language;  // a code of Main::Languages
    std::shared_ptr<engine::Sprite> sprite;
  };

  std::vector<Translation> translations;  // the first entry of the record's language wins

  // Shows the picture of the record's language on the Image of this object.
  void changeImage();

 protected:
  void Start() override;

 private:
  engine::Routine LookUpNextFrame();
};
