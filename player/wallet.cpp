/*
 * Turns a score or a plain count into stars from one copied emitter. Start makes the copy and ties
 * it to the camera; the public calls all go through Burst, which does nothing until that copy
 * exists. The camera is looked up again on each scene load while the wallet is enabled, and also
 * when a burst for the middle of the screen finds its handle empty.
 */
#include "player/wallet.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"

using engine::Camera;
using engine::GameObject;
using engine::Log;
using engine::ParticleSystem;
using engine::Vec3;

void Wallet::Awake() {
  // An instance whose object is already destroyed does not count, so a new wallet can take its
  // place.
  if (instance && instance.Get() != this && !instance->gameObject().destroyed()) {
    GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void Wallet::Start() {
  // Awake may have given this object up as a duplicate; it must not make a second emitter.
  if (gameObject().destroyed()) return;
  ParticleSystem* emitter = nullptr;
  if (particlesTemplate) {
    GameObject* copy = GameObject::Instantiate(*particlesTemplate, &gameObject());
    copy->SetActive(true);  // templates are usually kept switched off
    emitter = copy->GetComponentInChildren<ParticleSystem>(true);
  }
  if (!emitter) {
    Log::Warning("Was null! (the wallet's star template " +
                 std::string(particlesTemplate ? "\"" + particlesTemplate->name() + "\" has no particle emitter"
                                               : "is not set") +
                 ")");
    return;
  }
  starsPS = emitter;
  BindToCamera(Camera::main());
}

void Wallet::OnEnable() {
  loaded_.id = engine::SceneManager::sceneLoaded().Subscribe(
      [this](engine::Scene&, engine::LoadMode) { BindToCamera(Camera::main()); });
}

void Wallet::OnDisable() {
  engine::SceneManager::sceneLoaded().Unsubscribe(loaded_.id);
  loaded_.id = 0;
}

void Wallet::BindToCamera(Camera* camera) {
  cam = camera;
  if (!starsPS) return;
  starsPS->simulationSpace = engine::SimulationSpace::Custom;
  starsPS->customSpace     = camera ? &camera->gameObject() : nullptr;
}

Camera* Wallet::CurrentCamera() {
  if (!cam) BindToCamera(Camera::main());
  return cam.Get();
}

void Wallet::Burst(int n, Vec3 position) {
  if (!starsPS) return;
  // The depth of the point is dropped: stars start on the plane z = 0, even when the point is the
  // camera's own position.
  starsPS->transform().SetPosition({position.x, position.y, 0});
  starsPS->Emit(n);
}

void Wallet::StarsExplosion(int n, Vec3 position) { Burst(n, position); }

void Wallet::StarsExplosion(int n) {
  Camera* camera = CurrentCamera();
  if (!camera) {
    Log::Warning("Wallet: no camera to centre the stars on");
    return;
  }
  Burst(n, camera->transform().position());
}

void Wallet::ScorePoints(Vec3 position, int score, float /*speed: kept for callers, no effect*/) {
  // A maxScore of 0 or less would divide by zero: any score then counts as the most.
  double fraction = maxScore > 0 ? static_cast<double>(score) / maxScore : (score > 0 ? 1.0 : 0.0);
  // With the default fields a score of 3 gives 0.3 and 10 + 32 * 0.3 = 19.6, cut to 19 stars. The
  // clamp holds a negative score at minStars and a score of 25 at maxStars.
  fraction        = std::clamp(fraction, 0.0, 1.0);
  nStars          = static_cast<int>(minStars + (maxStars - minStars) * fraction);
  Burst(nStars, position);
}

void Wallet::ScorePoints(int score, float speed) {
  Camera* camera = CurrentCamera();
  if (!camera) {
    Log::Warning("Wallet: no camera to centre the stars on");
    return;
  }
  ScorePoints(camera->transform().position(), score, speed);
}
