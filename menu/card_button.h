// One card of the album: face up with its picture once collected, face down (the back with a
// centre picture) otherwise. A press always plays its press animation; a collected card also
// plays its sound.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
class Sprite;
}  // namespace engine

namespace Menu {

class CardButton : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(CardButton)
 public:
  engine::Handle<engine::Image>      imageFront, imageBack, imageCenter;
  engine::Handle<engine::GameObject> front, back;  // the two sides
  engine::Handle<engine::Animator>   cardAnimControl;
  std::string                        cardAnimation = "Press";
  bool                               activated     = false;  // collected: face up
  std::shared_ptr<engine::AudioClip> audio;                  // played on a press while activated

  // Face up with sprite (activated) or face down with sprite as its back.
  void Set(bool activated, const std::shared_ptr<engine::Sprite>& sprite,
           const std::shared_ptr<engine::AudioClip>& audio);
  // The picture over the face-down back.
  void SetCenter(const std::shared_ptr<engine::Sprite>& sprite);

  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace Menu
