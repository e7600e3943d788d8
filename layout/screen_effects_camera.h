// A second camera that draws screen effects into a screen-sized picture shown by a UI raw
// image, and follows the main camera of whatever scene is loaded: after each scene load it
// takes that scene's main camera and its orthographic size, and every frame, after the
// updates, it moves to that camera's position. Put it on the effects camera's object.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_types.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class Scene;
class Texture;
enum class LoadMode;
}  // namespace engine

class ScreenEffectsCamera : public engine::Component {
  ENGINE_COMPONENT(ScreenEffectsCamera)
 public:
  engine::Handle<engine::RawImage>   targetImage;  // where the effects picture is shown
  engine::Handle<engine::Camera>     cam;          // the camera that draws the effects
  std::shared_ptr<engine::Texture>   texture;      // made at start, the screen's size
  engine::Handle<engine::GameObject> mainCamera;   // the current scene's main camera

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void FollowMainCamera();

  engine::NotCopied<engine::Subscription> loaded_;
};
