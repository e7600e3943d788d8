/*
 * Carries out a scene change as a chain of callbacks: GoToScene records the target, Begin starts
 * the covering fade, that fade's callback starts the load, the load's completion starts the
 * uncovering fade, and Uncovered closes the change or begins the next. changing_ and loadStarted_
 * tell a new request which stage the chain has reached. The callbacks hold a Handle instead of
 * this, so one that runs after the component is gone does nothing.
 */
#include "frame/transition.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "frame/fade.h"
#include "frame/manager_scenes.h"

void Transition::OnAwakeCallback() {
  canUseTransitions = false;
  fadeColor.a       = 1;
  fadeColor1        = {fadeColor.r, fadeColor.g, fadeColor.b, 0};
}

bool Transition::GoToScene(const std::string& scene) {
  // An unknown scene would leave the screen covered for good, waiting on a load that never comes.
  if (!engine::SceneManager::Exists(scene)) {
    engine::Log::Warning("Transition: no scene named " + scene);
    return false;
  }
  if (changing_) {
    if (!loadStarted_) {
      if (scene != target_) engine::Log::Info("Transition: GoToScene " + scene + " replaces " + target_);
      target_ = scene;
    } else {
      engine::Log::Info("Transition: GoToScene " + scene + " waits for the change to " + target_);
      pending_ = scene;
    }
    return true;
  }
  target_ = scene;
  Begin();
  return true;
}

void Transition::Begin() {
  Fade* fade = Fade::Instance();
  engine::Log::Info("Transition: GoToScene pre");
  changing_    = true;
  loadStarted_ = false;
  engine::Handle<Transition> self(this);
  auto load = [self] {
    Transition* t = self.Get();
    if (!t) return;
    engine::Log::Info("Transition: GoToScene FADE");
    t->loadStarted_  = true;
    // target_ is read when the callback runs, not captured in Begin, so a request for B made while
    // covering for A loads B alone.
    SceneOperation op = ManagerScenes::LoadScene(t->target_);
    op.OnCompleted([self](const SceneOperation& done) {
      if (Transition* t = self.Get()) t->LoadSceneFadeCompleted(done);
    });
  };
  if (fade) fade->FadeBack(fadeColor1, fadeColor, 0.2f, load);
  engine::Log::Info("Transition: GoToScene post");
  if (!fade) load();  // no fade to cover with: change at once
}

void Transition::LoadSceneFadeCompleted(const SceneOperation&) {
  engine::Handle<Transition> self(this);
  auto uncovered = [self] {
    if (Transition* t = self.Get()) t->Uncovered();
  };
  if (Fade* fade = Fade::Instance()) fade->FadeBack(fadeColor, fadeColor1, 0.3f, uncovered);
  else uncovered();
}

void Transition::Uncovered() {
  changing_    = false;
  loadStarted_ = false;
  std::string next;
  // Swapping empties pending_ before Begin runs, so a stored request is carried out once.
  next.swap(pending_);
  if (next.empty()) return;
  if (next == target_) {
    engine::Log::Info("Transition: " + next + " is already here");
    return;
  }
  target_ = next;
  Begin();
}
