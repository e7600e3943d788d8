// Colouring by numbers. A picture is divided into numbered areas; the child picks a numbered
// colour from the row of colour buttons and taps an area with that number, which then shows in
// its colours with a burst of stars. A finished picture stays on show for two seconds, leaves,
// and the next one comes in; after `iterations` pictures the level ends.
//
// The scene gives every field (see colouring_scene.cpp). Each picture is a switched-off template
// in `items` with a Draw on its root and an Area per area; the one in play is a copy under
// itemParent, whose animator moves it in and out. The tutorial hand shows durationAnimation
// seconds after the start, taps the first colour button and travels to the first area of
// colour 1, and is gone for good at the first coloured area.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "level/level.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class Hand;
class ProgressBar;

namespace Areas {

class Draw;

class Controller : public Level {
  ENGINE_COMPONENT(Controller)
 public:
  using Callback = std::function<void()>;
  using Objects  = std::vector<engine::Handle<engine::GameObject>>;

  std::shared_ptr<engine::AudioClip>  areaSound;               // every coloured area
  std::shared_ptr<engine::AudioClip>  selectSound;             // a colour button pressed
  bool                                debug = false;           // every picture, in stored order
  int                                 iterations = 3;          // pictures per game
  float                               durationAnimation = 1;   // the out animation; the hand's delay
  std::string                         outAnimation = "out";    // areaAnimControl's state as a picture leaves
  std::string                         inAnimation  = "in";     // and as one comes in
  float                               whiteColorTextThreshold = 0.3f;  // darker colours get white numbers
  Objects                             items;       // the picture templates, in stored order
  Objects                             leftItems;   // pictures still to play, in play order
  engine::Handle<Hand>                hand;
  engine::Handle<ProgressBar>         progressBar;  // pictures done
  Objects                             colorsButtons;   // in colour order
  std::vector<engine::Handle<engine::Text>>  textButtons;  // their number labels
  std::vector<engine::Handle<engine::Image>> colorsAreas;  // their swatches
  Objects                             colorsSelection;     // their selection marks
  engine::Handle<engine::Animator>    areaAnimControl;     // moves pictures in and out
  engine::Handle<engine::GameObject>  itemParent;          // parent of the picture in play
  engine::Handle<Draw>                currentDraw;

  // The finished picture (or none at the start): the next comes in, or the level ends.
  void Next(Draw* draw);
  // The first of leftItems comes in.
  void In();
  // A copy of the template under itemParent becomes the picture in play.
  void LoadDraw(engine::GameObject& drawing);
  // An area was coloured: its sound, and the hand goes for good.
  void AreaPainted();
  // The colour buttons show colors: one button per colour, none chosen, the rest hidden.
  void SetColors(const std::vector<engine::Color>& colors);
  // Colour button i was pressed: the picture's chosen colour, when it has one of that index.
  void SelectColor(int i);
  // The finished picture stays on show, leaves and is destroyed; then endCallback.
  engine::Routine OutRoutine(engine::Handle<Draw> draw, Callback endCallback);

 protected:
  void Awake() override;
  void Start2() override;
  void Restart2() override;

 private:
  void FillLeftItems(bool inStoredOrder);
  void ShowHand();
  void PlayAnimation(const std::string& state);
};

}  // namespace Areas
