/*
 * Builds an animated title screen: a camera, a backdrop, a bobbing logo and a train that puffs
 * steam. BuildTitle creates the objects, and from then on each component moves or scales its own
 * object every frame. The train clones a hidden puff template, and each clone destroys itself when
 * it has faded. The train's Update changes only x and its Hop only y, so both can run at once.
 */
#include "app/title_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/box_collider2d.h"
#include "engine/input/pointer_handlers.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "frame/singletons.h"

namespace railbury {
namespace {

using namespace engine;

// A puff of steam: rises, grows and fades, then goes.
class Puff : public Component {
  ENGINE_COMPONENT(Puff)
 public:
  float age = 0;

 protected:
  void Update() override {
    age += Time::deltaTime();
    // The puff's life of 1.6 seconds as a fraction: at age 0.4, t is 0.25, which gives scale 0.8
    // and opacity 0.75.
    float t = age / 1.6f;
    if (t >= 1) {
      GameObject::Destroy(&gameObject());
      return;
    }
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x + 0.3f * Time::deltaTime(), p.y + 0.9f * Time::deltaTime(), p.z});
    float s = 0.6f + 0.8f * t;
    transform().SetLocalScale({s, s, 1});
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) r->color.a = 1 - t;
  }
};

// Rolls leftwards along the rails, chimney first, wrapping round the screen; a tap makes it hop.
class TitleTrain : public Component, public PointerClickHandler {
  ENGINE_COMPONENT(TitleTrain)
 public:
  // An inactive puff to copy; if it is gone, the train rolls on without steam.
  Handle<GameObject> puffTemplate;
  float              speed = 1.2f;  // units a second

  void OnPointerClick(const PointerEvent&) override {
    // A tap during a hop is ignored, so two hops never set the height at the same time.
    if (hopping_) return;
    Log::Info("Train hops");
    StartRoutine(Hop());
  }

 protected:
  // The resting height. Hops are measured from it, not from the current height, so they cannot
  // drift.
  void Start() override { baseY_ = transform().localPosition().y; }
  void Update() override {
    Vec3  p     = transform().localPosition();
    // With no main camera it assumes a view 7.5 units high and 13.34 wide, which matches this
    // scene's camera size of 3.75 at 16:9.
    Rect  view  = Camera::main() ? Camera::main()->worldBounds() : Rect{-6.67f, -3.75f, 13.34f, 7.5f};
    float x     = p.x - speed * Time::deltaTime();
    // The margin exceeds half the train's 3.8-wide collider, so it wraps out of sight: with the
    // view above it leaves past -8.87 and returns at 8.87.
    if (x < view.x - 2.2f) x = view.x + view.w + 2.2f;
    transform().SetLocalPosition({x, p.y, p.z});
    puffClock_ += Time::deltaTime();
    // At 1.2 units a second, puffs come about 0.54 units apart, and three or four are alive at
    // once.
    if (puffClock_ >= 0.45f && puffTemplate) {
      puffClock_ = 0;
      GameObject* puff = GameObject::Instantiate(*puffTemplate);
      puff->SetActive(true);
      // The current height is read again, so the steam follows the train during a hop.
      puff->transform().SetLocalPosition({x - 1.2f, transform().localPosition().y + 1.4f, 0});
    }
  }

 private:
  Routine Hop() {
    hopping_ = true;
    for (float t = 0; t < 0.5f; t += Time::deltaTime()) {
      // A half sine wave: the height is 0 at the start and peaks at 0.8 after 0.25 seconds. The
      // position is read afresh each frame to keep the x set by Update.
      float  h = std::sin(t / 0.5f * kPi) * 0.8f;
      Vec3   p = transform().localPosition();
      transform().SetLocalPosition({p.x, baseY_ + h, p.z});
      co_await NextFrame();
    }
    // The last frame of the loop stops short of the ground, so the resting height is set exactly
    // before another hop is allowed.
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, baseY_, p.z});
    hopping_ = false;
  }

  float baseY_     = 0;
  float puffClock_ = 0;
  bool  hopping_   = false;
};

// Bobs the title gently.
class Bob : public Component {
  ENGINE_COMPONENT(Bob)
 public:
  float amplitude = 0.08f, period = 2.4f;

 protected:
  void Start() override { baseY_ = transform().localPosition().y; }
  void Update() override {
    Vec3 p = transform().localPosition();
    // With the defaults, the title is 0.08 above its starting height at 0.6 seconds and back at it
    // at 1.2. The period must not be zero.
    transform().SetLocalPosition({p.x, baseY_ + amplitude * std::sin(float(Time::time()) * 2 * kPi / period), p.z});
  }

 private:
  float baseY_ = 0;
};

// Keeps a backdrop covering the main camera's view at any aspect.
class CoverView : public Component {
  ENGINE_COMPONENT(CoverView)
 protected:
  // Runs after the frame's Update calls, so it fits the view as they left it.
  void LateUpdate() override {
    auto* r = gameObject().GetComponent<SpriteRenderer>();
    if (!r || !r->sprite || !Camera::main()) return;
    Rect  view = Camera::main()->worldBounds();
    Vec2  size = r->sprite->worldSize();
    // The larger ratio fills both directions and crops the excess: a 10 by 5 sprite in a 13.34 by
    // 7.5 view needs 1.5, as 1.334 would leave gaps above and below.
    float s    = std::max(view.w / size.x, view.h / size.y);
    transform().SetLocalScale({s, s, 1});
  }
};

GameObject* SpriteObject(const char* name, const char* asset, Vec3 position, int order) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetLocalPosition(position);
  auto* r         = o->AddComponent<SpriteRenderer>();
  r->sprite       = Resources::LoadSprite(asset);
  r->sortingOrder = order;
  return o;
}

void BuildTitle(Scene&) {
  CreateSingletons();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = cam->AddComponent<Camera>();
  camera->orthographicSize = 3.75f;
  camera->backgroundColor  = {0.49f, 0.78f, 0.95f, 1};

  SpriteObject("Backdrop", "title/backdrop", {0, 0, 5}, -10)->AddComponent<CoverView>();
  SpriteObject("Logo", "title/logo", {0, 2.2f, 0}, 10)->AddComponent<Bob>();

  GameObject* puff = SpriteObject("PuffTemplate", "title/puff", {0, 0, 0}, 4);
  puff->AddComponent<Puff>();
  // If active, the template would age like any puff and destroy itself after 1.6 seconds. Its
  // order of 4 draws the steam behind the train, at 5.
  puff->SetActive(false);

  GameObject* train = SpriteObject("Train", "title/train", {2.5f, -1.95f, 0}, 5);
  auto*       box   = train->AddComponent<BoxCollider2D>();
  // The collider gives taps an area to hit, so that the train receives its clicks.
  box->size         = {3.8f, 2.8f};
  train->AddComponent<TitleTrain>()->puffTemplate = puff;
  Log::Info("Title post start");
}

}  // namespace

void RegisterTitleScene() { SceneManager::Register(kTitleScene, BuildTitle); }

}  // namespace railbury
