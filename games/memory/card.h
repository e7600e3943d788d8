// One card of the memory game. It lies face down until a press turns it over (a reveal flip);
// when the flip is done it hands its picture id to the controller, which compares it with the
// first card of the attempt. A wrong pair is covered again by a shorter flip; a matched one
// stays face up and plays its effect.
//
// A flip turns the card about its vertical axis from 0 to 180 degrees and swaps the front and
// the back halfway. The card keeps its last angle until it is dealt again. Its two faces are
// turned so that whichever one shows is the right way round, never a mirror image.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
}  // namespace engine

namespace FindPairs {

class Controller;

class Card : public engine::Component, public engine::PointerUpHandler {
  ENGINE_COMPONENT(Card)
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kActionTrigger = "action";  // the effect's animator plays the match

  int                                id      = 0;      // picture identity: equal ids match
  int                                pos     = 0;      // index in the controller's cards
  bool                               hidden  = true;   // face down, or turning face down
  bool                               blocked = false;  // not in play this stage
  engine::Handle<Controller>         controller;       // set when the card is dealt
  engine::Handle<engine::GameObject> front;            // the picture (a sprite renderer)
  engine::Handle<engine::GameObject> back;             // the card back
  engine::Handle<engine::GameObject> effectTemplate;   // the match effect, copied under the card
  engine::Handle<engine::Animator>   anim;             // the copied effect's animator
  float                              flipRevealTime = 0.4f;
  float                              flipCoverTime  = 0.2f;
  bool                               fliping        = false;  // a flip is running

  // Deals the card: its id, position, picture and owner; in play and face down.
  void SetImage(int id, int pos, std::shared_ptr<engine::Sprite> image, Controller* controller);
  // Face down, back shown, not turned.
  void TurnBack();
  // Face down and out of play.
  void Hide();
  // Plays the match effect.
  void Action();
  // Covers the card again (no callback).
  void startFlipBack();
  // The flip itself: time seconds, face up when reveal; endCallback (if any) when it is done.
  engine::Routine Flip(float time, bool reveal, Callback endCallback);

  // A press that began on the card is let go: turns it over when it is in play and face down.
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void FaceTheViewer(bool reveal);
};

}  // namespace FindPairs
