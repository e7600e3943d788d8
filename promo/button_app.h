// One picture of the more-apps button's slideshow, from the button catalogue.
#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

struct ButtonApp {
  std::string                     id;        // the picture's identifier, also its cache file name
  std::string                     imagesrc;  // where it is downloaded from
  std::shared_ptr<engine::Sprite> sprite;    // the picture
};
