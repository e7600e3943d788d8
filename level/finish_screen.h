// The end-of-level panel, opened by Main on top of the finished game (the "FinishScreen" scene,
// merged into the game's). It counts the ticket just earned in (the host cheers, the ticket
// flies to the counter, a crowd cheers, confetti flies), then either goes back to the menu by
// itself (a card is due there) or offers to replay the game in place or return to the menu.
//
// Main tells it how the level ended right after asking for the scene, so the values are in
// place before the panel starts. Its delayed steps belong to the panel: when the panel is
// destroyed or the scene changes first, they do not run.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "level/level.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace Menu {

class FinishScreen : public engine::Component {
  ENGINE_COMPONENT(FinishScreen)
 public:
  using Object = engine::Handle<engine::GameObject>;

  Object                           subsceneParent;   // the whole panel; none: this object
  Object                           replayTransform;  // the replay and return buttons
  Object                           ticketTransform;  // the ticket animation
  Object                           confetisParent;   // the confetti emitters, centred on the view
  engine::Handle<engine::Animator> anim;             // this object's; brings the buttons in and out
  std::string                      replayInAnimationName  = "ReplayIn";
  std::string                      replayOutAnimationName = "ReplayOut";
  engine::Handle<engine::Text>     moneyText;          // the ticket count
  engine::Handle<engine::Animator> ticketAnimControl;  // one ticket state per host
  std::string                      ticketAnimationVarrow = "TicketVarrow";
  std::string                      ticketAnimationPimsy  = "TicketPimsy";
  std::string                      ticketAnimationGandle = "TicketGandle";
  float                            ticketAnimationDuration = 2;  // seconds before the panel moves on

  // cardDue: a card is due, so the panel returns to the menu by itself.
  static void OnEndLevel(bool cardDue, Level* ended) {
    ret   = cardDue;
    level = ended;
  }
  static inline bool                  ret = false;  // a card is due: back to the menu by itself
  static inline engine::Handle<Level> level;        // the level that ended

  // The ticket animation's arrival: shows the count with this level's ticket, and a coin sound.
  void AddOneToMoney();
  // The replay button: the game starts again in place and the panel goes 2 s later.
  void RestartCallback();
  // The return button: back to the menu. Either button answers the first press only.
  void ReturnCallback();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowMoney(int tickets);
  void AfterTicket();

  bool leaving_ = false;  // replay or return was pressed: the buttons are going
};

}  // namespace Menu
