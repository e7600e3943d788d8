#include "menu/splash.h"

#include <string>

#include "engine/core/log.h"
#include "frame/fade.h"
#include "frame/transition.h"
#include "level/desplegable.h"
#include "sound/manager_sound.h"

namespace Menu {

void Splash::Start() {
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();
  ShowSplash(0);
}

float Splash::TotalDuration() const {
  float total = 0;
  for (const SplashSetup& p : panels) total += 4 * p.fadeDuration + p.panelDuration;
  return total;
}

void Splash::ShowSplash(int i) {
  if (lastSplash) engine::GameObject::Destroy(lastSplash.Get());
  lastSplash = nullptr;
  if (i < 0 || i >= int(panels.size())) {
    engine::Log::Info("Splash: to the lobby");
    if (Transition* t = Transition::Instance()) t->GoToScene("Lobby");
    else engine::Log::Warning("Splash: no Transition to leave by");
    return;
  }
  const SplashSetup& setup  = panels[std::size_t(i)];
  engine::GameObject* parent = panelsParent ? panelsParent.Get() : &gameObject();
  if (setup.panel) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*setup.panel, parent);
    copy->SetActive(true);
    lastSplash = copy;
  } else {
    engine::Log::Warning("Splash: panel " + std::to_string(i) + " has no template");
  }
  engine::Log::Info("Splash: panel " + std::to_string(i));

  Fade* fade = Fade::Instance();
  if (!fade) {
    engine::Log::Warning("Splash: no Fade to show the panels with");
    return;
  }
  engine::Color start = setup.panelColor;
  engine::Color end{start.r, start.g, start.b, 0};
  auto sound = setup.panelSound;
  engine::Handle<Splash> self(this);
  fade->FadeTo(
      start, end, Fade::Option::Standard, setup.fadeDuration, setup.panelDuration + 2 * setup.fadeDuration,
      [sound] {
        if (sound) ManagerSound::PlayEffect(sound);
      }, {},
      [self, i] {
        if (Splash* s = self.Get()) s->ShowSplash(i + 1);
      });
}

}  // namespace Menu
