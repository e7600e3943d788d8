// The persistent corner menu over the lobby, the main menu and every game. Outside a game it
// shows an options button that unfolds a row of option buttons (sound, language); inside a game
// only a return button, which (like the back key) stops every sound and goes back to the menu.
//
// The buttons are laid out as invisible slot objects under groupPos, placed by a grid; the
// visible buttons fly to and from their slots (reading the slot every frame, so they follow one
// that moves) and a background strip slides to cover the visible row. Every reference is scene
// data and may be left empty, in which case the steps that use it are skipped.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "frame/singleton.h"
#include "level/sender_event.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class GridLayoutResize;
class Level;
struct User;

class Desplegable : public Singleton<Desplegable> {
  ENGINE_COMPONENT(Desplegable)

 public:
  using Object = engine::Handle<engine::GameObject>;
  // A static event of the drop-down menu; its handlers get the menu.
  using DesplegableEvent = SenderEvent<Desplegable>;

  bool  forceLayoutPass = false;  // lay the UI out at once before measuring
  float moveDuration    = 0.4f;   // seconds of every button flight and strip slide
  bool  inGame          = false;  // a game is running: the return button is shown
  bool  collapsed       = true;   // the option row is folded

  Object                           groupPos;          // parent of every slot
  engine::Handle<GridLayoutResize> gridLayoutResize;  // sizes the slots; its cell is the button size

  Object              optionsPos;   // slot of the options button
  Object              returnPos;    // slot of the return button
  std::vector<Object> expandedPos;  // slots of the option row

  Object              groupDisplay;       // the whole visible menu
  Object              backgroundDisplay;  // the sliding strip
  Object              optionsDisplay;     // the visible options button
  Object              returnDisplay;      // the visible return button
  std::vector<Object> expandedDisplay;    // the visible option buttons, one per expandedPos slot

  float backgroundOffsetX = 0;  // strip x past the last visible slot, measured at layout time
  float backgroundY       = 0;  // strip y, measured at layout time

  engine::Handle<engine::Image>   soundImage;  // the sound button's picture
  std::shared_ptr<engine::Sprite> soundOn;
  std::shared_ptr<engine::Sprite> soundOff;
  engine::Handle<engine::Text>    lenguageText;  // current language; carries an AutotranslatedText

  static inline DesplegableEvent ClickLenguage;  // the language button was pressed
  static inline DesplegableEvent ClickPrivacy;   // the privacy button was pressed

  // Shows or hides the whole menu (splash, lobby, menu, album, the painting's photo).
  void Show();
  void Hide();

  // Button bindings. Callback: the options button folds or unfolds the row.
  void Callback();
  // Toggles the music's muting, stores it in the player record and shows its icon.
  void CallbackSound();
  // Raises ClickLenguage (the language panel opens on top).
  void CallbackLenguage();
  // Raises ClickPrivacy (the privacy statement opens behind the parental gate).
  void CallbackPrivacy();
  // The return button and every game's back key: menu layout, all sound stopped, to "Menu".
  void CallbackReturn();

  // Level events; the painting and jigsaw games call OnStartLevel themselves (with no level).
  void OnStartLevel(Level* level);   // game layout: the return button only
  void OnEndLevel(Level* level);     // menu layout: the options button
  void OnReplayLevel(Level* level);  // as OnStartLevel

  // Unfolds the row: its buttons fly out of the options button to their slots.
  void Expand();
  // Folds the row: its buttons fly back from where they stand into the options button.
  void Collapse();
  // Shows or hides the options button with its slot.
  void Options(bool active);
  // Shows or hides the return button with its slot.
  void Return(bool active);
  // Slides the strip to cover the visible row.
  void Background();
  // Sizes the buttons to the grid's cell, measures the strip and sets the menu layout.
  void ResizeDisplay();

  // Refresh the language label.
  void OnLanguageChange(const std::string& code);
  void OnDataLoad(User& o);

 protected:
  void OnAwakeCallback() override;

 private:
  void            RefreshLanguageLabel();
  void            FoldRowAway();  // row off at once, flights and slides stopped
  void            StopMoves();
  void            StartMove(engine::Routine routine);
  engine::Routine WaitForLayout();
  engine::Routine Fly(Object button, engine::Vec3 start, Object target, bool endActive);
  engine::Routine Slide();

  std::vector<engine::RoutineHandle> moves_;  // flights and slides; the layout wait is not one
};
