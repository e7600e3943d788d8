/*
 * Runs the language panel from opening to closing. Awake keeps a single panel through instance,
 * Start pairs buttons with languages by index, and a press passes through the record and the
 * listeners before the scene loads.
 */
#include "localization/lenguage.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "localization/dict.h"
#include "localization/lenguage_button.h"
#include "player/manager_user.h"

namespace Menu {

void Lenguage::Awake() {
  // A panel already marked destroyed does not count as open, so a new one can take its place at
  // once.
  if (Lenguage* open = instance.Get(); open && open != this && !open->gameObject().destroyed()) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void Lenguage::Start() {
  if (!subsceneParent) subsceneParent = &gameObject();
  for (std::size_t i = 0; i < Main::Languages.size(); ++i) {
    // An empty handle counts as a missing button: that language is skipped with a warning and the
    // rest are still set up.
    LenguageButton* button = i < lenguageButtons.size() ? lenguageButtons[i].Get() : nullptr;
    if (!button) {
      engine::Log::Warning("Error: there's not enough Lenguage Buttons assigned in scene");
      continue;
    }
    std::string code(Main::Languages[i]);
    button->SetLenguage(code, Quillory::Dict::FromCode(code));
    button->gameObject().SetActive(true);
  }
  for (std::size_t i = Main::Languages.size(); i < lenguageButtons.size(); ++i)
    if (LenguageButton* extra = lenguageButtons[i].Get()) extra->gameObject().SetActive(false);
}

void Lenguage::CallbackLenguageButton(LenguageButton* button) {
  if (!button) {
    engine::Log::Warning("Lenguage: a language button press came without its button");
    return;
  }
  std::string code = button->code;  // the reload below takes the button with it
  ManagerUser::ChangeLanguage(code);
  if (OnLenguageChange.Count() > 0) OnLenguageChange.Invoke(code);
  ManagerScenes::LoadScene(ManagerScenes::activeScene == "Lobby" ? "Lobby" : "Menu");
}

void Lenguage::Close() {
  // A rejected second panel must not clear the handle of the open one.
  if (instance == this) instance.Reset();
  engine::GameObject::Destroy(subsceneParent ? subsceneParent.Get() : &gameObject());
}

}  // namespace Menu
