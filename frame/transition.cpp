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

void Transition::GoToScene(const std::string& scene) {
  if (changing_) {
    engine::Log::Warning("Transition: GoToScene " + scene + " ignored, a change is under way");
    return;
  }
  // An unknown scene would leave the screen covered for good, waiting on a load that never comes.
  if (!engine::SceneManager::Exists(scene)) {
    engine::Log::Warning("Transition: no scene named " + scene);
    return;
  }
  Fade* fade = Fade::Instance();
  engine::Log::Info("Transition: GoToScene pre");
  changing_ = true;
  engine::Handle<Transition> self(this);
  auto load = [self, scene] {
    engine::Log::Info("Transition: GoToScene FADE");
    SceneOperation op = ManagerScenes::LoadScene(scene);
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
    if (Transition* t = self.Get()) t->changing_ = false;
  };
  if (Fade* fade = Fade::Instance()) fade->FadeBack(fadeColor, fadeColor1, 0.3f, uncovered);
  else uncovered();
}
