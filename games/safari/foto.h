// One slot of the safari's album: its photo fades in when the slot is filled.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace engine

namespace Safari {

class Foto : public engine::Component {
  ENGINE_COMPONENT(Foto)
 public:
  static constexpr float kFadeTime = 0.7f;  // seconds of the fade-in

  engine::Handle<engine::CanvasGroup> canvasGroup;  // the photo and its frame, faded together
  engine::Handle<engine::Image>       foto;         // shows the picture

  // Shows picture in the slot and fades the slot in over kFadeTime.
  void SetPicture(std::shared_ptr<engine::Sprite> picture);
  // The group's alpha, clamped to 0..1.
  void Alpha(float f);
};

}  // namespace Safari
