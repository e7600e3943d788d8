/*
 * Runs the panels as a chain of callbacks: ShowSplash puts up a copy of one template and starts a
 * fade, and that fade's end calls ShowSplash with the next index. An index outside the list ends
 * the chain and changes the scene, which is also how a skip leaves.
 */
#include "menu/splash.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "frame/fade.h"
#include "frame/transition.h"
#include "level/desplegable.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace Menu {

void Splash::Start() {
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();
  ShowSplash(0);
}

float Splash::TotalDuration() const {
  float total = 0;
  // Emerging and being covered take one fade each, and the hold adds two more to panelDuration.
  // With a fade of 0.5 and a duration of 1 that is 4 x 0.5 + 1 = 3 seconds.
  for (const SplashSetup& p : panels) total += 4 * p.fadeDuration + p.panelDuration;
  return total;
}

void Splash::Update() {
  if (leaving_ || !ManagerUser::READY || !ManagerUser::returning || !engine::Input::GetPointerDown()) return;
  engine::Log::Info("Splash: skipped");
  // The panel's fade would go on under the change and call for the next panel.
  if (Fade* fade = Fade::Instance()) fade->StopAllRoutines();
  // The size is one past the last index, so this takes the leaving branch.
  ShowSplash(int(panels.size()));
}

void Splash::ShowSplash(int i) {
  if (leaving_) return;
  if (lastSplash) engine::GameObject::Destroy(lastSplash.Get());
  lastSplash = nullptr;
  if (i < 0 || i >= int(panels.size())) {
    // Set before the change is asked for, so a late callback or another tap cannot ask twice.
    leaving_ = true;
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
  // The fade can outlive this component, so its end callback looks the splash up again instead of
  // holding a bare pointer.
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
