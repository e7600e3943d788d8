/*
 * Renders one camera into a texture, shows that texture in a UI image and keeps the camera over
 * the scene's main one. Start makes the texture and links both ends to it. FollowMainCamera,
 * reached from the scene-load event or from Start, picks the camera that LateUpdate then tracks.
 */
#include "layout/screen_effects_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

void ScreenEffectsCamera::Start() {
  // A 2D renderer has no depth buffer to ask for: sorting orders stand in for depth.
  texture = engine::Texture::CreateRenderTarget(engine::Screen::width(), engine::Screen::height());
  if (!cam) engine::Log::Warning("ScreenEffectsCamera " + gameObject().name() + " has no camera");
  if (!targetImage) engine::Log::Warning("ScreenEffectsCamera " + gameObject().name() + " has no image to show");
  if (cam) {
    cam->SetEnabled(true);
    cam->targetTexture = texture;
  }
  if (targetImage) {
    targetImage->texture = texture;
    targetImage->color   = {1, 1, 1, 1};
  }
  // Made outside a scene load: follow the camera there is now.
  if (!mainCamera) FollowMainCamera();
}

void ScreenEffectsCamera::OnEnable() {
  loaded_.value = engine::SceneManager::sceneLoaded().Subscribe(
      [self = engine::Handle<ScreenEffectsCamera>(this)](engine::Scene&, engine::LoadMode) {
        // The handle is empty once the component is gone, so a late event does nothing.
        if (ScreenEffectsCamera* me = self.Get()) me->FollowMainCamera();
      });
}

void ScreenEffectsCamera::OnDisable() {
  engine::SceneManager::sceneLoaded().Unsubscribe(loaded_.value);
  loaded_.value = 0;
}

void ScreenEffectsCamera::FollowMainCamera() {
  engine::Camera* main = engine::Camera::main();
  // The second test keeps the effects camera from following itself. On either exit the earlier
  // mainCamera stays in use.
  if (!main || main == cam.Get()) return;
  mainCamera = &main->gameObject();
  if (cam) cam->orthographicSize = main->orthographicSize;
}

void ScreenEffectsCamera::LateUpdate() {
  if (mainCamera) transform().SetPosition(mainCamera->transform().position());
}
