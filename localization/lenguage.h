// The language panel, opened on top of the current scene (the "Lenguage" scene). It labels one
// button per language of Main::Languages, in order, with the language's own name; a press
// stores the language in the player record (which reloads the narration), tells the
// listeners and reloads "Lobby" when the lobby is the active scene, "Menu" otherwise, so every
// text and picture is built again in the new language. At most one panel is open.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace Menu {

class LenguageButton;

// Handlers of Lenguage::OnLenguageChange; they get the chosen code.
using LenguageEvent = std::function<void(const std::string&)>;

class Lenguage : public engine::Component {
  ENGINE_COMPONENT(Lenguage)
 public:
  engine::Handle<engine::GameObject>          subsceneParent;   // destroyed on close; none: this object
  std::vector<engine::Handle<LenguageButton>> lenguageButtons;  // at least one per language

  static inline engine::Handle<Lenguage>              instance;          // the open panel, or none
  static inline engine::Event<const std::string&>     OnLenguageChange;  // after a language is chosen

  // A language button's press: stores its code, raises OnLenguageChange, reloads the menu
  // (or the lobby).
  void CallbackLenguageButton(LenguageButton* button);
  // The close button's press.
  void CallbackClose() { Close(); }
  // Forgets instance and destroys subsceneParent.
  void Close();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Menu
