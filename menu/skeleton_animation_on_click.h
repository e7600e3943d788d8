// Makes a skeletal figure in the UI react when pressed: its reaction plays once on track 0 in
// place of what played there, then its idle loops again, with an optional sound.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class AudioClip;
class SkeletonGraphic;
}  // namespace engine

class SkeletonAnimationOnClick : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(SkeletonAnimationOnClick)
 public:
  engine::Handle<engine::SkeletonGraphic> graphicUI;           // none: the one on this object
  std::string                             reaction = "jump";  // played once when pressed
  std::string                             idle     = "idle";  // looped after the reaction
  std::shared_ptr<engine::AudioClip>      jumpSound;           // optional

  void OnPointerDown(const engine::PointerEvent& e) override;
};
