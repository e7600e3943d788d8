// The star burst of success: one star emitter whose particles keep to the main camera's frame,
// so a burst stays where it was asked for on the screen while the camera moves. One wallet at
// a time; a second one removes its object.
#pragma once
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"

class Wallet : public engine::Component {
  ENGINE_COMPONENT(Wallet)
 public:
  static inline engine::Handle<Wallet> instance;  // the live wallet

  int                                maxScore = 10;      // a score that earns maxStars
  int                                minStars = 10;      // stars for a score of 0
  int                                maxStars = 42;      // stars for maxScore and above
  engine::Handle<engine::GameObject> particlesTemplate;  // the star emitter, copied at start

  engine::Handle<engine::ParticleSystem> starsPS;  // the copy in use; none when the template had no emitter
  engine::Handle<engine::Camera>         cam;      // the current scene's main camera
  int                                    nStars = 0;  // stars of the last ScorePoints

  void StarsExplosion(int n, engine::Vec3 position);  // n stars at the world point's x, y
  void StarsExplosion(int n);                          // n stars at the middle of the screen
  // Stars for a score, from minStars (0) to maxStars (maxScore and above), at the world point.
  void ScorePoints(engine::Vec3 position, int score, float speed);
  void ScorePoints(int score, float speed);  // the same at the middle of the screen

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A scene-load subscription belongs to one wallet: a copy starts without one.
  struct Listening {
    engine::Subscription id = 0;
    Listening()             = default;
    Listening(const Listening&) {}
    Listening& operator=(const Listening&) { return *this; }
  };

  void            BindToCamera(engine::Camera* camera);
  engine::Camera* CurrentCamera();
  void            Burst(int n, engine::Vec3 position);

  Listening loaded_;
};
