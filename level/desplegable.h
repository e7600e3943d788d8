// The persistent corner menu over the lobby, the main menu and every game. Outside a game it
// shows an options button that unfolds a row of option buttons; inside a game only a return
// button, which (like the back key) stops every sound and goes back to the menu.
//
// Buttons are visible objects that fly to and from invisible slot objects; all of them are
// scene data and may be left empty, in which case the steps that move them are skipped.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "frame/singleton.h"
#include "level/sender_event.h"

class Desplegable : public Singleton<Desplegable> {
  ENGINE_COMPONENT(Desplegable)

 public:
  using Object = engine::Handle<engine::GameObject>;
  // A static event of the drop-down menu; its handlers get the menu.
  using DesplegableEvent = SenderEvent<Desplegable>;

  float moveDuration = 0.4f;   // seconds of every button flight
  bool  inGame       = false;  // a game is running: the return button is shown
  bool  collapsed    = true;   // the option row is folded

  Object              optionsPos;  // slot of the options button
  Object              returnPos;   // slot of the return button
  std::vector<Object> expandedPos; // slots of the option row

  Object              optionsDisplay;   // the visible options button
  Object              returnDisplay;    // the visible return button
  std::vector<Object> expandedDisplay;  // the visible option buttons, one per expandedPos slot

  static inline DesplegableEvent ClickLenguage;  // the language button was pressed

  // The language button: raises ClickLenguage (the language panel opens on top).
  void CallbackLenguage();
  // The return button and every game's back key: menu layout, all sound stopped, to "Menu".
  void CallbackReturn();

  // Folds the option row: its buttons fly back into the options button and switch off.
  void Collapse();
  // Shows or hides the options button with its slot.
  void Options(bool active);
  // Shows or hides the return button with its slot.
  void Return(bool active);

 protected:
  void OnAwakeCallback() override;
};
