// The effects camera: its screen-sized picture in the UI, following each scene's main camera.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "layout/screen_effects_camera.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::Vec3;

// The builder runs later, when the scene is loaded, so it captures position and size by value.
// Each load creates a new camera, and a pointer to the previous scene's camera must not be kept.
void SceneWithCamera(const char* name, Vec3 at, float size) {
  SceneManager::Register(name, [at, size](engine::Scene&) {
    GameObject* o = GameObject::Create("Main Camera");
    o->transform().SetLocalPosition(at);
    o->AddComponent<engine::Camera>()->orthographicSize = size;
  });
}

class ScreenEffectsCameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The two scenes differ in both position and size, so the values read from the effects camera
    // tell which scene it took them from.
    SceneWithCamera("Town", {3, 1, -10}, 4);
    SceneWithCamera("Farm", {-2, 0.5f, -10}, 6);
    // Kept across loads, as the game keeps its effects.
    GameObject* root = GameObject::Create("Effects");
    // Image and camera are children of this root and survive loads with it, which keeps the
    // fixture's raw pointers valid while scenes change.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>();
    auto* rt = engine::RectTransform::Create("EffectsImage", root);
    rt->StretchToParent();
    image_        = rt->gameObject().AddComponent<engine::RawImage>();
    // The image starts transparent and the camera below starts disabled, so the tests can see that
    // the component itself turns both on.
    image_->color = {1, 1, 1, 0};
    GameObject* camObject = GameObject::Create("EffectsCamera", root);
    cam_                  = camObject->AddComponent<engine::Camera>();
    cam_->SetEnabled(false);
    effects_              = camObject->AddComponent<ScreenEffectsCamera>();
    // The references are assigned before the first frame runs, in time for the component to set up
    // its picture.
    effects_->cam         = cam_;
    effects_->targetImage = image_;
  }

  engine::RawImage*    image_   = nullptr;
  engine::Camera*      cam_     = nullptr;
  ScreenEffectsCamera* effects_ = nullptr;
};

// No scene with a main camera is loaded here: the picture is made and shown without one to follow.
TEST_F(ScreenEffectsCameraTest, PictureIsScreenSizedAndShownInTheImage) {
  Frames(1);
  ASSERT_TRUE(effects_->texture);
  EXPECT_TRUE(effects_->texture->renderTarget());
  EXPECT_EQ(effects_->texture->width(), engine::Screen::width());
  EXPECT_EQ(effects_->texture->height(), engine::Screen::height());
  EXPECT_TRUE(cam_->enabled());
  // One texture links the two ends: the camera draws into it and the image displays it.
  EXPECT_EQ(cam_->targetTexture, effects_->texture);
  EXPECT_EQ(image_->texture, effects_->texture);
  EXPECT_EQ(image_->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(engine::Camera::main(), nullptr) << "the effects camera is not a main camera";
}

TEST_F(ScreenEffectsCameraTest, FollowsTheMainCameraOfEachLoadedSceneWhileEnabled) {
  SceneManager::LoadScene("Town");
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->orthographicSize, 4);
  // The camera followed must belong to the scene just loaded, as the one from the scene before
  // goes away with it.
  EXPECT_EQ(effects_->mainCamera->scene(), SceneManager::GetSceneByName("Town"));
  EXPECT_EQ(effects_->transform().position(), (Vec3{3, 1, -10}));

  // The main camera moves: the effects follow within the frame, after the updates.
  effects_->mainCamera->transform().SetLocalPosition({4, 1, -10});
  Frames(1);
  EXPECT_EQ(effects_->transform().position(), (Vec3{4, 1, -10}));

  SceneManager::LoadScene("Farm");
  Frames(1);
  // Size 6 and the new position come from Farm's camera, so the second load was noticed as well as
  // the first.
  EXPECT_FLOAT_EQ(cam_->orthographicSize, 6);
  EXPECT_EQ(effects_->transform().position(), (Vec3{-2, 0.5f, -10}));

  // Switched off it no longer listens to the loads.
  effects_->SetEnabled(false);
  SceneManager::LoadScene("Town");
  Frames(1);
  // Town's camera has size 4; the 6 left over from Farm shows that this load went unnoticed.
  EXPECT_FLOAT_EQ(cam_->orthographicSize, 6);
  effects_->SetEnabled(true);
  // Town is loaded a second time because the load made while disabled was missed. The size 4 below
  // therefore proves that enabling the component makes it listen again.
  SceneManager::LoadScene("Town");
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->orthographicSize, 4);
  EXPECT_EQ(effects_->mainCamera->scene(), SceneManager::GetSceneByName("Town"));
}

}  // namespace
