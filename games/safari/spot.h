// One hiding spot of the safari: behind a bush, a rock, the tall grass or in the pond. An animal
// sent to it grows out of its hiding place, plays its idle animation, and after its time shrinks
// back; a tap on it while it shows goes to the controller.
//
// The component sits on the figure's own object (named Spot<k>, the name a script taps), which
// is its animalTransform: outPosition and hidePosition are that object's places in its parent.
// A clear pad below it grows the touch area of a small far-away figure to minTouchSize.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class RectTransform;
class SkeletonGraphic;
}  // namespace engine

namespace Safari {

class Controller;

class Spot : public engine::Component, public engine::PointerDownHandler {
  ENGINE_COMPONENT(Spot)
 public:
  static inline engine::Handle<Controller> controller;  // set by the controller when it is created

  int                                     index      = 0;      // its place in the controller's spots
  float                                   sizeFactor = 1;      // scale of figures here (smaller far away)
  bool                                    flipped    = false;  // mirror figures here
  engine::Vec2                            outPosition;         // where the animal stands when out
  engine::Vec2                            hidePosition;        // where it hides
  engine::Handle<engine::SkeletonGraphic> graphic;             // the figure; it takes the tap
  engine::Handle<engine::RectTransform>   pad;                 // clear touch area around a small figure
  float                                   minTouchSize = 90;   // the pad's least side, canvas units
  bool                                    shown  = false;      // in use, from sending out to fully hidden
  int                                     animal = -1;         // the animal last sent here (controller's index)

  // Sends animal out for duration seconds, counted from the start of its pop-out.
  void ShowAnimal(int animal, float duration);
  void HideAnimal();
  // A tap on the figure at that screen point: the controller decides.
  void Callback(engine::Vec2 screen);

  engine::Routine ShowRoutine(bool show);
  engine::Routine WaitToHide(float duration);

  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void Start() override;

 private:
  engine::RectTransform* animalTransform() const;
  void                   FitPad(float scale);
  void                   SetTouchable(bool on);  // the figure and its pad
};

}  // namespace Safari
