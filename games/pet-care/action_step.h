// One care step, on its target area: the gesture it asks for, the tool picture, the sounds
// and narration, the dog's animations and the tool's effect. The area's 2D collider (on this
// object or a child) tells it when the pointer comes in and goes out; the controller switches
// the collider on only while the step's tool is held.
//
// A press on the step's tool starts a drag: the amounts gathered inside the target start again
// from 0, and leaving and coming back keeps them. A rub completes on the movement that takes
// dragAmount past dragNeeded, a hold on the frame stayAmount reaches stayNeeded, a drop when the
// tool is let go over the target; each at most once.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/pointer_handlers.h"
#include "games/pet-care/action_type.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace Tamagochi {

class Controller;

class ActionStep : public engine::Component, public engine::PointerEnterHandler, public engine::PointerExitHandler {
  ENGINE_COMPONENT(ActionStep)
 public:
  static constexpr const char* kHoseStep = "MangueraStep";  // its tool sounds looped while held
  static constexpr const char* kHairStep = "HairStep";
  static constexpr int         kPlaceBurst = 20;  // particles of a completed drop

  static inline engine::Handle<Controller> controller;

  ActionType                             actionType = ActionType::ACTION_PLACE;
  std::shared_ptr<engine::Sprite>        toolSprite;       // the tool while this step is dragged
  engine::Handle<engine::GameObject>     completionImage;  // shown when a drop completes; optional
  engine::Handle<engine::ParticleSystem> particles;        // the tool's effect; optional
  int                                    id         = -1;  // this step's index in actionSteps
  float                                  dragNeeded = 0;   // screen pixels, ACTION_DRAG
  float                                  stayNeeded = 0;   // seconds, ACTION_STAY
  std::shared_ptr<engine::AudioClip>     soundStart;       // the tool in use
  std::shared_ptr<engine::AudioClip>     soundEnd;         // the step completed
  std::shared_ptr<engine::AudioClip>     instruction;      // narration announcing the step
  int                                    dogIndex = 0;     // the child of dogParent shown
  std::string                            dogAnimation;     // while the tool works, and at the end
  std::string                            dogLoop;          // looped after dogAnimation at the end; may be empty
  std::string                            idleDog;          // waiting
  float                                  dogLoopTime = 0;  // seconds of dogLoop before idleDog
  float                                  endWait     = 1;  // pause before the next step

  bool         insideTarget     = false;
  float        dragAmount       = 0;
  float        stayAmount       = 0;
  engine::Handle<engine::ParticleSystem> emission;  // the emitter whose emission is switched
  bool         ended            = false;  // this drag's rub or hold has completed
  bool         dragAnimLaunched = false;
  engine::Vec3 previousPos;               // screen point of the last drag measurement

  bool active() const { return active_; }
  void SetActive(bool value) { active_ = value; }

  void  StartDragging();
  void  StopDragging();
  void  DragTool();   // one movement of the held pointer
  float DeltaDrag();  // distance from previousPos to the pointer, which becomes previousPos
  void  EndStep();
  void  Disable();    // object off, not active

  // The target area's collider (its own or its child's); null when it has none.
  engine::Collider2D* TargetCollider() const;

  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetEmission(bool on);
  void EmitterUnderTool(bool on);  // on: moves it under the tool and starts it; off: back home
  void EmitterHome();

  bool active_   = false;
  bool finished_ = false;  // EndStep ran: a hold does not end twice
};

}  // namespace Tamagochi
